#!/usr/bin/env bash
# Builds everything and runs every test: first a warnings-as-errors Release
# build with all CTest tests, then the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install-deps.sh

echo "== format"
./tools/format/check.sh

jobs=$(nproc)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Runs CTest and fails when a test did not run: everything the tests need is
# installed above, so a skipped test would only hide a failure.
run_ctest() {
    local log
    log=$(mktemp)
    local status=0
    ctest "$@" 2>&1 | tee "$log" || status=$?
    if grep -q "The following tests did not run" "$log"; then
        echo "test.sh: some tests were skipped" >&2
        status=1
    fi
    rm -f "$log"
    return "$status"
}

echo "== release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHUARONG_WERROR=ON
cmake --build build -j "$jobs"
echo "== release tests"
run_ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900

echo "== sanitizer build (ASan + UBSan)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUARONG_SANITIZE=ON \
      -DHUARONG_UNIT_ONLY=ON -DHUARONG_BENCH=OFF -DHUARONG_WERROR=ON
cmake --build build-asan -j "$jobs"
echo "== sanitizer unit tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit --timeout 1800
echo "== all tests passed"
