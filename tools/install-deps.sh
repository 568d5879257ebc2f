#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the run need and this machine lacks.
# Safe to run again: it installs nothing when every package is already there.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev llvm lld
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest libbenchmark-dev
    wine wine64 xvfb x11-utils imagemagick
    locales zip curl ca-certificates xz-utils
    python3 uuid-runtime help2man man-db groff-base
    libwine-dev
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "Run as root or install sudo." >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
# With recommends: Wine renders through them (XRender, fonts), as on a desktop machine.
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
