#include "modules/search/protocol/search_address.h"

#include <stdint.h>

#include "common/codec_core.h"
#include "common/int_text.h"

namespace quavio::search {

std::string SearchAddress(std::string_view host, std::string_view keyword_utf8, std::string_view page,
                          std::string_view sign) {
    std::string url = "http://";
    url.append(host);
    url += "/search/kg/";
    url += PercentEncode(keyword_utf8, true);
    url += "?p=";
    url.append(page);
    url += "&f=json&sign=";
    url.append(sign);
    return url;
}

std::string NextPage(std::string_view page) {
    int32_t n = TextToInt(page);
    return IntToText(n < INT32_MAX ? n + 1 : n);
}

}  // namespace quavio::search
