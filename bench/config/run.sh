#!/bin/sh
# config.ini timings under Wine: our INI routines and the system's
# private-profile functions on the same file, under code page 936.
#   bench/config/run.sh [build dir]     (default build/win32)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
cmake --build "$build" --target config_bench >/dev/null
cd "$build/bench/config"
"$root/tools/wine-run" --session sh -c 'wine config_bench.exe'
