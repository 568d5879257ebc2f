#!/usr/bin/env bash
# Installs what is missing, builds Morvik.exe and starts it under Wine on the user's display.
# With no display, it runs Morvik in a virtual one for a few seconds and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
source tools/wine-env.sh
trap morvik_cleanup EXIT

mkdir -p "$MORVIK_BUILD_ROOT"
cmake --preset windows -B "$MORVIK_BUILD_ROOT/windows" >"$MORVIK_BUILD_ROOT/windows-configure.log"
cmake --build "$MORVIK_BUILD_ROOT/windows" --target Morvik

exe="$MORVIK_BUILD_ROOT/windows/win/Morvik.exe"
if [[ -n "${DISPLAY:-}" ]]; then
    morvik_start_wine
    wine "$exe" </dev/null
    exit 0
fi

morvik_start_xvfb
morvik_start_wine
shot="$MORVIK_BUILD_ROOT/morvik-screenshot.png"
wine "$exe" </dev/null >/dev/null 2>&1 &
# Wait (at most 30 s) for Morvik's window, then give it a moment to paint.
for _ in $(seq 300); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Morvik -- ' && break
    sleep 0.1
done
sleep 0.5
import -window root -crop 1280x1024+0+0 "$shot"
echo "No display: Morvik ran in a virtual one; screenshot saved to $shot"
