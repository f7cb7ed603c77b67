/*
 * Turns UTF-8 bytes into code points and back. The decoder reads a lead byte, then the
 * continuation bytes it announces; a bad sequence costs one byte and yields one U+FFFD, so the
 * loop always moves forward.
 */
#include "engine/base/Utf8.h"

namespace engine {

std::vector<uint32_t> Utf8::decode(const std::string& text) {
    std::vector<uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        size_t extra;
        uint32_t cp;
        if (c < 0x80) { extra = 0; cp = c; }
        else if ((c >> 5) == 6) { extra = 1; cp = c & 0x1F; }
        else if ((c >> 4) == 14) { extra = 2; cp = c & 0x0F; }
        else if ((c >> 3) == 30) { extra = 3; cp = c & 0x07; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // The last byte needed sits at i + extra, so a three-byte lead at i = 0 needs n to be at
        // least 3.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = s[i + k];
            if ((cc >> 6) != 2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Skips the lead byte alone, so a valid character after a broken sequence survives: bytes
        // C3 41 give U+FFFD, then 'A'.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string Utf8::encode(uint32_t cp) {
    std::string out;
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

size_t Utf8::length(const std::string& text) { return decode(text).size(); }

} // namespace engine
