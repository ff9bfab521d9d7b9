// Fake Seeklist.dll: logs every call.
#include "tests/fakes/modules/fake_kit.h"

using namespace fake;

extern "C" {

// Stores the command callback before creating the list, a child of the skin window that starts
// hidden. The cursor callback is logged but not kept.
int32_t __stdcall SeekInit(HWND host, HWND skin, int32_t x, int32_t y, int32_t w, int32_t h,
                           void* command, void* cursor) {
    Log("Seeklist 接口_Seeklist(" + Window(host) + ", " + Window(skin) + ", " + Int(x) + ", " +
        Int(y) + ", " + Int(w) + ", " + Int(h) + ", " + Callback(command) + ", " +
        Callback(cursor) + ")");
    SetCommandCallback(command);
    HWND list = CreateFakeWindow({"FakeSeeklist", skin, true, {x, y, w, h}, false});
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(list));
}

int32_t __stdcall SeekAlpha(int32_t alpha) {
    Log("Seeklist 接口_置列表透明度(" + Int(alpha) + ")");
    return 0;
}

// Logs the keyword exactly as received, blanks included, and returns at once without producing any
// results.
int32_t __stdcall SeekSearch(const char* keyword) {
    Log("Seeklist 子程序_搜索歌曲入口(" + Text(keyword) + ")");
    return 0;
}

}  // extern "C"
