#pragma once
// UTF-8 text to code points and back. Broken sequences become U+FFFD, never a crash.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Utf8 {
public:
    static std::vector<uint32_t> decode(const std::string& text);  // code points in order
    static std::string encode(uint32_t codePoint);                 // one code point as UTF-8
    static size_t length(const std::string& text);                 // number of code points
};

} // namespace engine
