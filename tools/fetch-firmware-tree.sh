#!/usr/bin/env bash
# Fetches a real UEFI firmware tree that find is checked on: the EDK II sources of Debian 12's
# edk2 package (2022.11), checked against the package's SHA-256 and unpacked into
# build/corpus/edk2-2022.11. Safe to run again: it does nothing when the tree is there.
set -euo pipefail
cd "$(dirname "$0")/.."

corpus=${MORVIK_BUILD_ROOT:-$PWD/build}/corpus
tree=$corpus/edk2-2022.11
archive=edk2_2022.11.orig.tar.xz
sha256=64257dd8a2778c969b8a869cd3b6eda2db2a346bfcf24dc729859745968f1fd6
sources=(
    "https://deb.debian.org/debian/pool/main/e/edk2/$archive"
    "https://snapshot.debian.org/archive/debian/20230611T000000Z/pool/main/e/edk2/$archive"
)

[[ -f "$tree/MdePkg/MdePkg.dec" ]] && exit 0

mkdir -p "$corpus"
partial=$corpus/$archive.partial
for source in "${sources[@]}"; do
    if curl -fsSL --retry 3 -o "$partial" "$source" &&
        echo "$sha256  $partial" | sha256sum -c --quiet -; then
        rm -rf "$tree.partial"
        mkdir -p "$tree.partial"
        tar -xJf "$partial" -C "$tree.partial" --strip-components=1
        rm -f "$partial"
        mv "$tree.partial" "$tree"
        exit 0
    fi
    echo "could not fetch $source, or it is not the expected file" >&2
done
rm -f "$partial"
exit 1
