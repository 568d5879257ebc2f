#!/usr/bin/env bash
# Builds the release (the mingw-w64 g++ build of the `release` preset) and writes
# dist/Morvik-VERSION-win-x64.zip with Morvik.exe, morvik-cli.exe, LICENSE.txt, README.txt and
# morvik-cli-help.txt (what `morvik-cli --help` says),
# and dist/SHA256SUMS with the checksums of the zip and of both programs.
#
# The same commit gives the same bytes wherever and whenever it is built: the programs carry no
# link time and no build folder, and the zip's entries have a fixed order, fixed permissions and
# the time of the commit (or SOURCE_DATE_EPOCH when that is set).
#
#   tools/package.sh           build and package
#   tools/package.sh --check   package the working tree twice, in two new folders, and fail
#                              unless both give the same bytes
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Morvik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip_name="Morvik-$version-win-x64.zip"
programs=(Morvik.exe morvik-cli.exe)

source_date_epoch() {
    if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
        echo "$SOURCE_DATE_EPOCH"
    elif git rev-parse --verify -q HEAD >/dev/null 2>&1; then
        git log -1 --format=%ct
    else
        echo "package.sh: not a git checkout; set SOURCE_DATE_EPOCH" >&2
        return 1
    fi
}

package() {
    local epoch stage root=$PWD
    epoch=$(source_date_epoch)
    mkdir -p build
    cmake --preset release >build/release-configure.log 2>&1 ||
        { cat build/release-configure.log; return 1; }
    cmake --build build/release --target Morvik morvik-cli

    stage=build/release/package
    rm -rf "$stage" dist
    mkdir -p "$stage" dist
    # morvik-cli.exe is built beside Morvik.exe.
    cp build/release/win/Morvik.exe build/release/win/morvik-cli.exe "$stage/"
    # Text files for Windows: CR LF line breaks.
    sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
    sed -e "s/@VERSION@/$version/" -e 's/$/\r/' tools/package/README.txt >"$stage/README.txt"
    sed 's/$/\r/' cli/help.txt >"$stage/morvik-cli-help.txt"
    chmod 0644 "$stage"/*
    touch -d "@$epoch" "$stage"/*

    # -X: no Unix owners or extra time stamps; -D: no folder entries. Zip writes local times,
    # hence UTC.
    (cd "$stage" && TZ=UTC zip -q -X -D -9 "$root/dist/$zip_name" \
        "${programs[@]}" LICENSE.txt README.txt morvik-cli-help.txt)
    (cd dist && sha256sum "$zip_name") >dist/SHA256SUMS
    (cd "$stage" && sha256sum "${programs[@]}") >>dist/SHA256SUMS
    echo "Wrote dist/$zip_name and dist/SHA256SUMS:"
    cat dist/SHA256SUMS
}

# Copies the working tree (tracked files and new ones not ignored) into two folders of different
# names, packages each in turn, and compares what they wrote.
check_dir=""
check() {
    local epoch folder
    epoch=$(source_date_epoch)
    check_dir=$(mktemp -d)
    trap 'rm -rf "$check_dir"' EXIT
    local first="$check_dir/first" second="$check_dir/second-build-in-another-folder"
    for folder in "$first" "$second"; do
        mkdir -p "$folder"
        git ls-files -z --cached --others --exclude-standard |
            tar --null -T - -cf - | tar -xf - -C "$folder"
        echo "== package in $folder"
        (cd "$folder" && SOURCE_DATE_EPOCH=$epoch bash tools/package.sh) ||
            { echo "package: the build in $folder failed"; return 1; }
    done
    if cmp "$first/dist/$zip_name" "$second/dist/$zip_name" &&
        cmp "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"; then
        echo "package: both builds gave the same bytes"
        return 0
    fi
    echo "package: the two builds differ"
    diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" || true
    return 1
}

bash tools/install-deps.sh
case "${1:-}" in
    "") package ;;
    --check) check ;;
    *) echo "usage: tools/package.sh [--check]" >&2; exit 2 ;;
esac
