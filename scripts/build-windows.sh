#!/usr/bin/env bash
# Cross-builds the Windows x86_64 plug-in and vst3tool.exe with MinGW-w64 into build/windows:
#   build/windows/MarrowtoneThree.vst3/Contents/x86_64-win/MarrowtoneThree.vst3
#   build/windows/tools/vst3tool/vst3tool.exe (info and render, loading bundles as a Windows host does)
# The MinGW compilers run under ccache like every other tree (cmake/CompilerCache.cmake).
# MT_WINDOWS_BUILD_DIR: another build folder; MT_BUILD_JOBS: parallel jobs; MT_SKIP_SETUP=1: the
# caller has installed the packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ -n "${MT_SKIP_SETUP:-}" ] || bash "$root/scripts/setup.sh"

build="${MT_WINDOWS_BUILD_DIR:-$root/build/windows}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
      -DMT_BUILD_TESTS=OFF -DMT_BUILD_BENCH=OFF
cmake --build "$build" --parallel "${MT_BUILD_JOBS:-$(nproc)}"
echo "Windows bundle: $build/MarrowtoneThree.vst3"
echo "Windows vst3tool: $build/tools/vst3tool/vst3tool.exe"
