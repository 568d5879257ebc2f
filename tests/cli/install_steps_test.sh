#!/usr/bin/env bash
# The README's install steps for Linux work as written: its two command lines, taken from the
# README itself, run in a copy of the tree (so that the preset's build folder is a fresh one), with
# the README's prefix replaced by a folder of the test's own; then the program, its manual page and
# its bash completion must stand in the prefix.
#   install_steps_test.sh <source tree> <work folder>
set -euo pipefail
source=$1
work=$2

rm -rf "$work"
mkdir -p "$work/tree" "$work/prefix"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf - | tar -xf - -C "$work/tree")

steps=$(grep -E '^    cmake --(preset native|install build/native) ' "$source/README.md" |
    sed -e 's/^    //')
if [[ $(wc -l <<<"$steps") != 2 ]]; then
    echo "the README's install steps were not found:"
    echo "$steps"
    exit 1
fi
readme_prefix=$(sed -n -E 's/^cmake --install .* --prefix ([^ ]+)$/\1/p' <<<"$steps")
steps=${steps//"--prefix $readme_prefix"/--prefix \"\$prefix\"}
echo "$steps"

# The machine is shared: two jobs at most.
export CMAKE_BUILD_PARALLEL_LEVEL=2
prefix=$work/prefix
(cd "$work/tree" && eval "$steps") >"$work/steps.log" 2>&1 || {
    tail -n 40 "$work/steps.log"
    echo "the install steps failed"
    exit 1
}

failed=0
for file in bin/morvik-cli share/man/man1/morvik-cli.1 share/bash-completion/completions/morvik-cli; do
    if [[ ! -s "$prefix/$file" ]]; then
        echo "not installed: $file"
        failed=1
    fi
done
[[ $failed == 0 ]] || exit 1
version=$("$prefix/bin/morvik-cli" --version)
[[ $version == "morvik-cli "* ]] || { echo "the installed program says: $version"; exit 1; }
cmp "$work/tree/cli/shell/morvik-cli.bash" "$prefix/share/bash-completion/completions/morvik-cli"
grep -q '^\.TH MORVIK-CLI' "$prefix/share/man/man1/morvik-cli.1" ||
    { echo "the installed manual page is no manual page"; exit 1; }
rm -rf "$work"
echo "installed: $version, its manual page and its bash completion"
