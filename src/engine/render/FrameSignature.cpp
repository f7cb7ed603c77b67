/*
 * Hashes the calls of a frame and keeps one record for each. A call is recorded by begin, then
 * adds of its call word and arguments, then end or endArea, which stores the hash with its area
 * and folds it into the frame's. beginFrame has to come first, since it resets the frame hash and
 * the record list. damage later pairs the records of two frames by position.
 */
#include "engine/render/FrameSignature.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

// The 64-bit FNV-1a start value and multiplier; the products rely on unsigned overflow wrapping
// round.
constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

// Each call begins with its own word, so the same numbers in another call differ.
enum Call : uint8_t { begin = 1, scene, texture, rect, polygon, text, clip, unclip, stencil, unstencil };

} // namespace

// Hashes raw bytes, so 0.0f and -0.0f count as different: at worst a needless redraw, not a missed
// change.
void FrameSignature::add(const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) piece_ = (piece_ ^ p[i]) * kPrime;
}

void FrameSignature::begin() { piece_ = kOffset; }

void FrameSignature::end(const Rect& area, bool draws) {
    pieces_.push_back(Piece{piece_, area, draws});
    const auto* p = reinterpret_cast<const uint8_t*>(&piece_);
    // Folding in the finished hash of each call makes the frame's value depend on the order of the
    // calls as well.
    for (size_t i = 0; i < sizeof piece_; ++i) hash_ = (hash_ ^ p[i]) * kPrime;
}

// The bounding box of the corners as the transform puts them in world space.
void FrameSignature::endArea(const std::vector<Vec2>& corners, const AffineTransform& transform) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 w = transform.apply(corners[i]);
        // The first corner seeds the bounds. Starting from the zeros would stretch the box to the
        // origin: corners at x 5 and 9 would span 0 to 9 instead of 5 to 9.
        minX = i == 0 ? w.x : std::min(minX, w.x);
        maxX = i == 0 ? w.x : std::max(maxX, w.x);
        minY = i == 0 ? w.y : std::min(minY, w.y);
        maxY = i == 0 ? w.y : std::max(maxY, w.y);
    }
    end(Rect(minX, minY, maxX - minX, maxY - minY), true);
}

// Gives one box around all changes, with the space between them: a rectangle moved from x 0–10 to
// x 30–40 yields 0–40. On false, area is left untouched.
bool FrameSignature::damage(const FrameSignature& before, const FrameSignature& after, Rect& area) {
    if (before.pieces_.size() != after.pieces_.size()) return false;
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto cover = [&](const Rect& r) {
        if (!any) {
            minX = r.minX(), minY = r.minY(), maxX = r.maxX(), maxY = r.maxY();
            any = true;
            return;
        }
        minX = std::min(minX, r.minX()), minY = std::min(minY, r.minY());
        maxX = std::max(maxX, r.maxX()), maxY = std::max(maxY, r.maxY());
    };
    for (size_t i = 0; i < after.pieces_.size(); ++i) {
        const Piece& was = before.pieces_[i];
        const Piece& is = after.pieces_[i];
        if (was.hash == is.hash) continue;
        // A changed frame, clip or stencil call alters the calls after it and has no area of its
        // own, so no box can bound the change.
        if (!was.draws || !is.draws) return false;
        cover(was.area);
        cover(is.area);
    }
    // True with an empty area means that no call changed.
    area = any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
    return true;
}

// The length goes first so that neighbouring strings cannot run together: "ab", "c" and "a", "bc"
// would otherwise feed the same bytes. Without this overload the template would hash the string
// object, not its characters.
void FrameSignature::add(const std::string& text) {
    add(text.size());
    add(text.data(), text.size());
}
void FrameSignature::add(const Vec2& p) { add(p.x); add(p.y); }
void FrameSignature::add(const Size& s) { add(s.width); add(s.height); }
void FrameSignature::add(const Rect& r) { add(r.origin); add(r.size); }
void FrameSignature::add(const AffineTransform& t) {
    for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty}) add(f);
}
void FrameSignature::add(const Color4B& c) {
    for (uint8_t v : {c.r, c.g, c.b, c.a}) add(v);
}

