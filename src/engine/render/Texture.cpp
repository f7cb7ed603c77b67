/*
 * Makes textures from picture files or SDL surfaces; both ways end in one RGBA32 surface that the
 * texture owns and its destructor frees. New textures are autoreleased, so a caller that keeps one
 * must hold a reference.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

Texture* Texture::createFromFile(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        Log::error("textures", fullPath, std::string("cannot be decoded: ") + IMG_GetError());
        return nullptr;
    }
    return createFromSurface(loaded, fullPath);
}

Texture* Texture::createFromSurface(SDL_Surface* surface, const std::string& key) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // Conversion makes a second surface, so the source is freed whether or not it worked;
        // callers must not touch theirs afterwards.
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            Log::error("textures", key, std::string("cannot be converted to RGBA: ") + SDL_GetError());
            return nullptr;
        }
    }
    static uint64_t made = 0;   // pictures are made on the main thread only
    auto* t = new Texture();
    t->serial_ = ++made;
    t->surface_ = rgba;
    t->size_ = Size(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
    t->path_ = key;
    t->autorelease();
    return t;
}

Texture::~Texture() {
    // Reset by hand because members are destroyed after this body, which would free the surface
    // first.
    backend_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

} // namespace engine
