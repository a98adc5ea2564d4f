#!/usr/bin/env bash
# `cmake --install` puts the program, its desktop entry and its icon under the install prefix,
# beside the plug-in bundle: installed into a scratch root (DESTDIR) and looked at there.
set -u
build="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$work" cmake --install "$build" > "$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
vst3="$(sed -n 's/^MT_VST3_INSTALL_DIR:PATH=//p' "$build/CMakeCache.txt")"
root="$work$prefix"

[ -x "$root/bin/marrowtone" ] || fail "no program at $prefix/bin/marrowtone"
[ -f "$work$vst3/MarrowtoneThree.vst3/Contents/x86_64-linux/MarrowtoneThree.so" ] || fail "no bundle in $vst3"
desktop="$root/share/applications/marrowtone.desktop"
if [ -f "$desktop" ]; then
  grep -qx "Exec=$prefix/bin/marrowtone" "$desktop" || fail "Exec line: $(grep ^Exec "$desktop")"
  grep -qx "Name=MarrowtoneThree" "$desktop" || fail "Name line"
  grep -qx "Icon=marrowtone" "$desktop" || fail "Icon line"
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
  fi
else
  fail "no desktop entry"
fi
for size in 256 64; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/marrowtone.png"
  if [ -f "$icon" ]; then
    # PNG: width and height are the big-endian words at bytes 16 and 20.
    dims="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')"
    [ "$dims" = "${size}x${size}" ] || fail "icon $size is $dims"
  else
    fail "no ${size}px icon"
  fi
done
"$root/bin/marrowtone" --help | grep -q "^usage: marrowtone" || fail "the installed program does not run"

[ $failures -eq 0 ] && echo "install: program, desktop entry, icons and bundle in place"
exit $failures
