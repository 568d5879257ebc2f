#!/usr/bin/env bash
# Takes the README's screenshots in a virtual display: the main dialog, and the main dialog with
# its About box open. Writes docs/screenshots/main-dialog.png and about-box.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
source tools/wine-env.sh
trap morvik_cleanup EXIT

mkdir -p "$MORVIK_BUILD_ROOT" docs/screenshots
cmake --preset windows -B "$MORVIK_BUILD_ROOT/windows" >"$MORVIK_BUILD_ROOT/windows-configure.log"
cmake --build "$MORVIK_BUILD_ROOT/windows" --target Morvik open_about_box

morvik_start_xvfb
morvik_start_wine

# Waits (at most 30 s) for a top-level window whose title starts with $1.
wait_for_window() {
    for _ in $(seq 300); do
        xwininfo -root -tree 2>/dev/null | grep -q "\"$1" && return 0
        sleep 0.1
    done
    echo "no window titled $1..." >&2
    return 1
}

# The geometry of the window titled exactly $1, as ImageMagick's crop wants it: WxH+X+Y.
geometry_of() {
    xwininfo -name "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { printf "%dx%d+%d+%d", w, h, x, y }'
}

# Takes the root window, cropped to the main dialog, once the display has settled.
shoot() {
    sleep 0.5
    import -window root -crop "$main_geometry" +repage "$1"
    echo "wrote $1"
}

wine "$MORVIK_BUILD_ROOT/windows/win/Morvik.exe" </dev/null >/dev/null 2>&1 &
wait_for_window "Morvik -- "
main_title=$(xwininfo -root -tree | grep -o '"Morvik -- [^"]*"' | head -n1 | tr -d '"')
main_geometry=$(geometry_of "$main_title")
shoot docs/screenshots/main-dialog.png

# The About box opens centred over the main dialog, so the same crop shows both.
wine "$MORVIK_BUILD_ROOT/windows/tests/ui/open_about_box.exe" </dev/null >/dev/null 2>&1
wait_for_window "About Morvik"
shoot docs/screenshots/about-box.png
