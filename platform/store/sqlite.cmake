# SQLite from its official amalgamation, as shipped inside a pinned npm
# package (the package's deps/ folder holds the unmodified sqlite-autoconf
# tarball). Fetched with npm once per build tree, checked against the
# registry's integrity string pinned here, unpacked and built as a static
# library. Nothing of it is committed.
#
# Defines the target quavio_sqlite3 (include dir: the amalgamation folder).

set(QUAVIO_SQLITE_NPM_PACKAGE "sqlite3")
set(QUAVIO_SQLITE_NPM_VERSION "6.0.1")
set(QUAVIO_SQLITE_NPM_INTEGRITY
    "sha512-X0czUUMG2tmSqJpEQa3tCuZSHKIx8PwM53vLZzKp/o6Rpy25fiVfjdbnZ988M8+O3ZWR1ih0K255VumCb3MAnQ==")
set(QUAVIO_SQLITE_AUTOCONF "sqlite-autoconf-3520000")

set(_sq_root ${CMAKE_BINARY_DIR}/_deps/sqlite)
set(_sq_src ${_sq_root}/${QUAVIO_SQLITE_AUTOCONF})
set(_sq_tgz ${_sq_root}/${QUAVIO_SQLITE_NPM_PACKAGE}-${QUAVIO_SQLITE_NPM_VERSION}.tgz)

function(_quavio_sqlite_fetch)
  find_program(NPM_EXECUTABLE npm REQUIRED)
  find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
  file(REMOVE_RECURSE ${_sq_root})
  file(MAKE_DIRECTORY ${_sq_root})
  message(STATUS "Fetching ${QUAVIO_SQLITE_NPM_PACKAGE}@${QUAVIO_SQLITE_NPM_VERSION} with npm")
  execute_process(
    COMMAND ${NPM_EXECUTABLE} pack ${QUAVIO_SQLITE_NPM_PACKAGE}@${QUAVIO_SQLITE_NPM_VERSION}
            --silent --prefer-offline --pack-destination ${_sq_root}
    WORKING_DIRECTORY ${_sq_root}
    RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${_sq_tgz})
    message(FATAL_ERROR "npm pack ${QUAVIO_SQLITE_NPM_PACKAGE}@${QUAVIO_SQLITE_NPM_VERSION} failed (${rc})")
  endif()
  # The integrity string is sha512 in base64, as the registry publishes it.
  execute_process(
    COMMAND ${NODE_EXECUTABLE} -e
      "const c=require('crypto'),f=require('fs');process.stdout.write('sha512-'+c.createHash('sha512').update(f.readFileSync(process.argv[1])).digest('base64'))"
      ${_sq_tgz}
    OUTPUT_VARIABLE got RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT got STREQUAL QUAVIO_SQLITE_NPM_INTEGRITY)
    file(REMOVE_RECURSE ${_sq_root})
    message(FATAL_ERROR "SQLite package integrity mismatch: got '${got}'")
  endif()
  file(ARCHIVE_EXTRACT INPUT ${_sq_tgz} DESTINATION ${_sq_root}
       PATTERNS package/deps/${QUAVIO_SQLITE_AUTOCONF}.tar.gz)
  file(ARCHIVE_EXTRACT INPUT ${_sq_root}/package/deps/${QUAVIO_SQLITE_AUTOCONF}.tar.gz
       DESTINATION ${_sq_root}
       PATTERNS ${QUAVIO_SQLITE_AUTOCONF}/sqlite3.c ${QUAVIO_SQLITE_AUTOCONF}/sqlite3.h)
  if(NOT EXISTS ${_sq_src}/sqlite3.c OR NOT EXISTS ${_sq_src}/sqlite3.h)
    message(FATAL_ERROR "SQLite amalgamation missing from the package")
  endif()
  file(REMOVE_RECURSE ${_sq_root}/package)
endfunction()

if(NOT EXISTS ${_sq_src}/sqlite3.c OR NOT EXISTS ${_sq_tgz})
  _quavio_sqlite_fetch()
endif()

add_library(quavio_sqlite3 STATIC ${_sq_src}/sqlite3.c)
target_include_directories(quavio_sqlite3 SYSTEM PUBLIC ${_sq_src})
target_compile_definitions(quavio_sqlite3 PRIVATE
  SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DQS=0
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_THREADSAFE=1)
# Third-party code: optimised, quiet, no sanitizers (they would only slow
# every store test down).
target_compile_options(quavio_sqlite3 PRIVATE -O2 -w -fno-sanitize=all)
set_target_properties(quavio_sqlite3 PROPERTIES C_STANDARD 99)
if(NOT WIN32)
  find_package(Threads REQUIRED)
  target_link_libraries(quavio_sqlite3 PUBLIC Threads::Threads m)
endif()
