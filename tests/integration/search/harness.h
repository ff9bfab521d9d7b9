// Shared by the search tests under Wine: a stand-in for the program's main
// window (a skinned form with a search box), the recording callbacks, the
// module's exports called by name, and small window helpers. Everything
// lives in testbin/search, so data\config.ini there is the modules' own.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/binder.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/skin_host.h"

namespace quavio::search::itest {

std::string Folder();  // this executable's folder
void WriteFileText(const std::string& path, const std::string& text);
std::string ReadFileText(const std::string& path);
// data\config.ini with the [服务] lines given (GBK "key=value\r\n" text).
void WriteServices(const std::string& lines);

// The program's main window: 941 x 650, a skin host, the search box.
struct MainWindow {
    forms::Form form;
    forms::SkinHost skin;
    forms::Edit box;
    bool Create(const std::string& title);
};

// One call of the command callback, texts copied.
struct Recorded {
    int32_t code;
    std::vector<std::string> texts;  // arguments 2..10 read as texts where non-zero
    DWORD thread;
};

class Recorder {
public:
    static Recorder& Get();
    void Command(int32_t code, const int32_t* args);
    void Cursor(int32_t hand);
    std::vector<Recorded> Take();  // and clears
    std::vector<int32_t> TakeCursor();
    size_t CursorCount();

private:
    std::mutex mutex_;
    std::vector<Recorded> commands_;
    std::vector<int32_t> cursor_;
};

void __stdcall RecordCommand(int32_t code, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                             int32_t a8, int32_t a9, int32_t a10);
void __stdcall RecordCursor(int32_t hand);

// Processes this thread's messages until pred() holds or timeout_ms passed.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeout_ms = 5000);
void PumpFor(DWORD ms);
// Runs fn on another thread while this one pumps; true when it ended in time.
bool RunAside(const std::function<void()>& fn, DWORD timeout_ms = 20000);

// Child windows of parent (all levels) whose client size is w x h.
std::vector<HWND> ChildrenOfSize(HWND parent, int w, int h);
// Child windows of parent (one level).
std::vector<HWND> DirectChildren(HWND parent);
RECT RectIn(HWND window, HWND relative_to);  // window's rectangle in relative_to's client coordinates

// Message-box lines written by the modules ("<type>|<caption>|<text>").
std::vector<std::string> MessageBoxLines();
void ClearMessageBoxes();

// Pieces of a raw request as the fake server recorded it.
std::string Header(const std::string& raw_request, const std::string& name);
std::string BodyOf(const std::string& raw_request);
std::string RequestLine(const std::string& raw_request);

}  // namespace quavio::search::itest
