#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Node to parent, node to world
// and their inverses are all of this form.

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { AffineTransform t; t.tx = x; t.ty = y; return t; }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }  // maps a point
    Rect applyToRect(const Rect& r) const;                     // bounding box of the mapped rectangle
    AffineTransform then(const AffineTransform& outer) const;  // this first, then outer
    AffineTransform inverted() const;                          // identity when not invertible
    float scaleX() const;                                      // length of the mapped x axis
    float scaleY() const;                                      // length of the mapped y axis
};

} // namespace engine
