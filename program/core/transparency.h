// The main window's transparency setting. Platform-free.
#pragma once

#include <string_view>

namespace quavio {

// Below this the main window can no longer be found on the screen to set the
// transparency back, so it never goes lower.
constexpr int kLeastMainTransparency = 40;

// A transparency the window shows: raised to kLeastMainTransparency, at most 255.
int VisibleMainTransparency(int transparency);

// The stored 窗口透明 text at start-up: a whole number 0..255 (blanks around
// it allowed) shows as VisibleMainTransparency gives it; any other text,
// empty or out of range, is taken as the default 255.
int MainTransparency(std::string_view stored);

}  // namespace quavio
