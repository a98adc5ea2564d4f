#!/usr/bin/env bash
# The renderer on the product bundle, as a user runs it: parameters by name in their own units or
# entry names, and one clear line plus a non-zero exit (and no output file) for every bad request.
set -u
tool="$1"; pluckgen="$2"; bundle="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$pluckgen" "$work/in.wav" --seconds 1 > /dev/null || fail "pluckgen"

# A good render: every kind of value, and a summary.
if ! out=$("$tool" render "$bundle" "$work/in.wav" "$work/out.wav" --param Gain=0.4 --param GuitarType=BASS \
             --param PowerOnOff="SWITCH ON" --param InputChannel=Swap --block 333 2>&1); then
  fail "render refused good parameters: $out"
fi
[ -s "$work/out.wav" ] || fail "no output written"
grep -q "GuitarType = BASS" <<< "$out" || fail "summary lacks the parameters: $out"
grep -q "^Out: 2 channels, peak" <<< "$out" || fail "summary lacks the output level: $out"

# A switch given as a number plays the entry the summary shows for it.
if ! out=$("$tool" render "$bundle" "$work/in.wav" "$work/by-number.wav" --param PowerOnOff=0.9 2>&1); then
  fail "render refused PowerOnOff=0.9: $out"
fi
grep -q "PowerOnOff = SWITCH ON" <<< "$out" || fail "summary of PowerOnOff=0.9: $out"
"$tool" render "$bundle" "$work/in.wav" "$work/by-name.wav" --param PowerOnOff="SWITCH ON" > /dev/null 2>&1 \
  || fail "render with PowerOnOff=SWITCH ON"
cmp -s "$work/by-number.wav" "$work/by-name.wav" || fail "PowerOnOff=0.9 does not play what its summary shows"
cmp -s "$work/by-name.wav" "$work/in.wav" && fail "the switched-on amplifier left the audio untouched"
rm -f "$work/by-number.wav" "$work/by-name.wav"

# Bad requests: (arguments, text the one-line error must contain)
check_error() {
  local expect="$1"; shift
  rm -f "$work/bad.wav"
  local err
  err=$("$tool" "$@" 2>&1 >/dev/null); local status=$?
  [ $status -ne 0 ] || fail "exit 0 for: $*"
  [ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] || fail "not one line for: $* -> $err"
  grep -qi -- "$expect" <<< "$err" || fail "message for: $* lacks '$expect': $err"
  [ ! -e "$work/bad.wav" ] || fail "output left behind for: $*"
  [ -z "$(ls "$work" | grep -v -E '^(in|out)\.wav$')" ] || fail "temporary files left for: $*"
}
check_error "Volume2"     render "$bundle" "$work/in.wav" "$work/bad.wav" --param Volume2=0.5
check_error "Gain"        render "$bundle" "$work/in.wav" "$work/bad.wav" --param Gain=5
check_error "TUBA"        render "$bundle" "$work/in.wav" "$work/bad.wav" --param GuitarType=TUBA
check_error "nothere.wav" render "$bundle" "$work/nothere.wav" "$work/bad.wav"
check_error "NoSuchAmp"   render NoSuchAmp "$work/in.wav" "$work/bad.wav"
mkdir -p "$work/../$(basename "$work")-text" && text="$work/../$(basename "$work")-text/text.wav"
printf 'not audio' > "$text"
check_error "text.wav"    render "$bundle" "$text" "$work/bad.wav"
rm -rf "$(dirname "$text")"

echo "$([ $failures -eq 0 ] && echo passed || echo "$failures failed")"
[ $failures -eq 0 ]
