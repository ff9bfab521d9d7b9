// Shared bits of the HTTP client tests.
#pragma once
#include <windows.h>
#include <psapi.h>

#include <string>

#include "common/codec_core.h"
#include "tests/fakes/http/fake_http_client.h"

namespace quavio::test {

inline std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

inline bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Milliseconds a call takes.
template <class F>
DWORD Elapsed(F&& f) {
    DWORD start = GetTickCount();
    f();
    return GetTickCount() - start;
}

// Private bytes now, and the most they have been.
inline SIZE_T PrivateBytes(bool peak) {
    PROCESS_MEMORY_COUNTERS c = {};
    c.cb = sizeof c;
    GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
    return peak ? c.PeakPagefileUsage : c.PagefileUsage;
}

}  // namespace quavio::test
