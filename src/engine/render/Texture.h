#pragma once
// A picture in memory: an RGBA surface on the CPU side (loaded with SDL_image, works without a
// display), which gives its size in pixels. A renderer keeps its GPU copy in `backendData`,
// made lazily the first time it draws the texture.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/math/Size.h"

struct SDL_Surface;

namespace engine {

class Texture : public RefCounted {
public:
    static Texture* createFromFile(const std::string& fullPath);  // null (reported) when it cannot be read
    static Texture* createFromSurface(SDL_Surface* surface, const std::string& key);  // takes ownership of the surface
    ~Texture() override;

    Size getPixelSize() const { return size_; }       // width and height in pixels
    SDL_Surface* getSurface() const { return surface_; }  // RGBA32 pixels
    const std::string& getPath() const { return path_; }  // full path (or the key it was made under)

    std::shared_ptr<void>& backendData() { return backend_; }  // the renderer's own copy (GPU texture)
    uint64_t serial() const { return serial_; }       // unique in the process: a picture made later never has it

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    Size size_;
    std::string path_;
    std::shared_ptr<void> backend_;
    uint64_t serial_ = 0;
};

} // namespace engine
