#pragma once
// An off-screen picture that node trees are drawn into, then saved as a PNG with alpha in the
// writable folder: the photos, share cards and whole-terrace pictures. The tree need not be in
// the running scene; it is drawn where its own position (and its parent's, if it has one)
// puts it, seen from the target's origin.
//
//     RenderTarget* target = RenderTarget::create(400, 300);
//     target->setOrigin(card->getPosition());       // world point at the target's lower left
//     target->draw(card);
//     target->saveToFile("screenshotForShare.png", [](bool saved, const std::string& path) { ... }, this);
//
// The completion runs on the main thread once the file is written (or could not be); with an
// owner node it is dropped if that node is cleaned up first.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/math/Color4B.h"
#include "engine/math/Vec2.h"

struct SDL_Surface;

namespace engine {

class Node;
class OffscreenSurface;
class SdlCanvas;

class RenderTarget : public RefCounted {
public:
    using Done = std::function<void(bool saved, const std::string& fullPath)>;

    static RenderTarget* create(int width, int height);   // pixels; null (logged) for a bad size
    ~RenderTarget() override;

    int getWidth() const;                                  // in pixels
    int getHeight() const;
    void setOrigin(const Vec2& world) { origin_ = world; } // world point drawn at the lower left corner, (0, 0) unless set
    const Vec2& getOrigin() const { return origin_; }
    void setScale(float pixelsPerUnit);                    // 1 unless set: a world unit is one pixel
    float getScale() const { return scale_; }

    void clear(const Color4B& color = Color4B(0, 0, 0, 0));  // fills the whole picture (transparent by default)
    void draw(Node* tree);                                  // draws the tree over what is there
    bool saveToFile(const std::string& fileName, Done done, Node* owner = nullptr);  // plain name in the writable folder; false when refused or not written
    bool savePixelsTo(const std::string& fullPath) const;  // writes the picture anywhere (tools and tests)

private:
    RenderTarget() = default;
    SDL_Surface* straightAlphaCopy() const;   // the picture with its colours divided back by alpha
    std::unique_ptr<OffscreenSurface> surface_;
    std::unique_ptr<SdlCanvas> canvas_;
    Vec2 origin_;
    float scale_ = 1.0f;
};

} // namespace engine
