#pragma once
#include <string>
#include <vector>

#include "sdk/net/Get.h"

namespace Net {

// Lines for a collector, sent by POST and compressed with gzip on the way (Content-Encoding: gzip).
struct PostRequest {
    FetchSource Destination;
    std::string Body;
    std::vector<std::string> Headers; // "Name: value", Content-Encoding aside
    GetLimits Limits;                 // MaxBytes bounds the answer, which is not read
    // Handed on before StartPost returns, for when the app may be going next (the page hidden):
    // a platform whose compression ends later sends it as it is, without Content-Encoding.
    bool AtOnce = false;
};

// Sends without blocking; `finish` runs once as for StartGet, with the status and Retry-After of
// the answer. One per platform: zlib and libcurl on a worker on the desktop; the browser's
// CompressionStream and fetch on the web, with keepalive so that a request handed to the browser
// outlives the page.
void StartPost(PostRequest request, GetFinish finish);

} // namespace Net
