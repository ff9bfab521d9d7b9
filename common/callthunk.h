// Calls a __stdcall function address with a list of 32-bit arguments and puts
// the stack pointer back where it was, whatever the callee popped. A callee
// declared with fewer arguments than were pushed cannot corrupt the caller.
#pragma once
#include <stdint.h>

namespace quavio {

// Returns the callee's EAX. When imbalance is given, it receives the number of
// argument bytes the callee left on the stack (0 for a matching stdcall
// callee, 4 * count for a cdecl one, negative when it popped too many).
int32_t CallStdcall(const void* fn, const int32_t* args, int count, int32_t* imbalance = nullptr);

}  // namespace quavio
