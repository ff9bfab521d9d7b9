// Shared by the Playcore tests under Wine: Playcore's exports called by
// name, the engine's test controls, the fakes' call log and the files of
// the test folder (the folder of the running executable).
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "common/binder.h"

namespace quavio::playcore::itest {

std::string Folder();  // this executable's folder, no trailing backslash
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

// The fakes' call log, one GBK line per call.
class FakeLog {
public:
    void Clear();
    std::vector<std::string> Lines() const;
    // Lines written since the last Mark().
    std::vector<std::string> Since() const;
    void Mark() { mark_ = Lines().size(); }
    bool Has(const std::string& line) const;  // since the mark
    size_t CountPrefix(const std::string& prefix) const;  // since the mark

private:
    size_t mark_ = 0;
};

class Playcore {
public:
    HWND Init(HWND main, HWND skin, int x, int y, int w, int h, const void* command_cb, const void* cursor_cb);
    int32_t Play(const std::string& title, const std::string& source, const std::string& lyrics = "",
                 const std::string& hash = "");
    void Mode(int w, int h);
    void Command(int code);
    Binder& binder() { return binder_; }

private:
    Binder binder_;
};

// The engine's exports, for checks and the manual clock.
class Engine {
public:
    Engine();
    void ManualClock(bool on);
    void Step(uint32_t ms);
    uint32_t IsActive(uint32_t stream);
    int64_t Position(uint32_t stream);
    float Volume(uint32_t stream);  // -1 when it cannot be read

private:
    HMODULE bass_ = nullptr;
};

}  // namespace quavio::playcore::itest
