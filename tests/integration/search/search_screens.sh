#!/bin/sh
# Screenshots of the result list filled with Chinese rows inside a stand-in
# main window (build/search-list.png), and of the suggestion popup under its
# search box (build/search-popup.png), against the fake services. Checks
# that the list and the popup are drawn and that the host closes with 0.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
here=$(dirname "$0")
dir="$build/testbin/search"
work="$build/search-screens"
rm -rf "$work"
mkdir -p "$work"
python3 "$here/screen_routes.py" "$work/routes.json" || exit 1
python3 "$root/tests/fakes/http/fakehttp.py" --routes "$work/routes.json" --lifetime 100 >"$work/port.txt" &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for i in $(seq 50); do grep -q PORT "$work/port.txt" && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$work/port.txt")
[ -n "$port" ] || { echo "no fake server"; exit 1; }
mkdir -p "$dir/data"
printf '[服务]\r\n搜索主机=127.0.0.1:%s\r\n搜索标识=SIGN\r\n联想主机=127.0.0.1:%s\r\n' "$port" "$port" |
    iconv -f UTF-8 -t GBK >"$dir/data/config.ini"

status=0
for shot in list popup; do
    if [ $shot = list ]; then set -- 周杰伦; else set -- 周杰伦 周; fi
    (cd "$dir" && wine search_host.exe "$@") &
    pid=$!
    if ! wine "$build/tools/wincmd.exe" wait SearchHost 20000; then
        echo "host window did not appear"; kill $pid; exit 1
    fi
    sleep 2
    set -- $(wine "$build/tools/wincmd.exe" rect SearchHost | tr -d '\r')
    left=$1 top=$2 width=$3 height=$4
    out="$build/search-$shot.png"
    "$root/tools/wine-run" --screenshot "$work/full.png"
    convert "$work/full.png" -crop "${width}x${height}+${left}+${top}" +repage "$out"
    # Rows are drawn: the title column is not one flat colour.
    colours=$(convert "$out" -crop "240x300+320+100" +repage -format '%k' info:)
    echo "$shot: window ${width}x$height, $colours colours in the rows"
    [ "$colours" -gt 20 ] || { echo "rows not drawn"; status=1; }
    if [ $shot = popup ]; then
        convert "$work/full.png" -crop "320x320+$((left + 290))+$((top + 40))" +repage "$build/search-popup-zoom.png"
    fi
    wine "$build/tools/wincmd.exe" close SearchHost
    wait $pid
    rc=$?
    echo "$shot: exit code $rc"
    [ $rc -eq 0 ] || status=1
done
exit $status
