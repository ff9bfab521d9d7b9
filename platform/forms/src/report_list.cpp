#include "platform/forms/report_list.h"

#include "platform/forms/messages.h"
#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {
constexpr int kHeaderHeight = 30;
constexpr int kBarWidth = 6;
}  // namespace

bool ReportList::Create(HWND parent, const Rect& r) {
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0);
}

int ReportList::AddColumn(const std::string& title, int width, Align align, ColumnKind kind) {
    columns_.push_back(Column{title, std::max(0, width), align, kind});
    for (auto& row : rows_) row.cells.resize(columns_.size());
    Changed();
    return int(columns_.size());
}

int ReportList::ColumnWidth(int column) const {
    if (column < 1 || column > ColumnCount()) return 0;
    return columns_[size_t(column - 1)].width;
}

void ReportList::SetColumnWidth(int column, int width) {
    if (column < 1 || column > ColumnCount()) return;
    columns_[size_t(column - 1)].width = std::max(0, width);
    Changed();
}

void ReportList::ShowHeader(bool show) {
    header_ = show;
    Changed();
}

int ReportList::HeaderHeight() const { return header_ ? kHeaderHeight : 0; }

int ReportList::AddRow(const std::vector<std::string>& texts) { return InsertRow(RowCount() + 1, texts); }

