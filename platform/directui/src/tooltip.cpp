#include "platform/directui/tooltip.h"

#include <commctrl.h>

#include "platform/directui/kit.h"

namespace quavio::dui {

namespace {

TTTOOLINFOW ToolInfo(HWND owner, const wchar_t* text) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(owner);
    ti.lpszText = const_cast<wchar_t*>(text);
    return ti;
}

}  // namespace

Tooltip::Tooltip(HWND owner) : owner_(owner) {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           KitInstance(), nullptr);
    if (!tip_) return;
    TTTOOLINFOW ti = ToolInfo(owner_, L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // Several lines: the width limit turns \r\n into line breaks.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
    SendMessageW(tip_, TTM_ACTIVATE, FALSE, 0);
}

Tooltip::~Tooltip() {
    if (tip_) DestroyWindow(tip_);
}

void Tooltip::SetText(const std::wstring& text) {
    if (!tip_) return;
    TTTOOLINFOW ti = ToolInfo(owner_, text.c_str());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip_, TTM_ACTIVATE, text.empty() ? FALSE : TRUE, 0);
}

}  // namespace quavio::dui
