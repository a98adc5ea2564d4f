#!/usr/bin/env bash
# Checks of the cross-built Windows plug-in module.
#
#   windows_module_test.sh exports OBJDUMP MODULE
#       the module exports GetPluginFactory, InitDll and ExitDll and nothing else, and imports only
#       from DLLs that every Windows installation has.
#   windows_module_test.sh wine PROBE_EXE WINDOWS_BUNDLE WINEPREFIX LINUX_VST3TOOL LINUX_BUNDLE LINUX_PROBE
#       under Wine, moduleprobe.exe loads the Windows bundle as a Windows host does; its class (name
#       and id), buses and parameter count must be those `vst3tool info` shows for the Linux build.
#       With the same settings, the Windows and the Linux probe save byte-identical states, and each
#       build restores the other's state and saves it again unchanged. A test signal rendered with the
#       amplifier on gives the same samples on both builds, bit for bit.
# Every failure, including a Wine that cannot start, ends the test with a message and exit code 1.
set -uo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

check_exports() {
    local objdump="$1" module="$2"
    command -v "$objdump" >/dev/null || fail "$objdump not found (package binutils-mingw-w64-x86-64)"
    [[ -f "$module" ]] || fail "no Windows module at $module"
    local dump
    dump="$("$objdump" -p "$module")" || fail "$objdump cannot read $module"

    local exports
    exports="$(awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^\t\[ *[0-9]+\] / {print $NF; next} on {on=0}' \
               <<<"$dump" | sort | tr '\n' ' ')"
    echo "exports: $exports"
    [[ "$exports" == "ExitDll GetPluginFactory InitDll " ]] ||
        fail "the module must export exactly ExitDll GetPluginFactory InitDll, it exports: $exports"

    # DLLs of every Windows installation (no C++ runtime, libgcc or winpthread DLLs).
    local allowed=" kernel32.dll msvcrt.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll ntdll.dll "
    local imports
    imports="$(awk '/DLL Name:/ {print $3}' <<<"$dump" | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')"
    echo "imports: $imports"
    [[ -n "$imports" ]] || fail "no import table found"
    for dll in $imports; do
        [[ "$allowed" == *" $dll "* ]] || fail "the module imports from $dll, which a plain Windows lacks"
    done
    echo "PASS"
}

# The class id as the Linux tool prints it (four words in hex) from the 16 bytes in Windows GUID order.
guid_words() {
    local b=($@)
    echo "${b[3]}${b[2]}${b[1]}${b[0]}${b[5]}${b[4]}${b[7]}${b[6]}${b[8]}${b[9]}${b[10]}${b[11]}${b[12]}${b[13]}${b[14]}${b[15]}"
}

