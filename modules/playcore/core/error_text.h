// The module's run-time error message, and the guard that every export and
// window event runs inside: a C++ exception is turned into that message and
// the process ends. Platform-free.
#pragma once
#include <stdint.h>

#include <exception>
#include <new>
#include <string>

namespace quavio::playcore {

// Error numbers for what a guard can catch.
constexpr int32_t kErrorException = 1;
constexpr int32_t kErrorOutOfMemory = 2;
constexpr int32_t kErrorUnknown = 3;

std::string RunTimeErrorText(int32_t number, const std::string& text);

// Runs fn(); on an exception calls fail(number, text) (which does not
// return in the module) and gives back fallback.
template <class R, class Fn, class Fail>
R Guarded(R fallback, Fn&& fn, Fail&& fail) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        fail(kErrorOutOfMemory, std::string("内存不足"));
    } catch (const std::exception& e) {
        fail(kErrorException, std::string(e.what()));
    } catch (...) {
        fail(kErrorUnknown, std::string("未知错误"));
    }
    return fallback;
}

}  // namespace quavio::playcore
