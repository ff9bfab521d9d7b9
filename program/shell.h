// Quavio.exe: the shell that owns the main window, the settings and the
// wiring of the modules. Everything the program keeps for its whole run lives
// in one Shell, built before any window.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/binder.h"
#include "common/win_handle.h"
#include "modules/contract/contract.h"
#include "platform/hotkeys/hotkeys.h"
#include "program/core/hotkey_dispatch.h"
#include "common/latest_worker.h"
#include "program/core/play_request.h"

namespace quavio {

class MainWindow;

// The value a second instance sends with the notification message to hand
// over its file; hotkey ids stay far below it.
constexpr int32_t kHandOffCode = 0x5A17C0DE;

// How long exit waits for workers that still run.
constexpr uint32_t kExitWorkerWaitMs = 1000;

// Designed size of the main window.
constexpr int kMainWidth = 941;
constexpr int kMainHeight = 650;

// Calls into Playcore through its client: only the layout call is used.
class PlaycoreClient {
public:
    explicit PlaycoreClient(Binder& modules) : modules_(modules) {}
    void Mode(int width, int height);

private:
    Binder& modules_;
};

class SeeklistClient {
public:
    explicit SeeklistClient(Binder& modules) : modules_(modules) {}
    HWND Init(HWND main, HWND skin_host, int x, int y, int width, int height,
              CommandCallback command, CursorCallback cursor);
    void SetListAlpha(int alpha);
    // Returns when the first page is listed; runs on the search worker.
    void Search(const char* keyword);

private:
    Binder& modules_;
};

// What the wiring needs of the main window.
class MainView {
public:
    virtual ~MainView() = default;
    virtual HWND Handle() const = 0;
    virtual std::string SearchText() const = 0;
    // Programmatic: no change event.
    virtual void SetSearchText(const std::string& text) = 0;
    virtual void SetTrayLockChecked(bool checked) = 0;
};

// The settings window's part in the wiring; empty until it exists.
struct SettingsHooks {
    std::function<bool()> is_loaded;
    std::function<void(int page)> show;     // load when needed, show; page 0 keeps the page
    std::function<void()> check_lock_box;
    std::function<void()> destroy;
};

struct Shell {
    Shell();
    ~Shell();

    HINSTANCE instance = nullptr;
    Binder modules;  // module exports bound by name
    PlaycoreClient playcore{modules};
    SeeklistClient seeklist{modules};
    HotkeyIdRecord hotkeys;
    HWND module_windows[kSlotCount] = {};  // filled by the module initialisations
    std::string update_reply;               // the last update page, as received
    std::vector<std::string> update_lines;  // its lines
    std::vector<std::string> arguments;     // command line, without the program path
    PlayRequestRecord play_request;
    PlayWorker play_worker;
    LatestWorker search_worker;
    LatestWorker update_worker;
    std::string search_keyword;
    HotkeyDispatcher hotkey_dispatch;
    HotkeyService hotkey_service;
    SettingsHooks settings;

    ScopedHandle instance_event;  // open until the process ends: the name lives as long
    bool started_up = false;      // the modules exist, so hand-offs insert at once
    std::vector<std::string> pending_hand_offs;  // paths handed over before that

    // Milliseconds since system start; tests set their own clock.
    std::function<uint32_t()> clock;
    // Song hash -> playable address, run on the play worker; empty when the
    // address cannot be found (the player then refuses the empty source).
    std::function<std::string(const std::string& hash)> resolve_song_hash;

    MainView* view = nullptr;
    HWND main_window = nullptr;
    HWND skin_host = nullptr;
    HWND relay = nullptr;  // the window thread's mailbox for workers
    DWORD window_thread = 0;
};

// The module callbacks reach this shell; set once, before any module loads.
void InstallShell(Shell* shell);
void __stdcall CommandCallbackEntry(int32_t code, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                                    int32_t a6, int32_t a7, int32_t a8, int32_t a9, int32_t a10);
void __stdcall CursorCallbackEntry(int32_t hand);

// Creates the mailbox through which workers hand results to this thread.
bool CreateRelay(Shell& shell);

// The search button, Enter in the search box and code 11.
void StartSongSearch(Shell& shell);

// Unregisters every registered hotkey and, when enable is not 0, registers
// the configured ones; a text that cannot be registered is announced.
void SetHotkeysEnabled(Shell& shell, int enable);
// Parses the text, registers it through the hotkey service and returns the
// id (0 when refused); the text becomes its blank-free form.
int32_t RegisterHotkeyText(Shell& shell, std::string& text, int32_t& modifiers, int32_t& key);
// A hotkey notification: the player command for the id, at most one per 500 ms.
void DispatchHotkey(Shell& shell, int32_t id);

// Closes the settings window and the module windows (Playcore last) and the
// skin host; ends the message loop when no player bar ended the process.
void ExitSequence(Shell& shell, MainWindow& window);

// Splits a command line into arguments the Windows way: blanks separate,
// quotes group and are removed. The first argument (the program) is dropped.
std::vector<std::string> SplitCommandLine(const std::wstring& command_line);

// Fetches the update page on a worker when online and an update host is set;
// the reply comes back to the window thread (ApplyUpdateReply).
void RunUpdateCheckWhenOnline(Shell& shell);
// Runs `fetch` on the update worker; its reply reaches ApplyUpdateReply on
// the window thread.
void StartUpdateFetch(Shell& shell, std::function<std::string()> fetch);
// Keeps the reply and its lines, stores a six-line page in [版本] and
// announces another version.
void ApplyUpdateReply(Shell& shell, std::string reply);

// Waits, pumping this thread's messages, until no worker of the shell runs or
// `ms` have passed on the shell's clock; true when none runs.
bool WaitForShellWorkers(Shell& shell, uint32_t ms);
bool ShellWorkersRunning(const Shell& shell);

// Returns only in the first instance, after recording its main window. A
// second instance hands over its file (or shows the first) and ends.
void EnsureSingleInstance(Shell& shell);
// The second instance's part: writes its file for the running instance and
// notifies it (waiting at most 5 s for an answer), or shows it.
void HandOverToRunningInstance(Shell& shell);
// The notice of a second instance: the handed-over path is inserted and
// played, or kept until the start-up has loaded the modules.
void OnHandOff(Shell& shell);
// End of the start-up: inserts what arrived meanwhile.
void InsertPendingHandOffs(Shell& shell);

}  // namespace quavio
