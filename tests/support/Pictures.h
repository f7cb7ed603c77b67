#pragma once
// Writes small PNG pictures for tests (solid colour, given size) with SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline bool writePng(const std::string& path, int w, int h, Uint8 r = 255, Uint8 g = 255, Uint8 b = 255, Uint8 a = 255) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace testsupport
