# Project-wide compiler settings.
#
# Floating-point results must be reproducible bit for bit across builds, so
# contraction into fused multiply-add is off and nothing value-changing
# (-ffast-math and friends) is ever enabled.

add_library(mt_warnings INTERFACE)
target_compile_options(mt_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  # GCC 12 at -O3 reports impossible overlaps inside std::string's own copies (GCC bug 105329)
  # and "maybe uninitialized" members of engaged std::optional and std::function (bug 107138).
  # Definite uses of uninitialized values (-Wuninitialized) stay errors.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict -Wno-maybe-uninitialized>)

add_compile_options(-ffp-contract=off -fno-fast-math)

if(MT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(MT_TSAN)
  if(MT_SANITIZE)
    message(FATAL_ERROR "MT_TSAN and MT_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(MT_FUZZ)
  # Coverage feedback from every library the fuzz targets reach, not only from the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
