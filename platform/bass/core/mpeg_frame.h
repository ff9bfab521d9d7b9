// MPEG audio layer III frame headers and the tags around them: ID3v2 at the
// start, ID3v1 and APE at the end, the Xing/Info and VBRI first frames.
// Every reader checks its bounds. Platform-free.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace quavio::bass {

struct MpegHeader {
    int version = 0;  // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int bitrate_kbps = 0;
    uint32_t sample_rate = 0;
    uint32_t channels = 0;
    uint32_t frame_bytes = 0;
    uint32_t samples_per_frame = 0;
    bool crc = false;
    uint8_t sr_index = 0;
};

// Parses the four header bytes at p (n bytes readable). Layer III only;
// free-format and reserved values are refused.
bool ParseMpegHeader(const uint8_t* p, size_t n, MpegHeader* out);

// Two headers belong to the same stream.
bool SameStream(const MpegHeader& a, const MpegHeader& b);

// Size of an ID3v2 tag starting at p (header and footer included), 0 when
// there is none. May exceed the bytes that exist.
uint64_t Id3v2Size(const uint8_t* p, size_t n);

// Bytes of ID3v1 and APE tags at the end of the last n bytes of a source.
uint64_t TrailingTagsSize(const uint8_t* tail, size_t n, uint64_t total);

// First-frame info headers. Returns true when the frame (whole, n bytes) is a
// Xing, Info or VBRI frame; *frames gets its frame count (0 when absent).
bool InfoFrame(const uint8_t* frame, size_t n, const MpegHeader& h, uint32_t* frames);

}  // namespace quavio::bass
