#!/usr/bin/env bash
# Sets everything up, builds under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

build="$root/build/sanitize"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMT_SANITIZE=ON -DMT_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
# fontconfig keeps process-long caches that the leak checker would count (see the file).
export LSAN_OPTIONS="suppressions=$root/tests/vstgui/lsan-fontconfig.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The libFuzzer targets need clang: a build of their own, bounded runs plus every kept regression.
fuzz="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMT_SANITIZE=ON -DMT_FUZZ=ON -DMT_BUILD_TESTS=OFF -DMT_BUILD_BENCH=OFF
cmake --build "$fuzz" --target state_fuzzer description_fuzzer png_fuzzer --parallel "$(nproc)"
ctest --test-dir "$fuzz" --output-on-failure

# ThreadSanitizer: a build of its own with only the checks labelled "tsan" (target tsan_checks).
# The first race report ends the test that made it with a failure.
tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMT_TSAN=ON -DMT_BUILD_TESTS=ON -DMT_BUILD_BENCH=OFF
cmake --build "$tsan" --target tsan_checks --parallel "$(nproc)"
TSAN_OPTIONS="halt_on_error=1" ctest --test-dir "$tsan" -L tsan --no-tests=error --output-on-failure

ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
