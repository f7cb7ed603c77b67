/*
 * Turns a document's bytes and modification time into a full, compressed or 304 response. answer()
 * picks the form of the entity tag by whether the client takes gzip, sets the validator headers,
 * tests the request's conditions against them, and compresses only when a body has to go out. The
 * helpers keep no state between calls, so the same bytes give the same tag after a restart too.
 */
#include "DocumentAnswer.h"

#include <httplib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace DocumentAnswer {

namespace {

std::string trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A tag without its weak mark: W/"x" and "x" compare equal under the weak comparison.
std::string opaque(const std::string& tag) {
    return tag.compare(0, 2, "W/") == 0 ? tag.substr(2) : tag;
}

bool gzipped(const std::string& body, std::string& compressed) {
    // The server library's own gzip stream (it is built with zlib), so no second copy of zlib
    // is linked for one call.
    httplib::detail::gzip_compressor compressor;
    // The body goes in as one last chunk (the true), which ends the gzip stream; the output may
    // come in several pieces, so each is appended.
    return compressor.compress(body.data(), body.size(), true, [&](const char* data, size_t length) {
        compressed.append(data, length);
        return true;
    });
}

} // namespace

std::string entityTag(const std::string& body) {
    // FNV-1a over the bytes: a document that changes gets a new tag, one that is only touched
    // (a fresh checkout) keeps it.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // At most 36 bytes are needed: two quotes, 16 hash digits, the hyphen, up to 16 digits of a
    // 64-bit size and the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "\"%016llx-%zx\"", static_cast<unsigned long long>(hash), body.size());
    return text;
}

bool tagListMatches(const std::string& ifNoneMatch, const std::string& tag) {
    std::istringstream in(ifNoneMatch);
    std::string item;
    // Splitting at commas cannot cut a tag from entityTag(): it holds only hex digits and a hyphen
    // between its quotes.
    while (std::getline(in, item, ',')) {
        item = trimmed(item);
        if (item == "*" || (!item.empty() && opaque(item) == opaque(tag))) return true;
    }
    return false;
}

bool acceptsGzip(const std::string& acceptEncoding) {
    std::istringstream in(acceptEncoding);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::string coding = lowered(trimmed(item.substr(0, item.find(';'))));
        if (coding != "gzip" && coding != "*") continue;
        // Without a q the coding is accepted; "gzip;q=0.5" passes, while "gzip;q=0" is skipped and
        // the search goes on.
        const auto q = item.find("q=");
        if (q != std::string::npos && std::strtod(item.c_str() + q + 2, nullptr) <= 0.0) continue;
        return true;
    }
    return false;
}

std::string httpDate(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

bool parseHttpDate(const std::string& text, std::time_t& time) {
    std::tm utc{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &utc);
    // Text left over after GMT is refused too, and the caller's time then stays untouched.
    if (!end || *end != '\0') return false;
    time = timegm(&utc);
    return true;
}

void answer(const httplib::Request& request, httplib::Response& response, const std::string& body,
            std::time_t modified, const std::string& contentType) {
    const bool gzip = acceptsGzip(request.get_header_value("Accept-Encoding"));
    const std::string tag = gzip ? "W/" + entityTag(body) : entityTag(body);
    // Set before the 304 branch, so that answer carries the validators too.
    response.set_header("ETag", tag);
    response.set_header("Last-Modified", httpDate(modified));
    response.set_header("Vary", "Accept-Encoding");

    bool current = false;
    if (request.has_header("If-None-Match")) {
        // Once If-None-Match is present the date is not consulted, even when no tag matches.
        current = tagListMatches(request.get_header_value("If-None-Match"), tag);
    } else if (request.has_header("If-Modified-Since")) {
        std::time_t since = 0;
        current = parseHttpDate(request.get_header_value("If-Modified-Since"), since) && modified <= since;
    }
    if (current) {
        response.status = 304;
        return;
    }

    response.status = 200;
    std::string compressed;
    // If compression fails, the plain body goes out without Content-Encoding.
    if (gzip && gzipped(body, compressed)) {
        response.set_header("Content-Encoding", "gzip");
        response.set_content(compressed, contentType.c_str());
    } else {
        response.set_content(body, contentType.c_str());
    }
}

} // namespace DocumentAnswer
