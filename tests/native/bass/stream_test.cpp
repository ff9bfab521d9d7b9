// Streams over made-up sources: exact lengths, frame-accurate seeks, the
// conversion to 44.1 kHz stereo, downloads that arrive in pieces.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/bass/core/pcm_stream.h"
#include "tests/native/bass/synth.h"

namespace quavio::bass {
namespace {

using namespace test;

std::unique_ptr<PcmStream> Open(std::shared_ptr<ByteSource> src) {
    std::unique_ptr<PcmStream> s;
    EXPECT_EQ(PcmStream::Create(src, RampDecoders(), &s), PcmStream::Open::kOk);
    return s;
}

std::vector<int16_t> ReadAll(PcmStream& s) {
    std::vector<int16_t> all;
    int16_t buf[1000 * 2];
    ReadStatus st = ReadStatus::kOk;
    for (int guard = 0; guard < 100000 && st != ReadStatus::kEnd; ++guard) {
        size_t n = s.Read(buf, 1000, &st);
        all.insert(all.end(), buf, buf + n * 2);
        if (n == 0 && st == ReadStatus::kWait) break;
    }
    return all;
}

TEST(PcmStream, Mp3LengthIsExactAndSamplesLineUp) {
    auto bytes = MakeMp3(kMpeg1, 50, true, true, true);
    auto s = Open(std::make_shared<MemorySource>(bytes.data(), bytes.size()));
    ASSERT_TRUE(s);
    bool exact = false;
    EXPECT_EQ(s->Length(&exact), 50 * 1152);
    EXPECT_TRUE(exact);
    auto all = ReadAll(*s);
    ASSERT_EQ(all.size(), 50u * 1152 * 2);
    for (size_t i = 0; i < all.size() / 2; i += 97) {
        ASSERT_EQ(all[i * 2], Ramp(i)) << i;
        ASSERT_EQ(all[i * 2 + 1], -Ramp(i)) << i;
    }
}

TEST(PcmStream, SeeksAreFrameAccurate) {
    auto bytes = MakeMp3(kMpeg1, 50);
    auto s = Open(std::make_shared<MemorySource>(bytes.data(), bytes.size()));
    for (uint64_t target : {0ull, 1ull, 1151ull, 1152ull, 5000ull, 30000ull, 50ull * 1152 - 1}) {
        ASSERT_TRUE(s->Seek(target)) << target;
        int16_t buf[2];
        ReadStatus st;
        ASSERT_EQ(s->Read(buf, 1, &st), 1u);
        EXPECT_EQ(buf[0], Ramp(target)) << target;
        EXPECT_EQ(s->position(), target + 1);
    }
    EXPECT_FALSE(s->Seek(50 * 1152));
    EXPECT_FALSE(s->Seek(~0ull / 2));
}

TEST(PcmStream, OtherRatesBecome44100Stereo) {
    struct Case { const char* name; std::vector<uint8_t> bytes; int64_t length; } cases[] = {
        {"mpeg2 mono 22050", MakeMp3(kMpeg2Mono, 40), 40 * 576 * 2},
        {"48000", MakeMp3(kMpeg1At48, 40), (40 * 1152 * 44100 + 47999) / 48000},
        {"wav 22050 mono 8-bit", MakeWav(22050, 1, 8, 22050, [](uint32_t, uint32_t) { return 0; }), 44100},
        {"wav 48000 float", MakeWav(48000, 2, 32, 48000, [](uint32_t, uint32_t) { return 0; }, 3), 44100},
        {"wav 44100 24-bit", MakeWav(44100, 2, 24, 1000, [](uint32_t, uint32_t) { return 0; }), 1000},
    };
    for (auto& c : cases) {
        auto s = Open(std::make_shared<MemorySource>(c.bytes.data(), c.bytes.size()));
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->Length(), c.length) << c.name;
        EXPECT_EQ(static_cast<int64_t>(ReadAll(*s).size() / 2), c.length) << c.name;
        EXPECT_EQ(s->position(), static_cast<uint64_t>(c.length)) << c.name;
    }
}

TEST(PcmStream, WavSamplesConvert) {
    auto value = [](uint32_t i, uint32_t c) { return int((i * 300) % 60000) - 30000 + int(c); };
    for (uint32_t bits : {16u, 24u, 32u}) {
        auto bytes = MakeWav(44100, 2, bits, 500, value);
        auto s = Open(std::make_shared<MemorySource>(bytes.data(), bytes.size()));
        auto all = ReadAll(*s);
        ASSERT_EQ(all.size(), 1000u);
        for (uint32_t i = 0; i < 500; ++i) ASSERT_EQ(all[i * 2 + 1], value(i, 1)) << bits << " " << i;
    }
    auto mono = MakeWav(44100, 1, 16, 10, value);
    auto all = ReadAll(*Open(std::make_shared<MemorySource>(mono.data(), mono.size())));
    EXPECT_EQ(all[2 * 7], all[2 * 7 + 1]);
}

TEST(PcmStream, WavSizesThatLieAreCutToTheFile) {
    auto value = [](uint32_t, uint32_t) { return 5; };
    for (int64_t lie : {int64_t(0), int64_t(0xFFFFFFFF), int64_t(1 << 30), int64_t(7)}) {
        auto bytes = MakeWav(44100, 2, 16, 300, value, 1, lie);
        auto s = Open(std::make_shared<MemorySource>(bytes.data(), bytes.size()));
        int64_t want = lie == 7 ? 1 : 300;
        EXPECT_EQ(s->Length(), want) << lie;
        EXPECT_EQ(static_cast<int64_t>(ReadAll(*s).size() / 2), want) << lie;
    }
}

TEST(PcmStream, RefusesOtherContainers) {
    std::vector<uint8_t> flac = {'f', 'L', 'a', 'C', 0, 0, 0, 0x22};
    flac.resize(3000, 0);
    auto mp3 = MakeMp3(kMpeg1, 20);
    std::vector<uint8_t> m4a = {0, 0, 0, 0x20, 'f', 't', 'y', 'p', 'M', '4', 'A', ' '};
    m4a.insert(m4a.end(), mp3.begin(), mp3.end());  // frames after the box are still refused
    std::vector<uint8_t> ape = {'M', 'A', 'C', ' '};
    ape.insert(ape.end(), mp3.begin(), mp3.end());
    for (auto* v : {&flac, &m4a, &ape}) {
        std::unique_ptr<PcmStream> s;
        EXPECT_EQ(PcmStream::Create(std::make_shared<MemorySource>(v->data(), v->size()), RampDecoders(), &s),
                  PcmStream::Open::kRefused);
    }
}

// A download that has brought only part of its bytes.
class Partial final : public ByteSource {
public:
    explicit Partial(std::vector<uint8_t> all, bool told) : all_(std::move(all)), told_(told) {}
    void Give(size_t n) { have_ = std::min(all_.size(), have_ + n); }
    void Finish(bool cut = false) {
        if (cut) all_.resize(have_);
        have_ = all_.size();
        done_ = true;
    }
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        if (offset >= have_) return 0;
        n = std::min<size_t>(n, have_ - offset);
        memcpy(dst, all_.data() + offset, n);
        return n;
    }
    uint64_t Available() override { return have_; }
    bool Complete() override { return done_; }
    int64_t TotalSize() override { return done_ || told_ ? int64_t(all_.size()) : -1; }
    bool IsNet() const override { return true; }

private:
    std::vector<uint8_t> all_;
    bool told_;
    size_t have_ = 0;
    bool done_ = false;
};

