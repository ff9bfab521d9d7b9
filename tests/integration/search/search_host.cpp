// A stand-in main window with Seeklist's result list and Quickseek's popup
// for the screenshots: lists a search for the keyword given, then asks for
// suggestions of the second argument, and runs until it is closed.
// "noowner": Quickseek initialised without its owner window (the module ends
// the process). "nohost": Seeklist without a host window; exit code 0 when
// its list lies inside the module's own window.
#include <windows.h>

#include <string>
#include <thread>

#include "modules/contract/names.h"
#include "tests/integration/search/harness.h"

using namespace quavio;
using namespace quavio::search::itest;

namespace {

int NoOwner() {
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", (Folder() + "\\noowner.log").c_str());
    Binder binder;
    binder.SetFolder(Folder());
    binder.Call(names::kQuickseekDll, names::kQuickInit, 0, 0, 0x52010001, 0x6010000,
                reinterpret_cast<const void*>(&RecordCommand));
    return 3;  // not reached: the module ends the process
}

int NoHost() {
    Binder binder;
    binder.SetFolder(Folder());
    HWND window = reinterpret_cast<HWND>(intptr_t(binder.Call(names::kSeeklistDll, names::kSeekInit, 0, 0, 280, 60,
                                                              690, 530, 0, 0)));
    if (!IsWindow(window)) return 4;
    RECT r;
    GetClientRect(window, &r);
    // The list fills the module's window.
    for (HWND c : ChildrenOfSize(window, r.right, r.bottom))
        if (GetParent(c) != window && GetParent(GetParent(c)) != window) return 0;
    return 5;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "noowner") return NoOwner();
    if (argc > 1 && std::string(argv[1]) == "nohost") return NoHost();
    std::string keyword = argc > 1 ? argv[1] : "周杰伦";
    std::string hint = argc > 2 ? argv[2] : "";
    ClearMessageBoxes();
    MainWindow main;
    if (!main.Create("SearchHost")) return 1;
    main.box.SetText(hint.empty() ? keyword : hint);
    Binder binder;
    binder.SetFolder(Folder());
    binder.Call(names::kSeeklistDll, names::kSeekInit, main.form.hwnd(), main.skin.hwnd(), 280, 60, 690, 530,
                reinterpret_cast<const void*>(&RecordCommand), reinterpret_cast<const void*>(&RecordCursor));
    binder.Call(names::kSeeklistDll, names::kSeekAlpha, 255);
    binder.Call(names::kQuickseekDll, names::kQuickInit, main.form.hwnd(), main.box.hwnd(), 0x52010001, 0x6010000,
                reinterpret_cast<const void*>(&RecordCommand));
    RunAside([&] { binder.Call(names::kSeeklistDll, names::kSeekSearch, keyword.c_str()); });
    if (hint.empty()) {
        // Hover the long title of row 7 so the tip shows in the picture.
        for (HWND group : DirectChildren(main.skin.hwnd())) {
            if (RectIn(group, main.skin.hwnd()).left != 280) continue;
            for (HWND list : DirectChildren(group)) {
                RECT r;
                GetClientRect(list, &r);
                if (r.bottom < 500) continue;
                POINT p{160, 30 + 6 * 30 + 15};
                LPARAM at = MAKELPARAM(p.x, p.y);
                ClientToScreen(list, &p);
                SetCursorPos(p.x, p.y);
                SendMessageW(list, WM_MOUSEMOVE, 0, at);
            }
        }
    } else {
        binder.Call(names::kQuickseekDll, names::kQuickMove);
        binder.Call(names::kQuickseekDll, names::kQuickSearch, hint.c_str());
    }
    MSG msg;
    while (IsWindow(main.form.hwnd()) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
