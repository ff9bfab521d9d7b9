// Kit set-up shared by every kit window of a module: GDI+ and the common
// controls are started once per module, the window class is registered once.
#pragma once
#include <windows.h>

#include <string>

namespace quavio::dui {

// Starts GDI+ and the tooltip controls for this module (idempotent).
bool StartKit();
// The kit's window class (double clicks on), registered on first use.
const wchar_t* KitClassName();
HINSTANCE KitInstance();

// GBK <-> UTF-16 at the kit's boundary.
std::wstring Wide(const std::string& gbk);

}  // namespace quavio::dui
