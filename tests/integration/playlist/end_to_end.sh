#!/bin/sh
# Quavio.exe song.mp3 with the real modules over a playlist of earlier
# songs: the song lands in the playlist (and in config.mdb) and plays, its
# position advances; a double click on another row plays that one.
# Screenshots: playlist-e2e.png (playing song) and playlist-e2e-row2.png.
#   tests/integration/playlist/end_to_end.sh <source dir> <build dir>
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
dir="$build/playlist-e2e"
rm -rf "$dir" && mkdir -p "$dir" && cp -a "$build/dist/." "$dir/"
sox -n -r 44100 -c 2 -b 16 "$dir/tone.wav" synth 20 sine 440 2>/dev/null
lame --quiet -b 128 "$dir/tone.wav" "$dir/song.mp3" && rm "$dir/tone.wav"
lame --quiet -b 128 "$dir/song.mp3" "$dir/second.mp3" 2>/dev/null || cp "$dir/song.mp3" "$dir/second.mp3"
song=$(winepath -w "$dir/song.mp3" 2>/dev/null)
second=$(winepath -w "$dir/second.mp3" 2>/dev/null)
# Earlier songs: one local file first, then songs of the online catalogue.
python3 - "$dir/config.mdb" "$second" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
rows = [("第二首", "", sys.argv[2])] + [(t, "", "%032X" % i) for i, t in enumerate(
    ["七里香", "晴天", "稻香", "夜曲", "青花瓷", "It's My Life", "淺沒之歌"], 1)]
con.executemany("INSERT INTO 歌曲列表 (歌曲名字, 歌词地址, 歌曲地址) VALUES (?, ?, ?)", rows)
con.commit()
PY
cd "$dir"
wine Quavio.exe "$song" &
pid=$!
if ! wine "$build/tools/wincmd.exe" wait Quavio 20000; then
    echo "main window did not appear"; kill $pid; exit 1
fi
sleep 2
set -- $(wine "$build/tools/wincmd.exe" rect Quavio | tr -d '\r')
left=$1 top=$2 width=$3 height=$4
bar() { convert "$1" -crop "${width}x70+$left+$((top + height - 70))" -format '%#' info:; }
"$root/tools/wine-run" --screenshot "$build/playlist-e2e-a.png"
sleep 2
"$root/tools/wine-run" --screenshot "$build/playlist-e2e.png"
advanced=yes
[ "$(bar "$build/playlist-e2e-a.png")" != "$(bar "$build/playlist-e2e.png")" ] || advanced=no
echo "player bar changed while playing: $advanced"
# The first row (第二首): the list sits at (1, 60) in the window, under its header.
xdotool mousemove $((left + 60)) $((top + 60 + 30 + 15)) click --repeat 2 --delay 80 1
sleep 2
"$root/tools/wine-run" --screenshot "$build/playlist-e2e-row2.png"
rows=$(python3 - "$dir/config.mdb" <<'PY'
import sqlite3, sys
con = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True)
for (t, a) in con.execute("SELECT 歌曲名字, 歌曲地址 FROM 歌曲列表"):
    print(t + "|" + a)
PY
)
printf "stored: %s\n" "$rows"
wine "$build/tools/wincmd.exe" close Quavio
wait $pid
rc=$?
echo "exit code $rc"
last=$(printf '%s\n' "$rows" | tail -n 1)
count=$(printf '%s\n' "$rows" | wc -l)
[ "$last" = "song|$song" ] && [ "$count" -eq 9 ] || { echo "song not stored as expected"; exit 1; }
[ "$advanced" = yes ] || exit 1
[ $rc -eq 0 ]
