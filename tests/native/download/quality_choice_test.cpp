#include "platform/download/quality_choice.h"

#include <gtest/gtest.h>

namespace quavio::download {
namespace {

std::string Offered(const QualityRequest& r) {
    std::string out;
    for (const auto& q : OfferedQualities(r)) out += q.text + "=" + q.hash + " ";
    return out;
}

TEST(QualityChoice, OffersTheQualitiesWhoseHashIsGivenBestFirst) {
    struct Case {
        QualityRequest request;  // video, lossless, play, high, copy, title
        std::string offered;
        std::string best;
    } cases[] = {
        {{"V", "L", "P", "H", "C", "t"}, "无损=L 高品=H 标准=P MV=V ", "无损"},
        {{"", "", "P", "H", "", "t"}, "高品=H 标准=P ", "高品"},
        // The play hash is the high-quality one when the row has both: one entry.
        {{"", "", "H", "H", "", "t"}, "高品=H ", "高品"},
        {{"", "", "", "", "C", "t"}, "标准=C ", "标准"},
        {{"", "", "P", "", "C", "t"}, "标准=P ", "标准"},
        {{"V", "", "", "", "", "t"}, "MV=V ", "MV"},
        {{"", "", "", "", "", "t"}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Offered(c.request), c.offered);
        auto best = BestQuality(c.request);
        EXPECT_EQ(best ? best->text : "", c.best) << c.offered;
    }
}

TEST(QualityChoice, TheExtensionComesFromTheAddressThenTheReplyThenTheKind) {
    struct Case {
        const char* url;
        const char* ext_name;
        QualityKind kind;
        const char* want;
    } cases[] = {
        {"http://h/a/b.FLAC?x=1.mp3", "mp3", QualityKind::kHigh, ".flac"},
        {"http://h/a/b.m4a#t=1", "", QualityKind::kStandard, ".m4a"},
        {"http://h/get?id=5", "mp3", QualityKind::kLossless, ".mp3"},
        {"http://h/get.php", "MP4", QualityKind::kVideo, ".mp4"},
        {"http://h.example.mp3/song", "", QualityKind::kLossless, ".flac"},  // the host is no extension
        {"http://h/song", "exe", QualityKind::kVideo, ".mp4"},
        {"", "", QualityKind::kStandard, ".mp3"},
    };
    for (const auto& c : cases) EXPECT_EQ(DownloadExtension(c.url, c.ext_name, c.kind), c.want) << c.url;
}

TEST(QualityChoice, FileNamesAreSafeAndKeepTheirExtension) {
    // GBK bytes: the native build keeps its literals UTF-8.
    const std::string singer = "\xB8\xE8\xCA\xD6", song = "\xB8\xE8\xC3\xFB";
    EXPECT_EQ(DownloadFileName(singer + " - " + song, "", ".mp3"), singer + " - " + song + ".mp3");
    EXPECT_EQ(DownloadFileName("AC/DC: Back?", "", ".flac"), "AC_DC_ Back_.flac");
    EXPECT_EQ(DownloadFileName("..\\..\\evil", "", ".mp3"), ".._.._evil.mp3");
    EXPECT_EQ(DownloadFileName("", song + ".1.mp3", ".m4a"), song + ".1.m4a");
    std::string untitled = DownloadFileName("", ".", ".mp3");
    EXPECT_GT(untitled.size(), 4u);
    EXPECT_EQ(untitled.substr(untitled.size() - 4), ".mp3");
    std::string longest = DownloadFileName(std::string(400, 'x'), "", ".flac");
    EXPECT_EQ(longest.size(), 150u);
    EXPECT_EQ(longest.substr(longest.size() - 5), ".flac");
}

}  // namespace
}  // namespace quavio::download
