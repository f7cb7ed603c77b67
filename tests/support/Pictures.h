#pragma once
// Writes small PNG pictures for tests (solid colour, given size) with SDL_image, and samples
// drawn 32-bit pictures coarsely or one pixel at a time.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The pixels of a 32-bit picture on a coarse grid (every 29th column of every 37th row).
inline std::vector<Uint32> coarseGrid(SDL_Surface* pixels) {
    std::vector<Uint32> grid;
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h; y += 37)
        for (int x = 0; x < pixels->w; x += 29)
            grid.push_back(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4));
    SDL_UnlockSurface(pixels);
    return grid;
}

// One pixel of a 32-bit picture (x, y from the top left); black outside it.
inline SDL_Color pixel(SDL_Surface* pixels, int x, int y) {
    SDL_Color c{0, 0, 0, 255};
    if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return c;
    SDL_LockSurface(pixels);
    const Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4);
    SDL_UnlockSurface(pixels);
    SDL_GetRGBA(v, pixels->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace testsupport
