#pragma once
// One request for the HTTP client: the address, the method, the caller's own header lines and
// what to call when it ends. The caller makes it, hands it to HttpClient::send and may drop its
// own reference at once; the client keeps it alive until the completion has run.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest {
public:
    enum class Method { Get, Head };
    using Completion = std::function<void(HttpClient*, HttpResponse*)>;

    static std::shared_ptr<HttpRequest> create(const std::string& url, Method method = Method::Get);

    void setUrl(const std::string& url) { url_ = url; }             // http:// or https:// address
    const std::string& url() const { return url_; }
    void setMethod(Method method) { method_ = method; }             // Get unless told otherwise
    Method method() const { return method_; }
    void setCompletion(Completion completion);                      // runs on the main thread; empty: does nothing
    const Completion& completion() const { return completion_; }

    // A header line sent with the request ("If-None-Match", "\"abc\""). A name or value holding
    // a line break is refused (false), so nothing a caller got from outside can add a line.
    bool addHeader(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

private:
    std::string url_;
    Method method_ = Method::Get;
    std::vector<std::pair<std::string, std::string>> headers_;
    Completion completion_ = [](HttpClient*, HttpResponse*) {};
};

} // namespace engine
