#!/bin/sh
# Builds Quavio for Windows and the platform-free cores for the host, then runs
# every test. The exit code is the result.
set -eu
cd "$(dirname "$0")"
tools/install-deps

cmake --preset native >/dev/null
cmake --build --preset native
cmake --preset win32 >/dev/null
cmake --build --preset win32

status=0
ctest --preset native || status=1
tools/wine-run --session ctest --preset win32 || status=1
exit $status
