#!/usr/bin/env bash
# The Windows editor under Wine, on a private Xvfb with a private Wine prefix.
#
#   windows_editor_test.sh WINDOWS_BUILD LINUX_VST3TOOL LINUX_BUNDLE PNGCOMPARE OUT_FOLDER
#
# 1. editor_checks.exe (tests/windows/editor): input sent through the window system (page button,
#    pedal, knob drag, menu pick, menu keys), the host's setParamNormalized on screen, two editors at once, 100
#    open/close cycles counted in GDI and USER objects, the description resource with any letter
#    case, and a module without the description, which opens no editor; file_selector_check.exe:
#    the system's save dialog, cancelled, answers no file.
# 2. `vst3tool.exe validate --only editor`: the validator's editor checks (open/close cycles with
#    resizes, the editor while process runs on another thread) pass in a Win32 window.
# 3. `vst3tool.exe snapshot` of each page at each zoom size against `vst3tool snapshot` of the Linux
#    bundle: the same size, and at least 97 % of the pixels within 16 levels per channel. The
#    pictures and a difference picture of each land in OUT_FOLDER/windows-editor/.
# The Direct2D target drawn to is a DC render target on the window's own device context, which
# Wine's default (OpenGL) renderer shows in child windows; Xvfb gives it GLX through Mesa.
set -uo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

windowsBuild="$1" linuxTool="$2" linuxBundle="$3" pngcompare="$4" out="$5/windows-editor"
tool="$windowsBuild/tools/vst3tool/vst3tool.exe"
checks="$windowsBuild/tests/windows/editor/editor_checks.exe"
selectorCheck="$windowsBuild/tests/windows/editor/file_selector_check.exe"
bundle="$windowsBuild/MarrowtoneThree.vst3"
noDescription="$windowsBuild/checks/NoDescription.vst3"
for f in "$tool" "$checks" "$selectorCheck" "$bundle/Contents/x86_64-win/MarrowtoneThree.vst3" \
         "$noDescription/Contents/x86_64-win/NoDescription.vst3"; do
    [[ -e "$f" ]] || fail "missing $f (build the Windows tree: scripts/build-windows.sh)"
done
command -v Xvfb >/dev/null || fail "Xvfb not found (package xvfb)"

mkdir -p "$out" || fail "cannot make $out"
rm -f "$out"/*.png
# A private X server, large enough for the largest editor with Wine's window frame around it.
displayFile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1600x1300x24 -nolisten tcp -noreset 3>"$displayFile" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [[ -n "${wine:-}" ]] && "$(dirname "$wine")/wineserver" -k >/dev/null 2>&1
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -f "$displayFile"
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s "$displayFile" ]] && break; sleep 0.05; done
[[ -s "$displayFile" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$displayFile")"

# A private prefix (tests/windows/wine.sh), and one wineserver for every program of this test:
# each later Wine start is quick.
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
wine_setup "$windowsBuild/wineprefix-editor"
"$(dirname "$wine")/wineserver" -p
# Xvfb runs no window manager: Wine's top-level windows are then unmanaged, or Wine waits two
# seconds for a window manager on each one it closes.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
    fail "cannot set Wine's X11 driver to unmanaged windows"

# 1. The checks inside one Windows process.
result="$("$wine" "$checks" "$(winepath_of "$bundle")" "$(winepath_of "$noDescription")" "$(winepath_of "$out")" 2>&1)"
status=$?
result="${result//$'\r'/}"
echo "$result"
[[ $status -eq 0 ]] || fail "editor_checks.exe failed"

# The preset writer's save dialog, cancelled.
result="$("$wine" "$selectorCheck" 2>&1)"
status=$?
echo "${result//$'\r'/}"
[[ $status -eq 0 ]] || fail "file_selector_check.exe failed"

# 2. The validator's editor group, at the lowest strictness (Wine draws each Direct2D frame slowly).
result="$("$wine" "$tool" validate "$(winepath_of "$bundle")" --only editor --strictness 1 --seed 11 2>&1)"
status=$?
result="${result//$'\r'/}"
echo "$result"
[[ $status -eq 0 ]] || fail "vst3tool.exe validate --only editor ended with exit code $status"
for check in editor.lifecycle editor.while-processing; do
    grep -q "^\[pass\] $check: the editor opens" <<<"$result" || fail "validate did not pass $check"
done
grep -q 'opens in an HWND window' <<<"$result" || fail "validate did not open the editor in an HWND window"
grep -q '^2 checks: 2 passed, 0 failed, 0 with warnings, 0 skipped' <<<"$result" ||
    fail "validate --only editor: expected 2 passing checks"

# 3. Each page at each size, Windows against Linux.
pages=(Left Right Options About)
sizes=(Tiny Small Medium Normal Large Giant)
for page in "${pages[@]}"; do
    for size in "${sizes[@]}"; do
        name="$page-$size"
        settings=(--param "VIEW=$page" --param "Scale GUI=$size" --param "PowerOnOff=SWITCH ON")
        linuxMessage="$("$linuxTool" snapshot "$linuxBundle" "$out/$name-linux.png" "${settings[@]}" --wait 300)" ||
            fail "vst3tool snapshot $name (Linux) failed"
        linuxSize="$(sed -n 's/^Editor of .*: \([0-9]* x [0-9]*\) pixels.*/\1/p' <<<"$linuxMessage")"
        message="$("$wine" "$tool" snapshot "$(winepath_of "$bundle")" "$(winepath_of "$out")\\$name-windows.png" \
                   "${settings[@]}" --wait 400 2>&1)" ||
            fail "vst3tool.exe snapshot $name ended with exit code $?: ${message//$'\r'/}"
        message="${message//$'\r'/}"
        grep -q "^Editor of 'Marrowtone0030': $linuxSize pixels, opened in " <<<"$message" ||
            fail "vst3tool.exe snapshot $name: expected the Linux size $linuxSize, got: $message"
        comparison="$("$pngcompare" "$out/$name-windows.png" "$out/$name-linux.png" "$out/$name-difference.png")"
        compared=$?
        echo "snapshot $name: $comparison"
        [[ $compared -eq 0 ]] || fail "the Windows editor's $name differs from the Linux editor's ($comparison)"
    done
done
echo "PASS"
