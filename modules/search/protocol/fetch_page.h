// One page of the song search over the COM HTTP client. Blocks the calling
// thread; COM is set up by the client itself.
#pragma once
#include <string>

namespace quavio::search {

struct SearchService {
    std::string host;  // empty: no request is made
    std::string sign;
};

// [服务] 搜索主机 and 搜索标识, read now.
SearchService SearchServiceFromConfig();

// The reply of one page as GBK text; "" when the host is empty, the request
// failed or the body was empty.
std::string FetchSearchPage(const SearchService& service, const std::string& keyword, const std::string& page);

}  // namespace quavio::search
