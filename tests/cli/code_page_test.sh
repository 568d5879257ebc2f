#!/usr/bin/env bash
# morvik-cli.exe under a double-byte ANSI code page (932) reads a UTF-8 file by its bytes: the
# code page's lead bytes belong to the dialog's box, and apply only where its reading is asked
# for (--as-dialog). In UTF-8, "あ" is E3 81 82; in code page 932 the 82 leads a character whose
# second byte is the "D" of "DEFINE_GUID".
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
printf '\xe3\x81\x82DEFINE_GUID(IID_IWidget, %s);\n' "$values" >"$work/glued.h"
printf '// \xe3\x81\x82\nDEFINE_GUID(IID_IWidget, %s);\n' "$values" >"$work/widget.h"
form() {
    printf '// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\n%s(%s, \n%s);\n' "$1" "$2" "$values"
}

failed=0
# check LOCALE EXPECTED ARGUMENTS...: what morvik-cli.exe writes in that locale.
check() {
    local locale=$1 expected=$2
    shift 2
    LOCPATH="$work/locale" LC_ALL=$locale WINEDEBUG=-all \
        wine "$cli" "$@" </dev/null >"$work/out" 2>"$work/err" || true
    if [[ "$(cat "$work/out")" != "$expected" ]]; then
        echo "in $locale, morvik-cli $*:"
        echo "expected:"; echo "$expected"
        echo "got:"; cat "$work/out" "$work/err"
        failed=1
    fi
}

# The strict reading knows no code page: in 932 as in the default locale, the file's bytes.
for locale in ja_JP.UTF-8 C; do
    check "$locale" "$(form DEFINE_GUID IID_IWidget)" read -f define --lf "Z:$work/widget.h"
done
# The dialog's reading, asked for, is the dialog's: in code page 932 the lead byte 82 takes the
# "D", the marker is hidden, and the dialog would check form 1; elsewhere form 2.
check ja_JP.UTF-8 "$(form IMPLEMENT_OLECREATE '<<class>>, <<external_name>>')" \
    read --as-dialog --lf "Z:$work/glued.h"
check C "$(form DEFINE_GUID '<<name>>')" read --as-dialog --lf "Z:$work/glued.h"
((failed == 0)) && echo "code page 932 applies to --as-dialog alone"
exit $failed
