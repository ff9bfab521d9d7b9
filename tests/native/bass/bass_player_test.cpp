// BassPlayer against a fake engine that records each call.
#include "modules/playcore/bassplayer/bass_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quavio {
namespace {

// Stands in for the engine: each answer is canned and ignores the handle. Methods that call Log
// leave a line in calls, in call order; the rest, such as ChannelGetPosition, GetDevice and
// ChannelGetAttribute, stay silent, so a test that compares the whole list must not expect them.
struct FakeApi : BassApi {
    std::vector<std::string> calls;
    uint64_t length = 0, position = 0, filepos = 0;
    // One slot shared by the channel attribute and the master volume; the last write wins,
    // whichever attribute number it came with.
    float attribute = 0;
    uint32_t device = 1;
    HSTREAM next = 77;
    void Log(std::string s) { calls.push_back(std::move(s)); }

    int32_t Init(int32_t d, uint32_t f, uint32_t fl, void* w, const void*) override {
        // The window goes in as a plain integer, so a pointer made from 8 reads as "8" in the log.
        Log("Init " + std::to_string(d) + " " + std::to_string(f) + " " + std::to_string(fl) + " " +
            std::to_string(reinterpret_cast<uintptr_t>(w)));
        return 1;
    }
    int32_t Free() override { Log("Free"); return 1; }
    int32_t ChannelPlay(uint32_t h, int32_t r) override {
        Log("Play " + std::to_string(h) + " " + std::to_string(r));
        return 1;
    }
    int32_t ChannelPause(uint32_t h) override { Log("Pause " + std::to_string(h)); return 1; }
    int32_t ChannelStop(uint32_t h) override { Log("Stop " + std::to_string(h)); return 1; }
    HSTREAM StreamCreateURL(const char* u, uint32_t o, uint32_t f, DOWNLOADPROC* p, void* us) override {
        // " cb" is added when either the callback or its user pointer is set, so an expected line
        // without it also checks that both were null.
        Log(std::string("URL ") + u + " " + std::to_string(o) + " " + std::to_string(f) + (p || us ? " cb" : ""));
        return next;
    }
    HSTREAM StreamCreateFile(int32_t m, const void* file, uint64_t o, uint64_t l, uint32_t f) override {
        // In memory mode the pointer is raw bytes without a terminator, so it must not be read as
        // a string; a fixed mark is logged in its place.
        Log("File " + std::to_string(m) + " " + (m ? std::string("<mem>") : std::string(static_cast<const char*>(file))) +
            " " + std::to_string(o) + " " + std::to_string(l) + " " + std::to_string(f));
        // Opening by path fails with 0, while memory gives a handle.
        return m ? next : 0;
    }
    int32_t StreamFree(HSTREAM h) override { Log("Free " + std::to_string(h)); return 1; }
    float GetCPU() override { return 1.5f; }
    uint64_t ChannelGetLength(uint32_t h, uint32_t m) override { Log("Length " + std::to_string(m)); return length; }
    uint64_t StreamGetFilePosition(HSTREAM h, uint32_t m) override {
        Log("FilePos " + std::to_string(m));
        return filepos;
    }
    uint64_t ChannelGetPosition(uint32_t h, uint32_t m) override { return position; }
    int32_t ChannelSetPosition(uint32_t h, uint64_t p, uint32_t m) override {
        // Cast back to signed, so a position before zero is logged as -880000 and not as a huge
        // unsigned number.
        Log("SetPos " + std::to_string(static_cast<int64_t>(p)) + " " + std::to_string(m));
        return 1;
    }
    int32_t ChannelSetAttribute(uint32_t h, uint32_t a, float v) override {
        Log("SetAttr " + std::to_string(a));
        attribute = v;
        return 1;
    }
    int32_t ChannelGetAttribute(uint32_t h, uint32_t a, float* v) override {
        *v = attribute;
        return 1;
    }
    int32_t SetVolume(float v) override { attribute = v; return 1; }
    float GetVolume() override { return attribute; }
    uint32_t ChannelGetData(uint32_t h, void* b, uint32_t l) override { return ~0u; }
    uint32_t GetDevice() override { return device; }
    int32_t GetDeviceInfo(uint32_t d, BASS_DEVICEINFO* i) override {
        Log("DevInfo " + std::to_string(d));
        return 1;
    }
    int32_t SetDevice(uint32_t d) override { return 1; }
    double ChannelBytes2Seconds(uint32_t h, uint64_t p) override { return p / 176400.0; }
    uint64_t ChannelSeconds2Bytes(uint32_t h, double p) override { return static_cast<uint64_t>(p * 176400); }
    uint32_t ChannelIsActive(uint32_t h) override { return 3; }
    int32_t RecordInit(int32_t d) override { Log("RecInit " + std::to_string(d)); return 0; }
    int32_t RecordFree() override { return 0; }
    HRECORD RecordStart(uint32_t f, uint32_t c, uint32_t fl, RECORDPROC* p, void* u) override {
        Log("RecStart " + std::to_string(f) + " " + std::to_string(c) + " " + std::to_string(fl));
        return 0;
    }
};

// The engine's 176,400 bytes a second, not 176,000 (which runs a second
// ahead after six minutes).
TEST(BassPlayer, TimeTextsUseTheEnginesByteRate) {
    // Each row gives bytes, the text and the two parts. 10760400 / 176400 is 61 s, so 01:01.
    // 176399 is just short of one second and must stay 00:00; divided by 176000 it would already
    // be 1. The 100-minute row shows that only the text is cut to two digits: the minutes still
    // read 100.
    struct Case { uint64_t bytes; const char* text; int minutes, seconds; } cases[] = {
        {10760400, "01:01", 1, 1},
        {0, "00:00", 0, 0},
        {1058400000, "00:00", 100, 0},  // 100 minutes keep only their last two digits
        {(5 * 60 + 7) * 176400ull, "05:07", 5, 7},
        {176399, "00:00", 0, 0},
        {105840000 - 1, "09:59", 9, 59},
        {105840000, "10:00", 10, 0},
        {~0ull, "00:00", 0, 0},  // an invalid handle's -1
    };
    for (const auto& c : cases) {
        FakeApi api;
        BassPlayer p(api);
        // Length and position get the same bytes, so one row checks both sets of methods.
        api.length = api.position = c.bytes;
        EXPECT_EQ(p.LengthText(1), c.text) << c.bytes;
        EXPECT_EQ(p.PositionText(1), c.text) << c.bytes;
        EXPECT_EQ(p.LengthMinutes(1), c.minutes) << c.bytes;
        EXPECT_EQ(p.LengthSeconds(1), c.seconds) << c.bytes;
        EXPECT_EQ(p.PositionMinutes(1), c.minutes) << c.bytes;
        EXPECT_EQ(p.PositionSeconds(1), c.seconds) << c.bytes;
    }
}

TEST(BassPlayer, LoadRoutesWebSourcesCaseSensitively) {
    struct Case { std::string source; bool with_bytes; std::string call; } cases[] = {
        {"http://a/b.mp3", false, "URL http://a/b.mp3 5 0"},
        {"https://a/b.mp3", false, "URL https://a/b.mp3 5 0"},
        {"HTTP://a/b.mp3", false, "File 0 HTTP://a/b.mp3 5 0 0"},
        {"", false, "File 0  5 0 0"},
        {"C:\\a.mp3", false, "File 0 C:\\a.mp3 5 0 0"},
        {"C:\\a.mp3", true, "File 1 <mem> 5 3 0"},
        {"http://a", true, "URL http://a 5 0"},
    };
    std::vector<uint8_t> bytes = {1, 2, 3};
    for (const auto& c : cases) {
        FakeApi api;
        BassPlayer p(api);
        p.Load(c.source, c.with_bytes ? &bytes : nullptr, 5);
        // Exactly one call, also where the fake's file open returns 0: a failed load is not tried
        // another way.
        ASSERT_EQ(api.calls.size(), 1u) << c.source;
        EXPECT_EQ(api.calls[0], c.call);
        api.calls.clear();
    }
    FakeApi api;
    BassPlayer p(api);
    EXPECT_EQ(p.Load(), 0u);  // the empty file fails
    EXPECT_EQ(api.calls[0], "File 0  0 0 0");
    std::vector<uint8_t> none;
    p.Load("x.mp3", &none);  // empty bytes: a file
    EXPECT_EQ(api.calls[1], "File 0 x.mp3 0 0 0");
}

TEST(BassPlayer, VolumeScalesAndTruncates) {
    FakeApi api;
    BassPlayer p(api);
    p.SetVolume(9, 70);
    EXPECT_EQ(api.attribute, 0.7f);
    // 0.7f is a little below 0.7, so times 100 it is about 69.9999988 and truncates to 69. The
    // product must be wider than float, which would round it to 70. 0.5 and 1.0 are exact and come
    // back whole.
    EXPECT_EQ(p.GetVolume(9), 69);
    p.SetVolume(9, 50);
    EXPECT_EQ(p.GetVolume(9), 50);
    p.SetVolume(9, 100);
    EXPECT_EQ(p.GetVolume(9), 100);
    p.SetMasterVolume(30);
    EXPECT_EQ(p.GetMasterVolume(), 0.3f);  // unscaled
}

TEST(BassPlayer, PlayDefaultsAndHandleZero) {
    FakeApi api;
    BassPlayer p(api);
    // Handle 0 is answered with 0 before the engine is reached, hence the empty log.
    EXPECT_EQ(p.Play(0), 0);
    EXPECT_EQ(p.Play(0, true), 0);
    EXPECT_TRUE(api.calls.empty());
    p.Play(4);         // resume
    p.Play(4, false);  // restart
    p.Play(4, true);   // continue
    // The second number is the engine's restart flag, the opposite of the player's argument: true
    // (continue) sends 0, false sends 1, and leaving it out continues.
    EXPECT_EQ(api.calls, (std::vector<std::string>{"Play 4 0", "Play 4 1", "Play 4 0"}));
}

TEST(BassPlayer, ForwardsWithTheConstantsOfTheTable) {
    FakeApi api;
    {
        // The inner scope destroys the player before the log is compared, so its final "Free" is
        // included; api is declared outside because the destructor still calls it.
        BassPlayer p(api);
        p.Init();
        p.Init(0, 22050, 4, reinterpret_cast<void*>(8));
        api.filepos = 1;
        EXPECT_TRUE(p.FileConnected(1));
        // 2 is not zero and must still read as not connected, so a plain nonzero test would fail
        // here.
        api.filepos = 2;
        EXPECT_FALSE(p.FileConnected(1));
        api.filepos = 0x1'0000'0005ull;
        EXPECT_EQ(p.FileSize(1), 5);  // low 32 bits
        EXPECT_EQ(p.FileBuffered(1), 5);
        // The 32-bit -880000 must be widened with its sign; zero-extended it would be logged as
        // 4294087296.
        p.SetPosition(1, -5000 * 176);  // sign-extended
        BASS_DEVICEINFO info;
        // Without a device the fake's current one, 1, is asked for; an explicit 0 is a real device
        // and must not count as absent.
        p.GetDeviceInfo(std::nullopt, info);
        p.GetDeviceInfo(0, info);
        p.RecordInit();
        p.RecordStart(nullptr, std::nullopt, std::nullopt, 3);
        p.GetLength(1);
        EXPECT_EQ(p.IsActive(1), 3);
        EXPECT_EQ(BassPlayer::SplitMinSec(125.9, false), 2);
        EXPECT_EQ(BassPlayer::SplitMinSec(125.9, true), 5);
        EXPECT_EQ(p.SecondsToBytes(1, 1.0), 176400);
    }
    // In call order: FileConnected asks for file position 4, FileSize for 2 and FileBuffered for
    // 5. IsActive and SecondsToBytes leave no line, as their fakes do not log.
    std::vector<std::string> want = {"Init -1 44100 0 0", "Init 0 22050 4 8", "FilePos 4", "FilePos 4",
                                     "FilePos 2", "FilePos 5", "SetPos -880000 0", "DevInfo 1", "DevInfo 0",
                                     "RecInit -1", "RecStart 44100 2 3", "Length 0", "Free"};
    EXPECT_EQ(api.calls, want);  // destruction frees the device
}

TEST(BassPlayer, InvalidResultsPassThroughAsMinusOne) {
    FakeApi api;
    BassPlayer p(api);
    api.length = api.position = ~0ull;
    EXPECT_EQ(p.GetLength(1), -1);
    EXPECT_EQ(p.GetPosition(1), -1);
    // The fake returns the 32-bit ~0u here, against 64 bits for length and position; both widths
    // must come out as -1.
    EXPECT_EQ(p.GetData(1, nullptr, BASS_DATA_FFT256), -1);
}

}  // namespace
}  // namespace quavio
