# Uninstrumented copies of libraries in a sanitizer build.
#
# Real hosts (Ardour's scanner and GUI) are not built with sanitizers and cannot load an
# instrumented module, so a sanitizer build links the modules it hands them from plain copies:
#   mt_add_plain_copies(<library>...)
# adds <library>_plain for each (static or object library): the same sources, include folders,
# definitions, options and dependencies, built with -fno-sanitize=all, each linking the plain copies
# of the others. A module links them like the originals:
#   target_link_libraries(X MODULE PRIVATE mt_vst3shell_plain)
#   mt_plain_name(<variable> <library>) gives <library>_plain where one exists, else <library>.

function(mt_add_plain_copies)
  set(libs ${ARGN})
  foreach(lib ${libs})
    get_target_property(type ${lib} TYPE)
    get_target_property(sources ${lib} SOURCES)
    get_target_property(dir ${lib} SOURCE_DIR)
    set(plain_sources "")
    foreach(src ${sources})
      if(NOT src MATCHES "^\\$<" AND NOT IS_ABSOLUTE ${src})
        set(src ${dir}/${src})
      endif()
      if(src MATCHES "\\.(cpp|c|h)$")
        # Files a source waits for (the pictures an embedded-resources source carries).
        get_source_file_property(waits_for ${src} DIRECTORY ${dir} OBJECT_DEPENDS)
        if(waits_for)
          set_source_files_properties(${src} PROPERTIES OBJECT_DEPENDS "${waits_for}")
        endif()
      endif()
      list(APPEND plain_sources ${src})
    endforeach()
    if(type STREQUAL "OBJECT_LIBRARY")
      add_library(${lib}_plain OBJECT ${plain_sources})
    else()
      add_library(${lib}_plain STATIC ${plain_sources})
    endif()

    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
                     INTERFACE_COMPILE_DEFINITIONS COMPILE_OPTIONS INTERFACE_COMPILE_OPTIONS COMPILE_FEATURES
                     INTERFACE_COMPILE_FEATURES CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN
                     POSITION_INDEPENDENT_CODE)
      get_target_property(value ${lib} ${property})
      if(value)
        set_property(TARGET ${lib}_plain PROPERTY ${property} "${value}")
      endif()
    endforeach()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(value ${lib} ${property})
      if(NOT value)
        continue()
      endif()
      set(mapped "")
      foreach(item ${value})
        foreach(other ${libs})
          if(item STREQUAL other)
            set(item ${other}_plain)
          elseif(item STREQUAL "$<LINK_ONLY:${other}>")
            set(item "$<LINK_ONLY:${other}_plain>")
          endif()
        endforeach()
        list(APPEND mapped "${item}")
      endforeach()
      set_property(TARGET ${lib}_plain PROPERTY ${property} "${mapped}")
    endforeach()
    get_target_property(waits_for ${lib} MANUALLY_ADDED_DEPENDENCIES)
    if(waits_for)
      add_dependencies(${lib}_plain ${waits_for})
    endif()
    target_compile_options(${lib}_plain PRIVATE -fno-sanitize=all)
  endforeach()
endfunction()

function(mt_plain_name variable lib)
  if(TARGET ${lib}_plain)
    set(${variable} ${lib}_plain PARENT_SCOPE)
  else()
    set(${variable} ${lib} PARENT_SCOPE)
  endif()
endfunction()
