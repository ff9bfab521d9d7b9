#!/bin/sh
# Playlist timings: the module under Wine, then the same database work in
# the sqlite3 shell on the same data.
#   bench/playlist/run.sh [build dir]     (default build/win32)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
dir=$build/bench/playlist
cmake --build "$build" --target playlist_bench >/dev/null
cd "$dir"
"$root/tools/wine-run" --session sh -c 'wine playlist_bench.exe config.mdb'

ms() { echo $(( ($2 - $1) / 1000000 )); }
command -v sqlite3 >/dev/null || { echo "sqlite3 shell not installed: no comparison"; exit 0; }

a=$(date +%s%N)
sqlite3 rows10000.mdb 'SELECT * FROM 歌曲列表 ORDER BY rowid' >/dev/null
b=$(date +%s%N)
echo "sqlite3 shell, the same 10000-row query: $(ms "$a" "$b") ms"

cp config.mdb shell1000.mdb
python3 - > add1000.sql <<'PY'
print("BEGIN;")
for i in range(1000):
    p = "Z:\\\\bench\\\\folder1000\\\\歌曲%d.mp3" % i
    print("SELECT * FROM 歌曲列表 WHERE 歌曲地址 = '%s';" % p)
    print("INSERT INTO 歌曲列表 (歌曲名字, 歌曲地址) VALUES ('歌曲%d', '%s');" % (i, p))
print("COMMIT;")
PY
a=$(date +%s%N)
sqlite3 shell1000.mdb < add1000.sql >/dev/null
b=$(date +%s%N)
echo "sqlite3 shell, the same 1000 lookups and inserts in one transaction: $(ms "$a" "$b") ms"
