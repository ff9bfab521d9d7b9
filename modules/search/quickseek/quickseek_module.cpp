#include "modules/search/quickseek/quickseek_module.h"

#include <algorithm>

#include "common/codecs.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/http_request.h"
#include "modules/search/shared/module_life.h"

namespace quavio::search {

namespace {

constexpr UINT kMsgRows = WM_APP + 0x51;  // lParam const QueryResult*
constexpr int kRowHeight = 25;
constexpr int kInitialWidth = 260;

ModuleLife<QuickseekModule> g_life;

struct SuggestService {
    std::string host, key, id;
};

SuggestService SuggestServiceFromConfig() {
    namespace k = quavio::cfg;
    return {ReadConfigText(k::kServices, k::kSuggestHost),
            ReadConfigText(k::kServices, k::kSuggestKey, k::kSuggestKeyDefault),
            ReadConfigText(k::kServices, k::kSuggestId, k::kSuggestIdDefault)};
}

std::string NowClientTime() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return ClientTime({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds});
}

// One query: the reply's suggestions, nothing when the host is empty.
std::vector<Suggestion> Query(const std::string& keyword) {
    SuggestService service = SuggestServiceFromConfig();
    if (service.host.empty()) return {};
    HttpRequestOptions options;
    options.method = kHttpPost;
    options.body = SuggestBody(service.id, service.key, NowClientTime(), GbkToUtf8(keyword));
    options.extra_headers = SuggestHeaders(service.host);
    Bytes body = HttpRequest(SuggestAddress(service.host), options);
    if (body.empty()) return {};
    return ParseSuggestions(Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())));
}

bool AllBlanks(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

struct QuickseekModule::QueryResult {
    uint32_t generation;
    std::vector<Suggestion> matches;
};

QuickseekModule& Module() { return g_life.Get(); }

void DestroyModule() { g_life.Unload(); }

HWND QuickseekModule::Init(const SuggestHost& host) {
    if (form_.hwnd()) return form_.hwnd();
    if (!host.parent || !IsWindow(host.parent)) return nullptr;
    host_ = host;
    forms::FormSpec spec;
    spec.caption = "Quickseek";
    spec.bounds = {0, 0, kInitialWidth, kRowHeight};
    spec.owner = host.parent;
    spec.tool_window = true;
    spec.no_activate = true;
    if (!form_.Create(spec)) return nullptr;
    form_.on_created = [this] { CreateControls(); };
    form_.on_resized = [this](int w, int h) { list_.Move(-4, -4, w + 8, h + 8); };
    form_.on_message = [this](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg != kMsgRows) return std::nullopt;
        ApplyRows(*reinterpret_cast<const QueryResult*>(lp));
        return 0;
    };
    form_.Load(false);
    return form_.hwnd();
}

void QuickseekModule::CreateControls() {
    skin_.Create(form_);
    skin_.SetCaptionHeight(0);
    list_.Create(skin_.hwnd(), {-4, -4, kInitialWidth + 8, kRowHeight + 8});
    list_.ShowHeader(false);
    list_.SetRowHeight(kRowHeight);
    // A size smaller than the kit's default, so counts like "9812条" fit their 60 pixels.
    forms::Font font;
    font.size = 12.0f;
    list_.SetFont(font);
    list_.AddColumn("结果", 200);
    list_.AddColumn("结果", 60, forms::Align::kRight);
    list_.on_click = [this](int row, int) { OnClick(row); };
}

void QuickseekModule::Search(const std::string& text) {
    keyword_ = text;
    if (AllBlanks(keyword_) || !form_.hwnd()) return;
    form_.Hide();
    rows_.clear();
    list_.Clear();
    HWND window = form_.hwnd();
    std::string keyword = keyword_;
    query_generation_.Start([keyword, window](const WorkTicket& ticket) {
        if (!ticket.Current()) return;
        QueryResult result{ticket.generation(), Query(keyword)};
        if (ticket.Current() && !result.matches.empty())
            SendMessageW(window, kMsgRows, 0, reinterpret_cast<LPARAM>(&result));
    });
}

void QuickseekModule::ApplyRows(const QueryResult& result) {
    if (!query_generation_.IsCurrent(result.generation)) return;
    rows_ = BuildRows(result.matches);
    list_.BeginUpdate();
    list_.Clear();
    for (const SuggestRow& row : rows_) {
        int n = list_.AddRow({row.text, row.count});
        if (!row.mark.empty()) list_.SetGroupMark(n, row.mark);
    }
    list_.EndUpdate();
    MovePopup();
    RECT r;
    GetWindowRect(form_.hwnd(), &r);
    SetWindowPos(form_.hwnd(), nullptr, 0, 0, r.right - r.left, PopupHeight(result.matches.size()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    list_.Redraw();
    ShowWindow(form_.hwnd(), SW_SHOWNOACTIVATE);
}

const char* QuickseekModule::Pick(int32_t key) {
    int current = list_.CurrentRow();
    int next = MoveSelection(rows_, current, key);
    if (next != current && next >= 1) {
        list_.SetCurrentRow(next);
        list_.EnsureVisible(next);
    }
    int row = list_.CurrentRow();
    selection_ = row >= 1 ? list_.CellText(row, 1) : std::string();
    return selection_.c_str();
}

void QuickseekModule::MovePopup() {
    if (!host_.search_box || !form_.hwnd()) return;
    RECT box;
    if (!GetWindowRect(host_.search_box, &box)) return;
    RECT r;
    GetWindowRect(form_.hwnd(), &r);
    SetWindowPos(form_.hwnd(), nullptr, box.left + 1, box.bottom + 1, (box.right - box.left) - 2, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void QuickseekModule::HidePopup() {
    query_generation_.Supersede();
    if (form_.hwnd()) form_.Hide();
}

void QuickseekModule::OnClick(int row) {
    if (row < 1 || size_t(row) > rows_.size() || !rows_[size_t(row - 1)].mark.empty()) return;
    const void* callback = reinterpret_cast<const void*>(intptr_t(host_.command_callback));
    if (!callback || !IsReadablePtr(callback)) return;
    std::string text = list_.CellText(row, 1);
    CallSubPtr(callback, 11, PtrOfText(text));
    form_.Hide();
}

}  // namespace quavio::search
