/*
 * Stacks one GroupBox panel per page in the same area and shows the current one, below an optional
 * strip of tabs. Positions are 1-based, and 0 means no page or no tab. A click runs through TabAt
 * and SetCurrent and then on_page_change, whereas a direct call to SetCurrent switches without a
 * report.
 */
#include "platform/forms/page_container.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {
constexpr int kTabHeight = 34;
constexpr int kTabWidth = 96;
}  // namespace

PageContainer::PageContainer() = default;
PageContainer::~PageContainer() = default;

bool PageContainer::Create(HWND parent, const Rect& r) {
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
}

// Needs the container's window, since the panel is created as its child, and returns 0 without it.
// The first page becomes the current one; later pages start hidden.
int PageContainer::AddPage(const std::string& caption) {
    if (!hwnd()) return 0;
    PageEntry entry;
    entry.caption = caption;
    entry.panel = std::make_unique<GroupBox>();
    RECT c;
    GetClientRect(hwnd(), &c);
    int top = tabs_ ? kTabHeight : 0;
    entry.panel->Create(hwnd(), Rect{0, top, c.right, c.bottom - top});
    pages_.push_back(std::move(entry));
    int position = int(pages_.size());
    if (current_ == 0) {
        current_ = position;
    } else {
        pages_.back().panel->Hide();
    }
    return position;
}

HWND PageContainer::Page(int position) const {
    if (position < 1 || position > int(pages_.size())) return nullptr;
    return pages_[size_t(position - 1)].panel->hwnd();
}

void PageContainer::SetCurrent(int position) {
    if (position < 1 || position > int(pages_.size()) || position == current_) return;
    current_ = position;
    // Sets each panel rather than just the old and the new one, so the result does not depend on
    // what was visible before.
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i].panel->Show(int(i) + 1 == position);
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void PageContainer::ShowTabs(bool show) {
    tabs_ = show;
    LayoutPages();
}

void PageContainer::LayoutPages() {
    if (!hwnd()) return;
    RECT c;
    GetClientRect(hwnd(), &c);
    int top = tabs_ ? kTabHeight : 0;
    // Hidden pages are resized too, so SetCurrent has no layout to do.
    for (auto& p : pages_) p.panel->Move(0, top, c.right, c.bottom - top);
    InvalidateRect(hwnd(), nullptr, FALSE);
}

// x = 200 gives 200 / 96 + 1 = 3, which counts only if there are three pages. Negative x is
// refused first, as the division would round -5 up to tab 1.
int PageContainer::TabAt(int x, int y) const {
    if (!tabs_ || y < 0 || y >= kTabHeight || x < 0) return 0;
    int n = x / kTabWidth + 1;
    return n <= int(pages_.size()) ? n : 0;
}

void PageContainer::Paint(HDC dc, const RECT& client) {
    if (!tabs_) return;
    auto g = MakeGraphics(dc);
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The same tab width and height as in TabAt, so what is drawn is what can be clicked.
        Gdiplus::RectF r(float(i * kTabWidth), 0, float(kTabWidth), float(kTabHeight));
        bool on = int(i) + 1 == current_;
        TextStyle st;
        st.align = Align::kCenter;
        Font f;
        f.size = 13;
        f.bold = on;
        DrawText(*g, pages_[i].caption, f, r, on ? palette::kText : palette::kTextDim, st);
        if (on) FillRoundRect(*g, Gdiplus::RectF(r.X + 24, r.Height - 3, r.Width - 48, 3), 1.5f, palette::kAccent);
    }
    Gdiplus::Pen line(ToColor(WithAlpha(palette::kBorder, 200)), 1);
    g->DrawLine(&line, 0.0f, kTabHeight - 0.5f, float(client.right), kTabHeight - 0.5f);
}

LRESULT PageContainer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE:
        LayoutPages();
        break;
    case WM_LBUTTONDOWN: {
        PreviewMouseDown(hwnd());
        POINT p = PointOf(lp);
        int tab = TabAt(p.x, p.y);
        if (tab && tab != current_) {
            SetCurrent(tab);
            // Called after the switch, so the handler finds the new page already showing.
            if (on_page_change) on_page_change(tab);
        }
        return 0;
    }
    }
    return Control::OnMessage(msg, wp, lp);
}

}  // namespace quavio::forms
