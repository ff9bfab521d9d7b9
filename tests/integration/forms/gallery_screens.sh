#!/bin/sh
# Shows the gallery of every control (the kit's own look, then a picture
# skin, an open drop-down list, the tray menu), takes a screenshot of each and checks
# that the window is drawn. Screenshots: <build>/forms-gallery-*.png.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
gallery="$build/testbin/forms_gallery.exe"
wincmd="$build/tools/wincmd.exe"
skin="$build/forms-gallery-skin.jpg"
convert -size 1000x660 plasma:fractal -blur 0x12 -modulate 70,140 "$skin" 2>/dev/null ||
    convert -size 1000x660 gradient:'#3a1c71-#ffaf7b' "$skin"

shoot() {
    name=$1
    shift
    wine "$gallery" "$@" &
    pid=$!
    if ! wine "$wincmd" wait "Quavio Gallery" 20000; then
        echo "gallery window did not appear ($name)"; kill $pid; return 1
    fi
    sleep 1.5
    shot="$build/forms-gallery-$name.png"
    "$root/tools/wine-run" --screenshot "$shot" || { echo "no screenshot"; return 1; }
    set -- $(wine "$wincmd" rect "Quavio Gallery" | tr -d '\r')
    left=$1 top=$2 width=$3 height=$4
    echo "$name: window at $left,$top size ${width}x$height"
    [ "$width" = 1000 ] && [ "$height" = 660 ] || { echo "unexpected size"; return 1; }
    # The caption band differs from the desktop around the window.
    inside=$(convert "$shot" -crop "1x1+$((left + 400))+$((top + 30))" -format '%[hex:p{0,0}]' info:)
    outside=$(convert "$shot" -crop "1x1+$((left + width + 20))+$((top + 30))" -format '%[hex:p{0,0}]' info:)
    [ "$inside" != "$outside" ] || { echo "window not on the screenshot"; return 1; }
    # The menu closes itself after three seconds; close the window after it.
    [ "$name" = menu ] && sleep 2.5
    wine "$wincmd" close "Quavio Gallery"
    wait $pid
    rc=$?
    [ $rc -eq 0 ] || { echo "gallery exit code $rc"; return 1; }
    return 0
}

shoot plain || exit 1
shoot skin --skin "$(winepath -w "$skin" 2>/dev/null)" || exit 1
shoot combo --open-combo || exit 1
shoot menu --menu || exit 1
echo "screenshots in $build"
