#pragma once
// A canvas that draws nothing: it folds every call of a frame, with all its arguments, into one
// number, and keeps each call's own number with the area it would draw on. Two frames with the
// same signature put the same picture on the screen, so the window need not draw the second one
// again (SceneRunner::setSkipsUnchangedFrames); two frames that differ only in some calls differ
// only inside those calls' areas, old and new (damage), so a canvas that keeps its last frame
// redraws just that. Pictures count by their serial, never their address, so a picture made
// where a freed one lived still differs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"

namespace engine {

class FrameSignature : public Canvas {
public:
    uint64_t value() const { return hash_; }   // of the calls since the last beginFrame
    // Where `after` can differ from `before` (world space), into area; false when the change is
    // not one of areas (another number of calls, another clip or stencil): redraw everything.
    static bool damage(const FrameSignature& before, const FrameSignature& after, Rect& area);

    void beginFrame(const Size& worldSize) override;
    void sceneDrawn() override;
    void endFrame() override {}
    void drawTexture(Texture* texture, const Rect& source, const Rect& dest, const AffineTransform& transform,
                     const Color4B& tint, bool flipX, bool flipY) override;
    void fillRect(const Rect& rect, const AffineTransform& transform, const Color4B& color) override;
    void fillPolygon(const std::vector<Vec2>& points, const AffineTransform& transform, const Color4B& color) override;
    void drawText(const TextRun& run, const AffineTransform& transform, const Color4B& color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void pushStencil(const std::vector<std::vector<Vec2>>& worldShapes, bool inverted) override;
    void popStencil() override;

private:
    struct Piece {
        uint64_t hash = 0;
        Rect area;               // world space; empty for calls that draw nothing themselves
        bool draws = false;      // false: a frame, clip or stencil call, which changes how others draw
    };
    void begin();                                // a new call
    void end(const Rect& area, bool draws);      // the call is complete
    void endArea(const std::vector<Vec2>& corners, const AffineTransform& transform);
    void add(const void* bytes, size_t size);   // FNV-1a
    template <typename T> void add(const T& value) { add(&value, sizeof value); }
    void add(const std::string& text);
    void add(const Vec2& p);
    void add(const Size& s);
    void add(const Rect& r);
    void add(const AffineTransform& t);
    void add(const Color4B& c);
    uint64_t hash_ = 0;                          // of the whole frame
    uint64_t piece_ = 0;                         // of the call being added
    std::vector<Piece> pieces_;
};

} // namespace engine
