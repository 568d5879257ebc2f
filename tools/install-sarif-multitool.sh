#!/usr/bin/env bash
# Installs the SARIF multitool, the validator the tests judge find's SARIF logs with, into the
# build tree (build/tools/sarif-multitool) and prints the path of its program. npm does not run
# the install scripts of packages here, so the program is made executable by hand.
# Safe to run again: it installs nothing when the program is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

version=5.7.0
prefix=${MORVIK_BUILD_ROOT:-$PWD/build}/tools/sarif-multitool
program=$prefix/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool

if [[ ! -f "$program" ]]; then
    if ! command -v npm >/dev/null; then
        sudo=()
        ((EUID == 0)) || sudo=(sudo)
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q npm >&2
    fi
    mkdir -p "$prefix"
    npm install --silent --no-audit --no-fund --ignore-scripts --prefix "$prefix" \
        "@microsoft/sarif-multitool@$version" >&2
fi
chmod +x "$program"
echo "$program"
