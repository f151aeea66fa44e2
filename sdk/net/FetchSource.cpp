/*
 * Turns an address into a FetchSource, or into a problem text and no source. Parse checks the
 * characters first, then the scheme, then the authority, so the helpers see only what the earlier
 * steps let through. A file address yields a decoded path; the others need a host, which for plain
 * http must be this machine. ParseDestination applies the same rules but takes no files.
 */
#include "sdk/net/FetchSource.h"

#include <cctype>

namespace Net {
namespace {
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Gives nothing for a cut-off or malformed escape, or for %00, which would end the path early in C
// calls. "%2F" gives 2 and 15, so 47, a slash.
std::optional<std::string> PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // The loop's own step passes the third character of the escape.
        i += 2;
    }
    return out;
}

// The host of an authority without user information: "[::1]:8080" -> "[::1]", "a:1" -> "a".
std::string HostOf(const std::string& authority) {
    if (StartsWith(authority, "[")) {
        size_t close = authority.find(']');
        return close == std::string::npos ? authority : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopback(std::string host) {
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (!StartsWith(host, "127.")) return false;
    int parts = 0, digits = 0;
    long part = 0;
    for (char c : host + ".") {
        if (c == '.') {
            if (digits == 0 || part > 255) return false;
            ++parts;
            part = digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 3) {
            part = part * 10 + (c - '0');
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4;
}
} // namespace

// `problem` is written only on failure; Url keeps the address exactly as given.
std::optional<FetchSource> FetchSource::Parse(const std::string& url, std::string& problem) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            problem = "the address has a space or a control character";
            return std::nullopt;
        }
    FetchSource source;
    source.Url = url;
    std::string rest;
    if (StartsWith(url, "https://")) {
        source.Kind = Scheme::Https;
        rest = url.substr(8);
    } else if (StartsWith(url, "http://")) {
        source.Kind = Scheme::Http;
        rest = url.substr(7);
    } else if (StartsWith(url, "file://")) {
        source.Kind = Scheme::File;
        rest = url.substr(7);
    } else {
        problem = "the address must start with https://, file:// or (to this machine only) http://";
        return std::nullopt;
    }
    // Without a path, query or fragment this is npos, and the authority is all of the rest.
    const size_t pathStart = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, pathStart);
    if (source.Kind == Scheme::File) {
        if (!authority.empty() && authority != "localhost") {
            problem = "a file:// address takes an absolute path (file:///dir/file.json)";
            return std::nullopt;
        }
        auto path = PercentDecoded(pathStart == std::string::npos ? "" : rest.substr(pathStart));
        // Checked after decoding, so "%3F" is refused like a plain question mark.
        if (!path || !StartsWith(*path, "/") || path->find_first_of("?#") != std::string::npos) {
            problem = "a file:// address takes an absolute path (file:///dir/file.json)";
            return std::nullopt;
        }
        source.Path = *path;
        return source;
    }
    // Comes before HostOf, which would take "user" as the host of "user:pw@host".
    if (authority.find('@') != std::string::npos) {
        problem = "the address must not carry a user name or password";
        return std::nullopt;
    }
    const std::string host = HostOf(authority);
    // Catches a port alone: ":80" leaves nothing before the colon.
    if (host.empty()) {
        problem = "the address has no host";
        return std::nullopt;
    }
    if (source.Kind == Scheme::Http && !IsLoopback(host)) {
        problem = "plain http:// is only allowed to this machine (localhost, 127.x.x.x, [::1]); use https://";
        return std::nullopt;
    }
    return source;
}

std::optional<FetchSource> FetchSource::ParseDestination(const std::string& url, std::string& problem) {
    auto source = Parse(url, problem);
    // Where Parse failed, its own problem text stands.
    if (!source || source->Kind != Scheme::File) return source;
    problem = "the address must start with https:// or (to this machine only) http://";
    return std::nullopt;
}

} // namespace Net
