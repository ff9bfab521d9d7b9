// Menuhook.dll through its two exports, from a host with real windows and a
// real menu. The host's window procedure records what reaches it; the item
// callbacks record their parameter and thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <algorithm>
#include <functional>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

namespace {

typedef int32_t(__stdcall* MenuInitFn)(HWND window);
typedef uint32_t(__stdcall* MenuAddFn)(const char* caption, uint32_t callback, uint32_t value, const void* data,
                                       int32_t length, int32_t list_number, uint32_t extra);

constexpr LRESULT kCommandAnswer = 0x77;
constexpr UINT kEcho = WM_APP + 1;  // answered with lParam * 2
constexpr UINT kHostItem = 100;

// ---- What the item callbacks saw -------------------------------------------

struct Call {
    uint32_t parameter;
    DWORD thread;
};

class CallLog {
public:
    void Add(uint32_t parameter) {
        std::lock_guard<std::mutex> hold(lock_);
        calls_.push_back({parameter, GetCurrentThreadId()});
        changed_.notify_all();
    }
    bool WaitFor(size_t count, int ms) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::milliseconds(ms), [&] { return calls_.size() >= count; });
    }
    std::vector<Call> Calls() {
        std::lock_guard<std::mutex> hold(lock_);
        return calls_;
    }
    size_t Size() {
        std::lock_guard<std::mutex> hold(lock_);
        return calls_.size();
    }
    void Clear() {
        std::lock_guard<std::mutex> hold(lock_);
        calls_.clear();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
};

CallLog& Log() {
    static CallLog log;
    return log;
}

// No callback is expected: give a wrongly started thread time to show.
constexpr int kGraceMs = 200;

DWORD WINAPI Recorder(void* parameter) {
    Log().Add(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(parameter)));
    return 0;
}

// Callbacks declared otherwise than a thread procedure.
void __cdecl CdeclRecorder(uint32_t parameter) { Log().Add(parameter); }
void __stdcall ThreeArgRecorder(uint32_t parameter, uint32_t, uint32_t) { Log().Add(parameter); }

HANDLE g_entered = nullptr;
HANDLE g_release = nullptr;
DWORD WINAPI Blocker(void* parameter) {
    SetEvent(g_entered);
    WaitForSingleObject(g_release, 10000);
    Log().Add(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(parameter)));
    return 0;
}

uint32_t Address(const void* fn) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fn)); }

// ---- The host's windows ----------------------------------------------------

