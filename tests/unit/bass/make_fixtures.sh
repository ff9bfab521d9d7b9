#!/bin/sh
# Test media made with Debian's encoders (sox, lame, flac, ffmpeg) into the
# build tree, with the sample count of a reference decode of each file at its
# own rate in refs.txt ("name samples rate"). The only file from outside is the
# Monkey's Audio sample, for which no encoder exists here.
set -eu
out=$1
root=$(cd "$(dirname "$0")/../../.." && pwd)
media=${QUAVIO_MEDIA_DIR:-$root/../shared/media}
[ -d "$media" ] || media=/work/shared/media
# The marker holds this script's checksum, so changed fixtures are made again.
stamp=$(md5sum < "$0" | cut -d" " -f1)
mkdir -p "$out"
cd "$out"
[ "$(cat done 2>/dev/null)" = "$stamp" ] && exit 0
ff() { ffmpeg -nostdin -v error -y "$@"; }

sox -n -r 44100 -c 2 -b 16 tone44.wav synth 3 sine 440 vol 0.5
sox -n -r 22050 -c 1 -b 16 tone22m.wav synth 3 sine 440 vol 0.5
sox -n -r 48000 -c 2 -b 16 tone48.wav synth 3 sine 440 vol 0.5
sox -n -r 44100 -c 2 -b 16 sweep.wav synth 4 sine 200-4000 vol 0.5
# Music-like content: a sweep over a tone, different in each channel.
sox -n -r 44100 -c 2 -b 16 music44.wav synth 3 sine 300-6000 sine 523 remix 1,2 2 vol 0.4
sox -n -r 48000 -c 2 -b 16 music48.wav synth 3 sine 300-6000 sine 523 remix 1,2 2 vol 0.4
lame --quiet -b 128 tone44.wav tone44.mp3
lame --quiet -b 64 tone22m.wav tone22m.mp3
lame --quiet -b 128 tone48.wav tone48.mp3
lame --quiet -V 2 sweep.wav vbr.mp3
lame --quiet -b 128 sweep.wav sweep.mp3
lame --quiet -b 128 music44.wav music.mp3
sox music44.wav long.wav repeat 6
lame --quiet -b 128 long.wav long.mp3
lame --quiet -b 128 --add-id3v2 --pad-id3v2-size 3000 --tt "Title" --ta "Artist" tone44.wav id3.mp3
ff -f lavfi -i color=c=red:s=64x64 -frames:v 1 cover.png
ff -i music.mp3 -i cover.png -map 0 -map 1 -c copy -id3v2_version 3 cover.mp3
ff -i music44.wav -c:a mp2 -b:a 192k music.mp2
ff -i music44.wav -c:a aac -b:a 128k music.m4a
ff -i music44.wav -i cover.png -map 0 -map 1 -c:a aac -b:a 128k -c:v copy -disposition:v attached_pic cover.m4a
ff -i music44.wav -c:a aac -b:a 128k -f adts music.aac
ff -i music44.wav -c:a alac alac.m4a
ff -i music48.wav -c:a ac3 -b:a 192k music.ac3
ff -i music48.wav -c:a eac3 -b:a 192k music.eac3
flac --silent -f -o music.flac music44.wav
flac --silent -f --ogg -o music.oga music44.wav
ff -i music44.wav -c:a flac -strict experimental flac.mp4
ff -i music44.wav -c:a libvorbis -q:a 4 music.ogg
ff -i music48.wav -c:a libopus -b:a 96k music.opus
ff -i music44.wav -c:a wmav1 -b:a 128k wma1.wma
ff -i music44.wav -c:a wmav2 -b:a 128k wma2.wma
for c in pcm_u8 pcm_s24le pcm_s32le pcm_f32le pcm_f64le pcm_alaw pcm_mulaw adpcm_ima_wav adpcm_ms; do
    ff -i music44.wav -c:a $c "$c.wav"
