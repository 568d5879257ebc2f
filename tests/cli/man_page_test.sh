#!/usr/bin/env bash
# The manual page renders without a warning, names every option that --help names, and shows the
# help's tables and lists as tables and lists: each row of FORM, each item of what is read and each
# example on a line of its own, never run together into one paragraph.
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

# Lines of the rendered page that must stand as they are, blanks between their words aside.
rows=(
    '1 olecreate IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, ...)'
    '2 define DEFINE_GUID(<<name>>, 0x0a1b2c3d, 0x00e5, ...)'
    '3 struct static const GUID <<name>> = {...}'
    '4 registry {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}'
    'plain 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5'
    'urn urn:uuid:0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5'
    'hex 0a1b2c3d00e54f608a0900b1c2d3e4f5'
    'idl uuid(0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5)'
    'csharp [Guid("0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5")]'
    '3. DEFINE_OLEGUID(NAME, l, w1, w2);'
)
# The start of each numbered item, and each example, on a line that starts with it.
starts=(
    '1. the text form,'
    '2. eleven C integers'
    '3. DEFINE_OLEGUID'
    '4. the hex form,'
)
sed -e 's/^ *//' -e 's/ *$//' -e 's/  */ /g' "$work/page.txt" >"$work/lines.txt"
while read -r example; do starts+=("$example"); done < <(sed -n 's/^  \$ /$ /p' "$work/help.txt")
for row in "${rows[@]}"; do
    grep -qxF -- "$row" "$work/lines.txt" || { echo "no line of its own: $row"; missing=1; }
done
for start in "${starts[@]}"; do
    grep -q "^$(sed 's/[][\.*^$]/\\&/g' <<<"$start")" "$work/lines.txt" ||
        { echo "no line starts with: $start"; missing=1; }
done
[[ $missing == 0 ]] || exit 1
echo "$(wc -l <"$work/options.txt") options, all in the manual page; ${#rows[@]} rows and ${#starts[@]} items and examples on lines of their own"
