#!/usr/bin/env bash
# find over a tree of many folders, under a low limit of open files, its output piped into a
# reader that waits before it reads (as `| less` does): while the output waits, the walk goes on
# through folders whose files wait to be written. Every file is still read, in the order of the
# walk, with nothing said on standard error.
#   open_files_limit_test.sh <morvik-cli>
set -uo pipefail
cli=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 400 folders of one file each, its own GUID on 32 lines: about 750 KB of output, more than the
# program's buffer and the pipe hold together, so that the output waits for the reader.
folders=400
lines=32
: >expected.txt
for ((k = 0; k < folders; k++)); do
    folder=$(printf 'tree/f%03d' "$k")
    guid=$(printf '{%08X-0000-4000-8000-%012X}' "$k" "$k")
    mkdir -p "$folder"
    for ((n = 1; n <= lines; n++)); do
        printf '%s\n' "$guid" >>"$folder/g.h"
        printf '%s/g.h:%d:1: %s\n' "$folder" "$n" "$guid" >>expected.txt
    done
done

(
    ulimit -n 64
    "$cli" find tree 2>errors.txt | {
        sleep 1
        cat
    } >found.txt
    exit "${PIPESTATUS[0]}"
)
status=$?

failed=0
if [[ $status != 0 ]]; then
    echo "status $status instead of 0"
    failed=1
fi
if [[ -s errors.txt ]]; then
    echo "said on standard error:"
    head -n 5 errors.txt
    failed=1
fi
if ! cmp -s expected.txt found.txt; then
    echo "wrote $(wc -l <found.txt) lines instead of $(wc -l <expected.txt); the first difference:"
    diff expected.txt found.txt | head -n 5
    failed=1
fi
[[ $failed == 0 ]] || exit 1
echo "$folders folders read in order under a limit of 64 open files"
