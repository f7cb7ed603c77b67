#pragma once
// Writing pictures as PNG files with their alpha. The file appears complete or not at all:
// it is written beside its final name and renamed, so nobody reads half a picture.

#include <string>

struct SDL_Surface;

namespace engine {

class PngFile {
public:
    static bool save(SDL_Surface* picture, const std::string& path);  // false (and one log line) when not written
};

} // namespace engine
