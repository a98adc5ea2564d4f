# Files assembled into an object's read-only data (GNU as .incbin), so even large files cost no
# compile time:
#   mt_incbin_blobs(<variable> <prefix> <file>...)
# sets <variable> to C++ source text that places file i between the symbols <prefix>_<i>_begin and
# <prefix>_<i>_end (declared as const unsigned char arrays; a zero byte follows each file). The
# text picks the read-only section of the target's object format (ELF .rodata, COFF .rdata).
# Paths must not hold quotes or backslashes; files missing at configure time are an error.
function(mt_incbin_blobs variable prefix)
  set(text
"#if defined(_WIN32)
#define MT_INCBIN_SECTION \".section .rdata,\\\"dr\\\"\\n\"
#define MT_INCBIN_SECTION_END \".text\\n\"
#else
#define MT_INCBIN_SECTION \".pushsection .rodata\\n\"
#define MT_INCBIN_SECTION_END \".popsection\\n\"
#endif
")
  set(index 0)
  foreach(path ${ARGN})
    get_filename_component(path "${path}" ABSOLUTE)
    if(path MATCHES "[\"\\\\]")
      message(FATAL_ERROR "mt_incbin_blobs: cannot embed a path with quotes or backslashes: ${path}")
    endif()
    string(APPEND text
      "__asm__(MT_INCBIN_SECTION\n"
      "        \".balign 16\\n\"\n"
      "        \"${prefix}_${index}_begin:\\n\"\n"
      "        \".incbin \\\"${path}\\\"\\n\"\n"
      "        \"${prefix}_${index}_end:\\n\"\n"
      "        \".byte 0\\n\"\n"
      "        MT_INCBIN_SECTION_END);\n"
      "extern \"C\" const unsigned char ${prefix}_${index}_begin[] __asm__(\"${prefix}_${index}_begin\");\n"
      "extern \"C\" const unsigned char ${prefix}_${index}_end[] __asm__(\"${prefix}_${index}_end\");\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
