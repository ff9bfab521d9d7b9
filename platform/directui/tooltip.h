// The tooltip of one kit control (a common-controls tooltip over its client).
#pragma once
#include <windows.h>

#include <string>

namespace quavio::dui {

class Tooltip {
public:
    explicit Tooltip(HWND owner);
    ~Tooltip();
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;
    void SetText(const std::wstring& text);
    HWND hwnd() const { return tip_; }

private:
    HWND owner_;
    HWND tip_ = nullptr;
};

}  // namespace quavio::dui
