// Small trees drawn headless, checked at the pixels that matter: where pictures land, what is
// hidden, how colour and opacity pass down the tree, and what clipping lets through.
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ShapeNode.h"
#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using rendertest::describe;
using rendertest::near;

namespace {

using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::kWhite;

// Builds small trees of nodes, draws them without a window and checks the colour at chosen points.
// A test writes its pictures to a temporary directory, hangs sprites of them under a root, draws,
// and reads back in world coordinates with y growing upwards; what nothing covers is black. The
// points lie close to either side of an edge, so a picture that is shifted, turned or cut wrongly
// shows the wrong colour. The fade between scenes lets the runner do the drawing, and the viewport
// test works on a canvas directly.
class CanvasPixels : public rendertest::PixelTest {
protected:
    // red on the left half, blue on the right, as stored in the file
    std::string halves(const std::string& name, int w, int h) {
        // The split is at w / 2: at a width of 20, columns 0 to 9 are red and 10 to 19 blue. Two
        // colours show which way round a picture was drawn, which a plain one could not.
        return rendertest::writePicture(dir.file(name), w, h, [w](int x, int) { return x < w / 2 ? kRed : kBlue; });
    }
};

} // namespace

TEST_F(CanvasPixels, SpriteLandsWhereItsAnchorPutsIt) {
    Sprite* centred = Sprite::create(solid("red.png", 20, 10, kRed));  // anchor in the middle
    centred->setPosition(100, 100);
    root->addChild(centred);
    Sprite* cornered = Sprite::create(solid("blue.png", 20, 10, kBlue));
    cornered->setAnchorPoint(Vec2(0, 0));
    cornered->setPosition(10, 20);
    root->addChild(cornered);
    screen.draw(root);

    // A 20 x 10 picture centred on (100, 100) covers 90..110 by 95..105, so 91 and 108 are inside
    // while 88, and 107 in height, are outside.
    expectAt(91, 96, kRed, "inside the lower left corner of the centred sprite");
    expectAt(108, 104, kRed, "inside its upper right corner");
    expectAt(88, 100, kBlack, "left of it");
    expectAt(100, 107, kBlack, "above it");
    // With its anchor in the corner the same size covers 10..30 by 20..30.
    expectAt(11, 21, kBlue, "lower left of the cornered sprite sits at its position");
    expectAt(29, 29, kBlue, "its upper right");
    expectAt(9, 21, kBlack, "left of the cornered sprite");
    expectAt(11, 31, kBlack, "above the cornered sprite (y grows upwards)");
}

TEST_F(CanvasPixels, ScaleRotationAndFlipFollowTheNode) {
    Sprite* scaled = Sprite::create(halves("halves.png", 20, 10));
    scaled->setPosition(50, 50);
    scaled->setScale(2.0f);  // 40 x 20 around (50, 50)
    root->addChild(scaled);
    Sprite* turned = Sprite::create(halves("halves.png", 20, 10));
    turned->setPosition(150, 150);
    turned->setRotation(90);  // clockwise: the left (red) half ends on top
    root->addChild(turned);
    Sprite* flipped = Sprite::create(halves("halves.png", 20, 10));
    flipped->setPosition(150, 50);
    flipped->setFlippedX(true);
    root->addChild(flipped);
    Sprite* mirrored = Sprite::create(halves("halves.png", 20, 10));
    mirrored->setPosition(50, 150);
    mirrored->setScaleX(-1.0f);  // how the game turns a creature round
    root->addChild(mirrored);
    Sprite* mirroredAndTurned = Sprite::create(halves("halves.png", 20, 10));
    mirroredAndTurned->setPosition(100, 150);
    mirroredAndTurned->setScaleX(-1.0f);
    // The top colour tells the order of the two steps: turned first and mirrored afterwards, red
    // would be on top.
    mirroredAndTurned->setRotation(90);  // mirrored first, then turned: blue (now left) ends on top
    root->addChild(mirroredAndTurned);
    screen.draw(root);

    expectAt(42, 150, kBlue, "negative x scale: blue on the left");
    expectAt(58, 150, kRed, "and red on the right");
    expectAt(100, 157, kBlue, "mirrored and turned: blue on top");
    expectAt(100, 143, kRed, "red below");
    // Doubled, the sprite covers 30..70 by 40..60. The points at 32 and 68 lie outside the
    // unscaled 40..60, and 27 lies outside both.
    expectAt(32, 42, kRed, "scaled sprite reaches its doubled left edge");
    expectAt(68, 58, kBlue, "and its doubled right edge");
    expectAt(27, 50, kBlack, "but not beyond");
    expectAt(150, 157, kRed, "turned a quarter clockwise, the left half is on top");
    expectAt(150, 143, kBlue, "and the right half below");
    // Turned, it covers only 145..155 across; unturned it would reach from 140 to 160 and cover
    // this point.
    expectAt(158, 150, kBlack, "turned, it is narrow");
    expectAt(142, 50, kBlue, "flipped, blue is on the left");
    expectAt(158, 50, kRed, "and red on the right");
}

