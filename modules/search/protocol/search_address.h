// The song-search request address and the page counter. Platform-free: the
// keyword arrives as UTF-8 bytes (the caller converts from GBK).
#pragma once
#include <string>
#include <string_view>

namespace quavio::search {

// "http://" host "/search/kg/" keyword "?p=" page "&f=json&sign=" sign, the
// keyword percent-encoded byte by byte (letters, digits, '-', '.' kept).
std::string SearchAddress(std::string_view host, std::string_view keyword_utf8, std::string_view page,
                          std::string_view sign);

// The page after this one as decimal text ("1" -> "2"); text that is not a
// number counts as 0.
std::string NextPage(std::string_view page);

}  // namespace quavio::search
