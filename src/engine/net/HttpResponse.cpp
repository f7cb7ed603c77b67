/*
 * Keeps header values under lower-cased names, so lookups ignore case.
 */
#include "engine/net/HttpResponse.h"

#include <cctype>

namespace engine {

namespace {

std::string lowered(std::string text) {
    // std::tolower is undefined for a negative char, hence the inner cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string HttpResponse::header(const std::string& name) const {
    auto found = headers_.find(lowered(name));
    return found == headers_.end() ? std::string() : found->second;
}

void HttpResponse::setHeader(const std::string& name, const std::string& value) {
    // A repeated name keeps only its last value.
    headers_[lowered(name)] = value;
}

} // namespace engine
