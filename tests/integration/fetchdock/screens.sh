#!/bin/sh
# Screenshot of the download list with tasks in every state:
# build/fetchdock-window.png (cropped to the window). One task completes,
# one fails, one stays running half way, two wait. Checks that the window
# shows and that the host closes with 0.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
dir="$build/testbin/fetchdock"
shot="$build/fetchdock-window.png"
title=$(printf '\344\270\213\350\275\275\345\210\227\350\241\250')  # the window's caption
python3 "$root/tests/fakes/http/fakehttp.py" --routes "$root/tests/integration/fetchdock/export_routes.json" \
    --lifetime 60 >"$build/fetchdock-screens.port" &
fake=$!
i=0
while ! grep -q PORT "$build/fetchdock-screens.port" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "fake server did not start"; exit 1; }
    sleep 0.1
done
port=$(sed -n 's/PORT //p' "$build/fetchdock-screens.port")
wine "$dir/fetchdock_host.exe" show "$port" &
pid=$!
if ! wine "$build/tools/wincmd.exe" wait "$title" 20000; then
    echo "download window did not appear"; kill $pid $fake; exit 1
fi
sleep 3
set -- $(wine "$build/tools/wincmd.exe" rect "$title" | tr -d '\r')
left=$1 top=$2 width=$3 height=$4
echo "window ${width}x$height at $left,$top"
"$root/tools/wine-run" --screenshot "$shot.full.png"
convert "$shot.full.png" -crop "${width}x${height}+${left}+${top}" +repage "$shot"
rm -f "$shot.full.png"
status=0
[ "$width" = 599 ] && [ "$height" = 544 ] || { echo "unexpected size"; status=1; }
wine "$build/tools/wincmd.exe" close FetchdockHost
wait $pid
rc=$?
echo "host exit code $rc"
[ $rc -eq 0 ] || status=1
kill $fake 2>/dev/null
wait $fake 2>/dev/null
exit $status
