#!/bin/sh
# Real input through the X server (xdotool) into the gallery: Chinese typed
# into an edit box arrives whole, the caption drags the window, a caption
# button reports its id, a key pressed in a control reaches the form.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
gallery="$build/testbin/forms_gallery.exe"
wincmd="$build/tools/wincmd.exe"
log="$build/forms-gallery-input.log"
rm -f "$log"
wine "$gallery" --log "$(winepath -w "$log" 2>/dev/null)" &
pid=$!
fail() { echo "$1"; [ -f "$log" ] && cat "$log"; wine "$wincmd" close "Quavio Gallery"; wait $pid; exit 1; }
wine "$wincmd" wait "Quavio Gallery" 20000 || fail "gallery window did not appear"
sleep 1
set -- $(wine "$wincmd" rect "Quavio Gallery" | tr -d '\r')
left=$1 top=$2 width=$3

# The search box (330, 12, 262 x 26 in the window): click, then type.
xdotool mousemove $((left + 400)) $((top + 25)) click 1
sleep 0.3
LC_ALL=C.UTF-8 xdotool type --delay 80 "abc晴天"
sleep 0.5
last=$(grep '^search:' "$log" | tail -1)
[ "$last" = "search:abc晴天" ] || fail "typed text arrived as '$last'"

# A key released in the edit box reaches the form's key preview.
xdotool key F8
sleep 0.3
grep -q '^key:119$' "$log" || fail "F8 did not reach the form"

# Drag the caption by (60, 40).
xdotool mousemove $((left + 220)) $((top + 24)) mousedown 1
sleep 0.2
xdotool mousemove $((left + 250)) $((top + 44))
sleep 0.2
xdotool mousemove $((left + 280)) $((top + 64))
sleep 0.2
xdotool mouseup 1
sleep 0.5
set -- $(wine "$wincmd" rect "Quavio Gallery" | tr -d '\r')
echo "moved from $left,$top to $1,$2"
[ "$1" -eq $((left + 60)) ] && [ "$2" -eq $((top + 40)) ] || fail "caption drag moved the window to $1,$2"
grep -q "^moved:$1,$2\$" "$log" || fail "no moved event for $1,$2"
left=$1 top=$2

# Caption buttons right to left: close, minimise, then ids 3, 2, 1.
button_x() { echo $((left + width - 8 - 14 - $1 * 30)); }
xdotool mousemove $(button_x 2) $((top + 24)) click 1
sleep 0.3
grep -q '^caption:3$' "$log" || fail "caption button 3 not reported"
xdotool mousemove $(button_x 0) $((top + 24)) click 1
wait $pid
rc=$?
grep -q '^caption:1000$' "$log" || fail "close button not reported"
[ $rc -eq 0 ] || { echo "gallery exit code $rc"; exit 1; }
echo "input ok"
