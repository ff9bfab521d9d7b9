/*
 * Runs the song list window inside a host window. Init opens the database and the audio engine,
 * creates the window with the list in it and fills the rows; a double-click on a row then reaches
 * PlayRow. A local file is loaded and played at once, while a web address is opened on a worker,
 * which posts the stream back as kMsgOpened for Opened to play. The window side shares the one
 * ListdeckModule held by Module(); the worker's job uses its ticket and captured copies instead.
 */
#include "modules/playlist/listdeck/listdeck_window.h"

#include "common/config.h"
#include "common/config_keys.h"
#include "common/paths.h"
#include "common/threads.h"
#include "common/text_convert.h"
#include "modules/playcore/bassplayer/bass_binding.h"
#include "platform/directui/kit.h"
#include "platform/forms/colour.h"

namespace quavio::listdeck {

namespace {

constexpr wchar_t kWindowClass[] = L"QuavioListdeck";
constexpr int kDesignWidth = 778;
constexpr int kDesignHeight = 353;
constexpr dui::Argb kWindowWhite = 0xFFFFFFFF;  // 0xFFFFFF, opaque
constexpr char kSelectAll[] = "SELECT * FROM 歌曲列表 ORDER BY rowid";
// A web song's stream from its worker: wParam the generation, lParam the stream.
constexpr UINT kMsgOpened = WM_APP + 0x301;

// A newer double-click can supersede the job after its message was posted, so the generation is
// checked once more here. A stale stream has no other owner by then and must be freed; a stream of
// 0 just leaves nothing playing.
void Opened(uint32_t generation, uint32_t stream) {
    ListdeckModule& m = Module();
    if (!m.opens.IsCurrent(generation)) {
        if (stream && m.engine) m.engine->StreamFree(stream);
        return;
    }
    m.stream = stream;
    if (m.stream) m.player->Play(m.stream, false);
}

[[noreturn]] void Fatal(const char* text) {
    MessageBoxW(nullptr, GbkToWide(text).c_str(), L"Listdeck", MB_ICONERROR | MB_OK);
    ExitProcess(0);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:
        // The window lives as long as the process.
        ExitProcess(0);
    case kMsgOpened:
        Opened(static_cast<uint32_t>(wp), static_cast<uint32_t>(lp));
        return 0;
    case WM_NCDESTROY:
        // With the handle cleared, MoveWindowEx returns early and a later Init builds a new
        // window.
        if (Module().window == hwnd) Module().window = nullptr;
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool RegisterWindowClass() {
    static ATOM atom = 0;
    if (atom) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = dui::KitInstance();
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kWindowClass;
    atom = RegisterClassExW(&wc);
    return atom != 0;
}

// Opens config.mdb and the engine (the window's creation step).
void CreationStep(ListdeckModule& m) {
    std::string path = DataRoot() + "\\config.mdb";
    std::string password = ReadConfigText(cfg::kDatabase, cfg::kDbPassword, cfg::kDbPasswordDefault);
    if (m.db.Open(path, password) != store::OpenResult::kOk) Fatal("数据库打开失败");
    if (!m.engine) m.engine = LoadBassApi();
    m.player = std::make_unique<BassPlayer>(*m.engine);
    m.player->Init();
    m.opens.SetLauncher(LaunchModuleThread);  // the module stays loaded under a job
}

// Fields are read by position, so the table's column order matters. AddItem does not paint; the
// single Redraw at the end lays out and draws all rows together.
void LoadItems(ListdeckModule& m) {
    store::RecordSet rs = m.db.Query(kSelectAll);
    for (; rs.ok() && !rs.AtEnd(); rs.Next()) {
        TrackItem item;
        item.title = rs.Field(2);
        item.lyrics = rs.Field(3);
        item.address = rs.Field(4);
        // The stored length text, as the inserter gave it.
        item.duration = rs.Field(5);
        m.list.AddItem(std::move(item));
    }
    m.list.Redraw();
    rs.Close();
}

}  // namespace

ListdeckModule& Module() {
    static ListdeckModule module;
    return module;
}

HWND Init(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row_height, HWND host) {
    ListdeckModule& m = Module();
    // A repeated call hands back the living window and ignores the new position and size.
    if (m.window && IsWindow(m.window)) return m.window;
    if (!host || !IsWindow(host)) Fatal("播放列表初始化失败");
    if (!dui::StartKit() || !RegisterWindowClass()) return nullptr;
    CreationStep(m);
    m.window = CreateWindowExW(0, kWindowClass, L"Listdeck", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                               kDesignWidth, kDesignHeight, host, nullptr, dui::KitInstance(), nullptr);
    if (!m.window) return nullptr;
    SetWindowPos(m.window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m.host.Attach(m.window, kWindowWhite, 255);
    // Sums in floating point, truncated toward zero.
    int left = int(double(x) + 6), top = int(double(y) + 6);
    // A width of 778 gives 772: with x = 0 the list starts at 6 and ends at 778, the window's
    // right edge.
    int w = int((double(width) + 6) - 12), h = int((double(height) + 6) - 12);
    m.list.Create(m.window, left, top, w, h, row_height);
    m.list.SetDoubleClickCallback([](HWND, int row) { PlayRow(row); });
    LoadItems(m);
    return m.window;
}

void MoveWindowEx(int32_t left, int32_t top, int32_t width, int32_t height) {
    ListdeckModule& m = Module();
    if (!m.window || !IsWindow(m.window)) return;
    MoveWindow(m.window, int(double(left) - 6), int(double(top) - 6), int(double(width) + 6),
               int(double(height) + 6), TRUE);
}

void PlayRow(int row) {
    ListdeckModule& m = Module();
    // The pointer leads into the list's own storage, so rows must not be added, removed or
    // replaced before its last use below.
    const TrackItem* item = m.list.ReadItem(row);
    if (!item || !m.player) return;
    m.list.SetCurrent(row);
    // Zeroing the handle matters while a web open is pending: another double-click must not stop
    // and free the same stream twice.
    if (m.stream) {
        m.player->Stop(m.stream);
        m.player->StreamFree(m.stream);
        m.stream = 0;
    }
    // The test is a case-sensitive prefix, so "https" matches too; an address shorter than four
    // characters compares unequal and is loaded as a file.
    if (item->address.compare(0, 4, "http") == 0) {
        // The job keeps its own copies and the engine alive.
        m.opens.Start([api = m.engine, window = m.window, address = item->address](const WorkTicket& t) {
            uint32_t stream = t.Current() ? OpenSource(*api, address) : 0;
            // The second check catches a job superseded during the slow open. A successful post
            // passes ownership of the stream to Opened; otherwise the worker still owns it and
            // frees it.
            const bool taken =
                t.Current() && PostMessageW(window, kMsgOpened, t.generation(), static_cast<LPARAM>(stream));
            if (!taken && stream) api->StreamFree(stream);
        });
        return;
    }
    // A web song still being opened is made stale, so that its late stream cannot replace this
    // one.
    m.opens.Supersede();
    m.stream = m.player->Load(item->address);
    if (m.stream) m.player->Play(m.stream, false);
}

}  // namespace quavio::listdeck
