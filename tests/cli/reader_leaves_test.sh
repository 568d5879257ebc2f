#!/usr/bin/env bash
# morvik-cli.exe under Wine, its output piped through a shell's pipe into a reader that takes one
# line and leaves (`| head -1`): the program ends silently with status 2, as the README promises.
# Wine gives the program a Unix pipe here, whose broken writes the C runtime reports otherwise
# than a Windows pipe's, so the test runner's own pipes do not show this case.
#   reader_leaves_test.sh <morvik-cli.exe>
# Runs in the prefix and display that tools/test.sh set up.
set -uo pipefail
cli=$1
: "${WINEPREFIX:?run the tests through tools/test.sh}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

WINEDEBUG=-all wine "$cli" new -n 1000000 </dev/null 2>"$work/err" | head -n 1 >"$work/out"
status=${PIPESTATUS[0]}
failed=0
if [[ $status != 2 ]]; then
    echo "status $status instead of 2"
    failed=1
fi
if [[ -s "$work/err" ]]; then
    echo "said on standard error:"
    cat "$work/err"
    failed=1
fi
if ! grep -qxE $'\\{[0-9A-F-]{36}\\}\r?' "$work/out"; then
    echo "the line the reader took is not a GUID:"
    cat "$work/out"
    failed=1
fi
((failed == 0)) && echo "a reader that leaves ends morvik-cli.exe silently, status 2"
exit $failed
