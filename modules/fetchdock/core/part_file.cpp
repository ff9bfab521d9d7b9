#include "modules/fetchdock/core/part_file.h"

#include "common/gbk_scan.h"
#include "common/http_text.h"
#include "modules/fetchdock/core/response_info.h"

namespace quavio::fetchdock {

std::string PartPathOf(std::string_view final_path) { return std::string(final_path) + ".part"; }

std::string SidecarPathOf(std::string_view final_path) { return std::string(final_path) + ".part.info"; }

std::string FormatPartInfo(const PartInfo& info) {
    return "url=" + info.url + "\r\netag=" + info.etag + "\r\nmodified=" + info.last_modified +
           "\r\ntotal=" + std::to_string(info.total) + "\r\n";
}

std::optional<PartInfo> ParsePartInfo(std::string_view text) {
    if (text.size() > kPartInfoMaxBytes) return std::nullopt;
    PartInfo info;
    bool has_url = false, has_total = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "url") {
            info.url = std::string(value);
            has_url = !value.empty();
        } else if (key == "etag") {
            info.etag = std::string(value);
        } else if (key == "modified") {
            info.last_modified = std::string(value);
        } else if (key == "total") {
            if (value == "-1") {
                info.total = -1;
            } else {
                auto n = ParseCount(value);
                if (!n) return std::nullopt;
                info.total = *n;
            }
            has_total = true;
        }
    }
    if (!has_url || !has_total) return std::nullopt;
    return info;
}

PartInfo DescribeResponse(std::string_view url, std::string_view headers, int64_t total) {
    PartInfo info;
    info.url = std::string(url);
    info.etag = HeaderValueOf(headers, "ETag").value_or("");
    if (info.etag.empty()) info.last_modified = HeaderValueOf(headers, "Last-Modified").value_or("");
    info.total = total;
    return info;
}

bool SameFile(const PartInfo& kept, const PartInfo& now) {
    if (kept.url.empty() || kept.url != now.url) return false;
    if (kept.total < 0 || kept.total != now.total) return false;
    return kept.etag == now.etag && kept.last_modified == now.last_modified;
}

std::string IfRangeValue(const PartInfo& kept) {
    if (!kept.etag.empty()) return kept.etag.compare(0, 2, "W/") == 0 ? std::string() : kept.etag;
    return kept.last_modified;
}

std::string NumberedName(std::string_view name, int n) {
    std::string number = " (" + std::to_string(n) + ")";
    size_t dot = LastByteOutsideDbcs(name, '.');
    if (dot == std::string_view::npos || dot == 0) return std::string(name) + number;
    return std::string(name.substr(0, dot)) + number + std::string(name.substr(dot));
}

}  // namespace quavio::fetchdock
