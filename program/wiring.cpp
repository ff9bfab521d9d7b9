// The module callbacks, the effects of the command codes, and the workers'
// way back to the window thread.
#include "common/binder.h"
#include "common/tracker.h"
#include "modules/contract/names.h"
#include "platform/forms/cursor.h"
#include "program/core/command_table.h"
#include "program/shell.h"

namespace quavio {

namespace {

// The callbacks carry no context, so the shell they reach is the process's one.
Shell* g_shell = nullptr;

constexpr UINT kRelayPlay = WM_APP + 1;     // wParam generation, lParam PlayItem*
constexpr UINT kRelayCommand = WM_APP + 2;  // lParam const int32_t[10]*
constexpr wchar_t kRelayClass[] = L"QuavioShellRelay";

std::string TextAt(int32_t address) {
    const char* p = reinterpret_cast<const char*>(static_cast<intptr_t>(address));
    return p ? std::string(p) : std::string();
}

class Commands : public ShellCommands {
public:
    explicit Commands(Shell& shell) : shell_(shell) {}

    void RequestPlay(const std::string& title, const std::string& source,
                     const std::string& lyrics, int32_t v5, int32_t v6, int32_t v7) override {
        PlayRequestRecord& r = shell_.play_request;
        r.title = title;
        r.source = source;
        r.lyrics = lyrics;
        r.values[0] = v5;
        r.values[1] = v6;
        r.values[2] = v7;
        r.hash = SongHashOfSource(source);
        shell_.play_worker->Request({r.title, r.source, r.lyrics, r.hash});
    }
    void CancelPlay() override { shell_.play_worker->Cancel(); }
    void InsertSong(const std::string& title, const std::string& lyrics, const std::string& source,
                    const std::string& length, const std::string& album, int32_t play) override {
        shell_.modules.Call(names::kPlaylistDll, names::kListInsert, title.c_str(), lyrics.c_str(),
                            source.c_str(), length.c_str(), album.c_str(), play);
    }
    void SubmitDownload(const std::string& video, const std::string& lossless,
                        const std::string& play, const std::string& high, const std::string& copy,
                        const std::string& title) override {
        shell_.modules.Call(names::kDownloadDll, names::kDownloadSubmit, video.c_str(),
                            lossless.c_str(), play.c_str(), high.c_str(), copy.c_str(),
                            title.c_str(), 1);
    }
    void OpenLyricsSettings() override {
        if (shell_.settings.show) shell_.settings.show(4);
    }
    void ShowLyricsLocked() override {
        if (shell_.settings.is_loaded && shell_.settings.is_loaded() &&
            shell_.settings.check_lock_box)
            shell_.settings.check_lock_box();
        if (shell_.view) shell_.view->SetTrayLockChecked(true);
    }
    void SearchFor(const std::string& text) override {
        if (shell_.view) shell_.view->SetSearchText(text);
        StartSongSearch(shell_);
    }

private:
    Shell& shell_;
};

void RunCommand(Shell& shell, const int32_t* args) {
    Commands commands(shell);
    DispatchCommand(commands, args[0], args + 1, TextAt);
}

LRESULT CALLBACK RelayProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Shell* shell = reinterpret_cast<Shell*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        break;
    case kRelayPlay: {
        std::unique_ptr<PlayItem> item(reinterpret_cast<PlayItem*>(lp));
        // A request that came later, or codes 14 and 15, supersede this one.
        if (shell && shell->play_worker->IsCurrent(static_cast<uint32_t>(wp)))
            shell->modules.Call(names::kPlaycoreDll, names::kPlayPlay, item->title.c_str(),
                                item->source.c_str(), item->lyrics.c_str(), item->hash.c_str());
        return 0;
    }
    case kRelayCommand:
        if (shell) RunCommand(*shell, reinterpret_cast<const int32_t*>(lp));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

Shell::Shell()
    : clock([] { return static_cast<uint32_t>(GetTickCount()); }),
      resolve_song_hash([](const std::string& hash) { return ResolveSongHash(hash, nullptr); }) {
    play_worker = std::make_unique<PlayWorker>(
        [this](const std::string& hash) {
            return resolve_song_hash ? resolve_song_hash(hash) : std::string();
        },
        [this](uint32_t generation, PlayItem item) {
            auto* owned = new PlayItem(std::move(item));
            if (!relay || !PostMessageW(relay, kRelayPlay, generation, reinterpret_cast<LPARAM>(owned)))
                delete owned;
        });
}

Shell::~Shell() {
    if (g_shell == this) g_shell = nullptr;
    if (relay) DestroyWindow(relay);
}

void InstallShell(Shell* shell) { g_shell = shell; }

bool CreateRelay(Shell& shell) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RelayProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kRelayClass;
    RegisterClassW(&wc);
    shell.relay = CreateWindowExW(0, kRelayClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, &shell);
    shell.window_thread = GetCurrentThreadId();
    return shell.relay != nullptr;
}

void __stdcall CommandCallbackEntry(int32_t code, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                                    int32_t a6, int32_t a7, int32_t a8, int32_t a9, int32_t a10) {
    Shell* shell = g_shell;
    if (!shell) return;
    const int32_t args[10] = {code, a2, a3, a4, a5, a6, a7, a8, a9, a10};
    // The effects touch windows: a caller on another thread waits while the
    // window thread runs them, so its texts stay valid.
    if (shell->relay && GetCurrentThreadId() != shell->window_thread)
        SendMessageW(shell->relay, kRelayCommand, 0, reinterpret_cast<LPARAM>(args));
    else
        RunCommand(*shell, args);
}

void __stdcall CursorCallbackEntry(int32_t hand) {
    Shell* shell = g_shell;
    if (!shell || !shell->main_window) return;
    forms::SetWindowCursor(shell->main_window,
                           hand == 1 ? forms::CursorKind::kHand : forms::CursorKind::kArrow);
}

void StartSongSearch(Shell& shell) {
    if (!shell.view) return;
    std::string text = shell.view->SearchText();
    if (text.find_first_not_of(' ') == std::string::npos) return;
    // The worker gets its own copy of the keyword as the box holds it now,
    // blanks included.
    shell.search_keyword = text;
    SeeklistClient* seeklist = &shell.seeklist;
    shell.search_worker.Start([seeklist, keyword = text](const WorkTicket& ticket) {
        if (ticket.Current()) seeklist->Search(keyword.c_str());
    });
}

}  // namespace quavio
