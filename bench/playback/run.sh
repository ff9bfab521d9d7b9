#!/bin/sh
# Playback benchmarks. Not a test: it prints figures.
#
#   bench/playback/run.sh [build dir (default build/win32)] [seconds per phase (default 20)]
#
# 1. The real Quavio.exe with every real module (program.py), measured from
#    outside as a task manager shows it, each phase a fresh start after a
#    settling time: a song with its .lrc playing and the desktop lyrics
#    sweeping, the same with the lyrics hidden, and idle with nothing playing.
# 2. One sweep step of a lyrics line (compose from the cached layers and
#    push) beside one full rebuild of it (line_step_bench).
# 3. The player bar's periodic repaints (slider and time label) on a window
#    of the bar's layout (bar_paint): composed from the caches beside drawn
#    straight with GDI+.
# 4. The Playcore bar alone in a small host (bench_host.cpp), idle and
#    playing with its progress timer running.
# The build dir must have been built (dist/ and bench/playback/).
#
# Everything runs twice: as the machine schedules it, then with the whole
# Wine session (its server and display too) on one CPU. Under Wine nearly
# every window call is a round trip to the wineserver process; on a virtual
# machine a wake-up across CPUs can cost ten times one on the same CPU, which
# the first pass charges to the program and Windows, having no such server,
# never does. The second pass shows what the program's own work costs.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
seconds=${2:-20}
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    echo "=== as scheduled"
    "$root/tools/wine-run" --session "$0" "$build" "$seconds"
    echo "=== the Wine session on one CPU"
    # A prefix of its own, so that its server starts on that CPU.
    cpu=$(($(nproc) - 1))
    WINE_RUN_PREFIX="$build/wineprefix-one-cpu" exec taskset -c "$cpu" env -u DISPLAY \
        "$root/tools/wine-run" --session "$0" "$build" "$seconds"
fi
echo "== the program"
python3 "$root/bench/playback/program.py" "$root" "$build" "$seconds" 5
echo "== one sweep step"
wine "$build/bench/playback/line_step_bench.exe" 40 | tr -d '\r'
echo "== the player bar's periodic repaints"
wine "$build/bench/playback/bar_paint_bench.exe" 200 | tr -d '\r'
echo "== the player bar alone"
src="$build/dist"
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
