/*
 * Keeps an off-screen SDL surface and an SdlCanvas drawing through that surface's renderer, and
 * turns the result into a PNG. Pixels stay on the surface between draws, so several trees can be
 * layered until clear wipes them. Scale and origin take effect at draw time, so set them before
 * drawing. Saving works on a converted copy and leaves the picture itself as it was, ready for
 * more drawing.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/render/DrawState.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

namespace {
constexpr int kLargestSide = 8192;  // beyond this a picture is a mistake, not a photo
}

RenderTarget* RenderTarget::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        Log::error("render target", std::to_string(width) + "x" + std::to_string(height), "size must be 1 to 8192 pixels a side");
        return nullptr;
    }
    RenderTarget* target = new RenderTarget();
    target->surface_ = OffscreenSurface::create(width, height);
    // No canvas exists yet here, so the target is released before anything that needs one, such as
    // setScale, can run.
    if (!target->surface_) {
        target->release();
        return nullptr;
    }
    target->canvas_ = std::make_unique<SdlCanvas>(target->surface_->renderer());
    target->canvas_->setClearColor(Color4B(0, 0, 0, 0));
    // beginFrame would otherwise wipe the surface, and a second draw would erase the first.
    target->canvas_->setClearsOnBegin(false);
    target->setScale(1.0f);
    target->autorelease();
    return target;
}

// Defined here because the header only forward-declares the types the unique_ptrs hold. Members
// die in reverse order, so the canvas destroys its textures while the surface still exists.
RenderTarget::~RenderTarget() = default;

int RenderTarget::getWidth() const { return surface_->width(); }
int RenderTarget::getHeight() const { return surface_->height(); }

void RenderTarget::setScale(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) {
        Log::error("render target", "scale", "must be above 0");
        return;
    }
    scale_ = pixelsPerUnit;
    // At scale 2 a 400 x 300 pixel target shows 200 x 150 world units.
    Size world(getWidth() / scale_, getHeight() / scale_);
    canvas_->setFixedViewport(Viewport::exact(world, scale_));
}

// Drawing over a transparent picture leaves colours multiplied by their alpha (what blending
// onto nothing gives), so the picture is kept that way throughout and divided back when saved:
// half-transparent edges of a card keep their colour instead of turning dark.
void RenderTarget::clear(const Color4B& color) {
    SDL_Renderer* r = surface_->renderer();
    // Without blending the fill replaces old pixels, alpha included; blending a transparent colour
    // would change nothing.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(color.r * color.a / 255), static_cast<Uint8>(color.g * color.a / 255),
                           static_cast<Uint8>(color.b * color.a / 255), color.a);
    SDL_RenderClear(r);
}

SDL_Surface* RenderTarget::straightAlphaCopy() const {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 the colours are already right.
            if (a == 0 || a == 255) continue;
            // Adding a / 2 rounds to nearest: 100 at alpha 128 becomes 199. A channel rounded
            // above its alpha would pass 255 (129 at 128 gives 257), hence the cap.
            auto channel = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) | channel(p & 0xff);
        }
    }
    SDL_UnlockSurface(copy);
    return copy;
}

void RenderTarget::draw(Node* tree) {
    if (!tree) {
        Log::error("render target", "draw", "no tree to draw");
        return;
    }
    // Seen from the origin: the tree's place in the world, shifted so the origin is the corner.
    DrawState state;
    if (Node* parent = tree->getParent()) state.transform = parent->getNodeToWorldTransform();
    state.transform = state.transform.then(AffineTransform::translation(-origin_.x, -origin_.y));
    canvas_->beginFrame(Size(getWidth() / scale_, getHeight() / scale_));
    tree->visit(*canvas_, state);
    canvas_->endFrame();
}

bool RenderTarget::savePixelsTo(const std::string& fullPath) const {
    SDL_Surface* picture = straightAlphaCopy();
    bool saved = PngFile::save(picture, fullPath);
    if (picture) SDL_FreeSurface(picture);
    return saved;
}

bool RenderTarget::saveToFile(const std::string& fileName, Done done, Node* owner) {
    std::string path = PngFile::writablePath(fileName);
    // The file is written before this returns; only the report goes through the queue. A refused
    // name skips the write and reports false with an empty path.
    bool saved = !path.empty() && savePixelsTo(path);
    std::function<void()> report = [done, saved, path] {
        if (done) done(saved, path);
    };
    if (owner) report = owner->bindToLifetime(report);
    MainThreadQueue::shared().post(report);
    return saved;
}

} // namespace engine
