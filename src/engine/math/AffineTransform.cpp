/*
 * Maps rectangles through 2D affine transforms, chains and inverts them and measures their axes.
 * No method changes the transform it is called on.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are mapped because after a rotation or flip any of them can be the extreme
    // one.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::then(const AffineTransform& o) const {
    AffineTransform r;
    // The result maps p to o.apply(apply(p)), so the order matters: a move by 3 then a doubling
    // gives tx = 2 * 3 + 0 = 6.
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0.0f) return identity();
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

float AffineTransform::scaleX() const { return std::sqrt(a * a + b * b); }
float AffineTransform::scaleY() const { return std::sqrt(c * c + d * d); }

} // namespace engine
