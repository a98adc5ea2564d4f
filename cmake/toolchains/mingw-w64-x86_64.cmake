# Cross-build for 64-bit Windows with Debian's MinGW-w64 toolchain (posix threads flavour).
# The C and C++ runtimes and winpthread are linked statically, so the plug-in module and the
# tools need no DLL beyond what every Windows installation has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MT_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MT_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MT_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MT_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${MT_MINGW_PREFIX}-objdump CACHE FILEPATH "MinGW objdump")

set(CMAKE_FIND_ROOT_PATH /usr/${MT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
