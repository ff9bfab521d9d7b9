// Which TLS versions a WinHTTP session is asked to offer, tried in order
// until the system takes one: what it offers now plus TLS 1.2 (when it says),
// then TLS 1.0 to 1.3, then 1.0 to 1.2 (Windows 7 with the TLS update). TLS
// 1.3 is never taken away where the system has it; a system without TLS 1.2
// refuses all and keeps its own.
#pragma once
#include <stdint.h>

#include <optional>
#include <vector>

namespace quavio {

// The WINHTTP_FLAG_SECURE_PROTOCOL_* bits.
constexpr uint32_t kTls10 = 0x80, kTls11 = 0x200, kTls12 = 0x800, kTls13 = 0x2000;

std::vector<uint32_t> SecureProtocolChoices(std::optional<uint32_t> offered_now);

}  // namespace quavio
