#include "platform/forms/combo_box.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {
constexpr int kRowHeight = 28;
}

// The open list: a pop-up that never takes the focus; it holds the mouse
// capture so a click anywhere else closes it.
class ComboPopup : public Window {
public:
    explicit ComboPopup(ComboBox& owner) : owner_(owner) {}

    bool Open() {
        Rect face = owner_.ScreenBounds();
        int rows = std::clamp(owner_.Count(), 1, std::max(1, owner_.visible_rows_));
        int height = rows * kRowHeight + 8;
        int y = face.y + face.height + 2;
        if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = face.y - height - 2;
        HWND root = GetAncestor(owner_.hwnd(), GA_ROOT);
        if (!hwnd() &&
            !CreateKitWindow(root, Rect{face.x, y, face.width, height}, WS_POPUP,
                             WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"QuavioComboList"))
            return false;
        MoveWindow(hwnd(), face.x, y, face.width, height, FALSE);
        rows_ = rows;
        top_ = std::clamp(owner_.selection_ - 1 - rows / 2, 0, std::max(0, owner_.Count() - rows));
        hot_ = owner_.selection_;
        ShowWindow(hwnd(), SW_SHOWNA);
        SetCapture(hwnd());
        return true;
    }

    void Close() {
        if (!hwnd()) return;
        if (GetCapture() == hwnd()) ReleaseCapture();
        ShowWindow(hwnd(), SW_HIDE);
        InvalidateRect(owner_.hwnd(), nullptr, FALSE);
    }

    bool IsOpen() const { return hwnd() && IsWindowVisible(hwnd()); }

    void MoveHot(int delta) {
        hot_ = std::clamp(hot_ + delta, 1, owner_.Count());
        if (hot_ - 1 < top_) top_ = hot_ - 1;
        if (hot_ - 1 >= top_ + rows_) top_ = hot_ - rows_;
        InvalidateRect(hwnd(), nullptr, FALSE);
    }
    int hot() const { return hot_; }

protected:
    int RowAt(POINT p) const {
        RECT c;
        GetClientRect(hwnd(), &c);
        if (!PtInRect(&c, p) || p.y < 4) return 0;
        int n = (p.y - 4) / kRowHeight + top_ + 1;
        return n <= owner_.Count() ? n : 0;
    }

    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE: {
            int n = RowAt(PointOf(lp));
            if (n && n != hot_) {
                hot_ = n;
                InvalidateRect(hwnd(), nullptr, FALSE);
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            top_ = std::clamp(top_ - (short(HIWORD(wp)) > 0 ? 1 : -1), 0,
                              std::max(0, owner_.Count() - rows_));
            InvalidateRect(hwnd(), nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN: {
            int n = RowAt(PointOf(lp));
            Close();
            if (n) owner_.UserSelect(n);
            return 0;
        }
        case WM_RBUTTONDOWN:
            Close();
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lp) != hwnd() && IsOpen()) ShowWindow(hwnd(), SW_HIDE);
            break;
        }
        return Window::OnMessage(msg, wp, lp);
    }

    void Paint(HDC dc, const RECT& client) override {
        auto g = MakeGraphics(dc);
        Gdiplus::SolidBrush back(ToColor(palette::kSurfaceRaised));
        g->FillRectangle(&back, ToRectF(client));
        Gdiplus::Pen edge(ToColor(palette::kBorder), 1);
        g->DrawRectangle(&edge, 0.5f, 0.5f, float(client.right) - 1, float(client.bottom) - 1);
        for (int i = 0; i < rows_ && top_ + i < owner_.Count(); ++i) {
            int n = top_ + i + 1;
            Gdiplus::RectF row(4, float(4 + i * kRowHeight), float(client.right) - 8, float(kRowHeight));
            if (n == hot_) FillRoundRect(*g, row, 5, palette::kSurfaceHover);
            if (n == owner_.selection_)
                FillRoundRect(*g, Gdiplus::RectF(row.X, row.Y + 7, 3, row.Height - 14), 1.5f, palette::kAccent);
            DrawText(*g, owner_.ItemText(n), owner_.font_, Gdiplus::RectF(row.X + 10, row.Y, row.Width - 14, row.Height),
                     n == owner_.selection_ ? palette::kAccentHover : palette::kText);
        }
    }

