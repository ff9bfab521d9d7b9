#include "platform/forms/edit.h"

#include "platform/forms/fonts.h"
#include "platform/forms/messages.h"
#include "platform/forms/src/kit.h"

namespace quavio::forms {

namespace {

constexpr int kPadX = 8;

std::wstring WindowTextOf(HWND hwnd) {
    int n = GetWindowTextLengthW(hwnd);
    std::wstring w(size_t(n) + 1, L'\0');
    GetWindowTextW(hwnd, w.data(), n + 1);
    w.resize(size_t(n));
    return w;
}

HBRUSH EditBrush() {
    static HBRUSH brush = CreateSolidBrush(ColorrefFromArgb(palette::kSurfaceRaised));
    return brush;
}

}  // namespace

bool Edit::Create(HWND parent, const Rect& r, const EditOptions& options) {
    if (hwnd()) return false;
    options_ = options;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS;
    if (options.multi_line)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
    else
        style |= ES_AUTOHSCROLL;
    if (options.password) style |= ES_PASSWORD;
    if (options.read_only) style |= ES_READONLY;
    if (options.number_only) style |= ES_NUMBER;
    HWND made = CreateWindowExW(0, L"EDIT", L"", style, r.x, r.y, r.width, r.height, parent, nullptr,
                                ModuleInstance(), nullptr);
    if (!made) return false;
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Attach(made);
    SetFont(options.font);
    return true;
}

void Edit::SetFont(const Font& f) {
    options_.font = f;
    if (!hwnd()) return;
    std::wstring family = ResolveFontFamily(f.name);
    HFONT made = CreateFontW(-int(f.size + 0.5f), 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, f.underline,
                             0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH, family.c_str());
    SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(made), FALSE);
    font_.reset(made);
    SendMessageW(hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    // Recompute the frame for the new text height.
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

std::string Edit::Text() const { return hwnd() ? Narrow(WindowTextOf(hwnd())) : std::string(); }

void Edit::SetText(const std::string& text) {
    if (!hwnd()) return;
    ++setting_;
    SetWindowTextW(hwnd(), Wide(text).c_str());
    --setting_;
}

void Edit::SelectAll() {
    if (hwnd()) SendMessageW(hwnd(), EM_SETSEL, 0, -1);
}

void Edit::SetReadOnly(bool on) {
    if (hwnd()) SendMessageW(hwnd(), EM_SETREADONLY, on, 0);
}

LRESULT Edit::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCCALCSIZE: {
        RECT* r = reinterpret_cast<RECT*>(lp);
        int height = r->bottom - r->top;
        int inset_y = 4;
        if (!options_.multi_line) {
            HDC dc = GetDC(hwnd());
            HGDIOBJ old = SelectObject(dc, font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
            TEXTMETRICW tm{};
            GetTextMetricsW(dc, &tm);
            SelectObject(dc, old);
            ReleaseDC(hwnd(), dc);
            inset_y = std::max(1, int(height - tm.tmHeight) / 2);
        }
        r->left += kPadX;
        r->right -= kPadX;
        r->top += inset_y;
        r->bottom -= inset_y;
        if (r->bottom < r->top) r->bottom = r->top;
        if (r->right < r->left) r->right = r->left;
        if (options_.multi_line) CallDefault(msg, wp, lp);
        return 0;
    }
    case WM_NCPAINT: {
        RECT wr;
        GetWindowRect(hwnd(), &wr);
        int w = wr.right - wr.left, h = wr.bottom - wr.top;
        RECT client;
        GetClientRect(hwnd(), &client);
        POINT origin{0, 0};
        MapWindowPoints(hwnd(), nullptr, &origin, 1);
        int cx = origin.x - wr.left, cy = origin.y - wr.top;
        HDC dc = GetWindowDC(hwnd());
        {
            MemoryCanvas canvas(dc, w, h);
            int saved = SaveDC(canvas.dc());
            SetViewportOrgEx(canvas.dc(), cx, cy, nullptr);
            RECT all{-cx, -cy, w - cx, h - cy};
            PaintBehind(hwnd(), canvas.dc(), all);
            RestoreDC(canvas.dc(), saved);
            {
                auto g = MakeGraphics(canvas.dc());
                Gdiplus::RectF r(0.5f, 0.5f, float(w) - 1, float(h) - 1);
                FillRoundRect(*g, r, 6, palette::kSurfaceRaised);
                Argb edge = focused_ ? palette::kBorderFocus : hovered() ? palette::kTextDim : palette::kBorder;
                StrokeRoundRect(*g, r, 6, edge, focused_ ? 1.5f : 1.0f);
            }
            ExcludeClipRect(dc, cx, cy, cx + client.right, cy + client.bottom);
            canvas.CopyTo(dc, 0, 0);
        }
        ReleaseDC(hwnd(), dc);
        if (options_.multi_line && (GetWindowLongW(hwnd(), GWL_STYLE) & WS_VSCROLL)) {
            // Let the scroll bar paint itself over our frame.
            return CallDefault(msg, wp, lp);
        }
        return 0;
    }
    case kMsgReflectColour: {
        HDC dc = reinterpret_cast<HDC>(wp);
        ::SetTextColor(dc, ColorrefFromArgb(IsEnabled() ? palette::kText : palette::kTextDisabled));
        SetBkColor(dc, ColorrefFromArgb(palette::kSurfaceRaised));
        return reinterpret_cast<LRESULT>(EditBrush());
    }
    case WM_PAINT: {
        LRESULT r = CallDefault(msg, wp, lp);
        if (!focused_ && !options_.cue.empty() && GetWindowTextLengthW(hwnd()) == 0) {
            RECT c;
            GetClientRect(hwnd(), &c);
            HDC dc = GetDC(hwnd());
            {
                auto g = MakeGraphics(dc);
                Font f = options_.font;
                TextStyle st;
                st.vcentre = !options_.multi_line;
                DrawText(*g, options_.cue, f, ToRectF(c), palette::kTextDisabled, st);
            }
            ReleaseDC(hwnd(), dc);
        }
        return r;
    }
    case WM_MOUSEWHEEL:
        // A one-line box has nothing to scroll: the form turns what is under the mouse.
        if (!options_.multi_line) return SendMessageW(GetParent(hwnd()), msg, wp, lp);
        break;
    case WM_SETFOCUS:
        focused_ = true;
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        {
            LRESULT r = CallDefault(msg, wp, lp);
            if (on_focus_gained) on_focus_gained();
            return r;
        }
    case WM_KILLFOCUS:
        focused_ = false;
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        {
            LRESULT r = CallDefault(msg, wp, lp);
            if (on_focus_lost) on_focus_lost();
            return r;
        }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: {
        bool before = hovered();
        LRESULT r = Control::OnMessage(msg, wp, lp);
        if (before != hovered()) RedrawWindow(hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return r;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (PreviewKey(hwnd(), int(wp), false)) {
            swallow_char_ = true;
            return 0;
        }
        if (on_key_down && on_key_down(int(wp), ModifiersNow())) {
            swallow_char_ = true;
            return 0;
        }
        swallow_char_ = false;
        if (wp == VK_TAB && !options_.multi_line) {
            // Tab walks the tab stops of the parent, as in a dialog.
            HWND next = GetNextDlgTabItem(GetParent(hwnd()), hwnd(), GetKeyState(VK_SHIFT) < 0);
            if (next && next != hwnd()) SetFocus(next);
            swallow_char_ = true;
            return 0;
        }
        std::wstring before = WindowTextOf(hwnd());
        LRESULT r = CallDefault(msg, wp, lp);
        if (hwnd() && !setting_ && on_change && WindowTextOf(hwnd()) != before) on_change();
        return r;
    }
    case WM_CHAR:
        if (swallow_char_) {
            swallow_char_ = false;
            return 0;
        }
        if (!options_.multi_line && (wp == L'\r' || wp == L'\n' || wp == L'\t' || wp == 27)) return 0;
        [[fallthrough]];
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case WM_IME_CHAR:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION: {
        std::wstring before = WindowTextOf(hwnd());
        LRESULT r = CallDefault(msg, wp, lp);
        if (hwnd() && !setting_ && on_change && WindowTextOf(hwnd()) != before) on_change();
        return r;
    }
    }
    return Control::OnMessage(msg, wp, lp);
}

}  // namespace quavio::forms

namespace quavio::forms {
Edit::~Edit() { Destroy(); }
}  // namespace quavio::forms
