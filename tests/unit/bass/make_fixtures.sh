#!/bin/sh
# Test media made with sox and lame into the build tree.
set -eu
out=$1
mkdir -p "$out"
cd "$out"
[ -f done ] && exit 0
sox -n -r 44100 -c 2 -b 16 tone44.wav synth 3 sine 440 vol 0.5
sox -n -r 22050 -c 1 -b 16 tone22m.wav synth 3 sine 440 vol 0.5
sox -n -r 48000 -c 2 -b 16 tone48.wav synth 3 sine 440 vol 0.5
sox -n -r 44100 -c 2 -b 16 sweep.wav synth 4 sine 200-4000 vol 0.5
lame --quiet -b 128 tone44.wav tone44.mp3
lame --quiet -b 64 tone22m.wav tone22m.mp3
lame --quiet -b 128 tone48.wav tone48.mp3
lame --quiet -V 2 sweep.wav vbr.mp3
lame --quiet -b 128 sweep.wav sweep.mp3
lame --quiet -b 128 --add-id3v2 --pad-id3v2-size 3000 --tt "Title" --ta "Artist" tone44.wav id3.mp3
# Hostile files.
: > empty.mp3
head -c 20000 tone44.mp3 > truncated.mp3
head -c 3000 tone44.wav > truncated.wav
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
touch done
