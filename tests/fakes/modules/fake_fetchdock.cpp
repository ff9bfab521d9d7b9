// Fake Fetchdock.dll: logs the list's initialisation, its toggle and the
// tasks added to it.
#include "tests/fakes/modules/fake_kit.h"

using namespace fake;

// A stand-in list owned by the parent, shown when the parent is, like the
// real one.
extern "C" int32_t __stdcall FetchInit(HWND parent, int32_t extra) {
    Log("Fetchdock 下载接口_初始化(" + Window(parent) + ", " + Int(extra) + ")");
    HWND list = CreateFakeWindow({"Fetchdock", parent, false, {0, 0, 100, 100}, false});
    if (list && IsWindowVisible(parent)) ShowWindow(list, SW_SHOWNA);
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(list));
}

// The unbalanced build takes its argument as cdecl, leaving it on the stack:
// the program must repair the stack and report the call.
#ifdef FAKE_UNBALANCED
extern "C" int32_t __cdecl FetchVisible(int32_t show) {
#else
extern "C" int32_t __stdcall FetchVisible(int32_t show) {
#endif
    Log("Fetchdock 下载接口_可视(" + Int(show) + ")");
    return 0;
}

extern "C" int32_t __stdcall FetchAddTask(const char* url, const char* title, const char* folder,
                                          const char* file_name, const char* quality) {
    Log("Fetchdock 下载接口_添加任务(" + Text(url) + ", " + Text(title) + ", " + Text(folder) + ", " +
        Text(file_name) + ", " + Text(quality) + ")");
    return 0;
}
