// Stencils cut shapes into the parts that may be drawn: inside the stencil, or outside when
// inverted, and nested stencils all apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/StencilClipper.h"

using engine::ClipPolygon;
using engine::StencilClipper;
using engine::Vec2;

namespace {

// Clips a textured square against rectangular stencils and judges the pieces by total area, corner
// positions and texture coordinates, not by an expected list of polygons. A stencil is pushed with
// its shapes and its inverted flag, apply returns what is left of the square, and pop takes off
// the stencil pushed last. The helpers build the square and the stencil outlines and measure the
// result.
ClipPolygon square(float x0, float y0, float x1, float y1) {
    // texture coordinates run 0..1 across the square
    return {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};
}

std::vector<Vec2> shape(float x0, float y0, float x1, float y1, bool clockwise = false) {
    std::vector<Vec2> s{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Reversing keeps the same four corners and only turns the winding round, so both forms must
    // clip alike.
    if (clockwise) std::reverse(s.begin(), s.end());
    return s;
}

// Sums the shoelace formula over the pieces. The absolute value is taken per piece, so pieces of
// opposite winding cannot cancel out; pieces that overlap count twice and show as too much area.
// No pieces give 0.
float area(const std::vector<ClipPolygon>& pieces) {
    float total = 0;
    for (const auto& p : pieces) {
        float a = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const auto& u = p[i];
            // The modulo joins the last corner back to the first and closes the outline.
            const auto& v = p[(i + 1) % p.size()];
            a += u.x * v.y - v.x * u.y;
        }
        total += std::fabs(a) * 0.5f;
    }
    return total;
}

} // namespace

TEST(StencilClipper, KeepsInsideOrOutsideWhicheverWayTheShapeWinds) {
    struct Case { const char* what; bool inverted; bool clockwise; float area; };
    // The 10 x 10 square and the shape from 5 to 15 share a 5 x 5 corner: 25 inside, 100 - 25 = 75
    // outside.
    const Case cases[] = {
        {"inside", false, false, 25}, {"inside, clockwise shape", false, true, 25},
        {"outside", true, false, 75}, {"outside, clockwise shape", true, true, 75},
    };
    for (const Case& c : cases) {
        StencilClipper clipper;
        clipper.push({shape(5, 5, 15, 15, c.clockwise)}, c.inverted);
        EXPECT_NEAR(area(clipper.apply(square(0, 0, 10, 10))), c.area, 1e-3) << c.what;
    }
}

TEST(StencilClipper, CarriesTextureCoordinatesToTheCut) {
    StencilClipper clipper;
    // The shape reaches past the square on three sides, so the only cut is at x = 5, where the new
    // corners must get u = 0.5.
    clipper.push({shape(5, -1, 20, 20)}, false);
    auto pieces = clipper.apply(square(0, 0, 10, 10));
    ASSERT_EQ(pieces.size(), 1u);
    for (const auto& v : pieces[0]) {
        EXPECT_NEAR(v.u, v.x / 10.0f, 1e-5) << "u follows x";
        EXPECT_NEAR(v.v, v.y / 10.0f, 1e-5) << "v follows y";
        EXPECT_GE(v.x, 5.0f - 1e-4f);
    }
}

TEST(StencilClipper, HoleInTheMiddleLeavesAFrame) {
    // The camera's dimmed mask: everything but the photo frame.
    StencilClipper clipper;
    clipper.push({shape(40, 40, 60, 60)}, true);
    auto pieces = clipper.apply(square(0, 0, 100, 100));
    EXPECT_NEAR(area(pieces), 10000 - 400, 1e-2);
    for (const auto& p : pieces) {
        for (const auto& v : p) {
            // The 0.01 margin lets corners lie on the hole's edge, where the cuts put them.
            EXPECT_FALSE(v.x > 40.01f && v.x < 59.99f && v.y > 40.01f && v.y < 59.99f) << "no corner inside the hole";
        }
    }
}

TEST(StencilClipper, NestedStencilsAllApplyAndPopRestores) {
    StencilClipper clipper;
    clipper.push({shape(0, 0, 50, 100)}, false);   // left half
    clipper.push({shape(0, 0, 100, 50)}, true);    // not the lower half
    // Left of x = 50 and above y = 50 a 50 x 50 quarter remains, 2500.
    EXPECT_NEAR(area(clipper.apply(square(0, 0, 100, 100))), 2500, 1e-2);
    clipper.pop();
    // Without the inverted stencil the left half is whole again, 50 x 100.
    EXPECT_NEAR(area(clipper.apply(square(0, 0, 100, 100))), 5000, 1e-2);
    clipper.pop();
    EXPECT_TRUE(clipper.empty());
}

TEST(StencilClipper, ShapesOfOneStencilAddUpAndMissesDrawNothing) {
    StencilClipper clipper;
    clipper.push({shape(0, 0, 10, 10), shape(20, 0, 30, 10)}, false);
    EXPECT_NEAR(area(clipper.apply(square(0, 0, 30, 10))), 200, 1e-2);
    // The square from 12 to 18 lies in the gap between the shapes, which end at 10 and start again
    // at 20. The result must be an empty list, not pieces without area.
    EXPECT_TRUE(clipper.apply(square(12, 0, 18, 10)).empty()) << "between the shapes nothing is drawn";
}
