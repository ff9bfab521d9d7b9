#!/bin/sh
# The demuxers, parsers and decoders the engine needs, as configure options.
# Shared by the Windows build and by the check that Debian's native libraries
# hold the same set.
demuxers="mp3 aac mov ac3 eac3 flac ogg ape asf wav aiff"
parsers="mpegaudio aac ac3 flac vorbis opus"
decoders="mp1float mp2float mp3float aac aac_latm alac ac3 eac3 flac ape vorbis opus wmav1 wmav2 wmalossless
 pcm_u8 pcm_s8 pcm_s16le pcm_s16be pcm_s24le pcm_s24be pcm_s32le pcm_s32be pcm_f32le pcm_f32be pcm_f64le
 pcm_f64be pcm_alaw pcm_mulaw adpcm_ima_wav adpcm_ms"
for d in $demuxers; do printf -- '--enable-demuxer=%s ' "$d"; done
for p in $parsers; do printf -- '--enable-parser=%s ' "$p"; done
for d in $decoders; do printf -- '--enable-decoder=%s ' "$d"; done