private:
    ComboBox& owner_;
    int rows_ = 0;
    int top_ = 0;
    int hot_ = 0;
};

ComboBox::ComboBox() = default;
ComboBox::~ComboBox() {
    popup_.reset();
    Destroy();
}

bool ComboBox::Create(HWND parent, const Rect& r) {
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0);
}

int ComboBox::AddItem(const std::string& text, int32_t value) {
    items_.push_back(Item{text, value});
    return int(items_.size());
}

void ComboBox::Clear() {
    CloseList();
    items_.clear();
    selection_ = 0;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

std::string ComboBox::ItemText(int position) const {
    if (position < 1 || position > Count()) return {};
    return items_[size_t(position - 1)].text;
}

void ComboBox::SetItemText(int position, const std::string& text) {
    if (position < 1 || position > Count()) return;
    items_[size_t(position - 1)].text = text;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

int32_t ComboBox::ItemValue(int position) const {
    if (position < 1 || position > Count()) return 0;
    return items_[size_t(position - 1)].value;
}

void ComboBox::SetItemValue(int position, int32_t value) {
    if (position < 1 || position > Count()) return;
    items_[size_t(position - 1)].value = value;
}

void ComboBox::SetSelection(int position) {
    if (position < 0 || position > Count()) return;
    selection_ = position;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void ComboBox::SetFont(const Font& font) {
    font_ = font;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

bool ComboBox::IsOpen() const { return popup_ && popup_->IsOpen(); }

void ComboBox::CloseList() {
    if (popup_) popup_->Close();
}

void ComboBox::OpenList() {
    if (items_.empty()) return;
    if (!popup_) popup_ = std::make_unique<ComboPopup>(*this);
    popup_->Open();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void ComboBox::UserSelect(int position) {
    if (position < 1 || position > Count() || position == selection_) return;
    selection_ = position;
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (on_selection_change) on_selection_change(position);
}

LRESULT ComboBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PreviewMouseDown(hwnd());
        if (!IsEnabled()) return 0;
        if (on_drop_down && on_drop_down()) return 0;
        TakeFocus(hwnd());
        if (IsOpen()) CloseList();
        else OpenList();
        return 0;
    case WM_KEYDOWN:
        if (PreviewKey(hwnd(), int(wp), false)) return 0;
        if (IsOpen()) {
            if (wp == VK_UP) popup_->MoveHot(-1);
            else if (wp == VK_DOWN) popup_->MoveHot(1);
            else if (wp == VK_RETURN) {
                int n = popup_->hot();
                CloseList();
                UserSelect(n);
            } else if (wp == VK_ESCAPE) CloseList();
        } else {
            if (wp == VK_UP && selection_ > 1) UserSelect(selection_ - 1);
            else if (wp == VK_DOWN && selection_ < Count()) UserSelect(selection_ + 1);
            else if (wp == VK_F4 || wp == VK_SPACE) OpenList();
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KILLFOCUS:
        CloseList();
        break;
    }
    return Control::OnMessage(msg, wp, lp);
}

void ComboBox::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    Gdiplus::RectF r = ToRectF(client);
    r.Inflate(-0.5f, -0.5f);
    bool open = IsOpen();
    FillRoundRect(*g, r, 6, hovered() ? palette::kSurfaceHover : palette::kSurfaceRaised);
    StrokeRoundRect(*g, r, 6, open || HasFocus() ? palette::kBorderFocus : hovered() ? palette::kTextDim : palette::kBorder);
    float arrow = std::min(10.0f, r.Height * 0.4f);
    DrawText(*g, Text(), font_, Gdiplus::RectF(r.X + 10, r.Y, r.Width - 24 - arrow, r.Height),
             IsEnabled() ? palette::kText : palette::kTextDisabled);
    float ax = r.GetRight() - 10 - arrow, ay = r.Y + r.Height / 2;
    Gdiplus::Pen pen(ToColor(hovered() ? palette::kText : palette::kTextDim), 1.6f);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    Gdiplus::PointF v[3] = {Gdiplus::PointF(ax, ay - arrow * 0.25f), Gdiplus::PointF(ax + arrow / 2, ay + arrow * 0.25f),
                            Gdiplus::PointF(ax + arrow, ay - arrow * 0.25f)};
    g->DrawLines(&pen, v, 3);
}

}  // namespace quavio::forms
