#!/usr/bin/env bash
# Installs what is missing, builds the native preset and runs the reader's benchmark, printing its
# figures (time per call and bytes per second). Extra arguments go to the benchmark, for example
# --benchmark_filter=registry.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target reader_bench
build/native/bench/reader_bench "$@"
