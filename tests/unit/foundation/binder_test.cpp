#include "common/binder.h"

#include <gtest/gtest.h>

#include <string>

namespace quavio {
namespace {

constexpr const char* kDll = "测试模块.dll";

TEST(Binder, CallsChineseExportsOfAGbkNamedDll) {
    Binder b;
    EXPECT_EQ(b.Call(kDll, "加法_三数", 1, 2, 3), 321);
    const char text[] = "播放列表";
    EXPECT_EQ(b.Call(kDll, "记录_文本", text), 8);
    auto rec = reinterpret_cast<const char*>(b.Call(kDll, "取_记录"));
    EXPECT_EQ(std::string(rec), "播放列表");
    EXPECT_EQ(b.LastImbalance(), 0);
}

TEST(Binder, SurvivesCalleesThatPopTheWrongAmount) {
    Binder b;
    // Push three, callee pops one: the thunk puts the stack back.
    volatile int32_t canary = 0x5EED;
    EXPECT_EQ(b.Call(kDll, "少弹_参数", 21, 0x1111, 0x2222), 42);
    EXPECT_EQ(b.LastImbalance(), 8);
    EXPECT_EQ(canary, 0x5EED);
    EXPECT_EQ(b.Call(kDll, "不弹_参数", 50, 8), 42);
    EXPECT_EQ(b.LastImbalance(), 8);
    // Many unbalanced calls in a row would run the stack away without it.
    for (int i = 0; i < 100000; ++i) b.Call(kDll, "少弹_参数", i, i, i, i, i, i, i, i, i, i);
    EXPECT_EQ(b.LastImbalance(), 36);
    EXPECT_EQ(canary, 0x5EED);
}

TEST(Binder, MissingModulesAndExportsAreQuietZeros) {
    Binder b;
    EXPECT_EQ(b.Call("不存在.dll", "播放接口_初始化", 1, 2, 3), 0);
    EXPECT_EQ(b.Call(kDll, "没有这个导出", 1), 0);
    EXPECT_EQ(b.Resolve(kDll, "没有这个导出"), nullptr);
    // A miss is cached and stays a miss; the module stays usable.
    EXPECT_EQ(b.Call("不存在.dll", "播放接口_初始化"), 0);
    EXPECT_EQ(b.Call(kDll, "加法_三数", 4, 0, 0), 4);
}

TEST(Binder, LooksUpOncePerExport) {
    Binder b;
    FARPROC first = b.Resolve(kDll, "加法_三数");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(b.Resolve(kDll, "加法_三数"), first);
    EXPECT_EQ(first, GetProcAddress(GetModuleHandleA(kDll), "加法_三数"));
}

TEST(CallStdcall, NullAddressAndNoArguments) {
    EXPECT_EQ(CallStdcall(nullptr, nullptr, 0), 0);
}

}  // namespace
}  // namespace quavio
