#include "modules/search/protocol/fetch_page.h"

#include "common/codecs.h"
#include "common/config.h"
#include "common/config_keys.h"
#include "common/http_request.h"
#include "modules/search/protocol/search_address.h"

namespace quavio::search {

SearchService SearchServiceFromConfig() {
    namespace k = quavio::cfg;
    return {ReadConfigText(k::kServices, k::kSearchHost), ReadConfigText(k::kServices, k::kSearchSign)};
}

std::string FetchSearchPage(const SearchService& service, const std::string& keyword, const std::string& page) {
    if (service.host.empty()) return "";
    std::string url = SearchAddress(service.host, GbkToUtf8(keyword), page, service.sign);
    Bytes body = HttpRequest(url);
    if (body.empty()) return "";
    return Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
}

}  // namespace quavio::search
