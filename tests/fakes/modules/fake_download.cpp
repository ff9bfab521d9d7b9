// Fake download.dll: logs every call.
#include "tests/fakes/modules/fake_kit.h"

using namespace fake;

extern "C" {

// The window is a popup owned by the host and is created without being shown. Its handle is
// returned as a 32-bit number, 0 if creation failed.
int32_t __stdcall DownloadInit(HWND host) {
    Log("download 下载接口_初始化_下载选择(" + Window(host) + ")");
    HWND w = CreateFakeWindow({"FakeDownload", host, false, {0, 0, 200, 100}, false});
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(w));
}

// Logs the texts in the order received and returns 1 whatever they hold.
int32_t __stdcall DownloadSubmit(const char* a, const char* b, const char* c, const char* d,
                                 const char* e, const char* f, int32_t n) {
    Log("download 下载接口_提交音质(" + Text(a) + ", " + Text(b) + ", " + Text(c) + ", " +
        Text(d) + ", " + Text(e) + ", " + Text(f) + ", " + Int(n) + ")");
    return 1;
}

}  // extern "C"
