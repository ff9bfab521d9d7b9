/*
 * Reads the fixed layouts around MP3 audio from byte buffers: frame headers, leading and trailing
 * tags, and info frames. The functions keep no state and check lengths before reading, so a caller
 * can try them at any offset. ParseMpegHeader comes first, because SameStream and InfoFrame work
 * on the header it fills in.
 */
#include "platform/bass/core/mpeg_frame.h"

#include <string.h>

namespace quavio::bass {

namespace {

const int kBitrateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
const int kBitrateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
const uint32_t kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

bool ParseMpegHeader(const uint8_t* p, size_t n, MpegHeader* out) {
    if (n < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int vbits = (p[1] >> 3) & 3;
    int layer = (p[1] >> 1) & 3;
    int bindex = p[2] >> 4;
    int sindex = (p[2] >> 2) & 3;
    // Only Layer III passes, and reserved versions and rates are refused. Bitrate indexes 0 and 15
    // go too, as the tables give no usable rate and the frame size depends on it.
    if (vbits == 1 || layer != 1 || bindex == 0 || bindex == 15 || sindex == 3) return false;
    MpegHeader h;
    h.version = vbits == 3 ? 1 : vbits == 2 ? 2 : 25;
    h.bitrate_kbps = h.version == 1 ? kBitrateV1[bindex] : kBitrateV2[bindex];
    h.sample_rate = kRates[h.version == 1 ? 0 : h.version == 2 ? 1 : 2][sindex];
    h.channels = (p[3] >> 6) == 3 ? 1 : 2;
    h.samples_per_frame = h.version == 1 ? 1152 : 576;
    uint32_t pad = (p[2] >> 1) & 1;
    // At 128 kbps and 44100 Hz, 18432000 / 44100 gives 417 bytes, or 418 with padding.
    h.frame_bytes = (h.version == 1 ? 144000u : 72000u) * h.bitrate_kbps / h.sample_rate + pad;
    h.crc = (p[1] & 1) == 0;
    h.sr_index = static_cast<uint8_t>(sindex);
    *out = h;
    return true;
}

bool SameStream(const MpegHeader& a, const MpegHeader& b) {
    // Bitrate is left out, so streams with a variable bitrate still match.
    return a.version == b.version && a.sample_rate == b.sample_rate && a.channels == b.channels;
}

uint64_t Id3v2Size(const uint8_t* p, size_t n) {
    if (n < 10 || memcmp(p, "ID3", 3) != 0 || p[3] == 0xFF || p[4] == 0xFF) return 0;
    if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return 0;
    // Each byte carries seven bits: 0, 0, 2, 1 means 257, so the tag takes 267 bytes, or 277 with
    // a footer.
    uint64_t size = (uint64_t(p[6]) << 21) | (uint64_t(p[7]) << 14) | (uint64_t(p[8]) << 7) | p[9];
    bool footer = (p[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

uint64_t TrailingTagsSize(const uint8_t* tail, size_t n, uint64_t total) {
    uint64_t cut = 0;
    // ID3v1: "TAG" 128 bytes from the end.
    if (n >= 128 && total >= 128 && memcmp(tail + n - 128, "TAG", 3) == 0) cut = 128;
    // APEv2/APEv1 footer: "APETAGEX" 32 bytes before the cut.
    if (n >= cut + 32) {
        // The footer sits before an ID3v1 tag if there is one. A size of 1000 with a header and an
        // ID3v1 tag cuts 1000 + 32 + 128 = 1160 bytes.
        const uint8_t* f = tail + n - cut - 32;
        if (memcmp(f, "APETAGEX", 8) == 0) {
            uint64_t size = Le32(f + 12);  // items and footer
            uint32_t flags = Le32(f + 20);
            if (flags & 0x80000000u) size += 32;  // a header precedes the items
            if (size <= total - cut) cut += size;
        }
    }
    return cut > total ? total : cut;
}

bool InfoFrame(const uint8_t* frame, size_t n, const MpegHeader& h, uint32_t* frames) {
    *frames = 0;
    size_t side = h.version == 1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17);
    // The marker follows the header and side information: byte 36 for MPEG-1 stereo, 38 with a
    // CRC.
    size_t at = 4 + side + (h.crc ? 2 : 0);
    if (at + 8 <= n && (memcmp(frame + at, "Xing", 4) == 0 || memcmp(frame + at, "Info", 4) == 0)) {
        uint32_t flags = Be32(frame + at + 4);
        // The count is optional; without it the frame is still an info frame and *frames stays 0.
        if ((flags & 1) && at + 12 <= n) *frames = Be32(frame + at + 8);
        return true;
    }
    if (36 + 18 <= n && memcmp(frame + 36, "VBRI", 4) == 0) {
        *frames = Be32(frame + 36 + 14);
        return true;
    }
    return false;
}

}  // namespace quavio::bass
