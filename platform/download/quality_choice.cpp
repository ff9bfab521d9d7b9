#include "platform/download/quality_choice.h"

#include "common/file_name.h"
#include "common/gbk_scan.h"

namespace quavio::download {
namespace {

std::string KnownExtension(std::string_view ext) {
    std::string lower(ext);
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* known : {"mp3", "flac", "m4a", "mp4"})
        if (lower == known) return "." + lower;
    return std::string();
}

// The extension of the address's last path segment ("" when none).
std::string_view PathExtension(std::string_view url) {
    size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find_first_of("?#"));
    size_t slash = url.rfind('/');
    if (slash == std::string_view::npos) return {};
    std::string_view segment = url.substr(slash + 1);
    size_t dot = segment.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : segment.substr(dot + 1);
}

}  // namespace

std::vector<QualityOption> OfferedQualities(const QualityRequest& r) {
    std::vector<QualityOption> out;
    if (!r.lossless_hash.empty()) out.push_back({QualityKind::kLossless, "无损", r.lossless_hash});
    if (!r.high_hash.empty()) out.push_back({QualityKind::kHigh, "高品", r.high_hash});
    const std::string& standard = r.play_hash.empty() ? r.copy_hash : r.play_hash;
    if (!standard.empty() && standard != r.high_hash) out.push_back({QualityKind::kStandard, "标准", standard});
    if (!r.video_hash.empty()) out.push_back({QualityKind::kVideo, "MV", r.video_hash});
    return out;
}

std::optional<QualityOption> BestQuality(const QualityRequest& request) {
    std::vector<QualityOption> offered = OfferedQualities(request);
    if (offered.empty()) return std::nullopt;
    return offered.front();  // best first; the MV is last
}

std::string DownloadExtension(std::string_view url, std::string_view ext_name, QualityKind kind) {
    std::string ext = KnownExtension(PathExtension(url));
    if (ext.empty()) ext = KnownExtension(ext_name);
    if (!ext.empty()) return ext;
    switch (kind) {
    case QualityKind::kLossless: return ".flac";
    case QualityKind::kVideo: return ".mp4";
    default: return ".mp3";
    }
}

std::string DownloadFileName(const std::string& title, const std::string& tracker_name,
                             const std::string& extension) {
    std::string base = title;
    if (base.empty()) {
        // The tracker's name carries its own extension after the last dot.
        size_t dot = LastByteOutsideDbcs(tracker_name, '.');
        base = dot == std::string::npos ? tracker_name : tracker_name.substr(0, dot);
    }
    if (base.empty()) base = "未命名";
    return SanitizeFileName(base, kFileNameMaxBytes - extension.size()) + extension;
}

}  // namespace quavio::download
