#include "tests/integration/search/harness.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "common/paths.h"

namespace quavio::search::itest {

std::string Folder() { return ProgramFolder(); }

void WriteFileText(const std::string& path, const std::string& text) {
    EnsureFolder(FolderOf(path));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

std::string ReadFileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteServices(const std::string& lines) {
    WriteFileText(Folder() + "\\data\\config.ini", "[服务]\r\n" + lines);
}

bool MainWindow::Create(const std::string& title) {
    forms::FormSpec spec;
    spec.caption = title;
    spec.bounds = {20, 20, 941, 650};
    if (!form.Create(spec)) return false;
    form.on_created = [this] {
        skin.Create(form);
        skin.SetTitle(form.Caption());
        box.Create(skin.hwnd(), {300, 14, 300, 28});
    };
    form.Load(true);
    return true;
}

Recorder& Recorder::Get() {
    static Recorder r;
    return r;
}

void Recorder::Command(int32_t code, const int32_t* args) {
    Recorded r{code, {}, GetCurrentThreadId()};
    for (int i = 0; i < 9; ++i) {
        const char* p = reinterpret_cast<const char*>(intptr_t(args[i]));
        r.texts.push_back(p ? std::string(p) : std::string());
    }
    // Trailing unused arguments are dropped so tests compare the used ones.
    while (!r.texts.empty() && r.texts.back().empty() && args[r.texts.size() - 1] == 0) r.texts.pop_back();
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(std::move(r));
}

void Recorder::Cursor(int32_t hand) {
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_.push_back(hand);
}

std::vector<Recorded> Recorder::Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    auto out = std::move(commands_);
    commands_.clear();
    return out;
}

std::vector<int32_t> Recorder::TakeCursor() {
    std::lock_guard<std::mutex> lock(mutex_);
    auto out = std::move(cursor_);
    cursor_.clear();
    return out;
}

size_t Recorder::CursorCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return cursor_.size();
}

void __stdcall RecordCommand(int32_t code, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                             int32_t a8, int32_t a9, int32_t a10) {
    int32_t args[9] = {a2, a3, a4, a5, a6, a7, a8, a9, a10};
    Recorder::Get().Command(code, args);
}

void __stdcall RecordCursor(int32_t hand) { Recorder::Get().Cursor(hand); }

bool PumpUntil(const std::function<bool()>& pred, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (pred()) return true;
        if (GetTickCount() - start > timeout_ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

bool RunAside(const std::function<void()>& fn, DWORD timeout_ms) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([fn, done] {
        fn();
        *done = true;
    });
    bool ok = PumpUntil([&] { return done->load(); }, timeout_ms);
    if (ok) t.join();
    else t.detach();
    return ok;
}

namespace {
struct SizeQuery {
    int w, h;
    std::vector<HWND> found;
};
BOOL CALLBACK CollectSized(HWND hwnd, LPARAM lp) {
    auto* q = reinterpret_cast<SizeQuery*>(lp);
    RECT r;
    GetClientRect(hwnd, &r);
    if (r.right == q->w && r.bottom == q->h) q->found.push_back(hwnd);
    return TRUE;
}
}  // namespace

std::vector<HWND> ChildrenOfSize(HWND parent, int w, int h) {
    SizeQuery q{w, h, {}};
    EnumChildWindows(parent, CollectSized, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

std::vector<HWND> DirectChildren(HWND parent) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

RECT RectIn(HWND window, HWND relative_to) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, relative_to, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

static std::string BoxLog() { return Folder() + "\\boxes.log"; }

std::vector<std::string> MessageBoxLines() {
    std::vector<std::string> lines;
    std::istringstream in(ReadFileText(BoxLog()));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

void ClearMessageBoxes() {
    DeleteFileA(BoxLog().c_str());
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", BoxLog().c_str());
}

std::string RequestLine(const std::string& raw) { return raw.substr(0, raw.find("\r\n")); }

std::string Header(const std::string& raw, const std::string& name) {
    std::string head = raw.substr(0, raw.find("\r\n\r\n"));
    std::istringstream in(head);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        if (_stricmp(key.c_str(), name.c_str()) == 0) {
            size_t v = line.find_first_not_of(' ', colon + 1);
            return v == std::string::npos ? "" : line.substr(v);
        }
    }
    return "\x01missing";
}

std::string BodyOf(const std::string& raw) {
    size_t at = raw.find("\r\n\r\n");
    return at == std::string::npos ? "" : raw.substr(at + 4);
}

}  // namespace quavio::search::itest
