#include "platform/forms/form.h"

#include <shellapi.h>

#include "platform/forms/cursor.h"
#include "platform/forms/messages.h"
#include "platform/forms/skin_host.h"
#include "platform/forms/src/kit.h"

namespace quavio::forms {

int CurrentModifiers() { return ModifiersNow(); }

Form::Form() = default;

Form::~Form() {
    if (skin_host_) skin_host_->form_ = nullptr;
    Destroy();
}

bool Form::Create(const FormSpec& spec) {
    Rect r = spec.bounds;
    if (spec.centred) {
        r.x = (GetSystemMetrics(SM_CXSCREEN) - r.width) / 2;
        r.y = (GetSystemMetrics(SM_CYSCREEN) - r.height) / 2;
    }
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    DWORD ex = 0;
    if (spec.tool_window) ex |= WS_EX_TOOLWINDOW;
    else if (!spec.owner) ex |= WS_EX_APPWINDOW;
    if (spec.topmost) ex |= WS_EX_TOPMOST;
    if (spec.no_activate) ex |= WS_EX_NOACTIVATE;
    owner_ = spec.owner;
    if (!CreateKitWindow(spec.owner, r, style, ex, Wide(spec.caption).c_str())) return false;
    if (spec.icon) {
        SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(spec.icon));
        SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(spec.icon));
    }
    return true;
}

void Form::Load(bool visible) {
    if (!hwnd()) return;
    if (!loaded_) {
        loaded_ = true;
        if (on_created) on_created();
    }
    if (visible && hwnd()) Show(true);
}

int Form::ShowModal() {
    if (!hwnd()) return 0;
    Load(false);
    if (!hwnd()) return 0;
    HWND owner = owner_;
    bool owner_enabled = owner && IsWindowEnabled(owner);
    if (owner_enabled) EnableWindow(owner, FALSE);
    modal_ = true;
    modal_code_ = 0;
    Show(true);
    SetForegroundWindow(hwnd());
    MSG msg;
    bool quit = false;
    int quit_code = 0;
    while (modal_ && hwnd()) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            quit_code = int(msg.wParam);
            break;
        }
        if (got < 0) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    modal_ = false;
    if (owner_enabled) EnableWindow(owner, TRUE);
    if (hwnd()) Show(false);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    if (quit) PostQuitMessage(quit_code);
    return modal_code_;
}

void Form::EndModal(int code) {
    modal_code_ = code;
    modal_ = false;
    if (hwnd()) PostMessageW(hwnd(), WM_NULL, 0, 0);
}

