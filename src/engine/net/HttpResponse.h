#pragma once
// What came back for one request: success, the HTTP status, the body bytes exactly as received
// and, for a failure, a line saying why (refused, timed out, certificate not trusted, ...).

#include <memory>
#include <string>

namespace engine {

class HttpRequest;

class HttpResponse {
public:
    explicit HttpResponse(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}

    HttpRequest* request() const { return request_.get(); }   // the request this answers
    bool succeeded() const { return succeeded_; }              // transfer complete and status 2xx
    long statusCode() const { return statusCode_; }            // 0 when no answer came
    const std::string& body() const { return body_; }          // bytes as received
    const std::string& contentType() const { return contentType_; }  // as the server named it
    const std::string& errorText() const { return errorText_; }  // empty on success

    // --- filled in by the client ---
    void setSucceeded(bool succeeded) { succeeded_ = succeeded; }
    void setStatusCode(long code) { statusCode_ = code; }
    std::string& mutableBody() { return body_; }
    void setErrorText(const std::string& text) { errorText_ = text; }
    void setContentType(const std::string& type) { contentType_ = type; }

private:
    std::shared_ptr<HttpRequest> request_;
    bool succeeded_ = false;
    long statusCode_ = 0;
    std::string body_;
    std::string errorText_;
    std::string contentType_;
};

} // namespace engine
