// The remote configuration's address reader. Properties, for every address it accepts: it has no
// space or control character and keeps the text as given; a file:// one gives an absolute path
// with no NUL in it; and where libcurl (which makes the http and https transfers) reads the same
// address, libcurl sees the same scheme, no user name or password, and a loopback host for plain
// http.
#include <curl/curl.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "sdk/net/FetchSource.h"

namespace {
using Net::FetchSource;

void Require(bool holds) {
    if (!holds) std::abort();
}

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// A part of the address as libcurl reads it; none when it has none.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return std::nullopt;
    std::string copy(text);
    curl_free(text);
    return copy;
}

// Independent of the reader's own test: 127.0.0.0/8 in any form libcurl normalises to, [::1], localhost.
bool IsLoopbackHost(std::string host) {
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

const char* SchemeName(FetchSource::Scheme kind) {
    switch (kind) {
    case FetchSource::Scheme::Https: return "https";
    case FetchSource::Scheme::Http: return "http";
    case FetchSource::Scheme::File: return "file";
    }
    return "";
}

void CompareWithCurl(const FetchSource& source) {
    Url url(curl_url(), curl_url_cleanup);
    Require(url != nullptr);
    if (curl_url_set(url.get(), CURLUPART_URL, source.Url.c_str(), 0) != CURLUE_OK) return; // the transfer fails: harmless
    Require(Part(url.get(), CURLUPART_SCHEME) == SchemeName(source.Kind));
    Require(!Part(url.get(), CURLUPART_USER) && !Part(url.get(), CURLUPART_PASSWORD));
    if (source.Kind == FetchSource::Scheme::Http) {
        const auto host = Part(url.get(), CURLUPART_HOST);
        Require(host && IsLoopbackHost(*host));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto source = FetchSource::Parse(text, problem);
    if (!source) {
        Require(!problem.empty());
        return 0;
    }
    Require(source->Url == text);
    for (const char c : text) Require(static_cast<unsigned char>(c) > ' ' && c != 0x7f);
    Require(text.rfind(std::string(SchemeName(source->Kind)) + "://", 0) == 0);
    if (source->Kind == FetchSource::Scheme::File) // read by the game itself, not by libcurl
        Require(source->Path.rfind('/', 0) == 0 && source->Path.find('\0') == std::string::npos);
    else
        CompareWithCurl(*source);
    return 0;
}
