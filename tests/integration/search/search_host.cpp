// A stand-in main window with Seeklist's result list and Quickseek's popup
// for the screenshots: lists a search for the keyword given, then asks for
// suggestions of the second argument, and runs until it is closed.
#include <windows.h>

#include <string>
#include <thread>

#include "modules/contract/names.h"
#include "tests/integration/search/harness.h"

using namespace quavio;
using namespace quavio::search::itest;

int main(int argc, char** argv) {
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
    if (!hint.empty()) {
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
