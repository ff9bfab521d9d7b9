#!/bin/sh
# Screenshot of Seekdemo's window with the results of a search, embedded in
# its host: build/seekdemo-results.png (cropped to the host window). Checks
# that rows are drawn and that the host closes with 0.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
dir="$build/testbin/seekdemo"
shot="$build/seekdemo-results.png"
here=$(cd "$(dirname "$0")" && pwd)
python3 "$root/tests/fakes/http/run_with_fake.py" --routes "$here/routes.json" --lifetime 60 -- \
    wine "$dir/seekdemo_host.exe" show 周杰伦 &
pid=$!
if ! wine "$build/tools/wincmd.exe" wait SeekdemoHost 20000; then
    echo "host window did not appear"; kill $pid; exit 1
fi
sleep 2
set -- $(wine "$build/tools/wincmd.exe" rect SeekdemoHost | tr -d '\r')
left=$1 top=$2 width=$3 height=$4
"$root/tools/wine-run" --screenshot "$shot.full.png"
convert "$shot.full.png" -crop "${width}x${height}+${left}+${top}" +repage "$shot"
rm -f "$shot.full.png"
status=0
# The first row's song cell holds text: its pixels are not all one colour.
colours=$(convert "$shot" -crop "190x24+115+$((20 + 30 + 3))" +repage -unique-colors -format '%w' info:)
echo "window ${width}x$height, colours in the first song cell: $colours"
[ "$colours" -gt 4 ] || { echo "no rows drawn"; status=1; }
wine "$build/tools/wincmd.exe" close SeekdemoHost
wait $pid
rc=$?
echo "exit code $rc"
[ $rc -eq 0 ] || status=1
exit $status
