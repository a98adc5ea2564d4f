#!/usr/bin/env bash
# The toolkit's XML reader on Linux (pugixml) and on Windows (XmlLite, under Wine) gives the same
# tree for every file: xmltreedump prints it in one canonical form on both. Files named bad-*.xml
# must be unreadable (not well-formed, a document type, nested too deep), every other readable.
#   xml_reader_test.sh LINUX_DUMP WINDOWS_DUMP_EXE WINEPREFIX FILE...
set -uo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

linuxDump="$1" windowsDump="$2" prefix="$3"
shift 3
[[ -f "$windowsDump" ]] || fail "no Windows xmltreedump at $windowsDump (the Windows build makes it)"
unset DISPLAY
wine_setup "$prefix"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
windowsFiles=()
for file in "$@"; do
    windowsFiles+=("$(winepath_of "$file")")
done
"$linuxDump" "$@" >"$work/linux.txt" || fail "xmltreedump failed on Linux"
"$wine" "$windowsDump" "${windowsFiles[@]}" >"$work/windows.txt" 2>"$work/windows.err" ||
    fail "xmltreedump.exe failed under Wine: $(head -5 "$work/windows.err")"
sed -i 's/\r$//' "$work/windows.txt"
diff "$work/linux.txt" "$work/windows.txt" >"$work/diff.txt" ||
    fail "the readers differ (< Linux, > Windows):"$'\n'"$(head -40 "$work/diff.txt")"
while read -r name; do
    state="$(grep -A1 -x "== $name" "$work/linux.txt" | tail -1)"
    if [[ "$name" == bad-* ]]; then
        [[ "$state" == unreadable ]] || fail "$name must be unreadable, both readers took it"
    else
        [[ "$state" != unreadable ]] || fail "$name must be readable, both readers refused it"
    fi
done < <(sed -n 's/^== //p' "$work/linux.txt")
echo "$(grep -c '^==' "$work/linux.txt") documents, $(grep -vc '^==' "$work/linux.txt") lines, the same on both; unreadable on both: $(grep -B1 '^unreadable$' "$work/linux.txt" | grep '^==' | sed 's/^== //' | tr '\n' ' ')"
echo "PASS"