int ReportList::InsertRow(int row, const std::vector<std::string>& texts) {
    row = std::clamp(row, 1, RowCount() + 1);
    Row r;
    r.cells.resize(std::max(columns_.size(), texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) r.cells[i].text = texts[i];
    rows_.insert(rows_.begin() + (row - 1), std::move(r));
    if (current_ >= row) ++current_;
    Changed();
    return row;
}

void ReportList::RemoveRow(int row) {
    if (row < 1 || row > RowCount()) return;
    rows_.erase(rows_.begin() + (row - 1));
    if (current_ == row) current_ = 0;
    else if (current_ > row) --current_;
    hot_row_ = 0;
    Changed();
}

void ReportList::Clear() {
    rows_.clear();
    current_ = hot_row_ = 0;
    scroll_ = 0;
    Changed();
}

ReportList::Cell* ReportList::CellAt(int row, int column) {
    if (row < 1 || row > RowCount() || column < 1) return nullptr;
    Row& r = rows_[size_t(row - 1)];
    if (size_t(column) > r.cells.size()) {
        if (column > ColumnCount()) return nullptr;
        r.cells.resize(columns_.size());
    }
    return &r.cells[size_t(column - 1)];
}

const ReportList::Cell* ReportList::CellAt(int row, int column) const {
    if (row < 1 || row > RowCount() || column < 1) return nullptr;
    const Row& r = rows_[size_t(row - 1)];
    if (size_t(column) > r.cells.size()) return nullptr;
    return &r.cells[size_t(column - 1)];
}

std::string ReportList::CellText(int row, int column) const {
    const Cell* c = CellAt(row, column);
    return c ? c->text : std::string();
}

void ReportList::SetCellText(int row, int column, const std::string& text) {
    if (Cell* c = CellAt(row, column)) {
        c->text = text;
        Changed();
    }
}

void ReportList::SetCellGlyph(int row, int column, Glyph glyph) {
    if (Cell* c = CellAt(row, column)) {
        c->glyph = glyph;
        Changed();
    }
}

Glyph ReportList::CellGlyph(int row, int column) const {
    const Cell* c = CellAt(row, column);
    return c ? c->glyph : Glyph::kNone;
}

void ReportList::SetCellProgress(int row, int column, int percent) {
    if (Cell* c = CellAt(row, column)) {
        c->progress = std::clamp(percent, 0, 100);
        Changed();
    }
}

int ReportList::CellProgress(int row, int column) const {
    const Cell* c = CellAt(row, column);
    return c ? c->progress : 0;
}

void ReportList::SetGroupMark(int row, const std::string& mark) {
    if (row < 1 || row > RowCount()) return;
    rows_[size_t(row - 1)].group = mark;
    if (current_ == row && !mark.empty()) current_ = 0;
    Changed();
}

std::string ReportList::GroupMark(int row) const {
    if (row < 1 || row > RowCount()) return {};
    return rows_[size_t(row - 1)].group;
}

int32_t ReportList::RowValue(int row) const {
    if (row < 1 || row > RowCount()) return 0;
    return rows_[size_t(row - 1)].value;
}

void ReportList::SetRowValue(int row, int32_t value) {
    if (row < 1 || row > RowCount()) return;
    rows_[size_t(row - 1)].value = value;
}

void ReportList::SetCurrentRow(int row) {
    if (row < 0 || row > RowCount()) return;
    if (row && !rows_[size_t(row - 1)].group.empty()) return;
    current_ = row;
    Changed();
}

void ReportList::EnsureVisible(int row) {
    if (row < 1 || row > RowCount()) return;
    int top = (row - 1) * row_height_;
    int bottom = top + row_height_;
    int view = VisibleHeight();
    if (top < scroll_) ScrollTo(top, false);
    else if (bottom > scroll_ + view) ScrollTo(bottom - view, false);
}

void ReportList::MarkRow(int row, bool marked) {
    if (row >= 1 && row <= RowCount()) rows_[size_t(row - 1)].marked = marked;
}

bool ReportList::IsMarked(int row) const {
    return row >= 1 && row <= RowCount() && rows_[size_t(row - 1)].marked;
}

void ReportList::RemoveMarked() {
    int current = current_;
    int kept_current = 0;
    std::vector<Row> kept;
    for (int i = 0; i < RowCount(); ++i) {
        if (rows_[size_t(i)].marked) continue;
        kept.push_back(std::move(rows_[size_t(i)]));
        if (i + 1 == current) kept_current = int(kept.size());
    }
    rows_ = std::move(kept);
    current_ = kept_current;
    hot_row_ = 0;
    Changed();
}

void ReportList::BeginUpdate() { ++updating_; }

void ReportList::EndUpdate() {
    if (updating_ > 0) --updating_;
    Changed();
}

void ReportList::SetRowHeight(int height) {
    row_height_ = std::max(8, height);
    Changed();
}

int ReportList::VisibleHeight() const {
    if (!hwnd()) return 0;
    RECT c;
    GetClientRect(hwnd(), &c);
    return std::max(0, int(c.bottom) - HeaderHeight());
}

int ReportList::MaxScroll() const { return std::max(0, RowCount() * row_height_ - VisibleHeight()); }

void ReportList::SetScrollPosition(int pixels) { ScrollTo(pixels, false); }

void ReportList::ScrollTo(int pixels, bool user) {
    int p = std::clamp(pixels, 0, MaxScroll());
    if (p == scroll_) return;
    scroll_ = p;
    if (hwnd() && !updating_) InvalidateRect(hwnd(), nullptr, FALSE);
    if (user && on_scroll) on_scroll(scroll_);
}

void ReportList::SetFont(const Font& font) {
    font_ = font;
    Changed();
}

bool ReportList::SetBackgroundPicture(const std::vector<uint8_t>& bytes) {
    Picture next;
    if (!next.Load(bytes)) return false;
    picture_ = std::move(next);
    Changed();
    return true;
}

void ReportList::SetBackgroundAlpha(int alpha) {
    back_alpha_ = std::clamp(alpha, 0, 255);
    Changed();
}

void ReportList::Changed() {
    scroll_ = std::clamp(scroll_, 0, MaxScroll());
    if (hwnd() && !updating_) InvalidateRect(hwnd(), nullptr, FALSE);
}

std::pair<int, int> ReportList::HitTest(int x, int y) const {
    int top = HeaderHeight();
    if (y < top || x < 0) return {0, 0};
    int row = (y - top + scroll_) / row_height_ + 1;
    if (row > RowCount()) return {0, 0};
    int left = 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        int w = columns_[size_t(i)].width;
        if (w > 0 && x >= left && x < left + w) return {row, i + 1};
        left += w;
    }
    return {row, 0};
}

void ReportList::UserCurrent(int row) {
    if (row < 1 || row > RowCount() || row == current_) return;
    if (!rows_[size_t(row - 1)].group.empty()) return;
    current_ = row;
    EnsureVisible(row);
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (on_current_change) on_current_change(row);
}

