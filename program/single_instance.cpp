// One running instance: a second start hands its file to the first (or
// brings the first forward) and ends before it shows anything.
#include "common/binder.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/int_text.h"
#include "common/utilities.h"
#include "common/win_handle.h"
#include "modules/contract/names.h"
#include "platform/forms/messages.h"
#include "platform/forms/skin_host.h"
#include "program/shell.h"

namespace quavio {

namespace {

constexpr const char* kInstanceEvent = "Quavio-530418862-kugou";
// Held by a second instance while it writes the path and sends the notice,
// so two of them starting at once do not overwrite each other's path.
constexpr const char* kHandOffMutex = "Quavio-530418862-kugou-handoff";
constexpr DWORD kHandOffWaitMs = 30000;
// How long the running instance may take to answer the hand-off.
constexpr UINT kHandOffSendMs = 5000;

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    const int n = GetClassNameW(window, name, 128);
    return std::wstring(name, n > 0 ? n : 0);
}

// The skin host of the running instance's main window, or null when the
// stored handle names no live main window of this program.
HWND RunningInstanceHost(HWND stored, HWND own_main) {
    if (!stored || stored == own_main || !IsWindow(stored)) return nullptr;
    if (GetParent(stored) || ClassOf(stored) != ClassOf(own_main)) return nullptr;
    return forms::SkinHostOf(stored);
}

}  // namespace

void HandOverToRunningInstance(Shell& shell) {
    const IniFile config = Config();
    ScopedHandle mutex(CreateMutexA(nullptr, FALSE, kHandOffMutex));
    const DWORD waited = mutex ? WaitForSingleObject(mutex.get(), kHandOffWaitMs) : WAIT_FAILED;
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return;

    const int32_t stored = TextToInt(config.ReadText(cfg::kHandleSection, cfg::kHandle, "0"));
    const HWND main = reinterpret_cast<HWND>(static_cast<intptr_t>(stored));
    const HWND host = RunningInstanceHost(main, shell.main_window);
    if (host) {
        if (!shell.arguments.empty()) {
            config.WriteText(cfg::kTmp, cfg::kHandOffPath, shell.arguments.front());
            // Returns once the running instance has taken the path; one that
            // is busy for longer is treated like a stale handle.
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(host, forms::kNotifyMessage, static_cast<WPARAM>(kHandOffCode), 0,
                                SMTO_NORMAL | SMTO_ABORTIFHUNG, kHandOffSendMs, &answer);
        } else {
            // Both asynchronous: a busy instance does not hold this one.
            ShowWindowAsync(main, SW_SHOWNORMAL);
            SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
        }
    }
    ReleaseMutex(mutex.get());
}

namespace {

void InsertHandedOver(Shell& shell, const std::string& path) {
    shell.modules.Call(names::kPlaylistDll, names::kListInsert, FileTitle(path).c_str(), "",
                       path.c_str(), "", "", 1);
}

}  // namespace

void EnsureSingleInstance(Shell& shell) {
    // Create-or-open in one step: the answer cannot change between a test
    // and the creation.
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, kInstanceEvent);
    const DWORD error = GetLastError();
    // A name that exists but may not be opened belongs to an instance with
    // more rights (started as administrator). Any other failure cannot tell:
    // only a known running instance ends this one.
    const bool another = event ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
    if (another) {
        HandOverToRunningInstance(shell);
        if (event) CloseHandle(event);
        ExitProcess(0);
    }
    // Kept open for the life of the process: the name lives as long.
    if (event) shell.instance_event.Reset(event);
    WriteConfigText(cfg::kHandleSection, cfg::kHandle,
                    IntToText(static_cast<int32_t>(reinterpret_cast<intptr_t>(shell.main_window))));
}

void OnHandOff(Shell& shell) {
    const IniFile config = Config();
    const std::string path = config.ReadText(cfg::kTmp, cfg::kHandOffPath);
    config.DeleteKey(cfg::kTmp, cfg::kHandOffPath);
    if (path.empty()) return;
    if (!shell.started_up) {
        shell.pending_hand_offs.push_back(path);
        return;
    }
    InsertHandedOver(shell, path);
}

void InsertPendingHandOffs(Shell& shell) {
    shell.started_up = true;
    std::vector<std::string> pending;
    pending.swap(shell.pending_hand_offs);
    for (const std::string& path : pending) InsertHandedOver(shell, path);
}

}  // namespace quavio
