#!/bin/sh
# Fetches Debian's source package of FFmpeg 5.1, checks it against its .dsc
# and cross-builds the decoding libraries for 32-bit Windows as static
# libraries (LGPL parts only: no --enable-gpl, no network, devices or filters).
# Floating-point code uses SSE2 (every processor Windows 7 to 11 runs on in
# practice has it; x87 arithmetic would double the cost of the float codecs).
#   build.sh <work dir> <install prefix>
# Everything stays under the work dir; a finished install is kept and reused.
set -eu
mkdir -p "$1" "$2"
work=$(cd "$1" && pwd)
prefix=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# The decoder set is part of the build's identity: a changed list rebuilds.
stamp="$prefix/.built-$(cat "$0" "$here/components.sh" | sha256sum | cut -c1-16)"
[ -f "$stamp" ] && exit 0
mkdir -p "$work"
cd "$work"

# A private apt list for the source package: the machine's own apt set-up is
# left alone. The archive is the one the machine already uses.
uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$uri" ] || uri=$(awk '$1 == "deb" && $0 !~ /security/ {for (i = 2; i <= NF; i++) if ($i ~ /^http/) {print $i; exit}}' \
    /etc/apt/sources.list 2>/dev/null || true)
[ -n "$uri" ] || uri=http://deb.debian.org/debian
mkdir -p apt/lists/partial apt/archives/partial
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" > apt/sources.list
# Security fixes of the same release, where the machine has that archive.
sec=$(awk '/^URIs:/ && /security/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -z "$sec" ] || echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $sec bookworm-security main" \
    >> apt/sources.list
aptopts="-o Dir::Etc::SourceList=$work/apt/sources.list -o Dir::Etc::SourceParts=/dev/null
 -o Dir::State::Lists=$work/apt/lists -o Dir::Cache::Archives=$work/apt/archives -o Debug::NoLocking=1"
if ! ls ffmpeg_5.1*.dsc >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    apt-get -qq $aptopts update
    # shellcheck disable=SC2086
    apt-get -qq $aptopts source --download-only ffmpeg
fi
dsc=$(ls ffmpeg_5.1*.dsc | sort | tail -n 1)
orig=$(awk '/^Checksums-Sha256:/ {on = 1; next} /^[^ ]/ {on = 0} on && $3 ~ /orig\.tar\.[a-z0-9]+$/ {print $3}' "$dsc")
want=$(awk '/^Checksums-Sha256:/ {on = 1; next} /^[^ ]/ {on = 0} on && $3 ~ /orig\.tar\.[a-z0-9]+$/ {print $1}' "$dsc")
[ -n "$orig" ] && [ -f "$orig" ] || { echo "ffmpeg: no source tarball for $dsc" >&2; exit 1; }
have=$(sha256sum "$orig" | cut -d' ' -f1)
if [ "$have" != "$want" ]; then
    echo "ffmpeg: $orig does not match the checksum in $dsc" >&2
    rm -f "$orig"
    exit 1
fi

rm -rf src && mkdir src
tar -xf "$orig" -C src --strip-components=1
cd src
./configure --prefix="$prefix" \
    --enable-cross-compile --cross-prefix=i686-w64-mingw32- --arch=x86 --cpu=i686 --target-os=mingw32 \
    --enable-static --disable-shared --enable-w32threads \
    --disable-everything --disable-autodetect --disable-programs --disable-doc --disable-network \
    --disable-debug --disable-avdevice --disable-avfilter --disable-swscale --disable-postproc \
    --enable-avformat --enable-avcodec --enable-swresample \
    --extra-cflags="-O2 -msse2 -mfpmath=sse" \
    $(sh "$here/components.sh")
make -j"$(nproc)" >/dev/null
make install >/dev/null
touch "$stamp"
