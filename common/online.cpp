/*
 * Takes the answer from the first source that applies: installed probe, environment override, then
 * the system.
 */
#include "common/online.h"

#include <windows.h>
#include <wininet.h>

#include <atomic>

namespace quavio {
namespace {

std::atomic<OnlineProbe> g_probe{nullptr};

bool ForcedOffline() {
    char value[8] = {};
    DWORD n = GetEnvironmentVariableA("QUAVIO_OFFLINE", value, sizeof value);
    return n == 1 && value[0] == '1';
}

}  // namespace

bool IsOnline() {
    // Loaded once into a local, so a concurrent reset to nullptr cannot fall between the test and
    // the call.
    if (OnlineProbe probe = g_probe.load()) return probe();
    if (ForcedOffline()) return false;
    DWORD flags = 0;
    char name[256] = "宽带连接";
    return InternetGetConnectedStateExA(&flags, name, sizeof name, 0) != FALSE;
}

void SetOnlineProbe(OnlineProbe probe) { g_probe.store(probe); }

}  // namespace quavio
