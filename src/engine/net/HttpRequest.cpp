/*
 * Builds shared requests and swaps an empty completion for one that does nothing, because calling
 * an empty std::function throws.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::create(const std::string& url, Method method) {
    auto request = std::make_shared<HttpRequest>();
    request->setUrl(url);
    request->setMethod(method);
    return request;
}

void HttpRequest::setCompletion(Completion completion) {
    if (completion) {
        completion_ = std::move(completion);
    } else {
        completion_ = [](HttpClient*, HttpResponse*) {};
    }
}

} // namespace engine
