# mt_add_test: one GoogleTest program and its tests.
#
#   mt_add_test(<target>
#     SOURCES <files>...                 the program's sources
#     [LIBRARIES <targets>...]           what it links besides tests_support, GoogleTest and warnings
#     [DEPENDS <targets>...]             built before the program (bundles, tools it runs)
#     [LABELS <labels>...] [COST <n>] [TIMEOUT <seconds>] [PREFIX <test name prefix>]
#     [ENVIRONMENT <VAR=value>...]       on top of MT_TEST_ENVIRONMENT
#     [OUTPUT_DIR <folder>])             MT_TEST_OUTPUT_DIR, default: the folder's build folder
#
# Every test of the program runs with MT_TEST_ENVIRONMENT (the tree's bundles, tools and the leak
# checker's suppressions, see tests/CMakeLists.txt) and MT_TEST_OUTPUT_DIR in its environment;
# testsupport::TestEnvironment reads them. COST orders the long tests first in a parallel ctest.
# Test objects are built at -O1, the level the sanitizers recommend, with the precompiled header of
# tests_pch (tests/CMakeLists.txt).
function(mt_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COST;TIMEOUT;PREFIX;OUTPUT_DIR"
                        "SOURCES;LIBRARIES;DEPENDS;LABELS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "mt_add_test(${target} SOURCES ...): unexpected ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} tests_support GTest::gtest_main mt_warnings)
  mt_test_compile_options(${target})
  target_precompile_headers(${target} REUSE_FROM tests_pch)
  if(arg_DEPENDS)
    add_dependencies(${target} ${arg_DEPENDS})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${arg_PREFIX}")

  # gtest_discover_tests lists the tests at build time; a second include file, read by ctest after
  # the list, sets their properties (this keeps lists such as the environment intact).
  if(NOT arg_OUTPUT_DIR)
    set(arg_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(environment ${MT_TEST_ENVIRONMENT} MT_TEST_OUTPUT_DIR=${arg_OUTPUT_DIR} ${arg_ENVIRONMENT})
  set(properties "ENVIRONMENT [==[${environment}]==]")
  if(arg_LABELS)
    string(APPEND properties " LABELS [==[${arg_LABELS}]==]")
  endif()
  foreach(property COST TIMEOUT)
    if(arg_${property})
      string(APPEND properties " ${property} ${arg_${property}}")
    endif()
  endforeach()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
       "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ${properties})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The compile options of test code (test programs and their helper libraries). -pthread for all:
# the drawing libraries' flags bring it to some programs, and the precompiled header must see the
# same macros (_REENTRANT) in every program that uses it.
# GCC 12 at -O1 without the sanitizers reports impossible out-of-bounds copies inside std::string's
# own copies of string literals held in arrays (GCC bugs 105329, 105651); real bounds faults in tests
# are the sanitizers' to find.
function(mt_test_compile_options target)
  target_compile_options(${target} PRIVATE -O1 -pthread
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds -Wno-stringop-overflow>)
endfunction()

# A test that is not a GoogleTest program (a script, a stress program, a tool run): add_test with
# the same environment and properties.
#   mt_add_script_test(<name> COMMAND <command>... [LABELS ...] [COST n] [TIMEOUT s] [ENVIRONMENT ...])
function(mt_add_script_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COST;TIMEOUT" "COMMAND;LABELS;ENVIRONMENT")
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set(environment ${MT_TEST_ENVIRONMENT} MT_TEST_OUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR} ${arg_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  foreach(property LABELS COST TIMEOUT)
    if(arg_${property})
      set_tests_properties(${name} PROPERTIES ${property} "${arg_${property}}")
    endif()
  endforeach()
endfunction()