TEST_F(CanvasPixels, HiddenNodeAndItsTreeAreNotDrawn) {
    RefPtr<Node> holder = Node::create();
    Sprite* child = Sprite::create(solid("red.png", 20, 20, kRed));
    child->setPosition(50, 50);
    holder->addChild(child);
    root->addChild(holder);
    Sprite* hidden = Sprite::create(solid("blue.png", 20, 20, kBlue));
    hidden->setPosition(150, 150);
    hidden->setVisible(false);
    root->addChild(hidden);

    // Only the holder is hidden. The child's own flag is not touched, so it comes back with its
    // parent below.
    holder->setVisible(false);
    screen.draw(root);
    expectAt(50, 50, kBlack, "child of a hidden node");
    expectAt(150, 150, kBlack, "hidden sprite");

    holder->setVisible(true);
    screen.draw(root);
    expectAt(50, 50, kRed, "shown again");
}

TEST_F(CanvasPixels, OpacityAndColourPassDownTheTree) {
    Node* dimmed = Node::create();
    // 128 of 255 is about half, so white over black comes out near 128.
    dimmed->setOpacity(128);
    Sprite* grey = Sprite::create(solid("white.png", 20, 20, kWhite));
    grey->setPosition(50, 50);
    dimmed->addChild(grey);
    Sprite* fainter = Sprite::create(solid("white.png", 20, 20, kWhite));
    fainter->setOpacity(128);  // 128 of 128: a quarter
    fainter->setPosition(100, 50);
    dimmed->addChild(fainter);
    root->addChild(dimmed);

    Node* tinted = Node::create();
    tinted->setColor(Color3B(255, 0, 0));
    Sprite* red = Sprite::create(solid("white.png", 20, 20, kWhite));
    red->setPosition(50, 150);
    tinted->addChild(red);
    Sprite* purpleOnRed = Sprite::create(solid("white.png", 20, 20, kWhite));
    purpleOnRed->setColor(Color3B(255, 255, 0));  // red times yellow
    purpleOnRed->setPosition(100, 150);
    tinted->addChild(purpleOnRed);
    root->addChild(tinted);

    screen.draw(root);
    expectAt(50, 50, Color4B(128, 128, 128, 255), "white at half opacity over black", 4);
    // 128 * 128 / 255 is about 64. The tolerance of 4 leaves room for rounding at each step.
    expectAt(100, 50, Color4B(64, 64, 64, 255), "opacities multiply", 4);
    expectAt(50, 150, kRed, "white tinted by its parent's red");
    // Red (255, 0, 0) times yellow (255, 255, 0) leaves (255, 0, 0); without the parent's tint the
    // sprite would be yellow.
    expectAt(100, 150, kRed, "colours multiply down the tree");
}

