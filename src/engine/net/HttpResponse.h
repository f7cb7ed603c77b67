#pragma once
// What came back for one request: success, the HTTP status, the header lines, the body bytes
// (decoded when the server sent them compressed) and, for a failure, a line saying why
// (refused, timed out, certificate not trusted, ...).

#include <map>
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
    bool answered() const { return statusCode_ != 0; }         // a server sent a status line (any status)
    bool notModified() const { return statusCode_ == 304; }    // a conditional request: what the caller holds is current
    const std::string& body() const { return body_; }          // bytes as received, decoded when sent compressed
    const std::string& contentType() const { return contentType_; }  // as the server named it
    const std::string& errorText() const { return errorText_; }  // empty on success and on 304
    std::string header(const std::string& name) const;         // the header's value (name in any case); "" when absent
    long long transferredBodyBytes() const { return transferred_; }  // body bytes on the wire (compressed size)

    // --- filled in by the client ---
    void setSucceeded(bool succeeded) { succeeded_ = succeeded; }
    void setStatusCode(long code) { statusCode_ = code; }
    std::string& mutableBody() { return body_; }
    void setErrorText(const std::string& text) { errorText_ = text; }
    void setContentType(const std::string& type) { contentType_ = type; }
    void clearHeaders() { headers_.clear(); }                  // a new status line: the lines of the one before go
    void setHeader(const std::string& name, const std::string& value);
    void setTransferredBodyBytes(long long bytes) { transferred_ = bytes; }

private:
    std::shared_ptr<HttpRequest> request_;
    bool succeeded_ = false;
    long statusCode_ = 0;
    std::string body_;
    std::string errorText_;
    std::string contentType_;
    std::map<std::string, std::string> headers_;   // names in lower case
    long long transferred_ = 0;
};

} // namespace engine
