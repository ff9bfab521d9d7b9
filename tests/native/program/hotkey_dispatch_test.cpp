#include "program/core/hotkey_dispatch.h"

#include <gtest/gtest.h>

namespace quavio {
namespace {

HotkeyIdRecord Registered() {
    HotkeyIdRecord r;
    for (int f = 0; f < HotkeyIdRecord::kFieldCount; ++f) r.ids[f] = 101 + f;
    return r;
}

TEST(HotkeyDispatch, EachFieldDrivesItsPlayerCommand) {
    // Field order 播放暂停 .. 显示隐藏歌词 against the player codes.
    const int32_t want[] = {1, 0, 2, 16, 15, 14, 13, 12, 11, 7};
    HotkeyIdRecord r = Registered();
    for (int f = 0; f < HotkeyIdRecord::kFieldCount; ++f) {
        HotkeyDispatcher d;
        EXPECT_EQ(d.Dispatch(r, 101 + f, 100000), want[f]) << "field " << f;
    }
}

TEST(HotkeyDispatch, SecondPressWithin500msIsIgnored) {
    HotkeyIdRecord r = Registered();
    HotkeyDispatcher d;
    EXPECT_EQ(d.Dispatch(r, 101, 10000), 1);
    EXPECT_EQ(d.Dispatch(r, 103, 10300), -1);  // 300 ms later
    EXPECT_EQ(d.Dispatch(r, 103, 10499), -1);
    EXPECT_EQ(d.Dispatch(r, 103, 10500), 2);   // 500 ms is enough
    EXPECT_EQ(d.Dispatch(r, 101, 11100), 1);   // 600 ms later
}

TEST(HotkeyDispatch, UnknownIdsNeitherActNorRestartTheLockout) {
    HotkeyIdRecord r = Registered();
    r.ids[3] = 0;  // 快进 not registered
    HotkeyDispatcher d;
    EXPECT_EQ(d.Dispatch(r, 999, 10000), -1);
    EXPECT_EQ(d.Dispatch(r, 0, 10010), -1);   // 0 never matches an empty field
    EXPECT_EQ(d.Dispatch(r, 101, 10020), 1);  // unknown ids did not lock
    EXPECT_EQ(d.Dispatch(r, 101, 10520), 1);
}

TEST(HotkeyDispatch, FirstEqualFieldWinsAndTheClockMayWrap) {
    HotkeyIdRecord r;
    r.ids[2] = 7;
    r.ids[5] = 7;
    HotkeyDispatcher d;
    EXPECT_EQ(d.Dispatch(r, 7, 0xFFFFFF00u), 2);
    EXPECT_EQ(d.Dispatch(r, 7, 0x00000010u), -1);  // 272 ms after the wrap
    EXPECT_EQ(d.Dispatch(r, 7, 0x00000200u), 2);
}

}  // namespace
}  // namespace quavio
