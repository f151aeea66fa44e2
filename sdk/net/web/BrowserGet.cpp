/*
 * Runs a GET through emscripten_fetch and turns its end into a GetResult. StartHttpGet moves the
 * request and finish into a heap Pending that travels as userData. Both callbacks lead to End,
 * which builds the result, frees the Pending and the fetch, calls finish and posts the function it
 * returns to the main thread.
 */
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/runtime/MainThread.h"
#include "sdk/net/Get.h"

// In the browser the document comes through its fetch; the browser's own cache revalidates it
// with the server (a custom If-None-Match would only add a CORS preflight). The size cap is
// checked once the body is in, since aborting a running fetch from its callbacks is not safe.
namespace Net {
namespace {
// Belongs to the fetch in flight: created in StartHttpGet, deleted in End.
struct Pending {
    GetRequest Request;
    GetFinish Finish;
};

// The unpacked headers alternate name and value up to a null, hence the step of two; names are
// matched in any letter case.
void ReadHeaders(emscripten_fetch_t* fetch, GetResult& result) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    for (char** at = pairs; at && at[0] && at[1]; at += 2) {
        if (strcasecmp(at[0], "etag") == 0) result.ETag = at[1];
        if (strcasecmp(at[0], "retry-after") == 0) result.RetryAfter = at[1];
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
}

void End(emscripten_fetch_t* fetch, bool succeeded) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    GetResult result;
    const size_t maxBytes = pending->Request.Limits.MaxBytes;
    if (fetch->numBytes > maxBytes || fetch->totalBytes > maxBytes) {
        result.TooLarge = true;
        result.Problem = "the document is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (fetch->status == 0) {
        result.Problem = succeeded ? "no answer" : "the browser could not fetch it (network, timeout or cross-origin rules)";
    } else {
        // OnError leads here too when the server sent a status such as 404: that is still an
        // answer, and Status tells the caller.
        result.Answered = true;
        result.Status = fetch->status;
        result.Body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
        ReadHeaders(fetch, result);
    }
    if (pending->Request.Cancel && pending->Request.Cancel->load()) {
        result = GetResult();
        result.Problem = "cancelled";
    }
    // Moved out before the Pending that holds it is deleted; result has its own copies, so the
    // fetch can be closed before finish runs.
    GetFinish finish = std::move(pending->Finish);
    delete pending;
    emscripten_fetch_close(fetch);
    Engine::MainThread::Post(finish(std::move(result)));
}

void OnSuccess(emscripten_fetch_t* fetch) { End(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { End(fetch, false); }
} // namespace

void StartHttpGet(GetRequest request, GetFinish finish) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request.Limits.TotalTimeout.count());
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    // Copied out because request is moved into the Pending next.
    const std::string url = request.Source.Url;
    attr.userData = new Pending{std::move(request), std::move(finish)};
    emscripten_fetch(&attr, url.c_str());
}

} // namespace Net