TEST_F(CanvasPixels, LayoutBackgroundAndClippingOfChildren) {
    engine::Layout* outer = engine::Layout::create();
    outer->setContentSize(engine::Size(100, 100));
    outer->setPosition(20, 20);  // covers 20..120
    outer->setClippingEnabled(true);
    outer->setBackgroundColorType(engine::Layout::Background::solid);
    outer->setBackgroundColor(Color3B(0, 0, 255));
    // Blue at 128 of 255 over black gives (0, 0, 128), the colour expected wherever only the
    // background shows.
    outer->setBackgroundColorOpacity(128);
    root->addChild(outer);

    engine::Layout* inner = engine::Layout::create();
    inner->setContentSize(engine::Size(100, 30));
    inner->setPosition(50, 10);  // world 70..170 x 30..60, clipped to 70..120
    inner->setClippingEnabled(true);
    outer->addChild(inner);
    Sprite* big = Sprite::create(solid("red.png", 300, 300, kRed));
    // Its centre is at world (120, 45), so it covers -30..270 by -105..195. It overfills both
    // layouts, and each edge seen below is a clip's and not its own.
    big->setPosition(50, 15);
    inner->addChild(big);

    Sprite* spill = Sprite::create(solid("white.png", 200, 10, kWhite));
    spill->setAnchorPoint(Vec2(0, 0));
    spill->setPosition(-50, 80);  // world -30..170, only 20..120 shows
    outer->addChild(spill);
    screen.draw(root);

    expectAt(30, 30, Color4B(0, 0, 128, 255), "half-opaque blue background", 4);
    expectAt(80, 45, kRed, "inside both clips");
    // x = 130 lies within the inner 70..170 but past the outer layout's end at 120.
    expectAt(130, 45, kBlack, "inside the inner clip, outside the outer one: nested clips intersect");
    expectAt(60, 45, Color4B(0, 0, 128, 255), "left of the inner clip", 4);
    expectAt(80, 65, Color4B(0, 0, 128, 255), "above the inner clip", 4);
    // The strip lies at a height of 100..110, so the three points at 105 differ only in whether
    // they are within 20..120 across.
    expectAt(21, 105, kWhite, "spilling child inside its layout");
    expectAt(15, 105, kBlack, "spilling child cut at the layout's left edge");
    expectAt(125, 105, kBlack, "and at its right edge");
}

TEST_F(CanvasPixels, SpriteFromAPartOfATexture) {
    // 40 x 20: left half red, right half blue; the sprite shows only the right half's top part.
    engine::Texture* texture = engine::TextureCache::shared().addImage(halves("sheet.png", 40, 20));
    ASSERT_NE(texture, nullptr);
    // The rectangle is measured from the picture's top left corner: x 20..40 is the blue half, y
    // 0..10 its upper part.
    Sprite* part = Sprite::createWithTexture(texture, engine::Rect(20, 0, 20, 10));
    ASSERT_NE(part, nullptr);
    part->setPosition(100, 100);
    root->addChild(part);
    screen.draw(root);

    EXPECT_EQ(part->getContentSize(), engine::Size(20, 10));
    expectAt(91, 96, kBlue, "the part shows only blue");
    expectAt(109, 104, kBlue, "to its far corner");
    // The whole 40 x 20 picture would cover 80..120 and be red here; the part covers only 90..110.
    expectAt(88, 100, kBlack, "and is as wide as the part");
}

TEST_F(CanvasPixels, TextureRemovedByPathReloadsItsNewBytes) {
    std::string path = solid("photo.png", 20, 20, kRed);
    Sprite* before = Sprite::create(path);
    before->setPosition(50, 50);
    root->addChild(before);
    screen.draw(root);
    expectAt(50, 50, kRed, "the first picture");

    solid("photo.png", 20, 20, kBlue);  // the camera writes the same file again
    // Textures are cached by path, so without this the second sprite would get the red picture
    // again, although the file has changed.
    engine::TextureCache::shared().removeTextureForKey(path);
    Sprite* after = Sprite::create(path);
    after->setPosition(150, 50);
    root->addChild(after);
    screen.draw(root);
    expectAt(150, 50, kBlue, "a sprite made after the removal shows the new picture");
    // Removal only takes the texture out of the cache; the sprite still holds its own reference.
    expectAt(50, 50, kRed, "a sprite made before keeps the old one");
}

