/*
 * Runs the result list from creation to the commands it sends the host. Init must have made the
 * window before Search or SetListAlpha has an effect. Search opens a new generation, has the
 * window cleared, fetches page 1 on the calling thread and hands it over by message; later pages
 * come from threads that CheckPaging starts. All of them arrive in ApplyPage through OnPrivate,
 * which runs on the window's thread, so the rows, data_ and the paging flags change without a
 * lock. Clicks and menu choices pass through rules_ before Send calls the host.
 */
#include "modules/search/seeklist/seeklist_module.h"

#include <memory>

#include "common/codecs.h"
#include "modules/search/protocol/fetch_page.h"
#include "modules/search/protocol/search_address.h"
#include "modules/search/shared/hover_cursor.h"
#include "modules/search/shared/module_life.h"
#include "platform/forms/cursor.h"
#include "platform/forms/fonts.h"
#include "platform/forms/message_box.h"

namespace quavio::search {

namespace {

// Posted and sent to the module's own window.
constexpr UINT kMsgBeginSearch = WM_APP + 0x41;  // wParam generation, lParam const std::string*
constexpr UINT kMsgPage = WM_APP + 0x42;         // lParam const PageResult*
constexpr UINT kMsgAlpha = WM_APP + 0x43;        // wParam alpha

constexpr int kListWidth = 656;
constexpr int kListHeight = 530;
constexpr int kRowHeight = 30;
constexpr int kBusySize = 48;
constexpr uint32_t kTipColour = 0x00E1FFFF;

enum MenuItem { kMenuPlay = 1, kMenuDownload, kMenuAdd, kMenuDetails };

}  // namespace

struct SeeklistModule::PageResult {
    uint32_t generation;
    std::string page;
    std::vector<SongHit> hits;
};

namespace {
ModuleLife<SeeklistModule> g_life;
}  // namespace

SeeklistModule& Module() { return g_life.Get(); }

void DestroyModule() { g_life.Unload(); }

HWND SeeklistModule::Window() const { return form_.hwnd(); }

HWND SeeklistModule::Init(const ListHostInfo& info) {
    // A repeated call returns the existing window and ignores the new info.
    if (form_.hwnd()) return form_.hwnd();
    // Stored before the controls are built, because CreateControls reads the host and the position
    // from it.
    info_ = info;
    forms::FormSpec spec;
    spec.caption = "Seeklist";
    spec.bounds = {0, 0, kListWidth, kListHeight};
    spec.tool_window = true;
    if (!form_.Create(spec)) return nullptr;
    form_.on_created = [this] { CreateControls(); };
    form_.on_message = [this](UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == kMsgBeginSearch || msg == kMsgPage || msg == kMsgAlpha) return OnPrivate(msg, wp, lp);
        return std::nullopt;
    };
    form_.Load(false);
    return form_.hwnd();
}

void SeeklistModule::CreateControls() {
    skin_.Create(form_);
    skin_.SetCaptionHeight(0);
    group_.Create(skin_.hwnd(), {0, 0, kListWidth, kListHeight});
    list_.Create(group_.hwnd(), {0, 0, kListWidth, kListHeight});
    tip_.Create(group_.hwnd(), {0, 0, 40, 22}, "");
    tip_.SetTextColor(kTipColour, 255);
    tip_.SetBackColor(forms::ColorrefFromArgb(forms::palette::kSurfaceRaised), 240);
    tip_.SetAlign(forms::Align::kCenter);
    tip_.Hide();
    // Centred over the list: (656 - 48) / 2 puts it at x 304 and (530 - 48) / 2 at y 241.
    busy_.Create(group_.hwnd(), {(kListWidth - kBusySize) / 2, (kListHeight - kBusySize) / 2, kBusySize, kBusySize});
    busy_.Hide();

    if (info_.host) {
        // The given skin host comes first, then the one found for the host, and the host window
        // itself if neither exists.
        HWND into = info_.skin_host ? info_.skin_host : forms::SkinHostOf(info_.host);
        group_.EmbedInto(into ? into : info_.host, info_.x, info_.y);
    }
    form_.SetSize(list_.Width(), list_.Height());

    list_.SetRowHeight(kRowHeight);
    // The order of these calls must match ListColumn, since the handlers and ApplyPage address
    // cells by those numbers. The widths add up to 640 of the 656 pixels.
    list_.AddColumn("ID", 40, forms::Align::kCenter);
    list_.AddColumn("歌曲/歌手", 240);
    list_.AddColumn("专辑", 150);
    list_.AddColumn("时长", 60, forms::Align::kCenter);
    list_.AddColumn("音质", 60, forms::Align::kCenter);
    list_.AddColumn("操作", 30, forms::Align::kCenter, forms::ColumnKind::kGlyph);
    list_.AddColumn("操作", 30, forms::Align::kCenter, forms::ColumnKind::kGlyph);
    list_.AddColumn("操作", 30, forms::Align::kCenter, forms::ColumnKind::kGlyph);

    list_.on_scroll = [this](int p) { CheckPaging(p); };
    list_.on_click = [this](int r, int c) { OnClick(r, c); };
    list_.on_double_click = [this](int r, int c) { OnDoubleClick(r, c); };
    list_.on_hover = [this](int r, int c) { OnHover(r, c); };
    list_.on_mouse_leave = [this] { OnLeave(); };
    list_.on_right_click = [this](int r, int) { OnRightClick(r); };

    menu_.AddItem(kMenuPlay, "播放", [this] { Act(kColPlay); });
    menu_.AddItem(kMenuDownload, "下载", [this] { Act(kColDownload); });
    menu_.AddSeparator();
    menu_.AddItem(kMenuAdd, "添加到列表", [this] { Act(kColAdd); });
    menu_.AddItem(kMenuDetails, "查看歌曲详情");
}

