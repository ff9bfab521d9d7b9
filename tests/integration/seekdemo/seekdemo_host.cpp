// A host for Seekdemo.dll in its own process, for the screenshot and for
// the tests that end the process:
//   seekdemo_host show <keyword>         searches and stays until closed (0)
//   seekdemo_host close <keyword>        searches, then closes the module's
//                                        window: the module ends the process
//                                        with 0; still running after 5 s: 3
//   seekdemo_host badcallback <keyword>  an unreadable callback; double-clicks
//                                        and hovers every row, exits with 0
// The service is 127.0.0.1:QUAVIO_FAKE_HTTP_PORT when that is set.
#include <windows.h>
#include <shellapi.h>
#include <stdlib.h>

#include <string>

#include "common/text_convert.h"
#include "tests/integration/seekdemo/demo_harness.h"

using namespace quavio::demo_test;

namespace {

void __stdcall HostCallback(int32_t, int32_t, int32_t, int32_t, int32_t) {}

std::string Arg(int i) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::string out = i < argc ? quavio::WideToGbk(argv[i]) : "";
    LocalFree(argv);
    return out;
}

}  // namespace

int main() {
    const std::string mode = Arg(1), keyword = Arg(2);
    char port[16] = {};
    if (GetEnvironmentVariableA("QUAVIO_FAKE_HTTP_PORT", port, sizeof port))
        SetService(std::string("127.0.0.1:") + port);
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", (quavio::ProgramFolder() + "\\host-boxes.log").c_str());

    Exports exports;
    if (!exports.Load()) return 2;
    HWND host = CreateHost(L"SeekdemoHost", kListWidth + 40, kListHeight + 40);
    const int32_t callback =
        mode == "badcallback" ? 0x10 : int32_t(reinterpret_cast<intptr_t>(&HostCallback));
    HWND window = exports.enter(host, 20, 20, kListWidth, kListHeight, callback);
    if (!window) return 2;
    HWND list = FindList(window);
    if (!keyword.empty()) {
        exports.search(keyword.c_str());
        PumpUntil([list] { return IsWindowVisible(list) != FALSE; }, 15000);
    }
    if (mode == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        PumpFor(5000);
        return 3;
    }
    if (mode == "badcallback") {
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 9; ++c) {
                POINT p = CellPoint(r, c);
                SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
                SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
                SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
                SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            }
        return 0;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
