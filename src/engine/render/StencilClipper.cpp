/*
 * Cuts convex polygons with the half-planes of convex shapes, interpolating texture coordinates at
 * each new corner. apply() passes the pieces through the active stencils in push order, each
 * stencil working on what the previous one let through, so nested stencils intersect. A half-plane
 * cut keeps a convex piece convex, which is what lets the results be cut again.
 */
#include "engine/render/StencilClipper.h"

#include <cmath>

namespace engine {

namespace {

// A half-plane: the points p with a*x + b*y + c >= 0.
struct HalfPlane {
    float a, b, c;
    float at(float x, float y) const { return a * x + b * y + c; }
    // Points on the line itself belong to both a half-plane and its flip, so the two parts of a
    // cut piece meet without a gap.
    HalfPlane flipped() const { return {-a, -b, -c}; }
};

// Shoelace sum: positive when the points run counter-clockwise with y up, negative when they run
// the other way. The square (0,0), (1,0), (1,1), (0,1) gives 1.
float signedArea(const std::vector<Vec2>& shape) {
    float area = 0;
    for (size_t i = 0; i < shape.size(); ++i) {
        const Vec2& p = shape[i];
        const Vec2& q = shape[(i + 1) % shape.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// The inner sides of the shape's edges, whichever way it winds.
std::vector<HalfPlane> edgesOf(const std::vector<Vec2>& shape) {
    std::vector<HalfPlane> edges;
    float winding = signedArea(shape) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < shape.size(); ++i) {
        const Vec2& p = shape[i];
        const Vec2& q = shape[(i + 1) % shape.size()];
        // A repeated point has no direction and would give a half-plane that contains everything,
        // flipped or not; keepOutside would then emit the whole remaining piece as lying outside.
        if (p == q) continue;
        // cross(q - p, x - p) >= 0 for points to the left of p->q
        float a = -(q.y - p.y) * winding;
        float b = (q.x - p.x) * winding;
        edges.push_back({a, b, -(a * p.x + b * p.y)});
    }
    return edges;
}

// Walks the edges p->q, keeping each corner that is inside and adding a crossing point where an
// edge changes sides. An empty polygon stays empty.
ClipPolygon clip(const ClipPolygon& poly, const HalfPlane& h) {
    ClipPolygon out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& p = poly[i];
        const ClipVertex& q = poly[(i + 1) % poly.size()];
        float dp = h.at(p.x, p.y), dq = h.at(q.x, q.y);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            // The signs differ here, so the divisor is never zero. With dp = 3 and dq = -1 the
            // crossing lies at t = 0.75 of the way to q.
            float t = dp / (dp - dq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t});
        }
    }
    return out;
}

bool hasArea(const ClipPolygon& poly) {
    if (poly.size() < 3) return false;
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& p = poly[i];
        const ClipVertex& q = poly[(i + 1) % poly.size()];
        area += p.x * q.y - q.x * p.y;
    }
    // This sum is twice the area, and its sign only tells the winding. Slivers left by cuts along
    // an edge are dropped here.
    return std::fabs(area) > 1e-4f;
}

void keepInside(const ClipPolygon& piece, const std::vector<Vec2>& shape, std::vector<ClipPolygon>& out) {
    ClipPolygon rest = piece;
    for (const HalfPlane& e : edgesOf(shape)) {
        rest = clip(rest, e);
        if (!hasArea(rest)) return;
    }
    out.push_back(std::move(rest));
}

// The piece minus a convex shape, as convex parts: what lies outside the first edge, then what
// lies inside the first but outside the second, and so on.
void keepOutside(const ClipPolygon& piece, const std::vector<Vec2>& shape, std::vector<ClipPolygon>& out) {
    ClipPolygon rest = piece;
    for (const HalfPlane& e : edgesOf(shape)) {
        // Taking 4..6 squared out of a square 0..10 leaves four parts of 40, 24, 24 and 8, in all
        // 96 = 100 - 4. What remains in rest after the last edge lies inside the shape and is not
        // emitted.
        ClipPolygon outside = clip(rest, e.flipped());
        if (hasArea(outside)) out.push_back(std::move(outside));
        rest = clip(rest, e);
        if (!hasArea(rest)) return;
    }
}

} // namespace

void StencilClipper::push(std::vector<std::vector<Vec2>> shapes, bool inverted) {
    stencils_.push_back({std::move(shapes), inverted});
}

void StencilClipper::pop() {
    if (!stencils_.empty()) stencils_.pop_back();
}

std::vector<ClipPolygon> StencilClipper::apply(const ClipPolygon& piece) const {
    std::vector<ClipPolygon> pieces{piece};
    for (const Stencil& s : stencils_) {
        std::vector<ClipPolygon> next;
        if (s.inverted) {
            // Each shape cuts what the earlier ones left, so overlapping shapes do no harm here,
            // and an inverted stencil without shapes lets everything through.
            next = pieces;
            for (const auto& shape : s.shapes) {
                if (shape.size() < 3) continue;
                std::vector<ClipPolygon> cut;
                for (const auto& p : next) keepOutside(p, shape, cut);
                next = std::move(cut);
            }
        } else {
            for (const auto& p : pieces) {
                for (const auto& shape : s.shapes) {
                    // Every shape contributes its own part of the piece, so an area under two
                    // overlapping shapes comes out twice. A stencil with no usable shape lets
                    // nothing through.
                    if (shape.size() >= 3) keepInside(p, shape, next);
                }
            }
        }
        pieces = std::move(next);
        if (pieces.empty()) break;
    }
    return pieces;
}

} // namespace engine
