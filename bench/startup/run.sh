#!/bin/sh
# Start-up benchmark: Quavio.exe beside the fake modules against a minimal
# Win32 window program, both built with the same compiler and flags and
# started the same way under Wine. Not a test: it prints figures.
#
#   bench/startup/run.sh [build dir (default build/shell-win32)] [runs (default 5)]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/shell-win32}
runs=${2:-5}
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$build" "$runs"
fi
out="$build/bench-startup"
mkdir -p "$out"
cxx=i686-w64-mingw32-g++-posix
flags="-O2 -std=c++17 -static -static-libgcc -static-libstdc++"
$cxx $flags -mwindows -o "$out/minimal.exe" "$root/bench/startup/minimal.cpp"
$cxx $flags -municode -o "$out/launcher.exe" "$root/bench/startup/launcher.cpp" -lpsapi

fakes="$build/testbin/shell-fakes"
[ -f "$fakes/Quavio.exe" ] || { echo "build the shell_fakes target first"; exit 1; }
# A fresh configuration each time: compact start, defaults.
rm -rf "$fakes/data"

echo "minimal window program:"
wine "$out/launcher.exe" "$(winepath -w "$out/minimal.exe")" BenchMinimal "$runs" | tr -d '\r'
echo "Quavio.exe with the fake modules:"
wine "$out/launcher.exe" "$(winepath -w "$fakes/Quavio.exe")" Quavio "$runs" | tr -d '\r'
