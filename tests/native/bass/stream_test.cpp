// Streams over FFmpeg with media made by Debian's encoders at test time:
// exact lengths against reference decodes, sample-exact seeks, the
// resampler's pass and stop bands, and downloads that stall and resume.
#include <gtest/gtest.h>

#include <stdio.h>

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bass/core/pcm_stream.h"
#include "tests/native/bass/dribble.h"

namespace quavio::bass::test {
namespace {

// The path is relative, so the tests must run from the directory that holds the fixtures.
const std::string kDir = "bass_fixtures/";

// A missing file gives an empty vector, just as an empty file does; OpenFile then leaves the
// stream null.
std::vector<uint8_t> Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// The sample count is per channel and at the file's own rate, so it must be scaled by 44100 / rate
// before it is compared with stream frames.
struct Ref {
    std::string name;
    uint64_t samples;
    uint32_t rate;
};

// Fields are split on whitespace, so a name cannot contain a space. A missing list gives no
// entries, and a loop over them would then pass without checking a file.
std::vector<Ref> Refs() {
    std::vector<Ref> refs;
    std::ifstream f(kDir + "refs.txt");
    Ref r;
    while (f >> r.name >> r.samples >> r.rate) refs.push_back(r);
    return refs;
}

// Decoded losslessly: seeks must give the very samples of a full decode.
bool Lossless(const std::string& n) {
    // The size test comes first because the subtraction is unsigned and would wrap for names
    // shorter than the suffix. Some entries are longer than an extension: alac.m4a matches while
    // music.m4a does not.
    for (const char* ext : {".flac", ".oga", ".wav", ".aiff", ".ape", "alac.m4a", "flac.mp4", "mislabel.mp3"})
        if (n.size() >= strlen(ext) && n.compare(n.size() - strlen(ext), strlen(ext), ext) == 0) return true;
    return false;
}

// The stream reads from a source built on a pointer into bytes. Members are destroyed in reverse
// order, so bytes is declared first to outlive the stream; moving the struct keeps the vector's
// buffer where it is.
struct Opened {
    std::vector<uint8_t> bytes;
    std::unique_ptr<PcmStream> stream;
};

Opened OpenFile(const std::string& name) {
    Opened o;
    o.bytes = Slurp(kDir + name);
    if (!o.bytes.empty())
        o.stream = PcmStream::Create(std::make_shared<MemorySource>(o.bytes.data(), o.bytes.size()));
    return o;
}

// Reads until the status is anything but kOk, so it stops at a stall as well as at the end;
// callers that care pass last to tell which.
std::vector<int16_t> ReadAll(PcmStream& s, ReadStatus* last = nullptr) {
    std::vector<int16_t> all;
    int16_t buf[4096 * 2];
    ReadStatus st = ReadStatus::kOk;
    while (st == ReadStatus::kOk) {
        size_t n = s.Read(buf, 4096, &st);
        // Read counts frames, and a frame is two samples. The append comes before the status is
        // tested, so frames delivered together with the final status are kept.
        all.insert(all.end(), buf, buf + n * 2);
    }
    if (last) *last = st;
    return all;
}

// Signal to difference ratio in dB of b against a.
double Snr(const int16_t* a, const int16_t* b, size_t n) {
    double sig = 0, err = 0;
    for (size_t i = 0; i < n; ++i) {
        sig += double(a[i]) * a[i];
        // A difference can reach 65535, whose square does not fit in an int, hence the cast before
        // the multiplication.
        err += double(a[i] - b[i]) * (a[i] - b[i]);
    }
    // Identical input would divide by zero, so it scores 200 dB. Differing 16-bit samples of these
    // lengths cannot get that high, so a threshold of 200 demands equality.
    return err == 0 ? 200 : 10 * std::log10(sig / err);
}

TEST(Stream, EveryFormatHasTheReferenceLengthAndEndsThere) {
    auto refs = Refs();
    // Guards against a missing or shortened list, with which the loop would check little or
    // nothing.
    ASSERT_GT(refs.size(), 30u);
    for (const Ref& r : refs) {
        Opened o = OpenFile(r.name);
        ASSERT_TRUE(o.stream) << r.name;
        bool exact = false;
        // The length is rounded up to whole output frames: 48001 samples at 48000 Hz make 44100.9
        // frames, so 44101 are expected.
        int64_t want = static_cast<int64_t>((r.samples * 44100 + r.rate - 1) / r.rate);
        EXPECT_EQ(o.stream->Length(&exact), want) << r.name;
        EXPECT_TRUE(exact) << r.name;
        ReadStatus st;
        auto all = ReadAll(*o.stream, &st);
        EXPECT_EQ(st, ReadStatus::kEnd) << r.name;
        EXPECT_EQ(static_cast<int64_t>(all.size() / 2), want) << r.name;
        // Not silence: the decode carries the music.
        double energy = 0;
        for (int16_t v : all) energy += double(v) * v;
        // A mean square of 1e5 is an RMS of about 316 out of 32768. The max keeps an empty decode
        // from dividing by zero.
        EXPECT_GT(energy / std::max<size_t>(1, all.size()), 1e5) << r.name;
    }
}

TEST(Stream, SeeksGiveTheSamplesOfAFullDecode) {
    for (const Ref& r : Refs()) {
        Opened o = OpenFile(r.name);
        ASSERT_TRUE(o.stream) << r.name;
        auto full = ReadAll(*o.stream);
        size_t frames = full.size() / 2;
        // The full decode leaves the stream at its end, so the jumps go back, back, forward and
        // back again.
        for (double at : {0.9, 0.05, 0.5, 0.23}) {
            uint64_t f = static_cast<uint64_t>(frames * at);
            ASSERT_TRUE(o.stream->Seek(f)) << r.name;
            EXPECT_EQ(o.stream->position(), f);
            std::vector<int16_t> got(4000 * 2);
            ReadStatus st;
            size_t n = o.stream->Read(got.data(), 4000, &st);
            // Close to the end fewer frames remain: at 0.9 of 30000 frames the position is 27000
            // and the read must give 3000.
            size_t expect = std::min<size_t>(4000, frames - f);
            ASSERT_EQ(n, expect) << r.name << " at " << f;
            const int16_t* ref = &full[f * 2];
            if (Lossless(r.name)) {
                // A stereo 16-bit frame is four bytes.
                EXPECT_EQ(memcmp(got.data(), ref, n * 4), 0) << r.name << " at " << f;
            } else {
                // Lossy decoders carry state from one frame to the next, so a decode resumed after
                // a seek may differ slightly; 35 dB allows an error power of about 1/3000 of the
                // signal.
                EXPECT_GT(Snr(ref, got.data(), n * 2), 35) << r.name << " at " << f;
            }
        }
    }
}

// The decode lines up with the reference decoders' output to the sample:
// delay and padding are removed, not just counted.
TEST(Stream, DecodesLineUpWithTheReferenceDecoders) {
    struct Case {
        const char* file;
        const char* reference;  // 16-bit stereo 44.1 kHz
        double min_snr;
    };
    // The lossy thresholds leave room for differences between decoders, while a shift in time
    // would ruin the ratio. FLAC asks for 200, which Snr gives only to identical samples.
    for (const Case& c : {Case{"music.mp3", "music.mp3.lame.raw", 30}, Case{"music.m4a", "music.m4a.ff.raw", 30},
                          Case{"music.ogg", "music.ogg.ff.raw", 30}, Case{"music.flac", "music.flac.ff.raw", 200},
                          Case{"music.opus", "music.opus.ff.raw", 25}}) {
        Opened o = OpenFile(c.file);
        ASSERT_TRUE(o.stream) << c.file;
        auto all = ReadAll(*o.stream);
        auto ref = Slurp(kDir + c.reference);
        // The reference may keep padding the container marks for removal: the lengths are checked above.
        size_t n = std::min(ref.size() / 2, all.size());
        // Both sizes count samples of both channels, so the reference may fall short by less than
        // 1024 frames.
        ASSERT_GT(n, all.size() - 2048) << c.file;
        EXPECT_GE(Snr(reinterpret_cast<const int16_t*>(ref.data()), all.data(), n), c.min_snr) << c.file;
    }
}

// Amplitude of a frequency on an exact bin of a Hann-windowed stretch, relative to full scale.
double Level(const std::vector<int16_t>& st, size_t from, size_t n, double hz) {
    // Correlates the signal with a cosine and a sine of the wanted frequency, so its phase does
    // not matter. Dividing by the window's sum undoes the window's gain, and the factor 2 restores
    // the half of a real tone that sits at the negative frequency.
    double re = 0, im = 0, wsum = 0;
    for (size_t i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
        // Only the left channel is measured.
        double v = st[(from + i) * 2] / 32768.0;
        re += w * v * std::cos(2 * M_PI * hz * i / 44100);
        im += w * v * std::sin(2 * M_PI * hz * i / 44100);
        wsum += w;
    }
    return 2 * std::sqrt(re * re + im * im) / wsum;
}

TEST(Stream, ResamplerKeepsThePassbandAndStopsAliases) {
    Opened pass = OpenFile("tone1k.wav");
    ASSERT_TRUE(pass.stream);
    auto p = ReadAll(*pass.stream);
    // Starting half a second in skips the resampler's onset. The stretch is one second long, so
    // bins are 1 Hz apart and 1000 Hz falls exactly on one.
    double db = 20 * std::log10(Level(p, 22050, 44100, 1000) / 0.5);
    EXPECT_LT(std::fabs(db), 0.1) << db;

    Opened stop = OpenFile("tone23k.wav");
    ASSERT_TRUE(stop.stream);
    auto s = ReadAll(*stop.stream);
    // 23 kHz lies above half the output rate of 44100 and would fold back to 21100 Hz, so the
    // level is measured there. The tiny addend keeps the logarithm finite when the level is zero.
    double alias = 20 * std::log10(Level(s, 22050, 44100, 44100 - 23000) / 0.5 + 1e-12);
    EXPECT_LT(alias, -90) << alias;
}

TEST(Stream, DownloadsStallThenPlayOnToTheEnd) {
    // Files longer than FFmpeg reads through on a short forward seek (there
    // a read past the released part waits, as for a download on its way).
    for (const char* name : {"long.mp3", "music.flac", "pcm_s24le.wav"}) {
        auto bytes = Slurp(kDir + name);
        auto src = std::make_shared<Dribble>(bytes);
        src->Release(bytes.size() / 2);
        auto s = PcmStream::Create(src);
        ASSERT_TRUE(s) << name;
        bool exact = true;
        EXPECT_GT(s->Length(&exact), 0) << name;
        std::vector<int16_t> all;
        int16_t buf[4096 * 2];
        ReadStatus st = ReadStatus::kOk;
        while (st == ReadStatus::kOk) {
            size_t n = s->Read(buf, 4096, &st);
            all.insert(all.end(), buf, buf + n * 2);
        }
        // Running out of released bytes must be reported as a wait, not as the end of the music.
        ASSERT_EQ(st, ReadStatus::kWait) << name;
        EXPECT_GT(all.size(), 0u) << name;
        src->Release(bytes.size());
        while (st != ReadStatus::kEnd) {
            size_t n = s->Read(buf, 4096, &st);
            all.insert(all.end(), buf, buf + n * 2);
            // With all bytes released there is nothing left to wait for. The assertion also leaves
            // the loop, which would otherwise spin on repeated waits.
            ASSERT_NE(st, ReadStatus::kWait) << name;
        }
        Opened whole = OpenFile(name);
        auto ref = ReadAll(*whole.stream);
        // Frames read before and after the stall went into one vector, so a lost or repeated
        // stretch shows up here as a different size or below as a poor ratio.
        ASSERT_EQ(all.size(), ref.size()) << name;
        EXPECT_EQ(s->Length(&exact), static_cast<int64_t>(ref.size() / 2)) << name;
        EXPECT_TRUE(exact);
        EXPECT_GT(Snr(ref.data(), all.data(), all.size()), 60) << name;
    }
}

TEST(Stream, HostileFilesOpenAsNothingOrEndQuietly) {
    for (const char* name : {"empty.mp3", "truncated.mp3", "truncated.wav", "truncated.m4a", "truncated.flac",
                             "garbage.mp3", "bigtag.mp3", "page.mp3", "fake.flac", "liar.wav"}) {
        Opened o = OpenFile(name);
        // Refusing a broken file is as good as playing it; what does open has to reach kEnd.
        if (!o.stream) continue;
        ReadStatus st;
        auto all = ReadAll(*o.stream, &st);
        EXPECT_EQ(st, ReadStatus::kEnd) << name;
        // Ten minutes, or 26460000 frames, is the ceiling for what a broken file may produce.
        EXPECT_LT(all.size() / 2, 44100u * 600) << name;
    }
    // The loop accepts either outcome, so these three lines pin which one is expected.
    EXPECT_FALSE(OpenFile("page.mp3").stream);
    EXPECT_FALSE(OpenFile("empty.mp3").stream);
    EXPECT_TRUE(OpenFile("truncated.mp3").stream);
}

}  // namespace
}  // namespace quavio::bass::test
