#include "tests/integration/playcore/harness.h"

#include <stdio.h>

#include "common/paths.h"
#include "modules/contract/names.h"

namespace quavio::playcore::itest {

namespace n = quavio::names;

std::string Folder() { return ProgramFolder(); }

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::vector<uint8_t> out;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        uint8_t buf[4096];
        size_t got;
        while ((got = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + got);
        fclose(f);
    }
    return out;
}

void WriteFileText(const std::string& path, const std::string& text) {
    EnsureFolder(FolderOf(path));
    if (FILE* f = fopen(path.c_str(), "wb")) {
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
}

namespace {
std::string LogPath() { return Folder() + "\\playcore_fakes.log"; }
}  // namespace

void FakeLog::Clear() {
    DeleteFileA(LogPath().c_str());
    mark_ = 0;
}

std::vector<std::string> FakeLog::Lines() const {
    std::vector<uint8_t> bytes = ReadFileBytes(LogPath());
    std::vector<std::string> lines;
    std::string cur;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(b);
        }
    }
    return lines;
}

std::vector<std::string> FakeLog::Since() const {
    std::vector<std::string> all = Lines();
    if (mark_ >= all.size()) return {};
    return std::vector<std::string>(all.begin() + static_cast<long>(mark_), all.end());
}

bool FakeLog::Has(const std::string& line) const {
    for (const std::string& l : Since())
        if (l == line) return true;
    return false;
}

size_t FakeLog::CountPrefix(const std::string& prefix) const {
    size_t count = 0;
    for (const std::string& l : Since())
        if (l.compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
}

HWND Playcore::Init(HWND main, HWND skin, int x, int y, int w, int h, const void* command_cb,
                    const void* cursor_cb) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(
        binder_.Call(n::kPlaycoreDll, n::kPlayInit, main, skin, x, y, w, h, command_cb, cursor_cb)));
}

int32_t Playcore::Play(const std::string& title, const std::string& source, const std::string& lyrics,
                       const std::string& hash) {
    return binder_.Call(n::kPlaycoreDll, n::kPlayPlay, title.c_str(), source.c_str(), lyrics.c_str(), hash.c_str());
}

void Playcore::Mode(int w, int h) { binder_.Call(n::kPlaycoreDll, n::kPlayMode, w, h); }

void Playcore::Command(int code) { binder_.Call(n::kPlaycoreDll, n::kPlayCommand, code); }

Engine::Engine() { bass_ = LoadLibraryA((Folder() + "\\bass.dll").c_str()); }

namespace {
template <class F>
F Bind(HMODULE m, const char* name) {
    return m ? reinterpret_cast<F>(GetProcAddress(m, name)) : nullptr;
}
}  // namespace

void Engine::ManualClock(bool on) {
    if (auto f = Bind<int32_t(__stdcall*)(int32_t)>(bass_, "BASS_TestManualClock")) f(on ? 1 : 0);
}

void Engine::Step(uint32_t ms) {
    if (auto f = Bind<int32_t(__stdcall*)(uint32_t)>(bass_, "BASS_TestStepClock")) f(ms);
}

uint32_t Engine::IsActive(uint32_t stream) {
    auto f = Bind<uint32_t(__stdcall*)(uint32_t)>(bass_, "BASS_ChannelIsActive");
    return f ? f(stream) : 0;
}

int64_t Engine::Position(uint32_t stream) {
    auto f = Bind<uint64_t(__stdcall*)(uint32_t, uint32_t)>(bass_, "BASS_ChannelGetPosition");
    return f ? static_cast<int64_t>(f(stream, 0)) : -1;
}

float Engine::Volume(uint32_t stream) {
    auto f = Bind<int32_t(__stdcall*)(uint32_t, uint32_t, float*)>(bass_, "BASS_ChannelGetAttribute");
    float v = -1;
    if (!f || !f(stream, 2, &v)) return -1;
    return v;
}

}  // namespace quavio::playcore::itest
