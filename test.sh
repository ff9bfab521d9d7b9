#!/bin/sh
# Builds Quavio for Windows, the platform-free cores for the host and the fuzz
# targets of the parsers, then runs every test (the fuzz targets replay their
# corpora once; fuzz/run.sh runs a campaign). The exit code is the result.
set -eu
cd "$(dirname "$0")"
tools/install-deps

cmake --preset native >/dev/null
cmake --build --preset native
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
cmake --preset win32 >/dev/null
cmake --build --preset win32

status=0
ctest --preset native || status=1
ctest --preset fuzz || status=1
tools/wine-run --session ctest --preset win32 || status=1
exit $status
