#!/bin/sh
# Screenshot of the desktop lyrics with the toolbar shown:
# build/lyricon-desktop.png (the host window's area), and of the search
# window (build/lyricon-search.png). Checks that something is drawn and that
# the host program ends with 0.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
dir="$build/testbin/lyricon-show"
shot="$build/lyricon-desktop.png"
wine "$dir/lyricon_show.exe" 6 &
pid=$!
sleep 3.5
"$root/tools/wine-run" --screenshot "$shot.full.png"
convert "$shot.full.png" -crop "1000x127+100+300" +repage "$shot"
rm -f "$shot.full.png"
wait $pid
rc=$?
echo "exit code $rc"
spread=$(convert "$shot" -format '%[fx:standard_deviation]' info:)
echo "spread $spread"
[ $rc -eq 0 ] || exit 1
awk "BEGIN { exit !($spread > 0.02) }" || { echo "nothing drawn"; exit 1; }

# The search window, centred on the screen (build/lyricon-search.png).
search="$build/lyricon-search.png"
wine "$dir/lyricon_show.exe" 5 search &
pid=$!
sleep 3.5
"$root/tools/wine-run" --screenshot "$search.full.png"
set -- $(xdpyinfo 2>/dev/null | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
width=${1:-1280} height=${2:-800}
convert "$search.full.png" -crop "549x421+$(((width - 549) / 2))+$(((height - 421) / 2))" +repage "$search"
rm -f "$search.full.png"
wait $pid || exit 1
