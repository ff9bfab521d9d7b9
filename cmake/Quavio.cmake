# Build helpers shared by every deliverable and test.

set(QUAVIO_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(QUAVIO_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/testbin)
file(MAKE_DIRECTORY ${QUAVIO_DIST_DIR} ${QUAVIO_TEST_BIN_DIR})

if(WIN32)
  # Narrow literals are GBK bytes; everything links statically so the dist
  # folder needs no compiler runtime beside it.
  set(QUAVIO_COMPILE_OPTIONS -finput-charset=UTF-8 -fexec-charset=GBK -Wall -Wextra
      -Wno-unused-parameter -Wno-cast-function-type)
  set(QUAVIO_LINK_OPTIONS -static -static-libgcc -static-libstdc++)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
else()
  set(QUAVIO_COMPILE_OPTIONS -Wall -Wextra -fsanitize=address,undefined
      -fno-omit-frame-pointer -fno-sanitize-recover=all)
  set(QUAVIO_LINK_OPTIONS -fsanitize=address,undefined)
  # GoogleTest must share the sanitizer runtime with the code under test.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(QUAVIO_FUZZ)
    # Coverage for libFuzzer in every library; only the targets link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
    list(APPEND QUAVIO_COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
  endif()
endif()

# Narrow literals of the target are GBK bytes, as in the Windows build. Clang
# (the fuzz build) converts to UTF-8 only: there they stay UTF-8, which only
# changes texts the parsers produce, never what they accept.
function(quavio_gbk_literals target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=GBK)
  endif()
endfunction()

function(quavio_defaults target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:${QUAVIO_COMPILE_OPTIONS}>)
  target_link_options(${target} PRIVATE ${QUAVIO_LINK_OPTIONS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# quavio_gbk_file(<in UTF-8> <out GBK>): converted at build time.
function(quavio_gbk_file in out)
  add_custom_command(OUTPUT ${out}
    COMMAND iconv -f UTF-8 -t GBK ${in} > ${out}
    DEPENDS ${in}
    COMMENT "GBK ${out}" VERBATIM)
endfunction()

# quavio_add_dll(<target> NAME <file name without .dll> DEF <UTF-8 .def template>
#                SOURCES ... [LIBS ...] [TEST])
# Builds a module DLL with the exact file name the program loads it by. The
# template lists exports as "中文名"=Symbol@bytes; the GBK copy goes to the
# linker. TEST puts the DLL beside the test executables instead of into dist.
function(quavio_add_dll target)
  cmake_parse_arguments(A "TEST" "NAME;DEF" "SOURCES;LIBS" ${ARGN})
  get_filename_component(def_in ${A_DEF} ABSOLUTE)
  set(def_out ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
  quavio_gbk_file(${def_in} ${def_out})
  add_library(${target} SHARED ${A_SOURCES} ${def_out})
  set_source_files_properties(${def_out} PROPERTIES GENERATED TRUE)
  quavio_defaults(${target})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  if(A_TEST)
    set(out_dir ${QUAVIO_TEST_BIN_DIR})
  else()
    set(out_dir ${QUAVIO_DIST_DIR})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${A_NAME}" SUFFIX ".dll"
    RUNTIME_OUTPUT_DIRECTORY ${out_dir}
    LIBRARY_OUTPUT_DIRECTORY ${out_dir})
endfunction()

# Under Wine a crashed process can end with exit code 0: a gtest entry passes
# only when gtest printed its summary of success.
function(quavio_gtest_must_pass test)
  set_tests_properties(${test} PROPERTIES
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]"
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
endfunction()

# quavio_add_test(<name> SOURCES ... [LIBS ...] [SERIAL] [NO_MAIN] [LABELS ...])
# One executable, one ctest entry. Under the cross build ctest runs it through
# tools/wine-run; natively it runs with the sanitizers.
function(quavio_add_test name)
  cmake_parse_arguments(A "SERIAL;NO_MAIN" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  quavio_defaults(${name})
  if(A_NO_MAIN)
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUAVIO_TEST_BIN_DIR})
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${QUAVIO_TEST_BIN_DIR})
  if(A_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(A_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
  endif()
  if(WIN32)
    quavio_gtest_must_pass(${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QUAVIO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUAVIO_DIST_DIR=${QUAVIO_DIST_DIR}")
endfunction()
