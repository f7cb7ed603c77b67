/*
 * Lets a test act on the window through SDL's event queue instead of calling game code directly.
 * Each method fills a zeroed SDL_Event, and push stamps the time and queues it; nothing reacts
 * until the program next reads its events. All but quit carry the window's id.
 */
#pragma once
// Events a player would make in the game's window, pushed into SDL's queue: mouse presses at
// world points, window changes, keys and typed text.

#include <SDL.h>

#include <cstdio>

#include "engine/math/Vec2.h"
#include "engine/render/SdlWindow.h"

namespace hosttest {

class WindowEvents {
public:
    explicit WindowEvents(engine::SdlWindow* window) : window_(window) {}

    void mouse(Uint32 type, const engine::Vec2& world) {  // SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP at a world point
        engine::Vec2 pixel = window_->viewport().toPixels(world);
        int w = 0, h = 0;
        SDL_GetWindowSize(window_->window(), &w, &h);
        engine::Size px = window_->pixelSize();
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window_->id();
        e.button.button = SDL_BUTTON_LEFT;
        // toPixels answers in drawable pixels, while SDL mouse positions are in window units, and
        // the two differ on high-density displays. With a window 640 wide and 1280 pixels across,
        // pixel 400 becomes 400 * 640 / 1280 = 200.
        e.button.x = static_cast<int>(pixel.x * w / px.width);
        e.button.y = static_cast<int>(pixel.y * h / px.height);
        push(e);
    }
    void tap(const engine::Vec2& world) {
        mouse(SDL_MOUSEBUTTONDOWN, world);
        mouse(SDL_MOUSEBUTTONUP, world);
    }
    void window(Uint8 what) {  // SDL_WINDOWEVENT_MINIMIZED, ..._RESTORED
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_->id();
        e.window.event = what;
        push(e);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window_->id();
        e.key.keysym.sym = k;
        push(e);
    }
    void text(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_->id();
        // The event holds its text in a fixed array, so longer text is cut to fit and still ends
        // in a zero byte.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
        push(e);
    }
    void quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        push(e);
    }

private:
    static void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    // Not owned; it must outlive this object.
    engine::SdlWindow* window_;
};

} // namespace hosttest