// The software canvas keeps a scaled copy of a picture that reaches past the screen's edge,
// made and drawn from on its second frame; every frame must match the first, which the
// renderer drew by itself. Half-transparent, tinted and opaque pictures, over a
// background they blend with.
TEST_F(CanvasPixels, ScaledPicturesAcrossTheEdgeLookTheSameEveryFrame) {
    Sprite* back = Sprite::create(rendertest::writePicture(dir.file("back.png"), 200, 200, [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255);
    }));
    back->setPosition(100, 100);
    root->addChild(back);
    // Colour and opacity vary from pixel to pixel, so a copy shifted by even one would differ.
    // Values past 255 wrap round in the cast: at x = 29, 29 * 9 = 261 becomes 5.
    auto gradient = [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 7), 200, static_cast<uint8_t>(x * 8 + y * 3));
    };
    Sprite* faded = Sprite::create(rendertest::writePicture(dir.file("faded.png"), 30, 24, gradient));
    // 30 * 1.7 = 51 wide around x = 5, so it runs from -20.5 to 30.5 and crosses the left edge.
    faded->setPosition(5, 60);
    faded->setScale(1.7f);
    root->addChild(faded);
    Sprite* tinted = Sprite::create(rendertest::writePicture(dir.file("tinted.png"), 30, 24, gradient));
    // 24 * 0.8 = 19.2 high around y = 195, so its top at 204.6 is past the upper edge.
    tinted->setPosition(100, 195);
    tinted->setScaleX(2.3f);
    tinted->setScaleY(0.8f);
    tinted->setColor(Color3B(200, 120, 40));
    tinted->setOpacity(170);
    root->addChild(tinted);
    Sprite* opaque = Sprite::create(rendertest::writePicture(dir.file("opaque.png"), 40, 30, [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 6), 40, static_cast<uint8_t>(y * 8), 255);
    }));
    // 58 x 43.5 around (190, 20) reaches x = 219 and y = -1.75, across the right and the lower
    // edge.
    opaque->setPosition(190, 20);
    opaque->setScale(1.45f);
    root->addChild(opaque);

    // Draws the tree once and returns the raw bytes of the whole picture, copied out before the
    // surface is freed.
    auto frame = [&]() {
        screen.draw(root);
        SDL_Surface* s = screen.canvas().readPixels();
        std::string bytes(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
        SDL_FreeSurface(s);
        return bytes;
    };
    const std::string first = frame();
    // Compared inside EXPECT_TRUE, so that a failure prints the frame's number and not two whole
    // pictures.
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(frame() == first) << "frame " << i << " differs from the first";
}

