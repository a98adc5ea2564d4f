#!/usr/bin/env bash
# Cross-builds the Windows x86_64 plug-in and vst3tool.exe with MinGW-w64 into build/windows:
#   build/windows/MarrowtoneThree.vst3/Contents/x86_64-win/MarrowtoneThree.vst3
#   build/windows/tools/vst3tool/vst3tool.exe (info, render, editor and snapshot, loading bundles as
#   a Windows host does)
# The editor's GUI description, pictures embedded, is drawn by the Linux artwork tool: unless the
# caller hands over one a Linux tree made (MT_GUI_DESCRIPTION_FILE), a small native tree beside the
# Windows one (build/windows/host-tools) builds that tool and makes it first. The module carries
# the file as a resource.
# The compilers run under ccache like every other tree (cmake/CompilerCache.cmake).
# MT_WINDOWS_BUILD_DIR: another build folder; MT_BUILD_JOBS: parallel jobs; MT_SKIP_SETUP=1: the
# caller has installed the packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ -n "${MT_SKIP_SETUP:-}" ] || bash "$root/scripts/setup.sh"

build="${MT_WINDOWS_BUILD_DIR:-$root/build/windows}"
jobs="${MT_BUILD_JOBS:-$(nproc)}"

description="${MT_GUI_DESCRIPTION_FILE:-}"
if [ -z "$description" ]; then
  host="$build/host-tools"
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT_BUILD_TESTS=OFF -DMT_BUILD_BENCH=OFF
  cmake --build "$host" --target mt_gui_description --parallel "$jobs"
  description="$host/resources/PluginGUI.uidesc"
fi
[ -f "$description" ] || { echo "no GUI description at $description" >&2; exit 1; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
      -DMT_BUILD_TESTS=OFF -DMT_BUILD_BENCH=OFF -DMT_GUI_DESCRIPTION_FILE="$description"
cmake --build "$build" --parallel "$jobs"
echo "Windows bundle: $build/MarrowtoneThree.vst3"
echo "Windows vst3tool: $build/tools/vst3tool/vst3tool.exe"
