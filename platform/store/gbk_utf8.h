// GBK (code page 936) <-> UTF-8 for the store's boundary.
#pragma once
#include <string>

namespace quavio::store {

std::string GbkToUtf8(const std::string& gbk);
std::string Utf8ToGbk(const std::string& utf8);

}  // namespace quavio::store
