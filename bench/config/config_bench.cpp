// config.ini reads and writes: our INI routines against the system's
// private-profile functions on the same file (a settings file of the size
// the program writes), microseconds per call.
#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "common/config.h"
#include "common/file_io.h"
#include "common/paths.h"

namespace {

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) * 1e6 / double(f.QuadPart);
}

std::string SampleFile(std::vector<std::pair<std::string, std::string>>* keys) {
    std::string text;
    const char* sections[] = {"窗口", "歌词", "热键", "服务", "临时"};
    for (const char* section : sections) {
        text += std::string("[") + section + "]\r\n";
        for (int i = 0; i < 12; ++i) {
            std::string key = std::string(section) + "键" + std::to_string(i);
            text += key + "=" + std::to_string(i * 37) + "\r\n";
            keys->push_back({section, key});
        }
    }
    return text;
}

}  // namespace

int main() {
    std::vector<std::pair<std::string, std::string>> keys;
    const std::string text = SampleFile(&keys);
    const std::string ours = quavio::ProgramFolder() + "\\bench_ours.ini";
    const std::string system = quavio::ProgramFolder() + "\\bench_system.ini";
    const int reads = 3000, writes = 300;

    quavio::WriteFileBytes(ours, text);
    quavio::WriteFileBytes(system, text);
    quavio::IniFile ini(ours);
    double a = Now();
    size_t sink = 0;
    for (int i = 0; i < reads; ++i) {
        const auto& k = keys[i % keys.size()];
        sink += ini.ReadText(k.first.c_str(), k.second.c_str()).size();
    }
    double b = Now();
    char buffer[512];
    for (int i = 0; i < reads; ++i) {
        const auto& k = keys[i % keys.size()];
        sink += GetPrivateProfileStringA(k.first.c_str(), k.second.c_str(), "", buffer, sizeof buffer, system.c_str());
    }
    double c = Now();
    for (int i = 0; i < writes; ++i) {
        const auto& k = keys[i % keys.size()];
        ini.WriteText(k.first.c_str(), k.second.c_str(), std::to_string(i));
    }
    double d = Now();
    for (int i = 0; i < writes; ++i) {
        const auto& k = keys[i % keys.size()];
        WritePrivateProfileStringA(k.first.c_str(), k.second.c_str(), std::to_string(i).c_str(), system.c_str());
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, system.c_str());  // flush the system's cache
    double e = Now();
    printf("read:  ours %.1f us, system %.1f us per call (%d calls, %zu bytes)\n", (b - a) / reads,
           (c - b) / reads, reads, sink);
    printf("write: ours %.1f us, system %.1f us per call (%d calls)\n", (d - c) / writes, (e - d) / writes, writes);
    quavio::RemoveFile(ours);
    quavio::RemoveFile(system);
    return 0;
}
