/*
 * Lets a fake module act on the program as well as record its calls. The module's init stores the
 * program's callback and creates a window; a copy-data message to that window is split into
 * fields, turned into ten 32-bit arguments and passed to the callback on the window's thread. The
 * callback and the texts of the latest call sit in one static object. The callback has to be
 * stored before such a message arrives, as otherwise only the log line is written.
 */
#include "tests/fakes/modules/fake_kit.h"

#include <vector>

#include "common/callthunk.h"
#include "common/paths.h"

namespace fake {

namespace {

struct Kit {
    const void* command = nullptr;
    std::vector<std::string> texts;  // alive for the duration of a callback call
};

Kit& TheKit() {
    static Kit kit;
    return kit;
}

// Looks the module up by the address of Log, which gives the DLL holding this code, not the
// executable. The reference count stays unchanged, so there is nothing to free.
std::string DllFolder() {
    HMODULE m = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&Log), &m);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(m, path, MAX_PATH);
    return quavio::FolderOf(path);
}

// The data "7\x1f#3\x1fabc" gives args[0] = 7, args[1] = 3 and args[2] = the address of "abc"; the
// other seven stay 0. Fields after the tenth are ignored.
void CallCommand(const std::string& data) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = data.find('\x1f', start);
        fields.push_back(data.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    Kit& kit = TheKit();
    // The arguments point into this copy, which stays in place until the next command replaces it.
    kit.texts = fields;
    int32_t args[10] = {};
    for (size_t i = 0; i < fields.size() && i < 10; ++i) {
        const std::string& f = kit.texts[i];
        // The first field is the code and needs no '#'. An empty later field is passed as an empty
        // text, not as a number.
        if (i == 0 || (!f.empty() && f[0] == '#'))
            args[i] = atoi(f.c_str() + (i == 0 ? 0 : 1));
        else
            args[i] = static_cast<int32_t>(reinterpret_cast<intptr_t>(f.c_str()));
    }
    Log("fake calls command " + fields[0]);
    // All ten arguments are passed even if fewer fields came, because a stdcall callee removes its
    // full argument list from the stack.
    if (kit.command) quavio::CallStdcall(kit.command, args, 10);
}

struct WindowData {
    std::string name;
    bool end_process;
};

LRESULT CALLBACK FakeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* data = reinterpret_cast<WindowData*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        break;
    case WM_COPYDATA: {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lp);
        // FALSE tells the sender that the message was not a command. TRUE goes back only after the
        // callback has returned.
        if (cds->dwData != kCallCommand) return FALSE;
        CallCommand(std::string(static_cast<const char*>(cds->lpData), cds->cbData));
        return TRUE;
    }
    case WM_CLOSE:
        // Logged first, since ExitProcess does not return.
        Log(data->name + " WM_CLOSE");
        // The real player bar ends the process from its close handler.
        if (data->end_process) ExitProcess(0);
        DestroyWindow(hwnd);
        return 0;
    // The last message a window gets, so its data can be deleted here.
    case WM_NCDESTROY:
        delete data;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

// Opens and closes the file for each line, so a line is already written if the process ends right
// after. If the file cannot be opened, the line is dropped.
void Log(const std::string& line) {
    std::string path = DllFolder() + "\\fake-calls.log";
    HANDLE f = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    std::string out = line + "\r\n";
    DWORD written = 0;
    WriteFile(f, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    CloseHandle(f);
}

std::string Text(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

std::string Int(int32_t value) { return std::to_string(value); }

std::string Window(HWND window) {
    if (!window) return "0";
    char cls[128] = {}, title[128] = {};
    GetClassNameA(window, cls, sizeof cls);
    // Cross-thread safe: InternalGetWindowText would do, but the windows are ours.
    GetWindowTextA(window, title, sizeof title);
    return "win(" + std::string(cls) + ":" + title + ")";
}

std::string Callback(const void* fn) { return fn ? "cb" : "0"; }

void SetCommandCallback(const void* fn) { TheKit().command = fn; }

// The right and bottom of the rect are used as width and height: {10, 20, 300, 40} is 300 wide and
// 40 high. The window starts hidden.
HWND CreateFakeWindow(const FakeWindowOptions& o) {
    HMODULE instance = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&FakeProc), &instance);
    std::string cls = std::string("QuavioFake.") + o.name;
    WNDCLASSA wc{};
    wc.lpfnWndProc = FakeProc;
    wc.hInstance = instance;
    wc.lpszClassName = cls.c_str();
    RegisterClassA(&wc);
    auto* data = new WindowData{o.name, o.end_process_on_close};
    DWORD style = o.child ? WS_CHILD : WS_POPUP;
    HWND w = CreateWindowExA(o.child ? 0 : WS_EX_TOOLWINDOW, cls.c_str(), o.name, style,
                             o.rect.left, o.rect.top, o.rect.right, o.rect.bottom,
                             o.parent, nullptr, instance, data);
    if (!w) delete data;
    return w;
}

}  // namespace fake
