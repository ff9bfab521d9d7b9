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

// The lParam of each message is a heap object. A successful post passes its ownership to
// RelayProc; after a failed post the sender still has to free it.
constexpr UINT kRelayPlay = WM_APP + 1;     // wParam generation, lParam PlayItem* (owned)
constexpr UINT kRelayCommand = WM_APP + 2;  // lParam RecordedCommand* (owned)
constexpr UINT kRelayUpdate = WM_APP + 3;   // wParam generation, lParam std::string* (owned)
constexpr wchar_t kRelayClass[] = L"QuavioShellRelay";

// Copies the text, so the result outlives the caller's buffer. A zero address gives an empty
// string.
std::string TextAt(int32_t address) {
    const char* p = reinterpret_cast<const char*>(static_cast<intptr_t>(address));
    return p ? std::string(p) : std::string();
}

// Holds nothing but the shell reference, so one is built on the stack for each command, whether
// dispatched directly or replayed from a recording.
class Commands : public ShellCommands {
public:
    explicit Commands(Shell& shell) : shell_(shell) {}

    // Keeps the request in the shell, then leaves the resolving to the play worker. The finished
    // item returns as kRelayPlay together with its generation. The callback captures the window
    // handle by value and so does not touch the shell from the worker.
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
        const HWND relay = shell_.relay;
        shell_.play_worker.Request({r.title, r.source, r.lyrics, r.hash}, shell_.resolve_song_hash,
                                   [relay](uint32_t generation, PlayItem item) {
                                       // The post returns before the window thread reads the item,
                                       // so it must live on the heap. Without a relay, or when the
                                       // post fails, nobody will receive it and it is deleted
                                       // here.
                                       auto* owned = new PlayItem(std::move(item));
                                       if (!relay || !PostMessageW(relay, kRelayPlay, generation,
                                                                   reinterpret_cast<LPARAM>(owned)))
                                           delete owned;
                                   });
    }
    // An item may already be in the message queue at this point; the IsCurrent test in RelayProc
    // decides whether it is still played.
    void CancelPlay() override { shell_.play_worker.Cancel(); }
    // Lyrics come before source here, the reverse of RequestPlay. Both are strings, so the
    // compiler would not notice a swap.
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
    // The settings callbacks are optional, and the box is touched only if the settings report
    // themselves loaded. The tray tick is set either way.
    void ShowLyricsLocked() override {
        if (shell_.settings.is_loaded && shell_.settings.is_loaded() &&
            shell_.settings.check_lock_box)
            shell_.settings.check_lock_box();
        if (shell_.view) shell_.view->SetTrayLockChecked(true);
    }
    // The text must go into the box first, because StartSongSearch reads its keyword back from the
    // view.
    void SearchFor(const std::string& text) override {
        if (shell_.view) shell_.view->SetSearchText(text);
        StartSongSearch(shell_);
    }

private:
    Shell& shell_;
};


// Runs on the thread that called CreateRelay. Each relay case takes its lParam into a unique_ptr
// before any test, so the object is freed even when the shell is missing or the result is out of
// date.
LRESULT CALLBACK RelayProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Shell* shell = reinterpret_cast<Shell*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE:
        // The pointer is the last argument CreateRelay gives to CreateWindowExW. Messages that
        // arrive before this one find a null shell. The case then goes on to DefWindowProcW, whose
        // result lets the creation continue.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        break;
    case kRelayPlay: {
        std::unique_ptr<PlayItem> item(reinterpret_cast<PlayItem*>(lp));
        // A request that came later, or codes 14 and 15, supersede this one.
        if (shell && shell->play_worker.IsCurrent(static_cast<uint32_t>(wp)))
            shell->modules.Call(names::kPlaycoreDll, names::kPlayPlay, item->title.c_str(),
                                item->source.c_str(), item->lyrics.c_str(), item->hash.c_str());
        return 0;
    }
    case kRelayCommand: {
        // Commands carry no generation: every one that arrives is replayed, in the order of
        // posting, and none supersedes another.
        std::unique_ptr<RecordedCommand> recorded(reinterpret_cast<RecordedCommand*>(lp));
        if (shell) {
            Commands commands(*shell);
            ReplayCommand(*recorded, commands);
        }
        return 0;
    }
    case kRelayUpdate: {
        std::unique_ptr<std::string> reply(reinterpret_cast<std::string*>(lp));
        if (shell && shell->update_worker.IsCurrent(static_cast<uint32_t>(wp)))
            ApplyUpdateReply(*shell, std::move(*reply));
        return 0;
    }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

