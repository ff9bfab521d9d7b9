// BassPlayer over the real bass.dll beside the executable.
#include <windows.h>

#include <gtest/gtest.h>

#include "modules/playcore/bassplayer/bass_binding.h"

namespace quavio {
namespace {

TEST(BassPlayerBinding, PlaysAFileThroughTheEngine) {
    // Comes first because GetModuleHandleA below only finds a module that is already loaded.
    auto api = LoadBassApi();
    auto clock = reinterpret_cast<decltype(&BASS_TestManualClock)>(
        GetProcAddress(GetModuleHandleA("bass.dll"), "BASS_TestManualClock"));
    auto step = reinterpret_cast<decltype(&BASS_TestStepClock)>(
        GetProcAddress(GetModuleHandleA("bass.dll"), "BASS_TestStepClock"));
    ASSERT_TRUE(clock && step);
    clock(1);
    BassPlayer p(*api);
    ASSERT_NE(p.Init(), 0);
    uint32_t h = p.Load("bass_fixtures\\tone44.wav");
    ASSERT_NE(h, 0u);
    // 3 s * 44100 frames * 4 bytes a frame = 529200; stepping the clock by 1000 ms below therefore
    // lands on 176400.
    EXPECT_EQ(p.GetLength(h), 529200);
    EXPECT_EQ(p.LengthText(h), "00:03");
    EXPECT_FALSE(p.FileConnected(h));
    EXPECT_EQ(p.Play(h), 1);
    step(1000);
    EXPECT_EQ(p.GetPosition(h), 176400);
    EXPECT_EQ(p.PositionText(h), "00:01");
    EXPECT_EQ(p.SetVolume(h, 70), 1);
    // Volume does not round-trip: 70 reads back as 69.
    EXPECT_EQ(p.GetVolume(h), 69);
    // A target before the start, -880000 bytes, is refused with 0.
    EXPECT_EQ(p.SetPosition(h, -5000 * 176), 0);
    EXPECT_EQ(p.Load("HTTP://127.0.0.1/x.mp3"), 0u);  // a file path that does not exist
    EXPECT_EQ(p.Load(""), 0u);
    EXPECT_EQ(p.StreamFree(h), 1);
    // A freed handle gives -1, so callers can tell it from a length of zero.
    EXPECT_EQ(p.GetLength(h), -1);
}

}  // namespace
}  // namespace quavio
