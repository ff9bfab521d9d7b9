#include "modules/playlist/playlist/dialogs.h"

#include <gtest/gtest.h>

namespace quavio::playlist {
namespace {

TEST(FileDialogAnswer, OneOrManyFilesBecomeFullPaths) {
    struct Case {
        std::string buffer;  // as the dialog fills it
        const char* paths;
    } cases[] = {
        {std::string("C:\\m\\a.mp3\0\0", 13), "C:\\m\\a.mp3"},
        {std::string("C:\\m\0a.mp3\0b.wav\0\0", 19), "C:\\m\\a.mp3\r\nC:\\m\\b.wav"},
        {std::string("C:\\\0a.mp3\0b.mp3\0\0", 17), "C:\\a.mp3\r\nC:\\b.mp3"},
        // The folder's last character ends in the byte 0x5C: still no separator.
        {std::string("D:\\淺\0沒.mp3\0x.mp3\0\0", 20), "D:\\淺\\沒.mp3\r\nD:\\淺\\x.mp3"},
        {std::string("\0\0", 2), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ChosenPaths(c.buffer.c_str()), c.paths);
}

}  // namespace
}  // namespace quavio::playlist
