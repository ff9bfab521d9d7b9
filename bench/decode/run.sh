#!/bin/sh
# Benchmark, not a test. Per format, a five-minute file made with Debian's
# encoders is decoded through bass.dll under Wine (the stepped no-sound clock,
# as fast as it goes) and by Debian's `ffmpeg` natively, both plain
# (`-f null`) and converting to what the engine delivers (16-bit stereo
# 44.1 kHz); printed: CPU milliseconds per second of audio, the engine's
# ratio to each, the CPU time to open, and the stream's peak memory in
# bass.dll. Each figure is the least of three runs (the machine is shared).
#   bench/decode/run.sh [build dir with dist/bass.dll] [formats...]
# (default build/win32; formats: mp3 m4a aac flac ogg opus ape wma ac3 wav48)
# WINE_RUN_PREFIX picks the Wine prefix as for tools/wine-run.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/win32}
[ $# -gt 0 ] && shift
formats=${*:-mp3 m4a aac flac ogg opus ape wma ac3 wav48}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ff() { ffmpeg -nostdin -v error -y "$@"; }

sox -n -r 44100 -c 2 -b 16 "$work/five.wav" synth 300 sine 110-7040 sine 440 remix 1,2 2 vol 0.4
i686-w64-mingw32-g++-posix -O2 -std=c++17 -static -I"$root" "$root/bench/decode/decode_bench.cpp" \
    -o "$work/decode_bench.exe" -lpsapi
cp "$build/dist/bass.dll" "$work/"
media=$root/../shared/media
[ -d "$media" ] || media=/work/shared/media

make_file() {  # format -> file name
    case $1 in
        mp3) lame --quiet -b 128 "$work/five.wav" "$work/five.mp3"; echo five.mp3 ;;
        m4a) ff -i "$work/five.wav" -c:a aac -b:a 128k "$work/five.m4a"; echo five.m4a ;;
        aac) ff -i "$work/five.wav" -c:a aac -b:a 128k -f adts "$work/five.aac"; echo five.aac ;;
        flac) flac --silent -f -o "$work/five.flac" "$work/five.wav"; echo five.flac ;;
        ogg) ff -i "$work/five.wav" -c:a libvorbis -q:a 4 "$work/five.ogg"; echo five.ogg ;;
        opus) ff -i "$work/five.wav" -c:a libopus -b:a 96k "$work/five.opus"; echo five.opus ;;
        wma) ff -i "$work/five.wav" -c:a wmav2 -b:a 128k "$work/five.wma"; echo five.wma ;;
        ac3) ff -i "$work/five.wav" -ar 48000 -c:a ac3 -b:a 192k "$work/five.ac3"; echo five.ac3 ;;
        wav48) ff -i "$work/five.wav" -ar 48000 "$work/five48.wav"; echo five48.wav ;;
        # No APE encoder here: the short sample is decoded in a loop's worth by its length.
        ape) cp "$media/monkeysaudio.ape" "$work/sample.ape"; echo sample.ape ;;
    esac
}

# CPU seconds of a native command, the least of three runs.
native_cpu() {
    for i in 1 2 3; do
        /usr/bin/env time -f "%U %S" -o "$work/time" "$@" >/dev/null 2>&1
        awk '{print $1 + $2}' "$work/time"
    done | sort -n | head -n 1
}

printf '%-7s %9s %9s %6s %9s %6s %8s %8s\n' format engine_ms ffnull_ms ratio ffconv_ms ratio open_ms peak_kb
for f in $formats; do
    name=$(make_file "$f")
    plain=$(native_cpu ffmpeg -nostdin -v error -threads 1 -i "$work/$name" -f null -)
    conv=$(native_cpu ffmpeg -nostdin -v error -threads 1 -i "$work/$name" -ac 2 -ar 44100 -sample_fmt s16 -f null -)
    best=
    for i in 1 2 3; do
        run=$(cd "$work" && "$root/tools/wine-run" ./decode_bench.exe "$name" 2>/dev/null || true)
        echo "$run" | grep -q audio_seconds || continue
        cpu=$(echo "$run" | awk '/^cpu_seconds/ {print $2}')
        if [ -z "$best" ] || awk -v a="$cpu" -v b="$(echo "$best" | awk '/^cpu_seconds/ {print $2}')" 'BEGIN {exit !(a < b)}'; then
            best=$run
        fi
    done
    [ -n "$best" ] || { printf '%-7s %9s\n' "$f" "fails"; continue; }
    echo "$best" | awk -v f="$f" -v n="$plain" -v v="$conv" '
        /^audio_seconds/ {a = $2} /^cpu_seconds/ {c = $2} /^open_cpu_seconds/ {o = $2} /^peak_memory_kb/ {m = $2}
        END {
            e = c * 1000 / a; p = n * 1000 / a; q = v * 1000 / a
            printf "%-7s %9.2f %9.2f %6.2f %9.2f %6.2f %8.1f %8d\n", f, e, p, (p > 0 ? e / p : 0), q, (q > 0 ? e / q : 0), o * 1000, m
        }'
done
