// Whether the machine has a network connection (WinINet). Kept apart from the
// WinHTTP code: the two SDK headers cannot share a translation unit.
#pragma once

namespace quavio {

// InternetGetConnectedStateEx, unless a probe was set or the environment
// variable QUAVIO_OFFLINE is "1" (then false): the seam tests use to force
// the offline path.
bool IsOnline();

using OnlineProbe = bool (*)();
// nullptr restores the real test.
void SetOnlineProbe(OnlineProbe probe);

}  // namespace quavio
