#include "modules/search/seekdemo/seekdemo_module.h"

#include <memory>

#include "common/callthunk.h"
#include "common/codecs.h"
#include "common/utilities.h"
#include "modules/contract/contract.h"
#include "modules/search/protocol/fetch_page.h"
#include "modules/search/shared/hover_cursor.h"
#include "modules/search/shared/module_life.h"
#include "platform/forms/colour.h"
#include "platform/forms/cursor.h"
#include "platform/forms/message_box.h"

namespace quavio::search::demo {

namespace {

// Posted by a search worker to the window; lParam is a SearchResult*.
constexpr UINT kMsgResult = WM_APP + 0x51;

constexpr int kDefaultWidth = 680;
constexpr int kDefaultHeight = 530;
constexpr int kRowHeight = 30;
constexpr int kBusySize = 56;

ModuleLife<SeekdemoModule> g_life;

}  // namespace

SeekdemoModule& Module() { return g_life.Get(); }

void DestroyModule() { g_life.Unload(); }

HWND SeekdemoModule::Enter(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t command_callback) {
    if (form_.hwnd()) return form_.hwnd();
    parent_ = parent;
    command_callback_ = command_callback;
    if (width <= 0) width = kDefaultWidth;
    if (height <= 0) height = kDefaultHeight;

    forms::FormSpec spec;
    spec.caption = "Seekdemo";
    spec.bounds = {x, y, width, height};
    spec.tool_window = true;
    if (!form_.Create(spec)) return nullptr;
    form_.on_created = [this, width, height] { CreateControls(width, height); };
    form_.on_message = [this](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg != kMsgResult) return std::nullopt;
        std::unique_ptr<SearchResult> result(reinterpret_cast<SearchResult*>(lp));
        ApplyResult(*result);
        return 0;
    };
    // The window lives as long as the process.
    form_.on_closing = []() -> bool { ExitProcess(0); };
    form_.Load(false);
    if (parent && IsWindow(parent)) {
        EmbedAsChild(parent, form_.hwnd(), x, y, width, height);
        // A child window cannot be layered before Windows 8.
        HWND w = form_.hwnd();
        SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    }
    // Shown once in place, so it never flashes up as a top-level window.
    form_.Show(true);
    return form_.hwnd();
}

void SeekdemoModule::CreateControls(int width, int height) {
    skin_.Create(form_);
    skin_.SetCaptionHeight(0);
    skin_.on_notify = [this](forms::NotifyKind, int32_t, int32_t) { StartSearch(); };

    background_.Create(skin_.hwnd(), {0, 0, width, height});
    background_.SetFill(forms::palette::kSurface);
    list_.Create(background_.hwnd(), {0, 0, width, height});
    list_.SetRowHeight(kRowHeight);
    for (const ColumnSpec& c : kColumns) {
        const std::string title = c.title;
        const bool action = title == "操作";
        const bool centred = action || title == "ID" || title == "时长" || title == "音质";
        list_.AddColumn(title, c.width, centred ? forms::Align::kCenter : forms::Align::kLeft,
                        action ? forms::ColumnKind::kGlyph : forms::ColumnKind::kText);
    }
    list_.on_click = [this](int r, int c) { OnClick(r, c); };
    list_.on_double_click = [this](int r, int c) { OnDoubleClick(r, c); };
    list_.on_hover = [this](int r, int c) { OnHover(r, c); };
    list_.on_mouse_leave = [this] { SetHoverCursor(list_.hwnd(), 0); };

    const int centre_y = height / 2;
    busy_.Create(background_.hwnd(), {(width - kBusySize) / 2, centre_y - kBusySize - 8, kBusySize, kBusySize});
    busy_.Hide();
    label_.Create(background_.hwnd(), {0, centre_y, width, 26}, "正在搜索,请骚等........");
    label_.SetAlign(forms::Align::kCenter);
    label_.Hide();
}

