#!/bin/sh
# Builds Quavio and starts it under Wine: ./run.sh [file]
# Without a display it runs on a virtual one and writes build/screenshot.png
# once the main window is up, then keeps running until interrupted.
set -eu
cd "$(dirname "$0")"

if [ -z "${WINE_RUN_SESSION:-}" ]; then
    tools/install-deps
    cmake --preset win32 >/dev/null
    cmake --build --preset win32
    if [ -n "${DISPLAY:-}" ]; then
        exec tools/wine-run build/win32/dist/Quavio.exe "$@"
    fi
    # No display: come back inside a Wine session, which brings a virtual one.
    exec tools/wine-run --session "$0" "$@"
fi

wine build/win32/dist/Quavio.exe "$@" &
pid=$!
if wine build/win32/tools/wincmd.exe wait Quavio 30000; then
    sleep 1
    tools/wine-run --screenshot build/screenshot.png
    echo "Quavio is running on a virtual display; screenshot: build/screenshot.png (Ctrl+C ends it)"
fi
wait $pid
