// The five exports of 播放列表.dll over the playlist window.
#include <windows.h>
#include <stdint.h>

#include <memory>
#include <string>

#include "modules/playlist/playlist/path_rules.h"
#include "modules/playlist/playlist/playlist_window.h"

namespace {

using quavio::playlist::InitRecord;
using quavio::playlist::PlaylistWindow;

// The module's one state record.
struct Module {
    InitRecord init;
    std::string dir_text;  // returned by 文件_取目录 until its next call
    std::unique_ptr<PlaylistWindow> window;
};

Module* g_module = nullptr;

Module& M() {
    if (g_module == nullptr) g_module = new Module();
    return *g_module;
}

std::string Text(const char* p) { return p ? std::string(p) : std::string(); }

}  // namespace

extern "C" {

int32_t __stdcall PlaylistInit(int32_t host, int32_t skin_host, int32_t x, int32_t y, int32_t width,
                               int32_t height, int32_t callback) {
    Module& m = M();
    m.window.reset();
    m.init.host = reinterpret_cast<HWND>(static_cast<intptr_t>(host));
    m.init.skin_host = reinterpret_cast<HWND>(static_cast<intptr_t>(skin_host));
    m.init.x = x;
    m.init.y = y;
    m.init.width = width;
    m.init.height = height;
    m.init.callback = callback;
    auto window = std::make_unique<PlaylistWindow>(m.init);
    if (!window->Create()) return 0;
    m.window = std::move(window);
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(m.window->hwnd()));
}

int32_t __stdcall PlaylistAlpha(int32_t alpha) {
    Module& m = M();
    if (m.window) m.window->SetAlpha(alpha);
    return 0;
}

int32_t __stdcall PlaylistInsert(const char* title, const char* lyrics, const char* address,
                                 const char* length, const char* album, int32_t flag) {
    Module& m = M();
    if (!m.window) return -1;
    return m.window->Insert({Text(title), Text(lyrics), Text(address), Text(length), Text(album)}, flag);
}

const char* __stdcall FileDirOf(const char* path) {
    Module& m = M();
    m.dir_text = quavio::playlist::DirOf(Text(path));
    return m.dir_text.c_str();
}

int32_t __stdcall PlaylistRowDoubleClicked(int32_t row, int32_t mode) {
    Module& m = M();
    if (!m.window) return 0;
    return m.window->Choose(row, mode);
}

// The row the playlist last played, however it was asked to (an insert with
// the play flag, a double click, the menu): Playcore's next and previous go
// from it.
int32_t __stdcall PlaylistPlayedRow() {
    Module& m = M();
    if (!m.window) return 0;
    return m.window->PlayedRow();
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // On FreeLibrary the state goes; at process exit the windows are gone already.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        delete g_module;
        g_module = nullptr;
    }
    return TRUE;
}