void FrameSignature::beginFrame(const Size& worldSize) {
    hash_ = kOffset;
    pieces_.clear();
    begin();
    add(Call::begin);
    add(worldSize);
    // Recorded as a call that does not draw, so a changed world size makes damage ask for a full
    // redraw.
    end(Rect(), false);
}

void FrameSignature::sceneDrawn() {
    begin();
    add(Call::scene);
    end(Rect(), false);
}

void FrameSignature::drawTexture(Texture* picture, const Rect& source, const Rect& dest, const AffineTransform& transform,
                                 const Color4B& tint, bool flipX, bool flipY) {
    begin();
    add(Call::texture);
    // A null picture counts as serial 0.
    add(picture ? picture->serial() : uint64_t{0});
    add(source);
    add(dest);
    add(transform);
    add(tint);
    add(flipX);
    add(flipY);
    // All four corners are needed, because under a rotation any of them may be the outermost.
    endArea({dest.origin, Vec2(dest.maxX(), dest.minY()), Vec2(dest.maxX(), dest.maxY()), Vec2(dest.minX(), dest.maxY())},
            transform);
}

void FrameSignature::fillRect(const Rect& r, const AffineTransform& transform, const Color4B& color) {
    begin();
    add(Call::rect);
    add(r);
    add(transform);
    add(color);
    endArea({r.origin, Vec2(r.maxX(), r.minY()), Vec2(r.maxX(), r.maxY()), Vec2(r.minX(), r.maxY())}, transform);
}

void FrameSignature::fillPolygon(const std::vector<Vec2>& points, const AffineTransform& transform, const Color4B& color) {
    begin();
    add(Call::polygon);
    // The count marks where the points end and the transform's numbers begin.
    add(points.size());
    for (const Vec2& p : points) add(p);
    add(transform);
    add(color);
    endArea(points, transform);
}

void FrameSignature::drawText(const TextRun& run, const AffineTransform& transform, const Color4B& color) {
    begin();
    add(Call::text);
    add(run.fontFile);
    add(run.fontSize);
    add(run.lines.size());
    for (const std::string& line : run.lines) add(line);
    for (float w : run.lineWidths) add(w);
    add(run.lineHeight);
    add(run.ascent);
    add(run.box);
    add(run.hAlign);
    add(run.vAlign);
    add(transform);
    add(color);
    // Lines may run past the box on either side, whatever the alignment; glyphs reach a little
    // beyond their advance.
    float widest = 0;
    for (float w : run.lineWidths) widest = std::max(widest, w);
    // For two lines of height 24 at font size 20, tall is 68 and m is 10. With a box of 100 x 40
    // and a widest line of 120, the area runs from x -30 to 130 and y -38 to 78.
    const float tall = run.lineHeight * static_cast<float>(run.lines.size()) + run.fontSize;
    const float m = run.fontSize * 0.5f;
    const float x0 = std::min(0.0f, run.box.width - widest) - m, x1 = std::max(run.box.width, widest) + m;
    const float y0 = std::min(0.0f, run.box.height - tall) - m, y1 = std::max(run.box.height, tall) + m;
    endArea({Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)}, transform);
}

void FrameSignature::pushClip(const Rect& worldRect) {
    begin();
    add(Call::clip);
    add(worldRect);
    end(Rect(), false);
}
void FrameSignature::popClip() {
    begin();
    add(Call::unclip);
    end(Rect(), false);
}

void FrameSignature::pushStencil(const std::vector<std::vector<Vec2>>& worldShapes, bool inverted) {
    begin();
    add(Call::stencil);
    add(inverted);
    // The counts of shapes and points keep the grouping in the hash: a point moved from the end of
    // one shape to the start of the next changes it.
    add(worldShapes.size());
    for (const auto& shape : worldShapes) {
        add(shape.size());
        for (const Vec2& p : shape) add(p);
    }
    end(Rect(), false);
}
void FrameSignature::popStencil() {
    // The word alone is enough, since the record's place in the list tells which calls came before
    // the pop.
    begin();
    add(Call::unstencil);
    end(Rect(), false);
}

} // namespace engine
