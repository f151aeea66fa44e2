#pragma once
#include <optional>
#include <string>

namespace Net {

// Where a document is read from: https:// (any host), http:// (loopback hosts only, for tests)
// or file:// (an absolute path on this machine).
struct FetchSource {
    enum class Scheme { Https,
                        Http,
                        File };
    Scheme Kind = Scheme::Https;
    std::string Url;  // as given, for the transfer and for messages
    std::string Path; // file:// only: the decoded absolute path

    // Null, with the reason in `problem`, for anything else (other schemes, credentials in the
    // address, spaces or control characters, a plain-http host that is not loopback).
    static std::optional<FetchSource> Parse(const std::string& url, std::string& problem);
    // The same rules for an address that is sent to (a collector): no file://.
    static std::optional<FetchSource> ParseDestination(const std::string& url, std::string& problem);
};

} // namespace Net
