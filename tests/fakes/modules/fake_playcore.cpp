// Fake Playcore.dll: logs every call; closing its bar ends the process.
#include "tests/fakes/modules/fake_kit.h"

using namespace fake;

extern "C" {

// The callback is stored before the bar exists, so a command sent to the bar finds it set. The
// cursor callback is only logged.
int32_t __stdcall PlayInit(HWND host, HWND skin, int32_t x, int32_t y, int32_t w, int32_t h,
                           void* command, void* cursor) {
    Log("Playcore 播放接口_初始化(" + Window(host) + ", " + Window(skin) + ", " + Int(x) + ", " +
        Int(y) + ", " + Int(w) + ", " + Int(h) + ", " + Callback(command) + ", " +
        Callback(cursor) + ")");
    SetCommandCallback(command);
    // The two true values make the bar a child of the skin window and let WM_CLOSE end the
    // process.
    HWND bar = CreateFakeWindow({"FakePlaycore", skin, true, {x, y, w, h}, true});
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(bar));
}

// Nothing is played. The order is title, source, lyrics, hash, as the relay sends them, and the
// result is 1 for any input.
int32_t __stdcall PlayPlay(const char* title, const char* source, const char* lyrics,
                           const char* hash) {
    Log("Playcore 播放接口_播放(" + Text(title) + ", " + Text(source) + ", " + Text(lyrics) +
        ", " + Text(hash) + ")");
    return 1;
}

int32_t __stdcall PlayMode(int32_t w, int32_t h) {
    Log("Playcore 播放接口_模式(" + Int(w) + ", " + Int(h) + ")");
    return 0;
}

int32_t __stdcall PlayCommand(int32_t code) {
    Log("Playcore 歌词回调事件(" + Int(code) + ")");
    return 0;
}

}  // extern "C"
