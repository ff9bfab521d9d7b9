// Fake Quickseek.dll: logs every call; Down picks a fixed suggestion, Up
// finds none.
#include "tests/fakes/modules/fake_kit.h"

using namespace fake;

extern "C" {

// The callback arrives as a plain number and is turned back into a pointer for the log and the
// kit. The form and unit are logged as eight hex digits, so 26 reads 0x0000001A; both together
// take 22 characters of the buffer.
int32_t __stdcall QuickInit(HWND host, HWND box, int32_t form, int32_t unit, int32_t command) {
    char ids[64];
    wsprintfA(ids, "0x%08X, 0x%08X", form, unit);
    Log("Quickseek Quickseek_初始化(" + Window(host) + ", " + Window(box) + ", " + ids + ", " +
        Callback(reinterpret_cast<void*>(static_cast<intptr_t>(command))) + ")");
    SetCommandCallback(reinterpret_cast<void*>(static_cast<intptr_t>(command)));
    HWND popup = CreateFakeWindow({"FakeQuickseek", host, false, {0, 0, 200, 100}, false});
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(popup));
}

int32_t __stdcall QuickSearch(const char* text) {
    Log("Quickseek Quickseek_搜索(" + Text(text) + ")");
    return 0;
}

// Key 40 is VK_DOWN. The texts are static because the caller gets only their address and reads
// them after the return; other keys give an empty text, not null.
int32_t __stdcall QuickPick(int32_t key) {
    Log("Quickseek Quickseek_选中项(" + Int(key) + ")");
    static const char kDown[] = "向下的建议";
    static const char kNone[] = "";
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(key == 40 ? kDown : kNone));
}

int32_t __stdcall QuickMove() {
    Log("Quickseek Quickseek_移动窗口()");
    return 0;
}

int32_t __stdcall QuickHide() {
    Log("Quickseek Quickseek_隐藏窗口()");
    return 0;
}

}  // extern "C"
