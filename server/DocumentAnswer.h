#pragma once
// The answer for one document, the way a static web server or CDN gives it, so the game meets
// the same answers from the developer's server as from production:
//   - an entity tag made from the bytes (ETag) and the file's modification time (Last-Modified);
//   - 304 Not Modified, without a body, when the request's If-None-Match names that tag (weak
//     comparison, "*" too) or, without If-None-Match, when If-Modified-Since is not older;
//   - the body gzip-compressed (Content-Encoding: gzip) when Accept-Encoding allows gzip; the
//     tag of a compressed answer is then the weak form W/"…" of the same tag, as web servers
//     mark a representation they changed.

#include <ctime>
#include <string>

namespace httplib {
struct Request;
struct Response;
}

namespace DocumentAnswer {

// Fills `response` for a document of these bytes, last changed at `modified`.
void answer(const httplib::Request& request, httplib::Response& response, const std::string& body,
            std::time_t modified, const std::string& contentType);

std::string entityTag(const std::string& body);   // the quoted strong tag of these bytes
bool tagListMatches(const std::string& ifNoneMatch, const std::string& tag);   // weak comparison
bool acceptsGzip(const std::string& acceptEncoding);   // "gzip" listed without q=0 (or "*")
std::string httpDate(std::time_t time);            // "Sun, 03 Jan 2027 22:14:57 GMT"
bool parseHttpDate(const std::string& text, std::time_t& time);   // false when not that form

} // namespace DocumentAnswer
