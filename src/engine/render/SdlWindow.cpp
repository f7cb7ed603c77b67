/*
 * Opens the game's window with its renderer and converts between window points, drawable pixels
 * and design space. A window is obtained through open(), which yields null if video, window or
 * renderer cannot be had. Sizes are queried from SDL on each call rather than stored, so
 * pixelSize(), viewport() and toWorld() follow a resize.
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("window", options.title, std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    // Portrait at the largest whole size that fits the usable screen, never beyond design size.
    SDL_Rect usable{0, 0, static_cast<int>(options.design.width), static_cast<int>(options.design.height)};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The tightest limit wins, keeping the proportions: a 1000x2000 design on a usable 1600x1000
    // at 0.9 gives min(1, 0.45, 1.44) = 0.45, so 450x900.
    float scale = std::min({1.0f, usable.h * options.screenFraction / options.design.height,
                            usable.w * options.screenFraction / options.design.width});
    int w = std::max(1, static_cast<int>(options.design.width * scale));
    int h = std::max(1, static_cast<int>(options.design.height * scale));

    // Owned from here on, so an early return below runs the destructor, which frees what was made
    // and balances the video start.
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    win->options_ = options;
    win->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win->window_) {
        Log::error("window", options.title, std::string("cannot open: ") + SDL_GetError());
        return nullptr;
    }
    if (!options.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
            SDL_SetWindowIcon(win->window_, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::error("window", options.icon, std::string("icon not loaded: ") + IMG_GetError());
        }
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    win->renderer_ = SDL_CreateRenderer(win->window_, -1, flags);
    // The fallback does not ask for vsync, so presenting may not pace the frames.
    if (!win->renderer_) win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!win->renderer_) {
        Log::error("window", options.title, std::string("no renderer: ") + SDL_GetError());
        return nullptr;
    }
    return win;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // balances the start in open()
}

uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

Size SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Viewport SdlWindow::viewport() const { return Viewport::fit(options_.design, pixelSize()); }

Vec2 SdlWindow::toWorld(int windowX, int windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Size px = pixelSize();
    // Points become pixels first: with 400 points across 800 pixels, x 100 becomes 200. The max
    // avoids dividing by zero.
    Vec2 pixel(windowX * px.width / std::max(1, ww), windowY * px.height / std::max(1, wh));
    return viewport().toWorld(pixel);
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

} // namespace engine