TEST_F(CanvasPixels, TextIsDrawnInItsColourInsideItsBox) {
    engine::Text* label = engine::Text::create("贝壳二十个 shells", "", 24);
    // Placed by its lower left corner at (40, 60), the box covers 40..160 by 60..140; the areas
    // counted below follow from that.
    label->setTextAreaSize(engine::Size(120, 80));  // breaks into lines inside the box
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(40, 60);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setTextHorizontalAlignment(engine::TextHAlign::center);
    root->addChild(label);
    screen.draw(root);

    // Strict on purpose, so only well-covered glyph pixels count. The test for stray pixels beside
    // it is the opposite: the faintest trace of any colour counts.
    auto reddish = [](const Color4B& c) { return c.r > 120 && c.g < 60 && c.b < 60; };
    auto lit = [](const Color4B& c) { return c.r > 20 || c.g > 20 || c.b > 20; };
    EXPECT_GT(screen.count(40, 60, 160, 140, reddish), 150) << "glyphs in the text colour inside the box";
    EXPECT_EQ(screen.count(0, 0, 200, 60, lit), 0) << "nothing below the box";
    EXPECT_EQ(screen.count(0, 140, 200, 200, lit), 0) << "nothing above the box";
    EXPECT_EQ(screen.count(0, 0, 40, 200, lit), 0) << "nothing left of the box";
    EXPECT_GT(screen.count(40, 100, 160, 140, reddish), 0) << "the first line at the top of the box";
    // y = 100 is the middle of the box; text that did not wrap would leave this lower half empty.
    EXPECT_GT(screen.count(40, 60, 160, 100, reddish), 0) << "the wrapped line below it";
}

TEST_F(CanvasPixels, StencilKeepsChildrenInsideOrOutsideItsShape) {
    // The same tree is drawn twice, and inverting the clip should just swap the two expected
    // colours.
    struct Case { const char* what; bool inverted; Color4B inHole, outside; };
    const Case cases[] = {
        {"stencil", false, kWhite, kBlack},
        {"inverted stencil (the camera's mask)", true, kBlack, kWhite},
    };
    for (const Case& c : cases) {
        RefPtr<Node> tree = Node::create();
        engine::ShapeNode* stencil = engine::ShapeNode::create();
        // The shape is black but the hole is expected to be white: the stencil gives only its
        // form, and its colour is never seen.
        stencil->drawSolidRect(Vec2(-20, -20), Vec2(20, 20), Color4B(0, 0, 0, 255));
        stencil->setPosition(100, 100);  // a 40 x 40 window around (100, 100)
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setInverted(c.inverted);
        // The test after this one gives the threshold as a fraction. Here it is above 1, and the
        // opaque shape still counts.
        clip->setAlphaThreshold(10);
        Sprite* sheet = Sprite::create(solid("white.png", 200, 200, kWhite));
        sheet->setPosition(100, 100);
        clip->addChild(sheet);
        tree->addChild(clip);
        screen.draw(tree);
        // The window covers 80..120 both ways, so (81, 119) is one unit inside its upper left
        // corner, and x = 78 below is two units outside.
        Color4B hole = screen.at(100, 100), rim = screen.at(81, 119), out = screen.at(30, 170);
        EXPECT_TRUE(near(hole, c.inHole)) << c.what << ": middle " << describe(hole);
        EXPECT_TRUE(near(rim, c.inHole)) << c.what << ": just inside the corner " << describe(rim);
        EXPECT_TRUE(near(out, c.outside)) << c.what << ": far outside " << describe(out);
        EXPECT_TRUE(near(screen.at(78, 100), c.outside)) << c.what << ": just left of the window";
    }
}

TEST_F(CanvasPixels, StencilShapesBelowTheAlphaThresholdDoNotCount) {
    engine::ShapeNode* stencil = engine::ShapeNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(100, 200), Color4B(0, 0, 0, 255));   // left half, opaque
    // An alpha of 20 out of 255 is about 0.08, under the threshold of 0.5 set below; the left
    // shape's 255 is 1.0 and passes.
    stencil->drawSolidRect(Vec2(100, 0), Vec2(200, 200), Color4B(0, 0, 0, 20));  // right half, faint
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    Sprite* sheet = Sprite::create(solid("white.png", 200, 200, kWhite));
    sheet->setPosition(100, 100);
    clip->addChild(sheet);
    root->addChild(clip);
    screen.draw(root);
    expectAt(50, 100, kWhite, "under the opaque shape");
    expectAt(150, 100, kBlack, "under the faint shape");
}

