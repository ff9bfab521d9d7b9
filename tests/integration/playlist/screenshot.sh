#!/bin/sh
# A picture of the playlist embedded in a host (not a ctest entry):
#   tests/integration/playlist/screenshot.sh <build dir> <out.png>
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
dir=$build/testbin/playlist
cp "$build/dist/config.mdb" "$dir/config.mdb"
"$root/tools/wine-run" --session sh -c "cd '$dir' && (wine playlist_host.exe show 6 &) && sleep 4 && '$root/tools/wine-run' --screenshot '$out'"