check_wine() {
    local probe="$1" bundle="$2" prefix="$3" tool="$4" linuxBundle="$5" linuxProbe="$6"
    local wine=/usr/lib/wine/wine64
    [[ -x "$wine" ]] || wine="$(command -v wine64 || true)"
    [[ -n "$wine" && -x "$wine" ]] || fail "wine64 not found (package wine64 puts it in /usr/lib/wine)"
    [[ -f "$probe" ]] || fail "no probe program at $probe"

    mkdir -p "$prefix" && prefix="$(cd "$prefix" && pwd)" || fail "cannot make the Wine prefix $prefix"
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY
    # Wine must run a trivial program first; otherwise the failure is Wine's, not the module's.
    "$wine" cmd /c exit 0 >/dev/null 2>&1 ||
        fail "Wine cannot start a Windows program (WINEPREFIX=$prefix); this test cannot pass without it"

    local windowsOut
    windowsOut="$("$wine" "$probe" "$(winepath_of "$bundle")" 2>&1)"
    local rc=$?
    windowsOut="${windowsOut//$'\r'/}" # Windows line ends
    echo "--- Windows build under Wine:"; echo "$windowsOut"
    [[ $rc -eq 0 ]] || fail "moduleprobe.exe failed (exit code $rc)"

    local linuxOut
    linuxOut="$("$tool" info "$linuxBundle" 2>&1)" || fail "vst3tool info failed on the Linux bundle: $linuxOut"

    local winParams linuxParams
    winParams="$(sed -n 's/^parameters: \([0-9]*\)/\1/p' <<<"$windowsOut")"
    linuxParams="$(sed -n 's/^ *Parameters (\([0-9]*\)):.*/\1/p' <<<"$linuxOut" | head -1)"
    echo "parameters: Windows $winParams, Linux $linuxParams"
    [[ -n "$winParams" && "$winParams" == "$linuxParams" ]] || fail "parameter counts differ"
    [[ "$winParams" == 178 ]] || fail "expected 178 parameters, found $winParams"

    local classLine winName winId linuxId
    classLine="$(grep '^class: ' <<<"$windowsOut")"
    [[ $(grep -c '^class: ' <<<"$windowsOut") -eq 1 ]] || fail "expected exactly one class"
    winName="$(sed 's/^class: "\([^"]*\)".*/\1/' <<<"$classLine")"
    winId="$(guid_words $(sed 's/.* id //' <<<"$classLine"))"
    grep -q "^  \[0\] $winId  Audio Module Class  \"$winName\"" <<<"$linuxOut" ||
        fail "the Linux build lists no class \"$winName\" with id $winId"
    echo "class: \"$winName\" $winId on both"

    local winBuses linuxBuses
    winBuses="$(sed -n 's/^bus [a-z]* [a-z]* [0-9]*: "\([^"]*\)" channels \([0-9]*\)/\1 \2/p' <<<"$windowsOut" | sort)"
    linuxBuses="$(sed -n 's/^ *\[[0-9]*\] "\([^"]*\)" [^,]*, \([0-9]*\) channel.*/\1 \2/p' <<<"$linuxOut" | sort)"
    echo "buses (Windows):"; echo "$winBuses"
    [[ -n "$winBuses" && "$winBuses" == "$linuxBuses" ]] ||
        fail "buses differ; Linux build: $(tr '\n' ';' <<<"$linuxBuses")"
    grep -q '^editor view: none$' <<<"$windowsOut" || fail "the Windows build must offer no editor view"

    # State: the same settings on both builds, then each restores the other's.
    work=""
    work="$(mktemp -d "$prefix.state.XXXXXX")" || fail "cannot make a folder for the states"
    trap 'rm -rf "${work:-}"' EXIT
    "$wine" "$probe" "$(winepath_of "$bundle")" --state-out "$(winepath_of "$work")\\windows.state" >/dev/null 2>&1 ||
        fail "the Windows build cannot save its state"
    "$linuxProbe" "$linuxBundle" --state-out "$work/linux.state" >/dev/null || fail "the Linux build cannot save its state"
    cmp "$work/windows.state" "$work/linux.state" ||
        fail "the Windows and the Linux state differ for the same settings"
    echo "state: $(stat -c %s "$work/linux.state") bytes, identical on both builds"
    "$wine" "$probe" "$(winepath_of "$bundle")" --state-in "$(winepath_of "$work")\\linux.state" \
        --state-out "$(winepath_of "$work")\\windows-restored.state" >/dev/null 2>&1 ||
        fail "the Windows build cannot restore the Linux state"
    "$linuxProbe" "$linuxBundle" --state-in "$work/windows.state" --state-out "$work/linux-restored.state" >/dev/null ||
        fail "the Linux build cannot restore the Windows state"
    cmp "$work/windows-restored.state" "$work/linux.state" || fail "the Windows build restored the Linux state wrongly"
    cmp "$work/linux-restored.state" "$work/windows.state" || fail "the Linux build restored the Windows state wrongly"
    echo "state: each build restores the other's and saves it again unchanged"

    # Audio: the same test signal through both builds with the amplifier on, compared bit for bit.
    "$wine" "$probe" "$(winepath_of "$bundle")" --render "$(winepath_of "$work")\\windows.f32" >/dev/null 2>&1 ||
        fail "the Windows build cannot render"
    "$linuxProbe" "$linuxBundle" --render "$work/linux.f32" >/dev/null || fail "the Linux build cannot render"
    local comparison
    comparison="$("$linuxProbe" --compare "$work/windows.f32" "$work/linux.f32" 2>&1)"
    local compared=$?
    echo "render: $comparison"
    [[ $compared -eq 0 ]] || fail "the Windows and the Linux build render different samples"
    echo "PASS"
}

# A Unix path as Windows programs under Wine see it (drive Z: is the root folder).
winepath_of() {
    local path
    path="$(cd "$1" && pwd)"
    echo "Z:${path//\//\\}"
}

case "${1:-}" in
    exports) shift; check_exports "$@" ;;
    wine) shift; check_wine "$@" ;;
    *) fail "usage: $0 exports OBJDUMP MODULE | wine PROBE BUNDLE PREFIX VST3TOOL LINUX_BUNDLE LINUX_PROBE" ;;
esac
