// Mutated and generated inputs through FFmpeg and the streams: nothing may
// crash, hang or read out of bounds (the sanitizers watch), and every stream
// that opens ends exactly at its length.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/bass/core/pcm_stream.h"
#include "tests/native/bass/synth.h"

namespace quavio::bass {
namespace {

using namespace test;

// Opens the bytes as a stream and reads it to the end in pieces of random size, with a random seek
// after about one read in sixteen. Input that can't be opened is a valid outcome and ends the
// check. The read count is bounded, so a stream that never reports its end fails the test instead
// of hanging it.
void Exercise(const std::vector<uint8_t>& bytes, std::mt19937& rng) {
    auto src = std::make_shared<MemorySource>(bytes.data(), bytes.size());
    auto s = PcmStream::Create(src);
    if (!s) return;
    int16_t buf[2048 * 2];
    ReadStatus st = ReadStatus::kOk;
    int64_t len = s->Length();
    for (int i = 0; i < 2000 && st != ReadStatus::kEnd; ++i) {
        // Asks for 1 to 2048 frames, never more than buf holds at two samples a frame.
        size_t n = s->Read(buf, 1 + rng() % 2048, &st);
        if (n == 0) {
            ASSERT_NE(st, ReadStatus::kOk);
        }
        if (rng() % 16 == 0 && len > 0) {
            // Up to nine frames past the length are tried too: with a length of 1000, targets run
            // from 0 to 1009. A refused seek leaves the status as it was; a successful one clears
            // an end already reached, so reading goes on.
            uint64_t to = rng() % static_cast<uint64_t>(len + 10);
            if (s->Seek(to)) st = ReadStatus::kOk;
        }
    }
    ASSERT_EQ(st, ReadStatus::kEnd);
    ASSERT_EQ(static_cast<int64_t>(s->position()), s->Length()) << bytes.size();
}

// Makes one to eight random edits on its own copy, so the seed file stays intact. Cutting at 0 can
// empty the data, and the loop then stops, because a remainder by a size of zero is undefined.
std::vector<uint8_t> Mutate(std::vector<uint8_t> b, std::mt19937& rng) {
    int edits = 1 + rng() % 8;
    for (int e = 0; e < edits && !b.empty(); ++e) {
        size_t at = rng() % b.size();
        switch (rng() % 6) {
            case 0: b[at] = static_cast<uint8_t>(rng()); break;
            case 1: b.resize(at); break;
            case 2: b.insert(b.begin() + at, {0xFF, 0xFB, static_cast<uint8_t>(rng()), 0}); break;
            // The range is cut at the end of the data: at 100 of 120 bytes, a draw of 50 removes
            // only 20.
            case 3: b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + rng() % 64)); break;
            case 4: b[at] ^= static_cast<uint8_t>(1 << (rng() % 8)); break;
            case 5: {  // a huge size field somewhere
                for (size_t k = at; k < std::min(b.size(), at + 4); ++k) b[k] = 0x7F;
                break;
            }
        }
    }
    return b;
}

// A file that can't be opened yields an empty vector, not an error, so callers must check for
// that. The path is relative to the working directory.
std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream f("bass_fixtures/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TEST(Fuzz, MutatedFilesOfEveryContainerNeverBreak) {
    // The fixed seed makes runs repeatable, but all rounds draw from one generator, so a failing
    // round can't be replayed without those before it.
    std::mt19937 rng(1234);
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* name : {"music.mp3", "cover.mp3", "tone22m.mp3", "music.mp2", "music.m4a", "cover.m4a",
                             "music.aac", "alac.m4a", "music.ac3", "music.eac3", "music.flac", "music.oga",
                             "flac.mp4", "music.ogg", "music.opus", "wma1.wma", "wma2.wma", "adpcm_ms.wav",
                             "adpcm_ima_wav.wav", "pcm_f32le.wav", "rf64.wav", "music.aiff", "music.ape",
                             "surround.flac"}) {
        seeds.push_back(Fixture(name));
        if (seeds.back().empty() && std::string(name) == "music.ape") {  // the shared sample is optional
            seeds.pop_back();
            continue;
        }
        ASSERT_FALSE(seeds.back().empty()) << name;
    }
    // 25 rounds for each seed file, taken in turn: 600 with all 24 present.
    for (int round = 0; round < 25 * static_cast<int>(seeds.size()); ++round) {
        auto b = Mutate(seeds[round % seeds.size()], rng);
        ASSERT_NO_FATAL_FAILURE(Exercise(b, rng)) << round;
    }
}

TEST(Fuzz, GeneratedGarbageNeverBreaks) {
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> b(rng() % 20000);
        for (auto& x : b) x = static_cast<uint8_t>(rng() % 4 == 0 ? 0xFF : rng());
        // The length is given outright because the text holds zero bytes; the size check keeps the
        // copy inside b.
        if (round % 3 == 0 && b.size() > 12) memcpy(b.data(), "RIFF\0\0\0\0WAVE", 12);
        if (round % 3 == 1 && b.size() > 10) memcpy(b.data(), "ID3\3\0\0\0\0\1\0", 10);
        ASSERT_NO_FATAL_FAILURE(Exercise(b, rng)) << round;
    }
}

}  // namespace
}  // namespace quavio::bass
