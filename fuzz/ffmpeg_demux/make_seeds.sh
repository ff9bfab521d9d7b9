#!/bin/sh
# Writes tiny audio files of every container and codec the engine reads into
# the folder given (made by Debian's encoders, so no media is kept in the
# tree). Files already there are kept.
set -eu
out=$1
mkdir -p "$out"
[ -f "$out.made" ] && exit 0
tone="-f lavfi -i sine=frequency=440:sample_rate=8000:duration=0.1 -ac 1"
while read -r name codec; do
    # shellcheck disable=SC2086
    ffmpeg -hide_banner -loglevel error -y $tone $codec -map_metadata -1 -fflags +bitexact "$out/$name"
done <<LIST
s16.wav -c:a pcm_s16le
u8.wav -c:a pcm_u8
f32.wav -c:a pcm_f32le
alaw.wav -c:a pcm_alaw
mulaw.wav -c:a pcm_mulaw
adpcm.wav -c:a adpcm_ima_wav
rf64.wav -c:a pcm_s16le -rf64 always
s16.aiff -c:a pcm_s16be
a.mp3 -c:a libmp3lame -b:a 8k
a.flac -c:a flac -compression_level 12
a.ogg -c:a libvorbis -q:a 0
a.opus -c:a libopus -b:a 6k
aac.m4a -c:a aac -b:a 8k
alac.m4a -c:a alac
a.ac3 -c:a ac3 -b:a 32k
a.wma -c:a wmav2 -b:a 24k
LIST
touch "$out.made"
