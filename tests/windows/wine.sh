# Running Windows programs under Wine in the tests; sourced by the test scripts here.
#   wine_setup PREFIX   finds wine64 (into $wine), makes the private prefix, keeps Wine and Mesa out
#                       of the home folder, and checks that Wine can start a program at all.
#   winepath_of PATH    the path as Windows programs under Wine see it (drive Z: is the root).
# The caller defines fail MESSAGE (prints and exits 1).

wine_setup() {
    local prefix="$1"
    wine=/usr/lib/wine/wine64
    [[ -x "$wine" ]] || wine="$(command -v wine64 || true)"
    [[ -n "$wine" && -x "$wine" ]] || fail "wine64 not found (package wine64 puts it in /usr/lib/wine)"
    mkdir -p "$prefix" && prefix="$(cd "$prefix" && pwd)" || fail "cannot make the Wine prefix $prefix"
    export WINEPREFIX="$prefix" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export MESA_SHADER_CACHE_DIR="$prefix/mesa-shader-cache"
    # Wine must run a trivial program first; otherwise the failure is Wine's, not the program's.
    "$wine" cmd /c exit 0 >/dev/null 2>&1 ||
        fail "Wine cannot start a Windows program (WINEPREFIX=$prefix); this test cannot pass without it"
}

winepath_of() {
    local path
    path="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    echo "Z:${path//\//\\}"
}
