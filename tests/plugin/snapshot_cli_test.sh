#!/usr/bin/env bash
# `vst3tool snapshot` on our bundle as a user runs it: with no DISPLAY the tool starts a private
# Xvfb, opens the editor, and writes the window's pixels to a PNG in the build folder.
# Usage: snapshot_cli_test.sh VST3TOOL BUNDLE OUT.png
set -euo pipefail
tool="$1" bundle="$2" out="$3"
rm -f "$out"
msg=$(env -u DISPLAY "$tool" snapshot "$bundle" "$out" --param PowerOnOff="SWITCH ON" --wait 300)
echo "$msg"
if [[ "$msg" != "Editor of '"*"': 741 x 700 pixels, opened in "* ]]; then
  echo "FAIL: unexpected report" >&2
  exit 1
fi
if [[ "$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]]; then
  echo "FAIL: $out is not a PNG" >&2
  exit 1
fi
echo "PASS: $out"
