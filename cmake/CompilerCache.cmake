# ccache in front of every compiler of this tree (MT_CCACHE, on when ccache is installed).
#
# The settings that let a clean clone in another folder hit what an earlier clone stored travel
# with the compiler command, so no personal ccache configuration is needed:
#   base_dir   the source folder: paths under it are hashed relative to the build folder;
#   hash_dir   off: the build folder's absolute path (it lands only in debug information) is not
#              part of the key;
#   sloppiness what precompiled headers need: their creation is cached like any object, so a clone
#              gets the same header file and its test objects hit too.
# Test programs learn the paths of bundles, tools and output folders from their environment
# (cmake/TestTarget.cmake), never from compile definitions, so their objects stay the same across
# clones too.
find_program(MT_CCACHE_PROGRAM ccache)
if(MT_CCACHE_PROGRAM)
  set(mt_ccache_default ON)
else()
  set(mt_ccache_default OFF)
endif()
option(MT_CCACHE "Compile through ccache" ${mt_ccache_default})

if(MT_CCACHE AND MT_CCACHE_PROGRAM)
  set(mt_ccache_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
                         CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                         ${MT_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${mt_ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${mt_ccache_launcher})
endif()
