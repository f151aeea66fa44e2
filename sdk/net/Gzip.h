#pragma once
#include <string>
#include <string_view>

namespace Net {

// `data` as a gzip stream (RFC 1952), for a request body sent with Content-Encoding: gzip.
std::string Gzip(std::string_view data);

} // namespace Net
