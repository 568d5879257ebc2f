#!/usr/bin/env bash
# The manual page renders without a warning, and names every option that --help names.
#   man_page_test.sh <morvik-cli> <morvik-cli.1>
set -euo pipefail
cli=$1
page=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

MANWIDTH=80 man --warnings=all -E UTF-8 -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
if [[ -s "$work/warnings.txt" ]]; then
    echo "man warned:"
    cat "$work/warnings.txt"
    exit 1
fi
# The rendered text without the hyphenation man adds at line ends.
tr -d '\n' <"$work/page.txt" | sed -e 's/‐ *//g' -e 's/  */ /g' >"$work/flat.txt"

"$cli" --help >"$work/help.txt"
grep -oE '(^|[ ,])--?[a-zA-Z][a-z-]*' "$work/help.txt" | sed -E 's/^[ ,]//' | sort -u >"$work/options.txt"
missing=0
while read -r option; do
    if ! grep -qF -- "$option" "$work/flat.txt"; then
        echo "the manual page does not name $option"
        missing=1
    fi
done <"$work/options.txt"
[[ $missing == 0 ]] || exit 1
echo "$(wc -l <"$work/options.txt") options, all in the manual page"