void SeeklistModule::SetListAlpha(int32_t alpha) {
    // SendMessageW returns after the window's thread has applied the value, so list_ is touched on
    // that thread only.
    if (form_.hwnd()) SendMessageW(form_.hwnd(), kMsgAlpha, WPARAM(alpha), 0);
}

void SeeklistModule::Search(const std::string& keyword) {
    HWND window = form_.hwnd();
    if (!window) return;
    uint32_t generation = search_generation_.Begin();
    // The message carries a bare pointer to the caller's string. That works because SendMessageW
    // waits until the window has handled it; a posted message could outlive the string. The same
    // holds for the page sent below.
    SendMessageW(window, kMsgBeginSearch, generation, reinterpret_cast<LPARAM>(&keyword));
    PageResult page{generation, "1", ParseSongHits(FetchSearchPage(SearchServiceFromConfig(), keyword, "1"))};
    SendMessageW(window, kMsgPage, 0, reinterpret_cast<LPARAM>(&page));
}

LRESULT SeeklistModule::OnPrivate(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kMsgBeginSearch:
        BeginSearch(uint32_t(wp), *reinterpret_cast<const std::string*>(lp));
        break;
    case kMsgPage:
        ApplyPage(*reinterpret_cast<const PageResult*>(lp));
        break;
    case kMsgAlpha:
        list_.SetBackgroundAlpha(int(wp));
        break;
    }
    return 0;
}

void SeeklistModule::BeginSearch(uint32_t generation, const std::string& keyword) {
    // With searches from two threads, the begin message of the older one can arrive last. It must
    // not clear the newer one's rows.
    if (!search_generation_.IsCurrent(generation)) return;
    // Until this line runs, the list still belongs to the previous search, even though a newer
    // generation has been opened. ApplyPage therefore compares a page with both numbers.
    shown_generation_ = generation;
    keyword_ = keyword;
    page_ = "1";
    last_page_ = false;
    // A worker of the previous search can't reset this flag any more, because its page is dropped.
    // Without the reset here, paging would stay blocked in the new search.
    page_pending_ = false;
    // Cleared together with the list, so that row n keeps matching data_[n - 1].
    data_.clear();
    list_.Clear();
    busy_.Start();
}

