// download.dll through its exports, loaded by name from a folder of its own.
#include <gtest/gtest.h>

#include "common/binder.h"
#include "common/paths.h"
#include "modules/contract/names.h"

namespace quavio {
namespace {

TEST(DownloadChoice, InitMakesOneHiddenWindowOwnedByTheMainWindow) {
    Binder b;
    b.SetFolder(ProgramFolder() + "\\shell-download");
    HWND main = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    HWND w = reinterpret_cast<HWND>(static_cast<intptr_t>(b.Call(names::kDownloadDll, names::kDownloadInit, main)));
    ASSERT_TRUE(IsWindow(w));
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetWindow(w, GW_OWNER), main);
    EXPECT_EQ(b.Call(names::kDownloadDll, names::kDownloadInit, main), reinterpret_cast<intptr_t>(w));
    EXPECT_EQ(b.LastImbalance(), 0);

    // The request is copied: the caller's buffers may go at once.
    char title[] = "晴天";
    EXPECT_EQ(b.Call(names::kDownloadDll, names::kDownloadSubmit, "v", "l", "p", "h", "c", title, 1), 1);
    title[0] = 0;
    EXPECT_EQ(b.Call(names::kDownloadDll, names::kDownloadSubmit, 0, 0, 0, 0, 0, 0, 1), 1);
    EXPECT_EQ(b.LastImbalance(), 0);

    // The exit sequence's close destroys it; a new init makes a new one.
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    HWND again = reinterpret_cast<HWND>(static_cast<intptr_t>(b.Call(names::kDownloadDll, names::kDownloadInit, main)));
    EXPECT_TRUE(IsWindow(again));
    DestroyWindow(main);
}

}  // namespace
}  // namespace quavio
