/*
 * Calls exports of a small test DLL by name through Binder and checks results, stack balance,
 * error reports and the handling of names that do not exist. Binder resolves a DLL and export name
 * to an address, pushes the arguments, and measures how many bytes the callee left on the stack. A
 * leftover goes to the report callback, or to a message box when no callback is set, so tests that
 * provoke one install a callback or redirect the box to a log.
 */
#include "common/binder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/paths.h"

namespace quavio {
namespace {

constexpr const char* kDll = "测试模块.dll";

TEST(Binder, CallsChineseExportsOfAGbkNamedDll) {
    Binder b;
    // The export returns a + b * 10 + c * 100, so 1 + 20 + 300 = 321 also proves the argument
    // order.
    EXPECT_EQ(b.Call(kDll, "加法_三数", 1, 2, 3), 321);
    const char text[] = "播放列表";
    // Four characters of two GBK bytes each make 8.
    EXPECT_EQ(b.Call(kDll, "记录_文本", text), 8);
    auto rec = reinterpret_cast<const char*>(b.Call(kDll, "取_记录"));
    EXPECT_EQ(std::string(rec), "播放列表");
    EXPECT_EQ(b.LastImbalance(), 0);
}

struct Report {
    std::string dll, name;
    int32_t bytes;
    bool operator==(const Report& o) const { return dll == o.dll && name == o.name && bytes == o.bytes; }
};

TEST(Binder, SurvivesCalleesThatPopTheWrongAmount) {
    Binder b;
    // An empty callback keeps the default message box from stopping the run.
    b.SetImbalanceReport([](const std::string&, const std::string&, int32_t) {});
    // Push three, callee pops one: the thunk puts the stack back.
    volatile int32_t canary = 0x5EED;
    // Three arguments are 12 bytes and the callee pops 4, which leaves 8.
    EXPECT_EQ(b.Call(kDll, "少弹_参数", 21, 0x1111, 0x2222), 42);
    EXPECT_EQ(b.LastImbalance(), 8);
    EXPECT_EQ(canary, 0x5EED);
    // A C-convention callee pops nothing, so both arguments, 8 bytes, are left.
    EXPECT_EQ(b.Call(kDll, "不弹_参数", 50, 8), 42);
    EXPECT_EQ(b.LastImbalance(), 8);
    // Many unbalanced calls in a row would run the stack away without it.
    for (int i = 0; i < 100000; ++i) b.Call(kDll, "少弹_参数", i, i, i, i, i, i, i, i, i, i);
    // Ten arguments are 40 bytes; with 4 popped, 36 remain.
    EXPECT_EQ(b.LastImbalance(), 36);
    EXPECT_EQ(canary, 0x5EED);
}

TEST(Binder, AnUnbalancedCallIsReportedOncePerExportNamingDllAndExport) {
    Binder b;
    std::vector<Report> reports;
    b.SetImbalanceReport([&](const std::string& dll, const std::string& name, int32_t bytes) {
        reports.push_back({dll, name, bytes});
    });
    EXPECT_EQ(b.Call(kDll, "加法_三数", 1, 2, 3), 321);  // balanced: nothing to tell
    EXPECT_TRUE(reports.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.Call(kDll, "少弹_参数", 21, 0x1111, 0x2222), 42);
        EXPECT_EQ(b.Call(kDll, "不弹_参数", 50, 8), 42);
    }
    // Six unbalanced calls give two reports, one for each export, in the order of first use.
    EXPECT_EQ(reports, (std::vector<Report>{{kDll, "少弹_参数", 8}, {kDll, "不弹_参数", 8}}));
    // The calls went on working after the report.
    EXPECT_EQ(b.Call(kDll, "加法_三数", 4, 0, 0), 4);

    const std::string text = ImbalanceText(kDll, "少弹_参数", 8);
    EXPECT_NE(text.find(kDll), std::string::npos);
    EXPECT_NE(text.find("少弹_参数"), std::string::npos);
    EXPECT_NE(text.find("8"), std::string::npos);
}

TEST(Binder, WithoutAReportTheRunTimeErrorIsAMessageBox) {
    const std::string log = ProgramFolder() + "\\binder-boxes.log";
    DeleteFileA(log.c_str());
    // With this variable set, the text of the box is written to the file, where the test can read
    // it.
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", log.c_str());
    Binder b;
    b.Call(kDll, "少弹_参数", 1, 2, 3);
    b.Call(kDll, "少弹_参数", 1, 2, 3);
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", nullptr);
    std::ifstream in(log, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    // One line for two calls: the box also appears once per export. Its fields are flags, title
    // and text.
    EXPECT_EQ(got.str(), std::to_string(MB_ICONERROR | MB_OK) + "|Quavio|" +
                             ImbalanceText(kDll, "少弹_参数", 8) + "\r\n");
    DeleteFileA(log.c_str());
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
    // Resolve hands out the export's real address, not a wrapper.
    EXPECT_EQ(first, GetProcAddress(GetModuleHandleA(kDll), "加法_三数"));
}

TEST(CallStdcall, NullAddressAndNoArguments) {
    EXPECT_EQ(CallStdcall(nullptr, nullptr, 0), 0);
}

}  // namespace
}  // namespace quavio
