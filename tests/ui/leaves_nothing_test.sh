#!/usr/bin/env bash
# A run of Morvik leaves nothing behind: the registry and the user folders of the Wine prefix are
# the same before and after the driver works Morvik.exe (clicks, pastes, copies, every way of
# closing it), apart from what Wine itself rewrites whenever a program connects to the display.
#   leaves_nothing_test.sh <ui_tests.exe> <Morvik.exe>
# Runs in the prefix and display that tools/test.sh set up.
set -euo pipefail
ui_tests=$1
morvik=$2
: "${WINEPREFIX:?run the tests through tools/test.sh}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The registry is read from the running Wine server with `reg export`, not from system.reg,
# user.reg and userdef.reg: the server writes those files only now and then, so they can lag
# behind a run. Exports carry no timestamps. Whole keys below these places are left out:
# Wine's display driver deletes and re-creates them when a process first uses the display
# (Hardware, the video and device-class entries, the display adapters' class key with its driver
# date, the current hardware profile, the enumerated devices); the service manager counts its
# starts in ServiceCurrent; and Wine keeps the system parameters of the running Wine server under
# "Temporary System Parameters". Morvik has no business in any of them.
display_class='Control\\Class\\\{4D36E968-E325-11CE-BFC1-08002BE10318\}'
wine_keys='Hardware|System\\CurrentControlSet\\(Control\\Video|Control\\DeviceClasses|'"$display_class"'|Control\\ServiceCurrent|Hardware Profiles|Enum)'
wine_bookkeeping='^\[HKEY_LOCAL_MACHINE\\('"$wine_keys"')(\\|\])|\\Software\\Wine\\Temporary System Parameters(\\|\])'

# Writes the registry, minus Wine's bookkeeping, and the list of user files to $work/$1-*.
snapshot() {
    local name=$1 hive
    for hive in HKLM HKU; do
        wine reg export "$hive" "$work/$name-$hive.reg" /y </dev/null >/dev/null 2>&1
        iconv -f UTF-16LE -t UTF-8 "$work/$name-$hive.reg" | tr -d '\r' >"$work/$name-$hive.all"
        # Through the environment: awk -v would treat the backslashes as escapes.
        skip="$wine_bookkeeping" awk '
            /^\[/ { keep = ($0 !~ ENVIRON["skip"]) }
            keep' "$work/$name-$hive.all" >"$work/$name-$hive.txt"
    done
    (cd "$WINEPREFIX/drive_c/users" && find . -printf '%p %y %s\n' | sort) >"$work/$name-files.txt"
}

snapshot before
[[ -s "$work/before-HKLM.txt" && -s "$work/before-HKU.txt" ]] || {
    echo "could not export the registry"
    exit 1
}

wine "$ui_tests" --gtest_color=no '--gtest_filter=MainDialogTest.*:EachWay/ClosingTest.*' \
    "$morvik" </dev/null >"$work/use.log" 2>&1 || {
    cat "$work/use.log"
    echo "the run of the driver failed"
    exit 1
}

snapshot after
status=0
for part in HKLM HKU files; do
    if ! diff -u "$work/before-$part.txt" "$work/after-$part.txt"; then
        echo "using Morvik changed $part"
        status=1
    fi
done
# Nothing anywhere, Wine's bookkeeping included, may carry Morvik's names.
if grep -i -E 'morvik|AppWizard-Generated' "$work"/after-*.all; then
    echo "the registry names Morvik"
    status=1
fi
((status == 0)) && echo "the registry and the user folders are as they were"
exit $status
