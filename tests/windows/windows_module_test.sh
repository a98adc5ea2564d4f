#!/usr/bin/env bash
# Checks of the cross-built Windows plug-in and the Windows vst3tool.exe.
#
#   windows_module_test.sh exports OBJDUMP MODULE TOOL_EXE
#       the module exports GetPluginFactory, InitDll and ExitDll and nothing else; vst3tool.exe
#       exports nothing; both import only from DLLs that every Windows installation has.
#   windows_module_test.sh wine TOOL_EXE WINDOWS_BUNDLE WINEPREFIX LINUX_VST3TOOL LINUX_BUNDLE PLUCKGEN WAVCOMPARE
#       under Wine, vst3tool.exe loads the Windows bundle as a Windows host does (LoadLibraryW,
#       InitDll/ExitDll). `info` must print what the Linux vst3tool prints for the Linux bundle, line
#       for line but for the two path lines. A test signal rendered with the amplifier on and the
#       same settings gives the same WAV file, bit for bit, on both builds; both save byte-identical
#       states, and each build restores the other's state, saves it again unchanged and renders the
#       same audio from it. `validate` runs the factory checks and skips the realtime group, saying
#       why. (The editor and the validator's editor group under Wine: windows_editor_test.sh.)
# Every failure, including a Wine that cannot start, ends the test with a message and exit code 1.
set -uo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

# DLLs of every Windows installation (no C++ runtime, libgcc or winpthread DLLs); Direct2D,
# DirectWrite, WIC and XmlLite are part of Windows since Windows 7.
allowed_dlls=" kernel32.dll msvcrt.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll ntdll.dll d2d1.dll dwrite.dll windowscodecs.dll xmllite.dll "

# Prints "exports: ..." and "imports: ..." of a PE file and fails unless they are as expected.
check_pe() {
    local objdump="$1" file="$2" expectedExports="$3"
    [[ -f "$file" ]] || fail "no Windows file at $file"
    local dump
    dump="$("$objdump" -p "$file")" || fail "$objdump cannot read $file"

    local exports
    exports="$(awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^\t\[ *[0-9]+\] / {print $NF; next} on {on=0}' \
               <<<"$dump" | sort | tr '\n' ' ')"
    echo "$(basename "$file") exports: ${exports:-(none)}"
    [[ "$exports" == "$expectedExports" ]] ||
        fail "$(basename "$file") must export exactly '${expectedExports:-nothing}', it exports: ${exports:-nothing}"

    local imports
    imports="$(awk '/DLL Name:/ {print $3}' <<<"$dump" | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')"
    echo "$(basename "$file") imports: $imports"
    [[ -n "$imports" ]] || fail "no import table found in $file"
    for dll in $imports; do
        [[ "$allowed_dlls" == *" $dll "* ]] || fail "$(basename "$file") imports from $dll, which a plain Windows lacks"
    done
}

check_exports() {
    local objdump="$1" module="$2" tool="$3"
    command -v "$objdump" >/dev/null || fail "$objdump not found (package binutils-mingw-w64-x86-64)"
    check_pe "$objdump" "$module" "ExitDll GetPluginFactory InitDll "
    check_pe "$objdump" "$tool" ""
    echo "PASS"
}

