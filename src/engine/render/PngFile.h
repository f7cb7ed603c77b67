#pragma once
// Writing pictures as PNG files with their alpha. The file appears complete or not at all:
// it is written beside its final name and renamed, so nobody reads half a picture.
//
// Photos and shared pictures go only into the writable folder, under names the game makes:
// a plain file name ("screenshot.png"), or a full path that names a file directly in it.

#include <string>

struct SDL_Surface;

namespace engine {

class PngFile {
public:
    static bool save(SDL_Surface* picture, const std::string& path);  // false (and one log line) when not written
    static std::string writablePath(const std::string& name);         // full path in the writable folder; "" (logged) for anything else
};

} // namespace engine
