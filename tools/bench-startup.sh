#!/usr/bin/env bash
# Installs what is missing, builds the windows preset and prints Morvik.exe's start-up time beside
# a bare dialog's, its size and imports, and the time per user action, all under Wine in a
# virtual display. Figures only: no goal is checked here. An argument sets the number of starts
# of each program (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
source tools/wine-env.sh
trap morvik_cleanup EXIT

build="$MORVIK_BUILD_ROOT/windows"
mkdir -p "$MORVIK_BUILD_ROOT"
cmake --preset windows -B "$build" >"$MORVIK_BUILD_ROOT/windows-configure.log"
cmake --build "$build" --target startup_bench

# Wine's drive Z: is the root of the file system.
windows_path() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}

morvik_start_xvfb
morvik_start_wine
tools/wine-exec.sh "$build/bench/startup_bench.exe" \
    "$(windows_path "$build/win/Morvik.exe")" \
    "$(windows_path "$build/bench/bench_floor.exe")" "$@"
