#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

bool PngFile::save(SDL_Surface* picture, const std::string& path) {
    if (!picture) {
        Log::error("png", path, "no picture to write");
        return false;
    }
    std::string partial = path + ".partial";
    if (IMG_SavePNG(picture, partial.c_str()) != 0) {
        Log::error("png", path, std::string("cannot write: ") + IMG_GetError());
        std::remove(partial.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        Log::error("png", path, "cannot replace: " + ec.message());
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace engine