struct Seen {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

class HostWindow {
public:
    explicit HostWindow(bool unicode = true) : unicode_(unicode) {
        RegisterClasses();
        if (unicode)
            hwnd_ = CreateWindowExW(0, L"MenuhookHostW", L"宿主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320,
                                    200, nullptr, nullptr, GetModuleHandleW(nullptr), this);
        else
            hwnd_ = CreateWindowExA(0, "MenuhookHostA", "宿主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320, 200,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), this);
    }
    ~HostWindow() {
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    }
    HWND hwnd() const { return hwnd_; }
    WNDPROC OwnProc() const { return unicode_ ? ProcW : ProcA; }
    WNDPROC CurrentProc() const {
        return reinterpret_cast<WNDPROC>(unicode_ ? GetWindowLongPtrW(hwnd_, GWLP_WNDPROC)
                                                  : GetWindowLongPtrA(hwnd_, GWLP_WNDPROC));
    }
    std::vector<Seen> Seen(UINT msg) const {
        std::vector<::Seen> out;
        for (const auto& s : seen_)
            if (s.msg == msg) out.push_back(s);
        return out;
    }
    void Clear() { seen_.clear(); }
    std::wstring last_text_w;
    std::string last_text_a;

private:
    static void RegisterClasses() {
        static bool done = false;
        if (done) return;
        WNDCLASSW w = {};
        w.lpfnWndProc = ProcW;
        w.hInstance = GetModuleHandleW(nullptr);
        w.lpszClassName = L"MenuhookHostW";
        w.hCursor = LoadCursor(nullptr, IDC_ARROW);
        w.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassW(&w);
        WNDCLASSA a = {};
        a.lpfnWndProc = ProcA;
        a.hInstance = GetModuleHandleW(nullptr);
        a.lpszClassName = "MenuhookHostA";
        a.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassA(&a);
        done = true;
    }
    static HostWindow* From(HWND hwnd, UINT msg, LPARAM lp) {
        if (msg == WM_NCCREATE) {
            auto* self = static_cast<HostWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            return self;
        }
        return reinterpret_cast<HostWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    static std::optional<LRESULT> Common(HostWindow* self, UINT msg, WPARAM wp, LPARAM lp) {
        if (!self) return std::nullopt;
        self->seen_.push_back({msg, wp, lp});
        if (msg == WM_COMMAND) return kCommandAnswer;
        if (msg == kEcho) return lp * 2;
        return std::nullopt;
    }
    static LRESULT CALLBACK ProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        HostWindow* self = From(hwnd, msg, lp);
        if (self && msg == WM_SETTEXT && lp) self->last_text_w = reinterpret_cast<const wchar_t*>(lp);
        if (auto r = Common(self, msg, wp, lp)) return *r;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    static LRESULT CALLBACK ProcA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        HostWindow* self = From(hwnd, msg, lp);
        if (self && msg == WM_SETTEXT && lp) self->last_text_a = reinterpret_cast<const char*>(lp);
        if (auto r = Common(self, msg, wp, lp)) return *r;
        return DefWindowProcA(hwnd, msg, wp, lp);
    }

    bool unicode_;
    HWND hwnd_ = nullptr;
    std::vector<::Seen> seen_;
};

// Dispatches this thread's messages until done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

bool ModuleLoaded() { return GetModuleHandleA("Menuhook.dll") != nullptr; }

// ---- Fixture: a fresh module for every test --------------------------------

class MenuhookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        ASSERT_FALSE(ModuleLoaded());
        module_ = LoadLibraryA("Menuhook.dll");
        ASSERT_NE(module_, nullptr);
        init_ = reinterpret_cast<MenuInitFn>(GetProcAddress(module_, "菜单接口_初始化菜单"));
        add_ = reinterpret_cast<MenuAddFn>(GetProcAddress(module_, "菜单接口_添加到菜单"));
        ASSERT_NE(init_, nullptr);
        ASSERT_NE(add_, nullptr);
    }
    void TearDown() override {
        if (module_) Unload();
    }
    // Frees the module and waits until its last command thread let it go.
    void Unload() {
        FreeLibrary(module_);
        module_ = nullptr;
        EXPECT_TRUE(PumpUntil([] { return !ModuleLoaded(); }, 5000));
    }
    uint32_t AddItem(const char* caption, const void* callback, uint32_t value, int32_t list = 1) {
        return add_(caption, Address(callback), value, nullptr, 0, list, 0);
    }

    HMODULE module_ = nullptr;
    MenuInitFn init_ = nullptr;
    MenuAddFn add_ = nullptr;
};

TEST_F(MenuhookTest, ChosenItemOfARealMenuStartsItsCallbackOnAWorkerThread) {
    HostWindow host;
    ASSERT_EQ(init_(host.hwnd()), 1);
    const uint32_t play = add_("播放", Address(reinterpret_cast<const void*>(&Recorder)), 111, "ab", 2, 1, 5);
    const uint32_t pause = AddItem("暂停", reinterpret_cast<const void*>(&Recorder), 222, 2);
    ASSERT_NE(play, 0u);
    ASSERT_NE(pause, 0u);
    ASSERT_NE(play, pause);

    HMENU bar = CreateMenu();
    HMENU tools = CreatePopupMenu();
    AppendMenuA(tools, MF_STRING, kHostItem, "关于");
    AppendMenuA(tools, MF_STRING, play, "播放");
    AppendMenuA(tools, MF_STRING, pause, "暂停");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "工具");
    ASSERT_TRUE(SetMenu(host.hwnd(), bar));
    char caption[32] = {};
    GetMenuStringA(GetMenu(host.hwnd()), pause, caption, sizeof caption, MF_BYCOMMAND);
    EXPECT_STREQ(caption, "暂停");

    // The user opens the menu and picks its third item with the keyboard.
    SetForegroundWindow(host.hwnd());
    for (int i = 0; i < 3; ++i) PostMessageW(host.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(host.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
    RECT r;
    GetWindowRect(host.hwnd(), &r);
    TrackPopupMenu(tools, TPM_LEFTALIGN | TPM_TOPALIGN, r.left + 20, r.top + 40, 0, host.hwnd(), nullptr);

    ASSERT_TRUE(PumpUntil([&] { return !host.Seen(WM_COMMAND).empty(); }, 5000)) << "the menu sent no command";
    ASSERT_TRUE(Log().WaitFor(1, 5000));
    auto commands = host.Seen(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wp), pause);
    EXPECT_EQ(commands[0].lp, 0);
    auto calls = Log().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameter, 222u);
    EXPECT_NE(calls[0].thread, GetCurrentThreadId());
    SetMenu(host.hwnd(), nullptr);
    DestroyMenu(bar);
}

