#!/usr/bin/env bash
# The plug-in's threads under ThreadSanitizer, on their own: the test command's ThreadSanitizer build
# (build/tsan, target tsan_checks), then the validator's threads checks (controller reads, edits,
# state saves and restores on one thread while process runs on another, as hosts do). Extra
# arguments go to the validator, e.g. --seed N to replay a run. Any race report ends the run with
# exit code 66.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT_TSAN=ON -DMT_BUILD_TESTS=ON \
      -DMT_BUILD_BENCH=OFF
cmake --build "$tsan" --target tsan_checks --parallel "$(nproc)"
TSAN_OPTIONS="halt_on_error=1:exitcode=66" \
  "$tsan/tools/vst3tool/vst3tool" validate "$tsan/MarrowtoneThree.vst3" --only threads --strictness 10 "$@"
