#include "program/shell.h"

#include <shellapi.h>

#include "common/text_convert.h"

namespace quavio {

std::vector<std::string> SplitCommandLine(const std::wstring& command_line) {
    std::vector<std::string> out;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(command_line.c_str(), &argc);
    if (!argv) return out;
    for (int i = 1; i < argc; ++i) out.push_back(WideToGbk(argv[i]));
    LocalFree(argv);
    return out;
}

}  // namespace quavio
