#!/usr/bin/env bash
# The application's name under a double-byte code page. Morvik.exe is copied as "表.exe", whose
# one character is the two bytes 0x95 0x5C in code page 932, the second of them the byte of "\",
# and the help failure test runs in that code page: the message "Failed to launch help." must be
# captioned with the whole name, not with what follows its second byte.
#   double_byte_name_test.sh <ui_tests.exe> <Morvik.exe>
# Runs in the prefix and display that tools/test.sh set up.
set -euo pipefail
ui_tests=$1
morvik=$2
: "${WINEPREFIX:?run the tests through tools/test.sh}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wine takes a program's ANSI code page from the locale, and decodes file names with the
# locale's character set, so both need a Japanese UTF-8 locale that the C library can load. It
# is built here, for this run only, so that the machine's own locales stay as they are.
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >"$work/localedef.log" 2>&1 || {
    cat "$work/localedef.log"
    echo "could not build the ja_JP.UTF-8 locale (the locales package has its sources)"
    exit 1
}

cp "$morvik" "$work/表.exe"
status=0
LOCPATH="$work/locale" LC_ALL=ja_JP.UTF-8 MORVIK_TEST_CODE_PAGE=932 \
    wine "$ui_tests" --gtest_color=no '--gtest_filter=CodePageTest.*:HelpFailureTest.*' \
    "$work/表.exe" </dev/null >"$work/run.log" 2>&1 || status=1
cat "$work/run.log"
exit $status