TEST_F(MenuhookTest, OnlyOurMenuCommandsStartCallbacksAndEveryMessageReachesTheWindow) {
    HostWindow host;
    ASSERT_EQ(init_(host.hwnd()), 1);
    const uint32_t id = AddItem("播放", reinterpret_cast<const void*>(&Recorder), 333);
    ASSERT_NE(id, 0u);

    const struct {
        const char* what;
        WPARAM wp;
        LPARAM lp;
        bool starts;
    } cases[] = {
        {"menu item", MAKEWPARAM(id, 0), 0, true},
        {"accelerator", MAKEWPARAM(id, 1), 0, true},
        {"control with our id", MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(host.hwnd()), false},
        {"host's own item", kHostItem, 0, false},
        {"id never issued", id + 1, 0, false},
        {"a number that is no id", 0x00C40001, 0, false},
    };
    for (const auto& c : cases) {
        host.Clear();
        const size_t before = Log().Size();
        EXPECT_EQ(SendMessageW(host.hwnd(), WM_COMMAND, c.wp, c.lp), kCommandAnswer) << c.what;
        auto seen = host.Seen(WM_COMMAND);
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].wp, c.wp) << c.what;
        EXPECT_EQ(seen[0].lp, c.lp) << c.what;
        if (c.starts) {
            ASSERT_TRUE(Log().WaitFor(before + 1, 5000)) << c.what;
            auto last = Log().Calls().back();
            EXPECT_EQ(last.parameter, 333u) << c.what;
            EXPECT_NE(last.thread, GetCurrentThreadId()) << c.what;
        } else {
            EXPECT_FALSE(Log().WaitFor(before + 1, kGraceMs)) << c.what;
        }
    }
    host.Clear();
    EXPECT_EQ(SendMessageW(host.hwnd(), kEcho, 0, 21), 42);
    EXPECT_EQ(host.Seen(kEcho).size(), 1u);
}

TEST_F(MenuhookTest, UnusableCallbacksStartNothingAndOddlyDeclaredOnesStillRun) {
    HostWindow host;
    ASSERT_EQ(init_(host.hwnd()), 1);
    void* gone = VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
    VirtualFree(gone, 0, MEM_RELEASE);
    for (const void* bad : {static_cast<const void*>(nullptr), reinterpret_cast<const void*>(0x10), static_cast<const void*>(gone)}) {
        const uint32_t id = AddItem("坏", bad, 1);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(SendMessageW(host.hwnd(), WM_COMMAND, id, 0), kCommandAnswer);
    }
    EXPECT_FALSE(Log().WaitFor(1, kGraceMs));

    const uint32_t cdecl_id = AddItem("甲", reinterpret_cast<const void*>(&CdeclRecorder), 7);
    const uint32_t three_id = AddItem("乙", reinterpret_cast<const void*>(&ThreeArgRecorder), 8);
    SendMessageW(host.hwnd(), WM_COMMAND, cdecl_id, 0);
    SendMessageW(host.hwnd(), WM_COMMAND, three_id, 0);
    ASSERT_TRUE(Log().WaitFor(2, 5000));
    std::vector<uint32_t> got;
    for (const auto& c : Log().Calls()) got.push_back(c.parameter);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<uint32_t>{7, 8}));
}

TEST_F(MenuhookTest, ItemDataIsCopiedAndUnreadableDataRefusesTheItem) {
    char data[4] = {'a', 'b', 'c', 'd'};
    EXPECT_NE(add_("有数据", 0, 0, data, 4, 3, 0), 0u);
    EXPECT_NE(add_("空数据", 0, 0, data, 0, 7, 0), 0u);
    EXPECT_NE(add_("无指针", 0, 0, nullptr, 16, 7, 0), 0u);
    EXPECT_NE(add_(nullptr, 0, 0, nullptr, 0, 1, 0), 0u);
    EXPECT_EQ(add_("坏数据", 0, 0, reinterpret_cast<const void*>(0x10), 4, 1, 0), 0u);
}

