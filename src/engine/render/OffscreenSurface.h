#pragma once
// A picture in memory with SDL's software renderer drawing into it: what headless mode, the
// render target and screenshot tests draw on. Needs no display. Pixels are 32-bit ARGB with
// alpha, cleared fully transparent.

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class OffscreenSurface {
public:
    static std::unique_ptr<OffscreenSurface> create(int width, int height);  // null (and one log line) on failure
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }  // draws into the picture
    SDL_Surface* surface() const { return surface_; }     // the pixels
    int width() const;
    int height() const;
    bool savePng(const std::string& path) const;          // whole picture with alpha; false (and a log line) when not written

private:
    OffscreenSurface() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
