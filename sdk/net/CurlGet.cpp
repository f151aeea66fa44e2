/*
 * Performs an HTTP transfer with libcurl on a worker and hands the outcome to the caller's finish
 * function. Get sets up one handle and blocks in curl_easy_perform, while the callbacks collect
 * the body and headers and watch for a cancel through a shared Transfer. The size limit, a cancel
 * and the timeouts end a transfer early, and Get turns each into a problem text. A body is kept
 * only when the transfer completed.
 */
#include <curl/curl.h>

#include <cctype>
#include <mutex>

#include "engine/runtime/Workers.h"
#include "sdk/net/Get.h"

namespace Net {
namespace {
// Lives on Get's stack and reaches the callbacks as their user pointer, which holds because the
// perform call blocks.
struct Transfer {
    const GetRequest* Request = nullptr;
    GetResult Result;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Counted before appending, so the body never exceeds the limit: with 100 allowed and 90 held,
    // 10 more pass and 11 abort.
    if (transfer.Result.Body.size() + bytes > transfer.Request->Limits.MaxBytes) {
        transfer.Result.TooLarge = true;
        return 0; // aborts the transfer
    }
    transfer.Result.Body.append(data, bytes);
    return bytes;
}

// The header's value when `line` is "Name: value", compared without case.
bool HeaderValue(const std::string& line, const std::string& name, std::string& value) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i]))) return false;
    // For "ETag:" followed at once by the line break, start is 5 (the break) and end is 4 (the
    // colon), so the value is empty.
    size_t start = line.find_first_not_of(" \t", name.size() + 1);
    size_t end = line.find_last_not_of(" \t\r\n");
    value = start == std::string::npos || end < start ? "" : line.substr(start, end - start + 1);
    return true;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& result = static_cast<Transfer*>(user)->Result;
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) { // a new response (after a redirect): only the last one counts
        result.ETag.clear();
        result.RetryAfter.clear();
    }
    HeaderValue(line, "ETag", result.ETag) || HeaderValue(line, "Retry-After", result.RetryAfter);
    // libcurl ends the transfer if a header callback returns another count, so lines that match
    // neither name are accepted too.
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& cancel = static_cast<Transfer*>(user)->Request->Cancel;
    // The flag is optional; anything but 0 makes libcurl abort.
    return cancel && cancel->load() ? 1 : 0;
}

GetResult Get(const GetRequest& request) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Transfer transfer;
    transfer.Request = &request;
    CURL* curl = curl_easy_init();
    if (!curl) {
        transfer.Result.Problem = "libcurl could not start a transfer";
        return transfer.Result;
    }
    char error[CURL_ERROR_SIZE] = "";
    curl_slist* headers = nullptr;
    if (!request.IfNoneMatch.empty()) headers = curl_slist_append(headers, ("If-None-Match: " + request.IfNoneMatch).c_str());
    for (const std::string& header : request.Headers) headers = curl_slist_append(headers, header.c_str());
    if (!request.PostBody.empty()) {
        // libcurl does not copy this body; the request outlives the transfer. Setting it makes the
        // request a POST.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.PostBody.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.PostBody.size()));
    }
    const bool loopback = request.Source.Kind == FetchSource::Scheme::Http;
    curl_easy_setopt(curl, CURLOPT_URL, request.Source.Url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, loopback ? "http" : "https");
    if (loopback) {
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");       // a proxy would take it off this machine
    } else if (request.PostBody.empty()) {                  // a redirected POST would lose its body
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L); // hosts and CDNs move documents
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // timeouts without signals, on a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.Limits.ConnectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.Limits.TotalTimeout.count()));
    // Stops early when the server announces the size; OnBody holds the limit when it does not.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.Limits.MaxBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "tintrove/" TINTROVE_VERSION);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Without this OnProgress would not be called and a cancel would go unseen.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    GetResult& result = transfer.Result;
    if (code == CURLE_OK) {
        // Any HTTP status counts as answered, 404 included.
        result.Answered = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.Status);
    } else if (result.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // OnBody's abort arrives as a write error, so its flag is asked as well as the code.
        result.TooLarge = true;
        result.Problem = "the document is larger than " + std::to_string(request.Limits.MaxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.Problem = TimedOut(request.Limits);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.Problem = "cancelled";
    } else {
        // The buffer starts empty and may stay so; then the general text for the code is used.
        result.Problem = error[0] ? error : curl_easy_strerror(code);
    }
    // A transfer that broke off may have left part of a body.
    if (!result.Answered) result.Body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}
} // namespace

void StartHttpGet(GetRequest request, GetFinish finish) {
    Engine::Workers::Run([request = std::move(request), finish = std::move(finish)] { return finish(Get(request)); });
}

} // namespace Net
