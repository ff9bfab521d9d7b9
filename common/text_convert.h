// The one place text changes encoding: GBK (code page 936, the format of every
// stored text and name) <-> UTF-16 for the system's W calls and <-> UTF-8 for
// services and the store. Code page 936 is named explicitly, never the process
// code page, so nothing depends on the system's ANSI code page. Characters GBK
// lacks become '?'. Windows converts with the system's tables, the host build
// with iconv.
#pragma once
#include <string>
#include <string_view>

namespace quavio {

constexpr unsigned kGbkCodePage = 936;

std::wstring GbkToWide(std::string_view text);
std::string WideToGbk(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// Both stop at an embedded zero byte: they take C texts and reply bodies.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace quavio