TEST_F(CanvasPixels, FadeThroughBlackBetweenScenes) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.setDesignSize(engine::Size(200, 200));
    // A scene filled edge to edge with one colour, so the middle pixel shows how far the fade has
    // got.
    auto sceneOf = [this](Color4B c, const char* file) {
        engine::Scene* scene = engine::Scene::create();
        Sprite* s = Sprite::create(solid(file, 200, 200, c));
        s->setPosition(100, 100);
        scene->addChild(s);
        return scene;
    };
    runner.runWithScene(sceneOf(kRed, "red.png"));
    // From here on each step draws the running scene onto the test's canvas, so no draw call is
    // needed.
    runner.setCanvas(&screen.canvas());
    runner.step(1.0f / 60);
    expectAt(100, 100, kRed, "the first scene");
    runner.replaceSceneWithFade(sceneOf(kBlue, "blue.png"), 1.0f);
    // 30 steps of a sixtieth are half of the one-second fade, the moment the old scene is gone and
    // the new one has not begun to show. The wide tolerance is there because the steps need not
    // add up to the exact middle.
    for (int i = 0; i < 30; ++i) runner.step(1.0f / 60);
    expectAt(100, 100, kBlack, "black at the middle of the fade", 12);
    // 45 steps make 0.75 s, halfway through the second half, so blue should stand at about half
    // its strength.
    for (int i = 0; i < 15; ++i) runner.step(1.0f / 60);
    Color4B rising = screen.at(100, 100);
    EXPECT_TRUE(rising.b > 60 && rising.b < 200 && rising.r < 10) << "the new scene shows through: " << describe(rising);
    // 65 steps in all are more than a second, so the fade is over.
    for (int i = 0; i < 20; ++i) runner.step(1.0f / 60);
    expectAt(100, 100, kBlue, "the new scene after the fade");
    // The runner is shared and outlives this test's screen, so it must let go of the canvas.
    runner.setCanvas(nullptr);
    runner.end();
}

TEST(CanvasViewport, DesignAreaIsFittedCentredAndNothingSpillsIntoTheBands) {
    // A 100 x 100 world on a 200 x 300 picture: scale 2, black bands of 50 above and below.
    auto surface = engine::OffscreenSurface::create(200, 300);
    engine::SdlCanvas canvas(surface->renderer());
    canvas.beginFrame(engine::Size(100, 100));
    // The smaller of 200 / 100 and 300 / 100, so the whole world fits. It is then 200 pixels high,
    // and the 100 left over are split into two bands of 50.
    EXPECT_FLOAT_EQ(canvas.viewport().scale, 2.0f);
    EXPECT_FLOAT_EQ(canvas.viewport().offsetY, 50.0f);
    // World -50..150 in height would reach picture rows -50 to 350, right across both bands, if it
    // were not cut at the fitted area.
    canvas.fillRect(engine::Rect(-50, -50, 200, 200), engine::AffineTransform::identity(), kRed);  // larger than the world
    canvas.fillRect(engine::Rect(0, 0, 10, 10), engine::AffineTransform::identity(), kBlue);       // lower left corner
    canvas.endFrame();
    SDL_Surface* s = surface->surface();
    // pixelAt counts rows from the bottom of the picture
    EXPECT_TRUE(near(rendertest::pixelAt(s, 100, 25), kBlack)) << "lower band stays black";
    EXPECT_TRUE(near(rendertest::pixelAt(s, 100, 275), kBlack)) << "upper band stays black";
    EXPECT_TRUE(near(rendertest::pixelAt(s, 100, 150), kRed)) << "the world is drawn";
    // Row 55 is 5 above the lower band, and 5 pixels at scale 2 are 2.5 world units, inside the
    // blue square.
    EXPECT_TRUE(near(rendertest::pixelAt(s, 5, 55), kBlue)) << "world (0, 0) is the lower left of the fitted area";
    // 25 pixels are 12.5 world units, past the square's edge at 10.
    EXPECT_TRUE(near(rendertest::pixelAt(s, 25, 55), kRed)) << "10 world units are 20 pixels";
}
