#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/runtime/MainThread.h"
#include "sdk/net/Post.h"

// In the browser a batch goes through its fetch, compressed by its CompressionStream (no zlib in
// the module). Every request small enough is keepalive, so the browser finishes it when the page
// goes; its bodies are then capped at 64 KB all told and cannot be a stream, so the body is the
// compressed buffer, or the lines themselves when the request must leave at once.
namespace Net {
namespace {
struct Pending {
    GetFinish Finish;
};

std::string Joined(const std::vector<std::string>& headers) {
    std::string text;
    for (const std::string& header : headers) text += header + '\n';
    return text;
}

// clang-format off
EM_JS(void, BrowserPost, (const char* url, const char* body, int length, const char* headers, int timeoutMs, int atOnce, void* pending), {
    const address = UTF8ToString(url);
    const lines = HEAPU8.slice(body, body + length);
    const names = new Headers();
    UTF8ToString(headers).split("\n").forEach((header) => {
        const colon = header.indexOf(":");
        if (colon > 0) names.set(header.slice(0, colon).trim(), header.slice(colon + 1).trim());
    });
    const ended = (status, retryAfter, problem) =>
        Module._tintrove_post_ended(pending, status, stringToNewUTF8(retryAfter), stringToNewUTF8(problem));
    const send = (data, encoding) => {
        if (encoding) names.set("Content-Encoding", encoding);
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), timeoutMs);
        let request;
        try {
            request = fetch(address, {method: "POST", body: data, headers: names, mode: "cors", credentials: "omit",
                                      keepalive: data.byteLength <= 65536, signal: abort.signal});
        } catch (error) {
            request = Promise.reject(error);
        }
        request.then((response) => ended(response.status, response.headers.get("Retry-After") || "", ""),
                     (error) => ended(0, "", "the browser could not send it (" + (error && error.name || "network") + ")"))
            .finally(() => clearTimeout(timer));
    };
    if (atOnce || typeof CompressionStream === "undefined") {
        send(lines, "");
        return;
    }
    new Response(new Blob([lines]).stream().pipeThrough(new CompressionStream("gzip"))).arrayBuffer()
        .then((packed) => send(new Uint8Array(packed), "gzip"), () => send(lines, ""));
});
// clang-format on
} // namespace

void StartPost(PostRequest request, GetFinish finish) {
    BrowserPost(request.Destination.Url.c_str(), request.Body.data(), int(request.Body.size()), Joined(request.Headers).c_str(),
                int(request.Limits.TotalTimeout.count()), request.AtOnce ? 1 : 0, new Pending{std::move(finish)});
}

} // namespace Net

extern "C" {
// The answer (status 0: none came, `problem` says why), back on the main thread at its next frame.
EMSCRIPTEN_KEEPALIVE void tintrove_post_ended(void* started, int status, char* retryAfter, char* problem) {
    auto* pending = static_cast<Net::Pending*>(started);
    Net::GetResult result;
    result.Answered = status != 0;
    result.Status = status;
    result.RetryAfter = retryAfter;
    result.Problem = problem;
    std::free(retryAfter);
    std::free(problem);
    Net::GetFinish finish = std::move(pending->Finish);
    delete pending;
    Engine::MainThread::Post(finish(std::move(result)));
}
}
