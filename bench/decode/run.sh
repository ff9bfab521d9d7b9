#!/bin/sh
# Benchmark, not a test: CPU time per second of audio to decode a five-minute
# 128 kbps MP3 through bass.dll under Wine, beside `lame --decode` of the same
# file natively, and the engine's peak memory for that stream.
#   bench/decode/run.sh [build dir with dist/bass.dll]   (default build/win32)
# WINE_RUN_PREFIX picks the Wine prefix as for tools/wine-run.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/win32}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r 44100 -c 2 -b 16 "$work/five.wav" synth 300 sine 110-7040 sine 440 remix 1 2 vol 0.4
lame --quiet -b 128 "$work/five.wav" "$work/five.mp3"
i686-w64-mingw32-g++-posix -O2 -std=c++17 -static -I"$root" "$root/bench/decode/decode_bench.cpp" \
    -o "$work/decode_bench.exe" -lpsapi
cp "$build/dist/bass.dll" "$work/"

lame_cpu=$( { /usr/bin/env time -f "%U %S" lame --quiet --decode "$work/five.mp3" "$work/lame.wav"; } 2>&1 |
    awk '{print $1 + $2}')
engine=$(cd "$work" && "$root/tools/wine-run" ./decode_bench.exe five.mp3 2>/dev/null)
echo "$engine"
audio=$(echo "$engine" | awk '/audio_seconds/ {print $2}')
cpu=$(echo "$engine" | awk '/cpu_seconds/ {print $2}')
awk -v l="$lame_cpu" -v c="$cpu" -v a="$audio" 'BEGIN {
    printf "lame_cpu_seconds %.3f\nlame_cpu_ms_per_audio_second %.3f\n", l, l * 1000 / a
    if (l > 0) printf "engine_to_lame_ratio %.2f\n", c / l
}'
