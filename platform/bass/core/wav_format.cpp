/*
 * Walks the RIFF chunk list from byte 12, takes the format from the fmt chunk and stops at the
 * data chunk. The result is written only on success.
 */
#include "platform/bass/core/wav_format.h"

#include <string.h>

namespace quavio::bass {

namespace {

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

}  // namespace

bool LooksLikeWav(const uint8_t* p, size_t n) {
    return n >= 12 && memcmp(p, "RIFF", 4) == 0 && memcmp(p + 8, "WAVE", 4) == 0;
}

bool ParseWav(const uint8_t* p, size_t n, WavFormat* out) {
    if (!LooksLikeWav(p, n)) return false;
    WavFormat f;
    bool have_fmt = false;
    uint64_t at = 12;
    // The cap bounds the walk over a long run of tiny chunks. Offsets are 64-bit, so adding 32-bit
    // sizes cannot wrap them.
    for (int chunks = 0; chunks < 64 && at + 8 <= n; ++chunks) {
        const uint8_t* c = p + at;
        uint64_t size = Le32(c + 4);
        uint64_t body = at + 8;
        if (memcmp(c, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > n) return false;
            const uint8_t* b = p + body;
            uint32_t tag = Le16(b);
            f.channels = Le16(b + 2);
            f.sample_rate = Le32(b + 4);
            f.bits = Le16(b + 14);
            // The sub-format GUID begins at byte 24 of the chunk body, and its first two bytes
            // hold the ordinary format tag.
            if (tag == 0xFFFE && size >= 40 && body + 26 <= n) tag = Le16(b + 24);  // extensible: sub-format
            if (tag == 3) f.is_float = true;
            else if (tag != 1) return false;
            if (f.is_float ? f.bits != 32 : (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32))
                return false;
            if (f.channels < 1 || f.channels > 8 || f.sample_rate < 1000 || f.sample_rate > 384000) return false;
            have_fmt = true;
        } else if (memcmp(c, "data", 4) == 0) {
            // Without a format the samples cannot be read, so fmt has to come first.
            if (!have_fmt) return false;
            f.data_offset = body;
            f.data_bytes = size;
            *out = f;
            return true;
        }
        // Chunks are padded to even length: a size of 5 advances 6 bytes past the body.
        at = body + size + (size & 1);
    }
    return false;
}

}  // namespace quavio::bass