void Form::Close() {
    if (hwnd()) SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void Form::SetCaption(const std::string& caption) {
    if (hwnd()) SetWindowTextW(hwnd(), Wide(caption).c_str());
}

std::string Form::Caption() const {
    if (!hwnd()) return {};
    int n = GetWindowTextLengthW(hwnd());
    std::wstring w(size_t(n) + 1, L'\0');
    GetWindowTextW(hwnd(), w.data(), n + 1);
    w.resize(size_t(n));
    return Narrow(w);
}

void Form::SetTopmost(bool topmost) {
    if (hwnd())
        SetWindowPos(hwnd(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::BringToTop() {
    if (hwnd()) BringWindowToTop(hwnd());
}

void Form::SetCursor(CursorKind kind) {
    cursor_ = kind;
    SetWindowCursor(hwnd(), kind);
}

void Form::AcceptFiles(bool accept) {
    if (hwnd()) DragAcceptFiles(hwnd(), accept);
}

bool Form::KeyPreview(int key, int modifiers, bool up) {
    const auto& handler = up ? on_key_up : on_key_down;
    return handler && handler(key, modifiers);
}

LRESULT Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (on_message) {
        std::optional<LRESULT> answer = on_message(msg, wp, lp);
        if (answer) return *answer;
    }
    switch (msg) {
    case kNotifyMessage:
    case WM_HOTKEY:
        // Notifications sent to the form itself reach its skin host too.
        if (skin_host_ && skin_host_->hwnd()) return SendMessageW(skin_host_->hwnd(), msg, wp, lp);
        break;
    case kMsgKeyPreview:
        return KeyPreview(int(wp), int(lp & 0xFFFF), (lp >> 16) & 1) ? 1 : 0;
    case kMsgMousePreview:
        if (on_mouse_down) on_mouse_down(short(LOWORD(lp)), short(HIWORD(lp)));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (KeyPreview(int(wp), ModifiersNow(), false)) return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (KeyPreview(int(wp), ModifiersNow(), true)) return 0;
        break;
    case WM_LBUTTONDOWN:
        if (on_mouse_down) {
            POINT p = PointOf(lp);
            ClientToScreen(hwnd(), &p);
            on_mouse_down(p.x, p.y);
        }
        return 0;
    case WM_ACTIVATE:
        // Keep the focused control across deactivation, as dialogs do.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd(), focus)) last_focus_ = focus;
        } else if (last_focus_ && IsWindow(last_focus_) && IsChild(hwnd(), last_focus_) &&
                   IsWindowVisible(last_focus_)) {
            SetFocus(last_focus_);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Forms have no menu bar: a lone Alt must not enter menu mode (it
        // would swallow the keys of the next hotkey being captured).
        if ((wp & 0xFFF0) == SC_KEYMENU) return 0;
        break;
    case WM_MOUSEWHEEL: {
        // The wheel turns what lies under the mouse, not only the focus.
        if (forwarding_wheel_) return 0;
        POINT p{short(LOWORD(lp)), short(HIWORD(lp))};
        HWND under = WindowFromPoint(p);
        if (under && under != hwnd() && IsChild(hwnd(), under)) {
            forwarding_wheel_ = true;
            SendMessageW(under, WM_MOUSEWHEEL, wp, lp);
            forwarding_wheel_ = false;
            return 0;
        }
        break;
    }
    case WM_MOUSEACTIVATE:
        if (GetWindowLongW(hwnd(), GWL_EXSTYLE) & WS_EX_NOACTIVATE) return MA_NOACTIVATE;
        break;
    case WM_SHOWWINDOW:
        if (wp) {
            if (on_shown) on_shown();
        } else {
            if (on_hidden) on_hidden();
        }
        break;
    case WM_MOVE: {
        if (on_moved) {
            RECT r;
            GetWindowRect(hwnd(), &r);
            on_moved(r.left, r.top);
        }
        break;
    }
    case WM_SIZE:
        if (skin_host_ && skin_host_->hwnd())
            MoveWindow(skin_host_->hwnd(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        if (on_resized) on_resized(LOWORD(lp), HIWORD(lp));
        break;
    case WM_CLOSE:
        if (on_closing && !on_closing()) return 0;
        DestroyWindow(hwnd());
        return 0;
    case WM_DESTROY:
        if (modal_) EndModal(0);
        if (on_destroyed) on_destroyed();
        break;
    case WM_DROPFILES: {
        std::vector<std::string> paths = TakeDroppedFiles(reinterpret_cast<HDROP>(wp));
        if (on_files_dropped && !paths.empty()) on_files_dropped(paths);
        return 0;
    }
    case kMsgPaintBackground: {
        // A form without skin host shows the kit's window colour.
        HDC dc = reinterpret_cast<HDC>(wp);
        RECT client;
        GetClientRect(reinterpret_cast<HWND>(lp), &client);
        HBRUSH brush = CreateSolidBrush(ColorrefFromArgb(palette::kWindow));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        HBRUSH brush = CreateSolidBrush(ColorrefFromArgb(palette::kWindow));
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd(), &ps);
        return 0;
    }
    }
    return Window::OnMessage(msg, wp, lp);
}

}  // namespace quavio::forms