void SeekdemoModule::Search(const std::string& keyword) {
    HWND host = skin_.hwnd();
    if (!host) return;
    {
        std::lock_guard<std::mutex> hold(keyword_lock_);
        keyword_ = keyword;
    }
    // wParam carries the keyword as the message always did; the search reads
    // the kept copy.
    SendMessageA(host, kPrivateMessage, reinterpret_cast<WPARAM>(keyword.c_str()), 0);
}

void SeekdemoModule::StartSearch() {
    list_.Hide();
    list_.Clear();
    label_.Show(true);
    SetWindowPos(label_.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    busy_.Start();

    std::string keyword;
    {
        std::lock_guard<std::mutex> hold(keyword_lock_);
        keyword = keyword_;
    }
    HWND window = form_.hwnd();
    searches_.Start([keyword, window](const WorkTicket& ticket) {
        // The page text is never set: every request carries an empty p.
        auto result = std::make_unique<SearchResult>(SearchResult{
            ticket.generation(), ParseSongHits(FetchSearchPage(SearchServiceFromConfig(), keyword, ""))});
        if (!ticket.Current()) return;
        if (PostMessageW(window, kMsgResult, 0, reinterpret_cast<LPARAM>(result.get()))) result.release();
    });
}

void SeekdemoModule::ApplyResult(const SearchResult& result) {
    if (!searches_.IsCurrent(result.generation)) return;
    list_.BeginUpdate();
    for (const SongHit& hit : result.hits) {
        const int row = list_.AddRow(RowTexts(hit, list_.RowCount() + 1));
        list_.SetRowValue(row, 1);
        list_.SetCellGlyph(row, kColPlay, forms::Glyph::kPlay);
        list_.SetCellGlyph(row, kColAdd, forms::Glyph::kAdd);
        list_.SetCellGlyph(row, kColDownload, forms::Glyph::kDownload);
    }
    list_.EndUpdate();
    list_.Show(true);
    label_.Hide();
    busy_.Stop();
    list_.Redraw();
    if (result.hits.empty())
        forms::ShowMessageBox(GetAncestor(form_.hwnd(), GA_ROOT), "搜索失败  请重新搜索", "告警 :", MB_OK);
}

RowView SeekdemoModule::ViewOf(int row) const {
    return {list_.CellText(row, kColArtist), list_.CellText(row, kColSongName), list_.CellText(row, kColAlbum),
            list_.CellText(row, kColSource)};
}

void SeekdemoModule::OnClick(int row, int column) {
    if (auto play = actions_.Click(row, column, ViewOf(row))) SendPlay(*play);
}

void SeekdemoModule::OnDoubleClick(int row, int column) {
    if (auto play = actions_.DoubleClick(row, column, ViewOf(row))) SendPlay(*play);
}

void SeekdemoModule::OnHover(int row, int column) {
    HoverAction action = Hover(row, column, ViewOf(row));
    SetHoverCursor(list_.hwnd(), action.cursor);
    if (action.tip) SendTip(*action.tip);
}

void SeekdemoModule::SendPlay(const PlayRequest& play) {
    // The host takes the play request through its ten-argument callback: the
    // arguments after the three texts are 0, not whatever the stack held.
    const void* callback = reinterpret_cast<const void*>(intptr_t(command_callback_));
    if (!IsReadablePtr(callback)) return;
    CallSubPtr(callback, kCodePlay, PtrOfText(play.artist), PtrOfText(play.song_name), PtrOfText(play.source));
}

void SeekdemoModule::SendTip(const std::string& tip) {
    POINT mouse = {};
    GetCursorPos(&mouse);
    CallHost(kCodeTip, mouse.x, mouse.y + 25, PtrOfText(tip));
}

void SeekdemoModule::CallHost(int32_t code, int32_t a2, int32_t a3, int32_t a4) {
    const void* callback = reinterpret_cast<const void*>(intptr_t(command_callback_));
    if (!IsReadablePtr(callback)) return;
    // Tips go with five arguments; the thunk keeps the stack right whatever
    // the host's callback pops.
    const int32_t args[5] = {code, a2, a3, a4, 0};
    CallStdcall(callback, args, 5);
}

}  // namespace quavio::search::demo
