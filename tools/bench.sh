#!/usr/bin/env bash
# Installs what is missing, builds the native preset and runs the core's benchmarks, printing their
# figures (time per call and bytes per second): the reader, then the writer. Extra arguments go to
# both benchmarks, for example --benchmark_filter=registry.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target reader_bench forms_bench
build/native/bench/reader_bench "$@"
build/native/bench/forms_bench "$@"