TEST(PcmStream, DownloadsStallThenEnd) {
    auto src = std::make_shared<Partial>(MakeMp3(kMpeg1, 30), false);
    std::unique_ptr<PcmStream> s;
    src->Give(1000);
    EXPECT_EQ(PcmStream::Create(src, RampDecoders(), &s), PcmStream::Open::kNeedMore);
    src->Give(2000);
    ASSERT_EQ(PcmStream::Create(src, RampDecoders(), &s), PcmStream::Open::kOk);
    EXPECT_EQ(s->Length(), -1);  // no length told, no info frame
    int16_t buf[4096 * 2];
    ReadStatus st;
    size_t got = 0;
    for (int i = 0; i < 10; ++i) got += s->Read(buf, 4096, &st);
    EXPECT_EQ(st, ReadStatus::kWait);
    EXPECT_GT(got, 4096u);
    EXPECT_FALSE(s->Seek(20 * 1152));  // not downloaded yet
    src->Give(417 * 10);
    src->Finish(true);  // the connection drops here
    auto rest = ReadAll(*s);
    bool exact = false;
    int64_t len = s->Length(&exact);
    EXPECT_TRUE(exact);
    EXPECT_EQ(static_cast<int64_t>(got + rest.size() / 2), len);
    EXPECT_EQ(s->position(), static_cast<uint64_t>(len));
    EXPECT_LT(len, 30 * 1152);
}

}  // namespace
}  // namespace quavio::bass
