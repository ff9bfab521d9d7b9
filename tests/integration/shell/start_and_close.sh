#!/bin/sh
# Starts Quavio.exe, waits for its main window, takes a screenshot, checks that
# the window is on it, closes the window and expects exit code 0.
set -u
root=$1
build=$2
if [ -z "${WINE_RUN_SESSION:-}" ]; then
    exec "$root/tools/wine-run" --session "$0" "$@"
fi
shot="$build/shell-start.png"
# A copy of the shippable folder, so the run leaves no settings in dist.
run_dir="$build/shell-start"
rm -rf "$run_dir"
cp -r "$build/dist" "$run_dir"
rm -rf "$run_dir/data"
wine "$run_dir/Quavio.exe" &
pid=$!
# A failed check must not leave the program holding ctest's output open.
trap 'wine "$build/tools/wincmd.exe" close Quavio >/dev/null 2>&1; sleep 1; kill $pid 2>/dev/null' EXIT
if ! wine "$build/tools/wincmd.exe" wait Quavio 20000; then
    echo "main window did not appear"; kill $pid; exit 1
fi
sleep 1
"$root/tools/wine-run" --screenshot "$shot" || { echo "no screenshot"; exit 1; }
set -- $(wine "$build/tools/wincmd.exe" rect Quavio | tr -d '\r')
left=$1 top=$2 width=$3 height=$4
echo "main window at $left,$top size ${width}x$height"
# Compact (the default) or expanded, by the saved layout.
case "$width x $height" in
    "280 x 667"|"941 x 650") ;;
    *) echo "unexpected size"; exit 1 ;;
esac
# The window's caption area is drawn; the desktop around it is Xvfb's grey.
inside=$(convert "$shot" -crop "1x1+$((left + 200))+$((top + 10))" -format '%[hex:p{0,0}]' info:)
outside=$(convert "$shot" -crop "1x1+$((left + width + 20))+$((top + 10))" -format '%[hex:p{0,0}]' info:)
echo "inside $inside outside $outside"
[ "$inside" != "$outside" ] || { echo "window not visible on the screenshot"; exit 1; }
wine "$build/tools/wincmd.exe" close Quavio
wait $pid
rc=$?
trap - EXIT
echo "exit code $rc"
[ $rc -eq 0 ]
