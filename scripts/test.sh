#!/usr/bin/env bash
# Sets everything up (all packages, the test tools too), builds under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test: the sanitized tree's tests, the Windows
# cross-build's checks under Wine, the libFuzzer targets (clang) and the ThreadSanitizer checks.
# Every tree compiles through ccache (cmake/CompilerCache.cmake). Ends with one line per stage and
# its wall time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

times="$(mktemp)"
report() {
  local status=$?
  echo
  echo "Stage times (wall):"
  while IFS=$'\t' read -r name seconds result; do
    printf '  %-28s %3d:%02d  %s\n' "$name" $((seconds / 60)) $((seconds % 60)) "$result"
  done <"$times"
  rm -f "$times"
  exit "$status"
}
trap report EXIT

# stage NAME COMMAND...: runs the command and records its wall time under NAME.
stage() {
  local name="$1" start result=ok
  shift
  start="$(date +%s)"
  echo "==== $name"
  "$@" || result="FAILED ($?)"
  printf '%s\t%s\t%s\n' "$name" $(($(date +%s) - start)) "$result" >>"$times"
  [ "$result" = ok ]
}

stage setup bash "$root/scripts/setup.sh"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
# fontconfig keeps process-long caches that the leak checker would count (see the file).
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan-fontconfig.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

build="$root/build/sanitize"
fuzz="$root/build/fuzz"
tsan="$root/build/tsan"
configure() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT_SANITIZE=ON -DMT_BUILD_BENCH=OFF
  # The libFuzzer targets need clang: a build of their own, bounded runs plus every kept regression.
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMT_SANITIZE=ON -DMT_FUZZ=ON -DMT_BUILD_TESTS=OFF -DMT_BUILD_BENCH=OFF
  # ThreadSanitizer: a build of its own with only the checks labelled "tsan" (target tsan_checks).
  cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT_TSAN=ON -DMT_BUILD_TESTS=ON \
    -DMT_BUILD_BENCH=OFF
}
stage configure configure

stage "sanitize: build" cmake --build "$build" --parallel "$jobs"
stage "fuzz: build" cmake --build "$fuzz" --target state_fuzzer description_fuzzer png_fuzzer --parallel "$jobs"

# The fuzz runs while the Windows tree compiles; the sanitized tests wait for both.
(trap - EXIT; stage "fuzz: run" ctest --test-dir "$fuzz" --output-on-failure --parallel "$jobs") &
fuzz_run=$!
windows_status=0
# The Windows module carries the GUI description the sanitized tree's artwork tool has made.
stage "windows: build" env MT_WINDOWS_BUILD_DIR="$build/windows" MT_BUILD_JOBS="$jobs" MT_SKIP_SETUP=1 \
  MT_GUI_DESCRIPTION_FILE="$build/resources/PluginGUI.uidesc" bash "$root/scripts/build-windows.sh" || windows_status=$?
fuzz_status=0
wait "$fuzz_run" || fuzz_status=$?
[ "$windows_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ]

# The long tests carry a COST and start first.
stage "sanitize: tests" ctest --test-dir "$build" --output-on-failure --parallel "$jobs"

# The first race report ends the test that made it with a failure.
stage "tsan: build" cmake --build "$tsan" --target tsan_checks --parallel "$jobs"
stage "tsan: tests" env TSAN_OPTIONS="halt_on_error=1" \
  ctest --test-dir "$tsan" -L tsan --no-tests=error --output-on-failure --parallel "$jobs"
