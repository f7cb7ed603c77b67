#pragma once
// Drawing small trees headless and reading their pixels back, with points in world space
// (origin lower left, y up) as the screens lay them out.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Color4B.h"
#include "engine/render/DrawState.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/base/RefPtr.h"
#include "support/TempDir.h"

namespace rendertest {


// Reads one pixel of a 32-bit surface at a world point.
inline engine::Color4B pixelAt(SDL_Surface* s, int worldX, int worldY) {
    int row = s->h - 1 - worldY;
    if (worldX < 0 || worldX >= s->w || row < 0 || row >= s->h) return engine::Color4B(0, 0, 0, 0);
    SDL_LockSurface(s);
    Uint32 value = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + row * s->pitch + worldX * 4);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return engine::Color4B(r, g, b, a);
}

// A saved picture read back as 32-bit pixels (ARGB8888); empty when the file cannot be read.
using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
inline Picture readPicture(const std::string& path) {
    SDL_Surface* file = IMG_Load(path.c_str());
    Picture pixels(file ? SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr, SDL_FreeSurface);
    SDL_FreeSurface(file);
    return pixels;
}

inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
}

// A picture file of one colour (or painted per pixel), for sprites to show.
inline std::string writePicture(const std::string& path, int w, int h,
                                std::function<engine::Color4B(int x, int y)> paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = paint(x, y);  // x, y from the top left, as the file stores it
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    }
    SDL_UnlockSurface(s);
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path;
    SDL_FreeSurface(s);
    return path;
}

inline std::string writeSolid(const std::string& path, int w, int h, engine::Color4B c) {
    return writePicture(path, w, h, [c](int, int) { return c; });
}

// A headless screen of the given world size, one pixel per unit.
class Screen {
public:
    Screen(int w, int h) : surface_(engine::OffscreenSurface::create(w, h)), canvas_(surface_->renderer()) {
        canvas_.setFixedViewport(engine::Viewport::exact(engine::Size(static_cast<float>(w), static_cast<float>(h)), 1.0f));
    }
    void draw(engine::Node* root) {
        canvas_.beginFrame(engine::Size(static_cast<float>(surface_->width()), static_cast<float>(surface_->height())));
        root->visit(canvas_, engine::DrawState());
        canvas_.endFrame();
    }
    engine::Color4B at(int x, int y) const { return pixelAt(surface_->surface(), x, y); }
    engine::SdlCanvas& canvas() { return canvas_; }
    engine::OffscreenSurface& surface() { return *surface_; }

    // Counts pixels within [x0, x1) x [y0, y1) that match the colour.
    int count(int x0, int y0, int x1, int y1, std::function<bool(const engine::Color4B&)> match) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (match(at(x, y))) ++n;
        return n;
    }

private:
    std::unique_ptr<engine::OffscreenSurface> surface_;
    engine::SdlCanvas canvas_;
};

// Colours the pixel tests draw with.
const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kBlue(0, 0, 255, 255);
const engine::Color4B kWhite(255, 255, 255, 255);

// A 200 x 200 screen, a root to hang nodes on and a folder for the pictures they show.
class PixelTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    Screen screen{200, 200};
    engine::RefPtr<engine::Node> root = engine::Node::create();

    std::string solid(const std::string& name, int w, int h, engine::Color4B c) { return writeSolid(dir.file(name), w, h, c); }
    void expectAt(int x, int y, engine::Color4B want, const std::string& what, int tolerance = 3) {
        engine::Color4B got = screen.at(x, y);
        EXPECT_TRUE(near(got, want, tolerance)) << what << " at (" << x << ", " << y << "): " << describe(got) << " want " << describe(want);
    }
};

} // namespace rendertest
