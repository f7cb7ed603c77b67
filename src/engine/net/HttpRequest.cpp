/*
 * Fills in a request so that the client can call its completion and send its header lines
 * unchecked.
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
        // The client calls the completion without a test, and an empty std::function would throw.
        completion_ = [](HttpClient*, HttpResponse*) {};
    }
}

bool HttpRequest::addHeader(const std::string& name, const std::string& value) {
    // A colon may stand in the value, not in the name.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    headers_.emplace_back(name, value);
    return true;
}

} // namespace engine
