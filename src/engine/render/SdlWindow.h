#pragma once
// The game's window: portrait, the design size scaled to fit the screen, drawn at the screen's
// own pixel density (sharp on HiDPI displays). Needs a display; `open` returns null without one.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/DesignSize.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "My Game";          // the window's name (the game names it from its settings)
    std::string icon;                        // a picture file for the window's icon; "" for none
    Size design = kDesignSize;               // world units the window shows
    float screenFraction = 0.9f;             // at most this share of the usable screen height and width
    bool vsync = true;                       // frames paced by the display
    bool drawsEveryFrame = false;            // draw a frame even when its picture is the last one's (for comparing)
};

class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options);  // null (and one log line) without a display
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    uint32_t id() const;                          // the window id SDL events carry
    Size pixelSize() const;                       // drawable size in pixels (twice the window size on HiDPI)
    Viewport viewport() const;                    // design space fitted into the drawable pixels
    Vec2 toWorld(int windowX, int windowY) const; // a mouse position (window points) in design space
    void present();                               // shows the frame drawn since the last present

private:
    SdlWindow() = default;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
