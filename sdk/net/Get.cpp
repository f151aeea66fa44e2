#include "sdk/net/Get.h"

#include <fstream>

#include "engine/runtime/Workers.h"

namespace Net {
namespace {
GetResult ReadFile(const GetRequest& request) {
    GetResult result;
    std::ifstream in(request.Source.Path, std::ios::binary);
    if (!in) {
        result.Problem = "cannot read " + request.Source.Path;
        return result;
    }
    std::string body(request.Limits.MaxBytes + 1, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    if (in.bad()) {
        result.Problem = "cannot read " + request.Source.Path;
        return result;
    }
    body.resize(static_cast<size_t>(in.gcount()));
    result.Answered = true;
    result.Status = 200;
    if (body.size() > request.Limits.MaxBytes) {
        result.TooLarge = true;
        result.Answered = false;
        result.Problem = "the document is larger than " + std::to_string(request.Limits.MaxBytes) + " bytes";
        return result;
    }
    result.Body = std::move(body);
    return result;
}
} // namespace

void StartGet(GetRequest request, GetFinish finish) {
    if (request.Source.Kind != FetchSource::Scheme::File) {
        StartHttpGet(std::move(request), std::move(finish));
        return;
    }
    Engine::Workers::Run([request = std::move(request), finish = std::move(finish)] { return finish(ReadFile(request)); });
}

} // namespace Net
