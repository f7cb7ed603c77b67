/*
 * Owns an SDL surface and the software renderer drawing into it. create returns an object only
 * when both exist, which is why the other methods use the pointers unchecked.
 */
#include "engine/render/OffscreenSurface.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/PngFile.h"

namespace engine {

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("offscreen", std::to_string(width) + "x" + std::to_string(height), "a picture needs a positive size");
        return nullptr;
    }
    std::unique_ptr<OffscreenSurface> s(new OffscreenSurface());
    s->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s->surface_) {
        Log::error("offscreen", std::to_string(width) + "x" + std::to_string(height), SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(s->surface_, nullptr, 0);
    s->renderer_ = SDL_CreateSoftwareRenderer(s->surface_);
    if (!s->renderer_) {
        Log::error("offscreen", "software renderer", SDL_GetError());
        // Leaving here destroys s, whose destructor frees the surface already made.
        return nullptr;
    }
    return s;
}

OffscreenSurface::~OffscreenSurface() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenSurface::width() const { return surface_->w; }
int OffscreenSurface::height() const { return surface_->h; }

bool OffscreenSurface::savePng(const std::string& path) const { return PngFile::save(surface_, path); }

} // namespace engine
