# Sourced by the scripts that run Windows programs: a Wine prefix of our own inside the build tree,
# a virtual X display when asked for one, and the clean-up of both, by process id, on exit.

: "${MORVIK_BUILD_ROOT:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}"

export WINEDEBUG=-all
# No Mono or Gecko installer dialogs (Morvik needs neither .NET nor HTML), and no desktop menu
# entries written into the user's home by winemenubuilder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPREFIX="$MORVIK_BUILD_ROOT/wine/prefix"
export WINEARCH=win64

morvik_xvfb_pid=""
morvik_wine_started=""

morvik_cleanup() {
    if [[ -n "$morvik_wine_started" ]]; then
        timeout 20 wineserver -k >/dev/null 2>&1 || true
        timeout 20 wineserver -w >/dev/null 2>&1 || true
    fi
    if [[ -n "$morvik_xvfb_pid" ]]; then
        kill "$morvik_xvfb_pid" 2>/dev/null || true
        wait "$morvik_xvfb_pid" 2>/dev/null || true
    fi
}

# Starts Xvfb on a free display and exports DISPLAY.
morvik_start_xvfb() {
    local fdfile="$MORVIK_BUILD_ROOT/wine/xvfb-display"
    mkdir -p "$(dirname "$fdfile")"
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    morvik_xvfb_pid=$!
    local waited=0
    while [[ ! -s "$fdfile" ]]; do
        if ((waited >= 100)) || ! kill -0 "$morvik_xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
}

# Debian's Wine does not load its own fonts from where the package puts them, so "Marlett" (the
# caption buttons) and "MS Shell Dlg" would fall back to a Linux font with other metrics. In the
# prefix's Fonts folder Wine finds them, and dialogs get the faces and sizes they have on Windows.
morvik_install_wine_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
    mkdir -p "$fonts"
    for font in /usr/share/wine/fonts/*.ttf; do
        [[ -e "$font" ]] && cp -u "$font" "$fonts/"
    done
    return 0
}

# Creates the prefix on first use and starts a persistent Wine server for it, so that each program
# run later starts warm and no Wine helper inherits a caller's pipes.
morvik_start_wine() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    morvik_wine_started=1
    local log="$MORVIK_BUILD_ROOT/wine/wine.log"
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        echo "Creating the Wine prefix (about 10 s)"
        timeout 180 wineboot -i </dev/null >"$log" 2>&1 || { echo "wineboot failed, see $log" >&2; return 1; }
        # Without a window manager, every hide of a managed window costs Wine a 2 s wait.
        timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
            </dev/null >>"$log" 2>&1
        timeout 60 wineserver -w
    fi
    morvik_install_wine_fonts
    wineserver -p </dev/null >>"$log" 2>&1
    timeout 120 wineboot </dev/null >>"$log" 2>&1 || true
}
