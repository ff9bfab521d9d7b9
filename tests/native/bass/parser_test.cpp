// Frame headers, tags, the frame index and WAV headers.
#include <gtest/gtest.h>

#include "platform/bass/core/mp3_index.h"
#include "platform/bass/core/mpeg_frame.h"
#include "platform/bass/core/wav_format.h"
#include "tests/native/bass/synth.h"

namespace quavio::bass {
namespace {

using namespace test;

// The expected sizes follow the Layer III formula, truncated to whole bytes: 144 * 128000 / 44100
// = 417.96 gives 417, and the padding bit adds one byte for 418. MPEG-2 and 2.5 frames hold half
// the samples, so 72 replaces 144: 72 * 64000 / 22050 = 208.98 gives 208.
TEST(MpegHeader, Kinds) {
    // A version of 25 stands for MPEG 2.5, whose header has both version bits clear.
    struct Case { uint8_t b[4]; bool ok; int version; uint32_t rate, channels, bytes, spf; } cases[] = {
        {{0xFF, 0xFB, 0x90, 0x00}, true, 1, 44100, 2, 417, 1152},
        {{0xFF, 0xFB, 0x92, 0x00}, true, 1, 44100, 2, 418, 1152},  // padded
        {{0xFF, 0xFB, 0x94, 0xC0}, true, 1, 48000, 1, 384, 1152},
        {{0xFF, 0xF3, 0x80, 0xC0}, true, 2, 22050, 1, 208, 576},
        {{0xFF, 0xE3, 0x80, 0x00}, true, 25, 11025, 2, 417, 576},
        {{0xFF, 0xFB, 0x00, 0x00}, false, 0, 0, 0, 0, 0},  // free format
        {{0xFF, 0xFB, 0xF0, 0x00}, false, 0, 0, 0, 0, 0},  // bad bitrate
        {{0xFF, 0xFB, 0x9C, 0x00}, false, 0, 0, 0, 0, 0},  // reserved rate
        {{0xFF, 0xEB, 0x90, 0x00}, false, 0, 0, 0, 0, 0},  // reserved version
        {{0xFF, 0xFD, 0x90, 0x00}, false, 0, 0, 0, 0, 0},  // layer II
        {{0xFE, 0xFB, 0x90, 0x00}, false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        MpegHeader h;
        ASSERT_EQ(ParseMpegHeader(c.b, 4, &h), c.ok) << int(c.b[1]) << " " << int(c.b[2]);
        if (!c.ok) continue;
        EXPECT_EQ(h.version, c.version);
        EXPECT_EQ(h.sample_rate, c.rate);
        EXPECT_EQ(h.channels, c.channels);
        EXPECT_EQ(h.frame_bytes, c.bytes);
        EXPECT_EQ(h.samples_per_frame, c.spf);
    }
    MpegHeader h;
    // The same bytes parse when the length is 4, so this pins that the length argument is
    // honoured.
    EXPECT_FALSE(ParseMpegHeader(cases[0].b, 3, &h));
}

TEST(Tags, Id3v2AndTrailing) {
    // Each size byte carries seven bits: (1 << 7) + 0x7F = 255. Flag 0x10 announces a footer,
    // which adds ten bytes to the ten of the header.
    uint8_t id3[10] = {'I', 'D', '3', 4, 0, 0x10, 0, 0, 1, 0x7F};
    EXPECT_EQ(Id3v2Size(id3, 10), 10u + 255 + 10);  // with footer
    id3[8] = 0x80;  // not a syncsafe size
    EXPECT_EQ(Id3v2Size(id3, 10), 0u);
    EXPECT_EQ(Id3v2Size(id3, 9), 0u);
    auto f = MakeMp3(kMpeg1, 3, false, false, true);
    EXPECT_EQ(TrailingTagsSize(f.data(), f.size(), f.size()), 128u + 64);
    // An APE size larger than the file is ignored.
    std::vector<uint8_t> lie(64, 0);
    // The footer fills the last 32 bytes of the buffer. Its size field is little-endian, so FF FF
    // FF 0F claims 268435455 bytes out of 64.
    memcpy(lie.data() + 32, "APETAGEX\xD0\x07\0\0\xFF\xFF\xFF\x0F", 16);
    EXPECT_EQ(TrailingTagsSize(lie.data(), lie.size(), lie.size()), 0u);
}

TEST(Mp3Index, CountsFramesAroundTagsAndGarbage) {
    // The frame that announces the count is not counted itself: the info frame row still expects
    // 40 frames, as the plain one does.
    struct Case { const char* name; std::vector<uint8_t> bytes; size_t frames; uint32_t announced; } cases[] = {
        {"plain", MakeMp3(kMpeg1, 40), 40, 0},
        {"tags", MakeMp3(kMpeg1, 40, true, false, true), 40, 0},
        {"info frame", MakeMp3(kMpeg1, 40, true, true, true), 40, 40},
        {"mono mpeg2", MakeMp3(kMpeg2Mono, 25, false, true), 25, 25},
        {"one frame", MakeMp3(kMpeg1, 1), 1, 0},
    };
    for (auto& c : cases) {
        MemorySource src(c.bytes.data(), c.bytes.size());
        Mp3Index index(src);
        EXPECT_EQ(index.Extend(), Mp3Index::State::kDone) << c.name;
        EXPECT_EQ(index.frames(), c.frames) << c.name;
        EXPECT_EQ(index.announced_frames(), c.announced) << c.name;
    }
    // Garbage in the middle, and a last frame cut short.
    auto f = MakeMp3(kMpeg1, 10);
    auto g = MakeMp3(kMpeg1, 10);
    std::vector<uint8_t> bytes(f);
    bytes.insert(bytes.end(), 777, 0x42);
    // The filler holds no 0xFF, so no sync can start inside it. Dropping 100 bytes leaves the last
    // frame of the second run incomplete: 10 + 9 = 19.
    bytes.insert(bytes.end(), g.begin(), g.end() - 100);
    MemorySource src(bytes.data(), bytes.size());
    Mp3Index index(src);
    EXPECT_EQ(index.Extend(), Mp3Index::State::kDone);
    EXPECT_EQ(index.frames(), 19u);
}

TEST(Mp3Index, RefusesWhatIsNotMp3) {
    std::vector<uint8_t> cases[] = {
        {},
        std::vector<uint8_t>(5000, 0),
        {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0xFF, 0xFB, 0x90, 0},  // tag larger than the file
        {'<', 'h', 't', 'm', 'l', '>'},
    };
    for (auto& c : cases) {
        MemorySource src(c.data(), c.size());
        Mp3Index index(src);
        // The size tells the cases apart in a failure message: 0, 5000, 14 and 6 bytes.
        EXPECT_EQ(index.Extend(), Mp3Index::State::kFailed) << c.size();
    }
}

TEST(WavFormat, ParsesAndRefuses) {
    auto ok = MakeWav(22050, 1, 16, 10, [](uint32_t i, uint32_t) { return int(i); });
    WavFormat f;
    ASSERT_TRUE(ParseWav(ok.data(), ok.size(), &f));
    EXPECT_EQ(f.channels, 1u);
    EXPECT_EQ(f.sample_rate, 22050u);
    EXPECT_EQ(f.data_bytes, 20u);
    // MakeWav writes the samples last, after 56 bytes: 12 of RIFF header, 12 of junk chunk with
    // its pad byte, 24 of fmt and 8 of data header. A parser that missed the pad byte would not
    // find fmt.
    EXPECT_EQ(f.data_offset, ok.size() - 20);
    // Format tag 3 marks IEEE float samples.
    auto fl = MakeWav(48000, 2, 32, 4, [](uint32_t, uint32_t) { return 0; }, 3);
    ASSERT_TRUE(ParseWav(fl.data(), fl.size(), &f));
    EXPECT_TRUE(f.is_float);
    // Only the format tag differs in kind from a plain PCM file, so the refusal has to come from
    // the tag and not from the 16 bits.
    auto adpcm = MakeWav(8000, 1, 16, 4, [](uint32_t, uint32_t) { return 0; }, 2);
    EXPECT_FALSE(ParseWav(adpcm.data(), adpcm.size(), &f));
    auto cut = ok;
    cut.resize(30);  // inside the fmt chunk
    EXPECT_FALSE(ParseWav(cut.data(), cut.size(), &f));
}

}  // namespace
}  // namespace quavio::bass