TEST_F(MenuhookTest, SeveralWindowsKeepTheirOwnProceduresAndCharacterSets) {
    HostWindow wide(true);
    HostWindow narrow(false);
    ASSERT_EQ(init_(wide.hwnd()), 1);
    ASSERT_EQ(init_(narrow.hwnd()), 1);
    ASSERT_EQ(init_(wide.hwnd()), 1);  // hooked once only
    EXPECT_TRUE(IsWindowUnicode(wide.hwnd()));
    EXPECT_FALSE(IsWindowUnicode(narrow.hwnd()));

    for (HostWindow* h : {&wide, &narrow}) {
        h->Clear();
        EXPECT_EQ(SendMessageW(h->hwnd(), kEcho, 0, 5), 10);
        EXPECT_EQ(h->Seen(kEcho).size(), 1u);
    }
    // Text outside GBK reaches a Unicode window unchanged.
    const std::wstring hangul = L"\uD55C\uAE00 播放";
    SendMessageW(wide.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(hangul.c_str()));
    EXPECT_TRUE(wide.last_text_w == hangul);
    SendMessageA(narrow.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("播放"));
    EXPECT_EQ(narrow.last_text_a, "播放");

    const uint32_t id = AddItem("播放", reinterpret_cast<const void*>(&Recorder), 9);
    SendMessageW(wide.hwnd(), WM_COMMAND, id, 0);
    SendMessageW(narrow.hwnd(), WM_COMMAND, id, 0);
    EXPECT_TRUE(Log().WaitFor(2, 5000));
}

TEST_F(MenuhookTest, DestroyedWindowIsLetGoAndOthersCanBeHooked) {
    EXPECT_EQ(init_(nullptr), 0);
    const uint32_t id = AddItem("播放", reinterpret_cast<const void*>(&Recorder), 4);
    HWND old;
    {
        HostWindow host;
        old = host.hwnd();
        ASSERT_EQ(init_(old), 1);
        DestroyWindow(old);
        EXPECT_EQ(host.Seen(WM_NCDESTROY).size(), 1u);
    }
    EXPECT_EQ(init_(old), 0);

    HostWindow next;
    ASSERT_EQ(init_(next.hwnd()), 1);
    EXPECT_EQ(SendMessageW(next.hwnd(), WM_COMMAND, id, 0), kCommandAnswer);
    EXPECT_TRUE(Log().WaitFor(1, 5000));
}

TEST_F(MenuhookTest, UnloadingGivesHookedWindowsTheirProceduresBack) {
    HostWindow host;
    ASSERT_EQ(init_(host.hwnd()), 1);
    EXPECT_NE(host.CurrentProc(), host.OwnProc());
    const uint32_t id = AddItem("播放", reinterpret_cast<const void*>(&Recorder), 1);

    Unload();
    EXPECT_EQ(host.CurrentProc(), host.OwnProc());
    EXPECT_EQ(SendMessageW(host.hwnd(), WM_COMMAND, id, 0), kCommandAnswer);
    EXPECT_EQ(SendMessageW(host.hwnd(), kEcho, 0, 3), 6);
    EXPECT_FALSE(Log().WaitFor(1, kGraceMs));
}

TEST_F(MenuhookTest, ModuleFreedWhileACallbackRunsStaysUntilTheCallbackEnds) {
    g_entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HostWindow host;
    ASSERT_EQ(init_(host.hwnd()), 1);
    const uint32_t id = AddItem("播放", reinterpret_cast<const void*>(&Blocker), 55);
    SendMessageW(host.hwnd(), WM_COMMAND, id, 0);
    ASSERT_EQ(WaitForSingleObject(g_entered, 5000), WAIT_OBJECT_0);

    FreeLibrary(module_);
    module_ = nullptr;
    EXPECT_TRUE(ModuleLoaded());
    EXPECT_NE(host.CurrentProc(), host.OwnProc());

    SetEvent(g_release);
    ASSERT_TRUE(Log().WaitFor(1, 5000));
    EXPECT_TRUE(PumpUntil([] { return !ModuleLoaded(); }, 5000));
    EXPECT_EQ(host.CurrentProc(), host.OwnProc());
    EXPECT_EQ(SendMessageW(host.hwnd(), kEcho, 0, 4), 8);
    CloseHandle(g_entered);
    CloseHandle(g_release);
}

}  // namespace
