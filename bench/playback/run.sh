#!/bin/sh
# Playback benchmark: CPU used per second of wall time and the working set of
# a host with the Playcore bar, idle and while a song plays on the no-sound
# device with the progress timer running. Not a test: it prints figures.
#
#   bench/playback/run.sh [build dir (default build/playcore-win32)] [seconds per phase (default 10)]
# The build dir must have the playcore_test_folder target built.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/playcore-win32}
seconds=${2:-10}
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$build" "$seconds"
fi
src="$build/testbin/playcore"
[ -f "$src/Playcore.dll" ] && [ -f "$src/bass.dll" ] || { echo "build the playcore_test_folder target first"; exit 1; }
out="$build/bench-playback"
mkdir -p "$out"
cp "$src/Playcore.dll" "$src/bass.dll" "$src/Lyricon.dll" "$src/播放列表.dll" "$out/"
rm -rf "$out/data"
if [ ! -f "$out/song.mp3" ]; then
    sox -n -r 44100 -c 2 -b 16 "$out/song.wav" synth 120 sine 440 sine 660
    lame --quiet -b 192 "$out/song.wav" "$out/song.mp3"
    rm -f "$out/song.wav"
fi
i686-w64-mingw32-g++-posix -O2 -std=c++17 -finput-charset=UTF-8 -fexec-charset=GBK -static \
    -o "$out/bench_host.exe" "$root/bench/playback/bench_host.cpp" -lpsapi -lgdi32
wine "$out/bench_host.exe" "$(winepath -w "$out/song.mp3")" "$seconds" | tr -d '\r'
