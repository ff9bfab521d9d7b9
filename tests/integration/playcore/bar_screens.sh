#!/bin/sh
# Screenshots of the player bar inside a host main window, compact and wide:
# build/playcore-bar-compact.png and build/playcore-bar-wide.png (cropped to
# the window). Checks that the bar's area is drawn and the host closes with 0.
# When Quavio.exe is built, the same inside the program's own main window
# (build/playcore-quavio-*.png), playing a song given on its command line,
# with the fake peers beside it; the program's exit ends in the bar's close.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
dir="$build/testbin/playcore"
status=0
for layout in compact wide; do
    shot="$build/playcore-bar-$layout.png"
    wine "$dir/playcore_host.exe" show $layout &
    pid=$!
    if ! wine "$build/tools/wincmd.exe" wait PlaycoreHost 20000; then
        echo "host window did not appear"; kill $pid; exit 1
    fi
    sleep 1.5
    set -- $(wine "$build/tools/wincmd.exe" rect PlaycoreHost | tr -d '\r')
    left=$1 top=$2 width=$3 height=$4
    "$root/tools/wine-run" --screenshot "$shot.full.png"
    convert "$shot.full.png" -crop "${width}x${height}+${left}+${top}" +repage "$shot"
    rm -f "$shot.full.png"
    # The bar's panel differs from the window body above it.
    body=$(convert "$shot" -crop "1x1+$((width - 20))+300" -format '%[hex:p{0,0}]' info:)
    bar=$(convert "$shot" -crop "1x1+$((width - 20))+$((height - 8))" -format '%[hex:p{0,0}]' info:)
    echo "$layout: window ${width}x$height body $body bar $bar"
    [ "$body" != "$bar" ] || { echo "bar not drawn"; status=1; }
    wine "$build/tools/wincmd.exe" close PlaycoreHost
    wait $pid
    rc=$?
    echo "$layout: exit code $rc"
    [ $rc -eq 0 ] || status=1
done

[ -f "$build/dist/Quavio.exe" ] || exit $status
shots="$build/playcore-quavio"
rm -rf "$shots"
mkdir -p "$shots"
cp "$build/dist/Quavio.exe" "$dir/Playcore.dll" "$dir/bass.dll" "$dir/Lyricon.dll" "$dir/播放列表.dll" \
    "$dir/tone12.mp3" "$shots/"
for layout in compact wide; do
    rm -rf "$shots/data"
    mkdir -p "$shots/data"
    [ $layout = wide ] && printf '[窗口]\r\n迷你模式=0\r\n' | iconv -f UTF-8 -t GBK >"$shots/data/config.ini"
    (cd "$shots" && wine Quavio.exe "$(winepath -w "$shots/tone12.mp3")") &
    pid=$!
    if ! wine "$build/tools/wincmd.exe" wait Quavio 20000; then
        echo "Quavio did not appear"; kill $pid; exit 1
    fi
    sleep 2
    set -- $(wine "$build/tools/wincmd.exe" rect Quavio | tr -d '\r')
    left=$1 top=$2 width=$3 height=$4
    "$root/tools/wine-run" --screenshot "$shots/full.png"
    convert "$shots/full.png" -crop "${width}x${height}+${left}+${top}" +repage "$build/playcore-quavio-$layout.png"
    rm -f "$shots/full.png"
    echo "Quavio $layout: ${width}x$height"
    wine "$build/tools/wincmd.exe" close Quavio
    wait $pid
    rc=$?
    echo "Quavio $layout: exit code $rc"
    [ $rc -eq 0 ] || status=1
done
exit $status
