#!/usr/bin/env bash
# Under ThreadSanitizer (the MT_TSAN build): the editor checks, including the editor open while
# process runs on another thread, on our plug-in and on the fixture's sound editor without a race
# report; the fixture's editor that reads the gain process writes without synchronisation is
# reported. TSAN_OPTIONS comes from the test command (halt_on_error=1); the suppressions for
# fontconfig (see the file) are added to it.
set -u
tool="$1"
fixture="$2"
ours="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export TSAN_OPTIONS="${TSAN_OPTIONS:-}${TSAN_OPTIONS:+:}suppressions=$here/tsan-fontconfig.supp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work="$(mktemp -d)"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r number < "$work/display"
export DISPLAY=":$number"

validate() { # faults bundle -> exit status; output in $work/out.txt, $work/err.txt
  FAULTY_PLUGIN_FAULTS="$1" "$tool" validate "$2" --only editor --strictness 2 --seed 20261213 \
    > "$work/out.txt" 2> "$work/err.txt"
}

validate "" "$ours"; status=$?
[ $status -eq 0 ] || fail "our plug-in: exit $status: $(cat "$work/out.txt"; head -60 "$work/err.txt")"
grep -q "ThreadSanitizer" "$work/err.txt" && fail "our plug-in: $(head -60 "$work/err.txt")"
grep -q "^\[pass\] editor.while-processing" "$work/out.txt" || fail "our plug-in: $(cat "$work/out.txt")"

validate editor "$fixture"; status=$?
[ $status -eq 0 ] || fail "sound fixture editor: exit $status: $(cat "$work/out.txt"; head -60 "$work/err.txt")"
grep -q "ThreadSanitizer" "$work/err.txt" && fail "sound fixture editor: $(head -60 "$work/err.txt")"

validate editor-races "$fixture"; status=$?
[ $status -ne 0 ] || fail "the racing fixture editor passed: $(cat "$work/out.txt")"
grep -q "WARNING: ThreadSanitizer: data race" "$work/err.txt" || fail "no race report: $(head -40 "$work/err.txt")"
grep -q "FaultyEditor" "$work/err.txt" || fail "the race report does not name the editor: $(head -40 "$work/err.txt")"

echo "$([ $failures -eq 0 ] && echo passed || echo "$failures failed")"
[ $failures -eq 0 ]
