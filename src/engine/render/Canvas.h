#pragma once
// The drawing surface every node draws itself through while the tree is visited. The SDL
// renderer implements it for the window and for off-screen pictures; tests record the calls.
//
// Coordinates: `transform` maps the node's own space to world (design) space, 640 x 1136 by
// default, origin lower left, y up. The canvas maps world space to its pixels.
// Texture source rectangles are in texture pixels with the origin at the top left of the image
// (as the picture file stores it); the top row of the source lands on the top edge of `dest`.

#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color4B.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/TextRun.h"

namespace engine {

class Texture;

class Canvas {
public:
    virtual ~Canvas() = default;

    // --- frame ---
    virtual void beginFrame(const Size& worldSize) = 0;  // clears to opaque black
    virtual void sceneDrawn() {}                         // the game's own picture is complete; the host's overlay follows
    virtual void endFrame() = 0;                         // the frame is complete (present or keep)
    virtual bool keepsLastFrame() const { return false; }  // the last frame's pixels are still there to draw over
    virtual void setNextFrameDamage(const Rect& worldArea) {}  // the next frame changes nothing outside it (a canvas that keeps its frame redraws only it)

    // --- shapes and pictures, each in the node's own space ---
    virtual void drawTexture(Texture* texture, const Rect& source, const Rect& dest, const AffineTransform& transform,
                             const Color4B& tint, bool flipX, bool flipY) = 0;   // a textured quad, tint multiplies
    virtual void fillRect(const Rect& rect, const AffineTransform& transform, const Color4B& color) = 0;  // solid rectangle
    virtual void fillPolygon(const std::vector<Vec2>& points, const AffineTransform& transform, const Color4B& color) = 0;  // solid convex polygon
    virtual void drawText(const TextRun& run, const AffineTransform& transform, const Color4B& color) = 0;  // laid-out text

    // --- clipping, in world space; nested clips intersect ---
    virtual void pushClip(const Rect& worldRect) = 0;  // only inside the rectangle from now on
    virtual void popClip() = 0;                        // back to the clip before the last push
    virtual void pushStencil(const std::vector<std::vector<Vec2>>& worldShapes, bool inverted) = 0;  // only inside (or outside) the shapes
    virtual void popStencil() = 0;                     // back to the stencil before the last push
};

} // namespace engine