done
ff -i music44.wav -c:a pcm_s16le -rf64 always rf64.wav
ff -i music44.wav -c:a pcm_s16be music.aiff
ff -i music44.wav -ar 8000 -ac 1 r8000.wav
ff -i music44.wav -ar 96000 -c:a pcm_s24le r96000.wav
ff -i music44.wav -ar 192000 -c:a flac r192000.flac
ff -i music44.wav -ar 384000 -c:a flac r384000.flac
ff -f lavfi -i "sine=f=440:d=3,aformat=channel_layouts=5.1" -c:a flac surround.flac
ff -f lavfi -i "sine=f=440:d=3,aformat=channel_layouts=7.1" -c:a flac surround71.flac
# A 23 kHz tone at 48 kHz, and a 1 kHz tone: the resampler's stopband and passband.
sox -n -r 48000 -c 1 -b 24 tone23k.wav synth 2 sine 23000 vol 0.5
sox -n -r 48000 -c 1 -b 24 tone1k.wav synth 2 sine 1000 vol 0.5
# Without the shared sample the APE cases are left out rather than failing everything.
ape=
if [ -f "$media/monkeysaudio.ape" ]; then
    cp "$media/monkeysaudio.ape" music.ape
    ape=music.ape
else
    echo "make_fixtures: $media/monkeysaudio.ape not found; APE cases left out" >&2
fi
cp music.flac mislabel.mp3

# Reference decodes: lame for MP3 (it removes the encoder's delay and padding),
# flac for FLAC, Debian's ffmpeg for the rest.
: > refs.txt
for f in tone44.mp3 tone22m.mp3 tone48.mp3 vbr.mp3 sweep.mp3 music.mp3 id3.mp3 cover.mp3; do
    lame --quiet --decode "$f" ref.wav
    echo "$f $(soxi -s ref.wav) $(soxi -r ref.wav)" >> refs.txt
done
for f in music.flac r192000.flac r384000.flac surround.flac surround71.flac; do
    flac --silent -d -f -o ref.wav "$f"
    echo "$f $(soxi -s ref.wav) $(soxi -r ref.wav)" >> refs.txt
done
# AAC in MP4: the edit list's length (ffmpeg's command line keeps the
# encoder's padding at the end, which the edit list marks for removal).
for f in music.m4a cover.m4a; do
    echo "$f $(ffprobe -v error -select_streams a:0 -show_entries stream=duration_ts -of default=nw=1:nk=1 "$f") 44100" \
        >> refs.txt
done
for f in music.mp2 music.aac alac.m4a music.ac3 music.eac3 music.oga flac.mp4 music.ogg \
    music.opus wma1.wma wma2.wma pcm_u8.wav pcm_s24le.wav pcm_s32le.wav pcm_f32le.wav pcm_f64le.wav pcm_alaw.wav \
    pcm_mulaw.wav adpcm_ima_wav.wav adpcm_ms.wav rf64.wav music.aiff r8000.wav r96000.wav $ape mislabel.mp3; do
    rate=$(ffprobe -v error -select_streams a:0 -show_entries stream=sample_rate -of default=nw=1:nk=1 "$f")
    bytes=$(ffmpeg -nostdin -v error -i "$f" -map 0:a:0 -ac 2 -f s16le - | wc -c)
    echo "$f $((bytes / 4)) $rate" >> refs.txt
done
rm -f ref.wav
lame --quiet --decode -t music.mp3 music.mp3.lame.raw
for f in music.m4a music.ogg music.flac music.opus; do
    ff -i "$f" -ac 2 -ar 44100 -f s16le "$f.ff.raw"
done

# Hostile files.
: > empty.mp3
head -c 20000 tone44.mp3 > truncated.mp3
head -c 3000 tone44.wav > truncated.wav
head -c 30000 music.m4a > truncated.m4a
head -c 20000 music.flac > truncated.flac
python3 -c "import random; random.seed(7); open('garbage.mp3', 'wb').write(bytes(random.randrange(256) for _ in range(100000)))"
printf 'ID3\003\000\000\177\177\177\177' > bigtag.mp3
head -c 5000 tone44.mp3 >> bigtag.mp3
printf '<html><body>not found</body></html>\n' > page.mp3
printf 'fLaC\000\000\000\042' > fake.flac
head -c 20000 tone44.mp3 >> fake.flac
# A WAV whose RIFF and data sizes claim 2 GB.
python3 - <<'PY'
d = open("tone44.wav", "rb").read()
i = d.find(b"data")
b = bytearray(d[:200000])
b[4:8] = (0x7FFFFFF0).to_bytes(4, "little")
b[i + 4:i + 8] = (0x7FFFFFF0).to_bytes(4, "little")
open("liar.wav", "wb").write(b)
PY
cp tone44.wav 测试音乐.wav
echo "$stamp" > done
