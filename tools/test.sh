#!/usr/bin/env bash
# Installs what is missing and fetches the firmware tree that find is checked on; builds every
# preset and runs every test: the core natively and under Wine, the fuzz targets of the reader and
# the finder, and the real Morvik.exe driven under Wine in a virtual display, once as mingw-w64 g++
# builds it and once as clang does; and checks that the package is reproducible.
# Ends with one line that says how many tests passed and failed; exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh || { echo "tests: 0 passed, 1 failed"; exit 1; }
bash tools/fetch-firmware-tree.sh || { echo "tests: 0 passed, 1 failed"; exit 1; }
source tools/wine-env.sh
trap morvik_cleanup EXIT

passed=0
failed=0

# Runs ctest for a preset and adds its counts to the totals.
run_ctest() {
    local preset=$1 log
    log="$MORVIK_BUILD_ROOT/$preset-ctest.log"
    echo "== tests: $preset"
    ctest --test-dir "$MORVIK_BUILD_ROOT/$preset" --output-on-failure --timeout 600 2>&1 | tee "$log"
    local summary
    summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1)
    if [[ -z "$summary" ]]; then
        echo "ctest for $preset gave no summary"
        failed=$((failed + 1))
        return
    fi
    local bad total
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

build_preset() {
    local preset=$1 started=$SECONDS
    echo "== build: $preset"
    if cmake --preset "$preset" -B "$MORVIK_BUILD_ROOT/$preset" \
        >"$MORVIK_BUILD_ROOT/$preset-configure.log" 2>&1 &&
        cmake --build "$MORVIK_BUILD_ROOT/$preset"; then
        echo "== $preset: build took $((SECONDS - started)) s"
        return 0
    fi
    cat "$MORVIK_BUILD_ROOT/$preset-configure.log"
    echo "build of $preset failed"
    failed=$((failed + 1))
    return 1
}

mkdir -p "$MORVIK_BUILD_ROOT"

build_preset native && run_ctest native
build_preset fuzz && run_ctest fuzz
windows_presets=()
for preset in windows windows-clang; do
    build_preset "$preset" && windows_presets+=("$preset")
done
if ((${#windows_presets[@]} > 0)); then
    if morvik_start_xvfb && morvik_start_wine; then
        for preset in "${windows_presets[@]}"; do
            started=$SECONDS
            run_ctest "$preset"
            echo "== $preset: tests took $((SECONDS - started)) s"
        done
    else
        echo "could not start Xvfb and Wine"
        failed=$((failed + 1))
    fi
fi

# The release, packaged twice from copies of this tree in two new folders, must come out the same
# to the byte.
echo "== package: built twice in two folders and compared"
started=$SECONDS
if bash tools/package.sh --check >"$MORVIK_BUILD_ROOT/package-check.log" 2>&1; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi
tail -n 5 "$MORVIK_BUILD_ROOT/package-check.log"
echo "== package check took $((SECONDS - started)) s"

echo
if ((failed == 0 && passed > 0)); then
    echo "ALL TESTS PASSED"
else
    echo "TESTS FAILED"
fi
echo "tests: $passed passed, $failed failed"
((failed == 0 && passed > 0))
