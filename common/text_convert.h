// GBK (code page 936) <-> UTF-16 at the Windows boundary. Code page 936 is
// named explicitly, never the process code page, so text stays GBK on any
// machine.
#pragma once
#include <string>

namespace quavio {

constexpr unsigned kGbkCodePage = 936;

std::wstring GbkToWide(const std::string& text);
std::string WideToGbk(const std::wstring& text);

}  // namespace quavio
