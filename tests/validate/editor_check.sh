#!/usr/bin/env bash
# The validator's editor checks on a real third-party editor, in an Xvfb of this test's own, and the
# warning (not a failure) it gives without an X server.
set -u
tool="$1"
failures=0
# A third-party editor and Xlib keep allocations until the process ends; leak reports about them at
# exit are not what this test checks (the sanitizer build's leak check stays on everywhere else).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Without a display: a warning, and the run still passes.
out=$(env -u DISPLAY "$tool" validate ZamTube --only editor --strictness 1 2>/dev/null); status=$?
[ $status -eq 0 ] || fail "exit $status without an X server: $out"
grep -q "warning: no X server" <<< "$out" || fail "no 'no X server' warning: $out"

# With one: the editor opens, resizes and closes, twice per strictness step.
work="$(mktemp -d)"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r number < "$work/display"   # Xvfb writes its display number once it is ready
display=":$number"
out=$(DISPLAY="$display" "$tool" validate ZamTube --only editor --strictness 2 2>/dev/null); status=$?
[ $status -eq 0 ] || fail "exit $status on $display: $out"
grep -q "^\[pass\] editor.lifecycle: .* 10 times" <<< "$out" || fail "editor checks did not pass: $out"

echo "$([ $failures -eq 0 ] && echo passed || echo "$failures failed")"
[ $failures -eq 0 ]
