# quavio_add_fake_http_test(<name> SOURCES ... [LIBS ...] [ROUTES <json>] [TIMEOUT s] [SERIAL])
# A gtest executable that ctest runs under tests/fakes/http/run_with_fake.py:
# the fake server starts on 127.0.0.1 port 0 with the routes, the test finds
# it through QUAVIO_FAKE_HTTP_PORT (tests/fakes/http/fake_http_client.h), and
# the server stops when the test ends. Cross builds run the test under Wine.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(QUAVIO_FAKE_HTTP_DIR ${CMAKE_CURRENT_LIST_DIR})

function(quavio_add_fake_http_test name)
  cmake_parse_arguments(A "SERIAL" "ROUTES;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  quavio_defaults(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest_main GTest::gmock)
  if(WIN32)
    target_link_libraries(${name} PRIVATE ws2_32)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUAVIO_TEST_BIN_DIR})
  set(routes_args)
  if(A_ROUTES)
    get_filename_component(routes ${A_ROUTES} ABSOLUTE)
    set(routes_args --routes ${routes})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${QUAVIO_FAKE_HTTP_DIR}/run_with_fake.py ${routes_args}
            --log ${QUAVIO_TEST_BIN_DIR}/${name}.requests.jsonl --lifetime ${A_TIMEOUT}
            -- ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>
    WORKING_DIRECTORY ${QUAVIO_TEST_BIN_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QUAVIO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUAVIO_DIST_DIR=${QUAVIO_DIST_DIR}")
  quavio_gtest_must_pass(${name})
  if(A_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
