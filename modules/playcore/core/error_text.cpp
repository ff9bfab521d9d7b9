/*
 * Formats one error number and text into a two-line message, CRLF between.
 */
#include "modules/playcore/core/error_text.h"

namespace quavio::playcore {

std::string RunTimeErrorText(int32_t number, const std::string& text) {
    return "Playcore.dll出错,错误号:" + std::to_string(number) + "\r\n错误信息:" + text;
}

}  // namespace quavio::playcore
