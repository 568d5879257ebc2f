#!/usr/bin/env bash
# Runs one Windows program under Wine: CMake's emulator for the cross-compiled tests.
# The prefix and display come from tools/wine-env.sh, which the test script sets up first; the
# user's own ~/.wine is never touched.
if [[ -z "${WINEPREFIX:-}" ]]; then
    echo "wine-exec.sh: WINEPREFIX is not set; run the tests through tools/test.sh" >&2
    exit 2
fi
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine's helper processes inherit the first command's output; keep stdin off any pipe.
exec wine "$@" </dev/null
