#!/usr/bin/env bash
# morvik-cli.exe under a double-byte ANSI code page (932) reads a UTF-8 file by its bytes: the
# code page's lead bytes belong to the dialog's box, not to files. In UTF-8, "あ" is E3 81 82; in
# code page 932 the 82 would lead a character whose second byte is the "D" of "DEFINE_GUID".
#   code_page_test.sh <morvik-cli.exe>
# Runs in the prefix and display that tools/test.sh set up.
set -euo pipefail
cli=$1
: "${WINEPREFIX:?run the tests through tools/test.sh}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >"$work/localedef.log" 2>&1 || {
    cat "$work/localedef.log"
    echo "could not build the ja_JP.UTF-8 locale (the locales package has its sources)"
    exit 1
}

values="0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"
printf '\xe3\x81\x82DEFINE_GUID(IID_IWidget, %s);\n' "$values" >"$work/widget.h"
expected=$(printf '// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\nDEFINE_GUID(<<name>>, \n%s);\n' "$values")

LOCPATH="$work/locale" LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all \
    wine "$cli" read --lf 'Z:'"$work/widget.h" </dev/null >"$work/out" 2>"$work/err" || true
if [[ "$(cat "$work/out")" != "$expected" ]]; then
    echo "expected:"; echo "$expected"
    echo "got:"; cat "$work/out"; cat "$work/err"
    exit 1
fi
echo "read the UTF-8 file as form 2 under code page 932"