void SeeklistModule::ApplyPage(const PageResult& page) {
    // A page of an older search, or one that arrives before its search began.
    if (page.generation != shown_generation_ || !search_generation_.IsCurrent(page.generation)) return;
    page_pending_ = false;
    // Advanced only when a page has arrived, so the next request is counted from the last page
    // applied.
    page_ = page.page;
    last_page_ = false;
    list_.BeginUpdate();
    for (const SongHit& hit : page.hits) {
        int row = list_.AddRow(RowTexts(hit));
        // RowTexts leaves the first column empty because the number is known only after the row is
        // added. Numbering runs on across pages: after 30 rows the next hit is row 31, with its
        // data in data_[30].
        list_.SetCellText(row, kColId, std::to_string(row));
        list_.SetCellGlyph(row, kColPlay, forms::Glyph::kPlay);
        list_.SetCellGlyph(row, kColAdd, forms::Glyph::kAdd);
        list_.SetCellGlyph(row, kColDownload, forms::Glyph::kDownload);
        data_.push_back(RowDataOf(hit));
    }
    list_.EndUpdate();
    busy_.Stop();
    list_.Redraw();
    if (info_.host) RedrawWindow(info_.host, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (!page.hits.empty()) return;
    // An empty page ends the paging, as Scrolled then refuses further positions. If nothing is
    // listed at all the user gets a message; otherwise an end row is added. That row gets no entry
    // in data_, so its clicks send nothing.
    last_page_ = true;
    if (list_.RowCount() == 0) {
        forms::ShowMessageBox(info_.host ? info_.host : form_.hwnd(), "搜索失败  请重新搜索", "",
                              MB_OK | MB_ICONINFORMATION);
    } else {
        list_.AddRow({"", "", kEndRowText});
        list_.Redraw();
    }
}

void SeeklistModule::CheckPaging(int position) {
    if (!paging_.Scrolled(position, last_page_, list_.RowCount(), list_.VisibleHeight(), list_.RowHeight()))
        return;
    if (page_pending_ || list_.RowCount() == 0) return;
    // Set here and cleared in ApplyPage, both on the window's thread, so scrolling on while a page
    // is under way starts no second fetch of it.
    page_pending_ = true;
    uint32_t generation = shown_generation_;
    // The worker gets its own copies, since a new search may change keyword_ and page_ while it
    // runs.
    std::string keyword = keyword_, next = NextPage(page_);
    HWND window = form_.hwnd();
    // The thread keeps the module loaded, so `this` outlives it.
    StartModuleThread([generation, keyword, next, window, this] {
        PageResult page{generation, next, {}};
        // The first test saves the fetch when a newer search has already begun, the second saves
        // the message when one began during the fetch. ApplyPage tests again, because a search can
        // still begin in between.
        if (search_generation_.IsCurrent(generation))
            page.hits = ParseSongHits(FetchSearchPage(SearchServiceFromConfig(), keyword, next));
        if (search_generation_.IsCurrent(generation))
            SendMessageW(window, kMsgPage, 0, reinterpret_cast<LPARAM>(&page));
    });
}

RowView SeeklistModule::ViewOf(int row) const {
    return {list_.CellText(row, kColTitle), list_.CellText(row, kColAlbum), list_.CellText(row, kColLength)};
}

// The pointer goes into data_ and holds only until rows are added or cleared, so use it at once
// and don't keep it. With 30 hits and an end row, row 31 gives null.
const HitRowData* SeeklistModule::DataOf(int row) const {
    if (row < 1 || size_t(row) > data_.size()) return nullptr;
    return &data_[size_t(row - 1)];
}

void SeeklistModule::OnClick(int row, int column) {
    if (auto command = rules_.Click(row, column, ViewOf(row), DataOf(row))) Send(*command);
}

void SeeklistModule::OnDoubleClick(int row, int column) {
    if (auto command = rules_.DoubleClick(row, column, ViewOf(row), DataOf(row))) Send(*command);
}

// The menu uses the list's current row at the moment of choice and goes through OnClick, so a menu
// choice obeys the same rules as a click on the cell.
void SeeklistModule::Act(int column) { OnClick(list_.CurrentRow(), column); }

void SeeklistModule::OnRightClick(int row) {
    POINT p;
    GetCursorPos(&p);
    menu_.Popup(GetAncestor(list_.hwnd(), GA_ROOT), p.x, p.y);
}

void SeeklistModule::Send(const Command& command) {
    const void* callback = reinterpret_cast<const void*>(intptr_t(info_.command_callback));
    if (!callback || !IsReadablePtr(callback)) return;
    int32_t a[9] = {};
    // Unused arguments stay 0. Play and add fill the first five of the nine, download the first
    // six.
    for (size_t i = 0; i < command.texts.size() && i < 9; ++i) a[i] = PtrOfText(command.texts[i]);
    CallSubPtr(callback, command.code, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
}

void SeeklistModule::Cursor(int hand) {
    const void* callback = reinterpret_cast<const void*>(intptr_t(info_.cursor_callback));
    if (!callback) return;
    // The thread captures plain values and not `this`. Hover handling goes on without waiting for
    // the host's callback.
    StartModuleThread([callback, hand] { CallSubPtr(callback, hand); });
}

void SeeklistModule::OnHover(int row, int column) {
    HoverAction action = Hover(column, list_.CellText(row, column));
    // Hiding comes before showing, so a move from one cell with a tip to another ends with the new
    // tip visible.
    if (action.hide_tip) tip_.Hide();
    SetHoverCursor(list_.hwnd(), action.cursor);
    if (action.cursor >= 0) Cursor(action.cursor);
    if (action.tip) ShowTip(*action.tip);
}

void SeeklistModule::OnLeave() {
    SetHoverCursor(list_.hwnd(), 0);
    Cursor(0);
}

void SeeklistModule::ShowTip(const std::string& text) {
    tip_.SetText(text);
    POINT mouse;
    GetCursorPos(&mouse);
    // Mouse and list bounds are both screen positions, so their difference is relative to the
    // list. It can be used to move the tip because both are children of group_ and the list sits
    // at its origin.
    forms::Rect list = list_.ScreenBounds();
    forms::Font font = tip_.font();
    auto measure = [&font](const std::string& line) {
        forms::TextSize s = forms::MeasureTextSize(line, font);
        return Size2{s.width, s.height};
    };
    // Without a host the window's own list height stands in for the stored one.
    int height = info_.height > 0 ? info_.height : list_.Height();
    TipBox box = PlaceTip(text, measure, mouse.x, mouse.y, list.x, list.y, height);
    tip_.Move(box.x, box.y, box.width, box.height);
    tip_.Show(true);
    // The tip shares its parent with the list and must be raised to lie above it. SWP_NOACTIVATE
    // leaves the active window alone.
    SetWindowPos(tip_.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace quavio::search