// Both defaults are stored callables: WaitForShellWorkers measures its time with clock, and
// RequestPlay hands resolve_song_hash to the play worker.
Shell::Shell()
    : clock([] { return static_cast<uint32_t>(GetTickCount()); }),
      resolve_song_hash([](const std::string& hash) { return ResolveSongHash(hash, nullptr); }) {}

// Windows lets only the creating thread destroy a window, so the shell must end on the thread that
// called CreateRelay. g_shell is cleared only if it still points here, which leaves another
// installed shell in place.
Shell::~Shell() {
    if (g_shell == this) g_shell = nullptr;
    if (relay) DestroyWindow(relay);
}

// Takes no ownership. With null installed, both callback entries return without doing anything.
void InstallShell(Shell* shell) { g_shell = shell; }

// Must be called on the thread that pumps messages, since that thread becomes window_thread. The
// result of RegisterClassW is not tested: a repeated registration fails, yet CreateWindowExW still
// finds the class.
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
    // The code stays separate, so the indexes shift: a2 is args[0] and a10 is args[8].
    const int32_t args[9] = {a2, a3, a4, a5, a6, a7, a8, a9, a10};
    // The effects touch windows, so they run on the window thread. A caller
    // on another thread never waits for that thread (which may be busy, or
    // waiting for the caller): its texts are copied and the effects posted.
    if (shell->relay && GetCurrentThreadId() != shell->window_thread) {
        // TextAt reads the caller's texts during this call, so the caller may free them as soon as
        // it returns.
        auto recorded = std::make_unique<RecordedCommand>(RecordCommand(code, args, TextAt));
        // Ownership is released only after the post has succeeded; otherwise the unique_ptr frees
        // the recording. An empty recording is not posted.
        if (!recorded->empty() &&
            PostMessageW(shell->relay, kRelayCommand, 0, reinterpret_cast<LPARAM>(recorded.get())))
            recorded.release();
        return;
    }
    // On the window thread, or without a relay, the effects are finished before the caller gets
    // control back.
    Commands commands(*shell);
    DispatchCommand(commands, code, args, TextAt);
}

void __stdcall CursorCallbackEntry(int32_t hand) {
    Shell* shell = g_shell;
    if (!shell || !shell->main_window) return;
    forms::SetWindowCursor(shell->main_window,
                           hand == 1 ? forms::CursorKind::kHand : forms::CursorKind::kArrow);
}

// A box with nothing but spaces starts no search: "  " stops here, while " a " goes on with its
// blanks.
void StartSongSearch(Shell& shell) {
    if (!shell.view) return;
    std::string text = shell.view->SearchText();
    if (text.find_first_not_of(' ') == std::string::npos) return;
    // The worker gets its own copy of the keyword as the box holds it now,
    // blanks included.
    shell.search_keyword = text;
    // The worker uses this pointer into the shell, so the shell must outlive a running search. The
    // ticket is tested once, before the search; a search already begun is not stopped by it.
    SeeklistClient* seeklist = &shell.seeklist;
    shell.search_worker.Start([seeklist, keyword = text](const WorkTicket& ticket) {
        if (ticket.Current()) seeklist->Search(keyword.c_str());
    });
}

// The fetch runs on the worker. The ticket is tested after it, since a newer fetch may have
// started meanwhile, and RelayProc tests the generation again on arrival.
void StartUpdateFetch(Shell& shell, std::function<std::string()> fetch) {
    const HWND relay = shell.relay;
    shell.update_worker.Start([relay, fetch = std::move(fetch)](const WorkTicket& ticket) {
        auto reply = std::make_unique<std::string>(fetch());
        if (ticket.Current() && relay &&
            PostMessageW(relay, kRelayUpdate, ticket.generation(), reinterpret_cast<LPARAM>(reply.get())))
            reply.release();
    });
}

bool ShellWorkersRunning(const Shell& shell) {
    return shell.play_worker.worker().Running() + shell.search_worker.Running() + shell.update_worker.Running() > 0;
}

// Returns true once no worker runs, and false if the time runs out first. Messages are dispatched
// during the wait, so window procedures and relayed effects can run inside this call.
bool WaitForShellWorkers(Shell& shell, uint32_t ms) {
    // The unsigned subtraction survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives
    // 0x20, or 32 ms.
    const uint32_t start = shell.clock();
    while (ShellWorkersRunning(shell)) {
        if (shell.clock() - start >= ms) return false;
        // A worker may be handing something to this thread meanwhile.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        // The wait above ends after 10 ms even without a message, so a worker that finishes
        // silently is still noticed.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessageW has removed the quit message, so it is posted again with its exit code
            // for the outer message loop, and the wait ends early.
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return !ShellWorkersRunning(shell);
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

}  // namespace quavio
