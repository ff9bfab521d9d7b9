// Quickseek.dll's five exports. Texts are copied on entry; nothing throws
// across them.
#include <windows.h>
#include <stdint.h>

#include "common/codecs.h"
#include "modules/search/quickseek/quickseek_module.h"
#include "platform/forms/message_box.h"

using quavio::search::Module;
using quavio::search::SuggestHost;

extern "C" {

HWND __stdcall QuickseekInit(HWND parent, HWND search_box, int32_t form_id, int32_t unit_id,
                             int32_t command_callback) {
    HWND popup = nullptr;
    try {
        popup = Module().Init(SuggestHost{parent, search_box, command_callback});
    } catch (...) {
    }
    if (!popup) {
        // Without its owner the module cannot work: the program cannot go on.
        quavio::forms::ShowMessageBox(nullptr, "搜索初始化失败", "", MB_OK);
        ExitProcess(0);
    }
    return popup;
}

void __stdcall QuickseekSearch(const char* text) {
    try {
        Module().Search(quavio::TextFromPtr(text));
    } catch (...) {
    }
}

const char* __stdcall QuickseekPick(int32_t key) {
    try {
        return Module().Pick(key);
    } catch (...) {
        return "";
    }
}

void __stdcall QuickseekMove() {
    try {
        Module().MovePopup();
    } catch (...) {
    }
}

void __stdcall QuickseekHide() {
    try {
        Module().HidePopup();
    } catch (...) {
    }
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // On FreeLibrary from the popup's thread the module is freed; at process
    // exit the system takes it all.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) quavio::search::DestroyModule();
    return TRUE;
}

}  // extern "C"
