#!/usr/bin/env bash
# Every example of --help runs as written and writes code that `find --conflicts` accepts: no name
# bound to two GUIDs, as several definitions under one name would be.
#   help_examples_test.sh <morvik-cli>
set -euo pipefail
cli=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The examples name the program as a user's shell finds it.
morvik-cli() { "$cli" "$@"; }

"$cli" --help | sed -n 's/^  \$ //p' >examples.txt
if [[ ! -s examples.txt ]]; then
    echo "--help shows no example"
    exit 1
fi
failed=0
number=0
while IFS= read -r example; do
    number=$((number + 1))
    output=example-$number.txt
    if ! eval "$example" >"$output" 2>errors.txt </dev/null || [[ -s errors.txt ]]; then
        echo "failed: $example"
        cat errors.txt
        failed=1
        continue
    fi
    if ! "$cli" find "$output" >found.txt; then
        echo "writes no GUID: $example"
        failed=1
    fi
    if ! "$cli" find --conflicts "$output" >conflicts.txt || [[ -s conflicts.txt ]]; then
        echo "find --conflicts refuses what this writes: $example"
        cat "$output" conflicts.txt
        failed=1
    fi
done <examples.txt
[[ $failed == 0 ]] || exit 1
echo "$number examples, each accepted by find --conflicts"
