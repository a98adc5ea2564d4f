# Project-wide compiler settings.
#
# Floating-point results must be reproducible bit for bit across builds, so
# contraction into fused multiply-add is off and nothing value-changing
# (-ffast-math and friends) is ever enabled.

add_library(mt_warnings INTERFACE)
target_compile_options(mt_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)

add_compile_options(-ffp-contract=off -fno-fast-math)

if(MT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(MT_FUZZ)
  # Coverage feedback from every library the fuzz targets reach, not only from the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