LRESULT ReportList::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN: {
        PreviewMouseDown(hwnd());
        TakeFocus(hwnd());
        POINT p = PointOf(lp);
        RECT c;
        GetClientRect(hwnd(), &c);
        if (MaxScroll() > 0 && p.x >= c.right - kBarWidth - 4 && p.y >= HeaderHeight()) {
            dragging_bar_ = true;
            drag_anchor_ = p.y;
            drag_scroll_ = scroll_;
            SetCapture(hwnd());
            return 0;
        }
        auto [row, column] = HitTest(p.x, p.y);
        if (row) UserCurrent(row);
        if (on_click) on_click(row, column);
        return 0;
    }
    case WM_LBUTTONUP:
        if (dragging_bar_) {
            dragging_bar_ = false;
            ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        auto [row, column] = HitTest(PointOf(lp).x, PointOf(lp).y);
        if (on_double_click) on_double_click(row, column);
        return 0;
    }
    case WM_RBUTTONDOWN: {
        TakeFocus(hwnd());
        auto [row, column] = HitTest(PointOf(lp).x, PointOf(lp).y);
        if (row) UserCurrent(row);
        if (on_right_click) on_right_click(row, column);
        return 0;
    }
    case WM_MOUSEMOVE: {
        Control::OnMessage(msg, wp, lp);
        POINT p = PointOf(lp);
        if (dragging_bar_) {
            int view = VisibleHeight();
            int total = RowCount() * row_height_;
            if (view > 0 && total > 0) ScrollTo(drag_scroll_ + (p.y - drag_anchor_) * total / view, true);
            return 0;
        }
        auto [row, column] = HitTest(p.x, p.y);
        if (row != hot_row_ || column != hot_column_) {
            hot_row_ = row;
            hot_column_ = column;
            InvalidateRect(hwnd(), nullptr, FALSE);
            if (on_hover) on_hover(row, column);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        hot_row_ = hot_column_ = 0;
        break;
    case WM_CAPTURECHANGED:
        dragging_bar_ = false;
        break;
    case WM_MOUSEWHEEL:
        ScrollTo(scroll_ - (short(HIWORD(wp)) / WHEEL_DELTA) * row_height_ * 3, true);
        return 0;
    case WM_KEYDOWN: {
        if (PreviewKey(hwnd(), int(wp), false)) return 0;
        int page = std::max(1, VisibleHeight() / row_height_);
        int target = current_;
        switch (wp) {
        case VK_UP: target = current_ - 1; break;
        case VK_DOWN: target = current_ + 1; break;
        case VK_PRIOR: target = current_ - page; break;
        case VK_NEXT: target = current_ + page; break;
        case VK_HOME: target = 1; break;
        case VK_END: target = RowCount(); break;
        default: return 0;
        }
        int before = scroll_;
        UserCurrent(std::clamp(target, 1, std::max(1, RowCount())));
        if (scroll_ != before && on_scroll) on_scroll(scroll_);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SIZE:
        Changed();
        break;
    case kMsgListRowCount:
        return RowCount() + 1;
    case kMsgListSelectCell: {
        read_row_ = static_cast<int>(wp);
        read_column_ = static_cast<int>(lp);
        const Cell* cell = CellAt(read_row_, read_column_);
        return cell ? cell->progress + 1 : 0;
    }
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT: {
        const Cell* cell = CellAt(read_row_, read_column_);
        std::wstring text = cell ? Wide(cell->text) : std::wstring();
        if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
        if (wp == 0 || !lp) return 0;
        size_t n = std::min(text.size(), static_cast<size_t>(wp) - 1);
        wmemcpy(reinterpret_cast<wchar_t*>(lp), text.c_str(), n);
        reinterpret_cast<wchar_t*>(lp)[n] = L'\0';
        return static_cast<LRESULT>(n);
    }
    }
    return Control::OnMessage(msg, wp, lp);
}

void ReportList::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    float w = float(client.right), h = float(client.bottom);
    // The backdrop at its alpha over whatever lies behind the list.
    if (back_alpha_ > 0) {
        if (picture_.bitmap()) {
            Gdiplus::ColorMatrix m = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0},
                                       {0, 0, 0, float(back_alpha_) / 255.0f, 0}, {0, 0, 0, 0, 1}}};
            Gdiplus::ImageAttributes attributes;
            attributes.SetColorMatrix(&m);
            g->DrawImage(picture_.bitmap(), Gdiplus::RectF(0, 0, w, h), 0, 0, float(picture_.Width()),
                         float(picture_.Height()), Gdiplus::UnitPixel, &attributes);
        } else {
            Gdiplus::SolidBrush panel(ToColor(WithAlpha(palette::kSurface, back_alpha_)));
            g->FillRectangle(&panel, 0.0f, 0.0f, w, h);
        }
    }
    float top = float(HeaderHeight());
    Font header_font = font_;
    header_font.size = std::max(10.0f, font_.size - 1);
    if (header_) {
        float x = 0;
        for (const auto& col : columns_) {
            if (col.width > 0) {
                TextStyle st;
                st.align = col.kind == ColumnKind::kText ? col.align : Align::kCenter;
                float pad = col.kind == ColumnKind::kText ? 10.0f : 1.0f;
                DrawText(*g, col.title, header_font,
                         Gdiplus::RectF(x + pad, 0, float(col.width) - pad * 1.6f, top), palette::kTextDim, st);
            }
            x += float(col.width);
        }
        Gdiplus::Pen line(ToColor(WithAlpha(palette::kBorder, 200)), 1);
        g->DrawLine(&line, 0.0f, top - 0.5f, w, top - 0.5f);
    }
    Gdiplus::Region clip(Gdiplus::RectF(0, top, w, h - top));
    g->SetClip(&clip);
    int first = scroll_ / row_height_;
    for (int i = first; i < RowCount(); ++i) {
        float y = top + float(i * row_height_ - scroll_);
        if (y > h) break;
        const Row& row = rows_[size_t(i)];
        int number = i + 1;
        Gdiplus::RectF band(3, y + 1, w - 6 - kBarWidth, float(row_height_) - 2);
        if (!row.group.empty()) {
            Font f = font_;
            f.size = std::max(10.0f, font_.size - 1);
            f.bold = true;
            DrawText(*g, row.group, f, Gdiplus::RectF(12, y, w - 24, float(row_height_)), palette::kAccent);
            Gdiplus::SizeF size = MeasureText(row.group, f);
            Gdiplus::Pen line(ToColor(WithAlpha(palette::kBorder, 200)), 1);
            float ly = y + float(row_height_) / 2;
            g->DrawLine(&line, 20 + size.Width, ly, w - 12 - kBarWidth, ly);
            continue;
        }
        if (number == current_) {
            FillRoundRect(*g, band, 6, WithAlpha(palette::kSelection, 235));
            FillRoundRect(*g, Gdiplus::RectF(band.X, band.Y + band.Height * 0.22f, 3, band.Height * 0.56f), 1.5f,
                          palette::kAccent);
        } else if (number == hot_row_ && hovered()) {
            FillRoundRect(*g, band, 6, WithAlpha(palette::kRowHover, 200));
        }
        float x = 0;
        for (size_t c = 0; c < columns_.size(); ++c) {
            const Column& col = columns_[c];
            if (col.width <= 0) continue;
            Gdiplus::RectF cell(x, y, float(col.width), float(row_height_));
            x += float(col.width);
            const Cell* data = c < row.cells.size() ? &row.cells[c] : nullptr;
            if (!data) continue;
            bool hot_cell = number == hot_row_ && int(c) + 1 == hot_column_ && hovered();
            switch (col.kind) {
            case ColumnKind::kText: {
                TextStyle st;
                st.align = col.align;
                Argb ink = number == current_ ? palette::kText : (c == 0 ? palette::kText : palette::kTextDim);
                DrawText(*g, data->text, font_, Gdiplus::RectF(cell.X + 10, cell.Y, cell.Width - 16, cell.Height),
                         ink, st);
                break;
            }
            case ColumnKind::kGlyph: {
                float gs = std::min(18.0f, cell.Height - 10);
                Gdiplus::RectF gr(cell.X + (cell.Width - gs) / 2, cell.Y + (cell.Height - gs) / 2, gs, gs);
                if (hot_cell) {
                    Gdiplus::RectF halo(gr.X - 4, gr.Y - 4, gs + 8, gs + 8);
                    Gdiplus::SolidBrush brush(ToColor(WithAlpha(palette::kAccent, 45)));
                    g->FillEllipse(&brush, halo);
                }
                DrawGlyph(*g, data->glyph, gr, hot_cell ? palette::kAccentHover : palette::kTextDim);
                break;
            }
            case ColumnKind::kProgress: {
                float bh = std::min(16.0f, cell.Height - 10);
                Gdiplus::RectF bar(cell.X + 8, cell.Y + (cell.Height - bh) / 2, cell.Width - 16, bh);
                FillRoundRect(*g, bar, bh / 2, palette::kSurfaceRaised);
                if (data->progress > 0)
                    FillRoundRect(*g, Gdiplus::RectF(bar.X, bar.Y, std::max(bh, bar.Width * float(data->progress) / 100.0f), bh),
                                  bh / 2, palette::kAccentPressed);
                Font f = font_;
                f.size = std::max(9.0f, bh - 5);
                TextStyle st;
                st.align = Align::kCenter;
                DrawText(*g, data->text, f, bar, palette::kText, st);
                break;
            }
            }
        }
    }
    g->ResetClip();
    // The thin scroll bar.
    int max_scroll = MaxScroll();
    if (max_scroll > 0) {
        float view = h - top;
        float total = float(RowCount() * row_height_);
        float thumb = std::max(24.0f, view * view / total);
        float ty = top + (view - thumb) * float(scroll_) / float(max_scroll);
        FillRoundRect(*g, Gdiplus::RectF(w - kBarWidth - 2, ty + 2, float(kBarWidth), thumb - 4), kBarWidth / 2.0f,
                      WithAlpha(palette::kTextDim, hovered() || dragging_bar_ ? 170 : 90));
    }
}

}  // namespace quavio::forms