check_wine() {
    local tool="$1" bundle="$2" prefix="$3" linuxTool="$4" linuxBundle="$5" pluckgen="$6" wavcompare="$7"
    [[ -f "$tool" ]] || fail "no Windows vst3tool at $tool"
    [[ -d "$bundle" ]] || fail "no Windows bundle at $bundle"
    unset DISPLAY
    wine_setup "$prefix"
    prefix="$WINEPREFIX"

    work=""
    work="$(mktemp -d "$prefix.work.XXXXXX")" || fail "cannot make a work folder"
    trap 'rm -rf "${work:-}"' EXIT
    # The Windows side finds the bundle through a folder name outside ASCII: the module path
    # must reach LoadLibraryW intact.
    mkdir -p "$work/Bänder" && ln -s "$(cd "$bundle" && pwd)" "$work/Bänder/MarrowtoneThree.vst3" ||
        fail "cannot link the Windows bundle into $work"
    local winBundle
    winBundle="$(winepath_of "$work/Bänder/MarrowtoneThree.vst3")"
    windows() { "$wine" "$tool" "$@"; }

    # info: the same text but for the paths of bundle and module.
    local windowsInfo linuxInfo
    windowsInfo="$(windows info "$winBundle" 2>&1)" || fail "vst3tool.exe info failed: $windowsInfo"
    windowsInfo="${windowsInfo//$'\r'/}" # Windows line ends
    linuxInfo="$("$linuxTool" info "$linuxBundle" 2>&1)" || fail "vst3tool info failed on the Linux bundle: $linuxInfo"
    grep -qF "Library: $winBundle\\Contents\\x86_64-win\\MarrowtoneThree.vst3" <<<"$windowsInfo" ||
        fail "vst3tool.exe did not load Contents\\x86_64-win\\MarrowtoneThree.vst3 from $winBundle: $(head -2 <<<"$windowsInfo")"
    diff <(tail -n +3 <<<"$linuxInfo") <(tail -n +3 <<<"$windowsInfo") > "$work/info.diff" ||
        fail "vst3tool info differs between the builds (< Linux, > Windows):"$'\n'"$(head -40 "$work/info.diff")"
    grep -q '^  Parameters (178):' <<<"$windowsInfo" || fail "expected 178 parameters"
    echo "info: identical on both builds ($(wc -l <<<"$windowsInfo") lines): $(grep -m1 '^  \[0\]' <<<"$windowsInfo" | sed 's/^ *//'), $(grep -cE '^    \[[0-9]+\] "[^"]*" (main|aux), ' <<<"$windowsInfo") buses, 178 parameters"

    # render and state: the amplifier on, settings on both channels, a plucked-string phrase.
    "$pluckgen" "$work/in.wav" --seconds 2 >/dev/null || fail "pluckgen cannot make the test signal"
    local settings=(--param PowerOnOff=1 --param Gain=0.8 --param Tone=0.7 --param Volume=0.4
                    --param GainR=0.6 --param LS1GCondOFFON=1 --param LS2Push=2 --param InputChannel=0)
    local w
    w="$(winepath_of "$work")"
    "$linuxTool" render "$linuxBundle" "$work/in.wav" "$work/linux.wav" "${settings[@]}" --block 256 \
        --state-out "$work/linux.state" >/dev/null || fail "the Linux build cannot render"
    windows render "$winBundle" "$w\\in.wav" "$w\\windows.wav" "${settings[@]}" --block 256 \
        --state-out "$w\\windows.state" >"$work/windows.out" 2>&1 ||
        fail "the Windows build cannot render: $(cat "$work/windows.out")"
    local comparison
    comparison="$("$wavcompare" "$work/windows.wav" "$work/linux.wav" 2>&1)"
    local compared=$?
    echo "render: $comparison"
    [[ $compared -eq 0 ]] || fail "the Windows and the Linux build render different samples"
    cmp "$work/windows.wav" "$work/linux.wav" || fail "the Windows and the Linux WAV files differ"
    echo "render: the WAV files are byte-identical ($(stat -c %s "$work/linux.wav") bytes)"
    cmp "$work/windows.state" "$work/linux.state" || fail "the Windows and the Linux state differ for the same settings"
    echo "state: $(stat -c %s "$work/linux.state") bytes, identical on both builds"

    # Each build restores the other's state: saved again unchanged, and the same audio from it.
    windows render "$winBundle" "$w\\in.wav" "$w\\windows-restored.wav" --block 256 \
        --state-in "$w\\linux.state" --state-out "$w\\windows-restored.state" >"$work/windows.out" 2>&1 ||
        fail "the Windows build cannot restore the Linux state: $(cat "$work/windows.out")"
    "$linuxTool" render "$linuxBundle" "$work/in.wav" "$work/linux-restored.wav" --block 256 \
        --state-in "$work/windows.state" --state-out "$work/linux-restored.state" >/dev/null ||
        fail "the Linux build cannot restore the Windows state"
    cmp "$work/windows-restored.state" "$work/linux.state" || fail "the Windows build restored the Linux state wrongly"
    cmp "$work/linux-restored.state" "$work/windows.state" || fail "the Linux build restored the Windows state wrongly"
    cmp "$work/windows-restored.wav" "$work/linux.wav" ||
        fail "the Windows build renders other audio from the Linux state: $("$wavcompare" "$work/windows-restored.wav" "$work/linux.wav")"
    cmp "$work/linux-restored.wav" "$work/linux.wav" ||
        fail "the Linux build renders other audio from the Windows state: $("$wavcompare" "$work/linux-restored.wav" "$work/linux.wav")"
    echo "state: each build restores the other's, saves it again unchanged and renders the same audio from it"

    # Integer samples: a 24-bit input gives a 24-bit output, the same file on both builds.
    "$pluckgen" "$work/in24.wav" --seconds 1 --format pcm24 >/dev/null || fail "pluckgen cannot make the 24-bit signal"
    "$linuxTool" render "$linuxBundle" "$work/in24.wav" "$work/linux24.wav" "${settings[@]}" >/dev/null ||
        fail "the Linux build cannot render the 24-bit signal"
    windows render "$winBundle" "$w\\in24.wav" "$w\\windows24.wav" "${settings[@]}" >"$work/windows.out" 2>&1 ||
        fail "the Windows build cannot render the 24-bit signal: $(cat "$work/windows.out")"
    cmp "$work/windows24.wav" "$work/linux24.wav" ||
        fail "the 24-bit renders differ: $("$wavcompare" "$work/windows24.wav" "$work/linux24.wav")"
    echo "render: 24-bit in and out, byte-identical WAV files ($(stat -c %s "$work/linux24.wav") bytes)"

    # validate runs the same checks as on Linux; the realtime group has no call monitor on Windows
    # and says so instead of passing.
    local validation
    validation="$(windows validate "$winBundle" --only factory,realtime --strictness 1 --seed 7 2>&1)" ||
        fail "vst3tool.exe validate failed: ${validation//$'\r'/}"
    validation="${validation//$'\r'/}"
    grep -q '^\[pass\] factory\.' <<<"$validation" || fail "validate ran no passing factory check: $validation"
    grep -q '^\[skip\] realtime\.process: ' <<<"$validation" ||
        fail "validate on Windows must skip realtime.process: $validation"
    grep -q 'the call monitor is not available on Windows' <<<"$validation" ||
        fail "validate on Windows must say why realtime.process is skipped: $validation"
    grep -q ' 0 failed, .*: PASSED$' <<<"$validation" || fail "validate did not pass: $validation"
    echo "validate: $(tail -1 <<<"$validation")"
    echo "PASS"
}

case "${1:-}" in
    exports) shift; check_exports "$@" ;;
    wine) shift; check_wine "$@" ;;
    *) fail "usage: $0 exports OBJDUMP MODULE TOOL_EXE | wine TOOL_EXE BUNDLE PREFIX VST3TOOL LINUX_BUNDLE PLUCKGEN WAVCOMPARE" ;;
esac
