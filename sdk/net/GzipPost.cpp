/*
 * Compresses the body before StartHttpGet sends it; even an empty one gives a non-empty PostBody,
 * so it stays a POST.
 */
#include "sdk/net/Gzip.h"
#include "sdk/net/Post.h"

namespace Net {

void StartPost(PostRequest request, GetFinish finish) {
    GetRequest get;
    get.Source = std::move(request.Destination);
    get.PostBody = Gzip(request.Body);
    get.Headers = std::move(request.Headers);
    get.Headers.push_back("Content-Encoding: gzip");
    get.Limits = request.Limits;
    StartHttpGet(std::move(get), std::move(finish));
}

} // namespace Net
