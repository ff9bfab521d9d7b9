// What the download choice offers for one song and what it hands to the
// download list: the qualities whose hash the result row has (best first),
// the one taken without asking, and the file name with the extension the
// address or the tracker's reply gives. Platform-free.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quavio::download {

// The hashes of one result row, as the program hands them over.
struct QualityRequest {
    std::string video_hash;
    std::string lossless_hash;
    std::string play_hash;
    std::string high_hash;
    std::string copy_hash;
    std::string title;
};

enum class QualityKind { kLossless, kHigh, kStandard, kVideo };

struct QualityOption {
    QualityKind kind;
    std::string text;  // "无损", "高品", "标准", "MV": also the list's 品质 cell
    std::string hash;
};

// 无损, 高品, 标准, MV, each only when its hash is given. 标准 takes the play
// hash (the copy hash when there is none) and is left out when that is the
// high-quality hash, which names the same file.
std::vector<QualityOption> OfferedQualities(const QualityRequest& request);

// The best sound on offer; the MV only when there is nothing else.
std::optional<QualityOption> BestQuality(const QualityRequest& request);

// ".mp3", ".flac", ".m4a" or ".mp4": from the address's path when it names
// one of them, else from the tracker's extension name, else what the kind
// usually is (.flac lossless, .mp4 video, .mp3 otherwise).
std::string DownloadExtension(std::string_view url, std::string_view ext_name, QualityKind kind);

// The title (the tracker's file name when the title is empty) made safe
// for a file name, with the extension; the extension survives the cap.
std::string DownloadFileName(const std::string& title, const std::string& tracker_name,
                             const std::string& extension);

}  // namespace quavio::download
