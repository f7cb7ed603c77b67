// Every kind of node draws itself through the canvas: where, in which colour, what part of
// its picture, and nothing at all while hidden.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"
#include "support/RecordingCanvas.h"

using namespace engine;

namespace {

class Drawing : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::writePng(dir.file("box.png"), 40, 20);
        testsupport::writePng(dir.file("bar.png"), 200, 10);
    }
    // Visits the tree directly, so it needs no scene. Each call begins a new frame and returns its
    // entries by value, so a test can draw twice and compare the results without the first draw
    // counting in the second.
    std::vector<testsupport::RecordingCanvas::Entry> draw(Node* root) {
        canvas.beginFrame(Size(640, 1136));
        root->visit(canvas, DrawState());
        return canvas.entries;
    }
    testsupport::RecordingCanvas canvas;
};

} // namespace

// The plain parent draws nothing itself, which leaves one entry. Its colour and opacity reach the
// sprite, which sets none of its own. With the anchor at the centre, the corner lies half the
// picture away: 100 - 20 = 80 and 100 - 10 = 90.
TEST_F(Drawing, ASpriteLandsWhereItsAnchorPutsItWithTheInheritedTint) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    Sprite* s = Sprite::create("box.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    s->setPosition(100, 100);  // anchored at its centre
    s->setFlippedX(true);
    parent->addChild(s);
    auto e = draw(parent);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].world, Rect(80, 90, 40, 20));
    EXPECT_EQ(e[0].color, Color4B(255, 0, 255, 128));
    EXPECT_TRUE(e[0].flipX);
}

TEST_F(Drawing, HiddenNodesAndTheirTreesAreNotDrawn) {
    Node* root = Node::create();
    Node* hidden = Node::create();
    // Only this node is hidden; its sprite is still marked visible. The sprite stays undrawn
    // because the visit stops at the hidden parent.
    hidden->setVisible(false);
    hidden->addChild(Sprite::create("box.png"));
    root->addChild(hidden);
    root->addChild(Sprite::create("box.png"));
    EXPECT_EQ(draw(root).size(), 1u);
}

TEST_F(Drawing, ChildrenBelowZeroAreDrawnBeforeTheirParent) {
    Layout* panel = Layout::create();
    panel->setBackgroundColorType(Layout::Background::solid);
    panel->setContentSize(Size(10, 10));
    // Expected order: the box at z -1, the panel's own rectangle, then the bar at z 1. The bar is
    // known by its width of 200, as the box is 40 wide.
    panel->addChild(Sprite::create("box.png"), -1);
    panel->addChild(Sprite::create("bar.png"), 1);
    auto e = draw(panel);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, "texture");
    EXPECT_EQ(e[1].kind, "rect");
    EXPECT_EQ(e[2].source.size.width, 200);
}

TEST_F(Drawing, ALayoutFillsItsColourAndClipsItsChildren) {
    Layout* l = Layout::create();
    l->setContentSize(Size(100, 50));
    l->setPosition(10, 20);
    l->setBackgroundColorType(Layout::Background::solid);
    l->setBackgroundColor(Color3B(38, 24, 24));
    l->setBackgroundColorOpacity(153);
    l->setClippingEnabled(true);
    l->addChild(Sprite::create("box.png"));
    // Four entries are expected: the background, the start of the clip, the sprite, and the end of
    // the clip. The fill comes before the clip, and its alpha of 153 is the background opacity set
    // above. The end of the clip must follow the last child, or whatever is drawn next would be
    // cut off too.
    auto e = draw(l);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, "rect");
    EXPECT_EQ(e[0].color, Color4B(38, 24, 24, 153));
    EXPECT_EQ(e[1].kind, "clip");
    EXPECT_EQ(e[1].world, Rect(10, 20, 100, 50));
    EXPECT_EQ(e[3].kind, "unclip");
}

TEST_F(Drawing, ALoadingBarShowsItsPercentOfThePicture) {
    // The bar cuts its picture instead of squeezing it. 25 percent of 200 pixels is 50, taken from
    // x 0 when filling from the left and from 200 - 50 = 150 when filling from the right. 140
    // percent is held to the full 200.
    struct Case { float percent; LoadingBar::Direction dir; float srcX, srcW; };
    for (Case c : {Case{25, LoadingBar::Direction::left, 0, 50}, Case{25, LoadingBar::Direction::right, 150, 50},
                   Case{140, LoadingBar::Direction::left, 0, 200}}) {
        LoadingBar* bar = LoadingBar::create("bar.png", c.percent);
        bar->setDirection(c.dir);
        auto e = draw(bar);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_FLOAT_EQ(e[0].source.origin.x, c.srcX) << c.percent;
        EXPECT_FLOAT_EQ(e[0].source.size.width, c.srcW) << c.percent;
    }
    // At zero percent there is no entry at all, not one of zero width.
    EXPECT_TRUE(draw(LoadingBar::create("bar.png", 0)).empty());
}

TEST_F(Drawing, AButtonShowsItsDimmedLookWhenNotBright) {
    testsupport::writePng(dir.file("off.png"), 40, 20);
    Button* b = Button::create("box.png", "", "off.png");
    // For a picture, the entry's text is the path of its file. Both sides are compared in
    // normalized form, so a different spelling of the same path does not matter.
    EXPECT_EQ(draw(b)[0].text, FileUtils::normalize(dir.file("box.png")));
    b->setBright(false);
    EXPECT_EQ(draw(b)[0].text, FileUtils::normalize(dir.file("off.png")));
}

TEST_F(Drawing, ACheckBoxDrawsItsCrossOnlyWhenSelected) {
    testsupport::writePng(dir.file("cross.png"), 40, 20);
    CheckBox* c = CheckBox::create("box.png", "cross.png");
    // One entry is the box alone; the second one, after selection, is the cross on top of it.
    EXPECT_EQ(draw(c).size(), 1u);
    c->setSelected(true);
    EXPECT_EQ(draw(c).size(), 2u);
}

TEST_F(Drawing, ATextLabelIsAsLargeAsItsTextAndWrapsInItsArea) {
    // Without a text area the label measures its own string. The string mixes Chinese and Latin
    // letters, so both have to be measurable.
    Text* t = Text::create("贝壳 shells", "", 24);
    EXPECT_GT(t->getContentSize().width, 24);
    EXPECT_GT(t->getContentSize().height, 0);
    t->setTextColor(Color4B(137, 70, 20, 255));
    auto e = draw(t);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, "text");
    EXPECT_EQ(e[0].color, Color4B(137, 70, 20, 255));
    // With an area set, the label takes the area's size whatever the text needs. Twelve wide
    // characters at size 24 cannot fit into a width of 60, so the run must have more than one
    // line.
    t->setTextAreaSize(Size(60, 200));
    t->setString("很多很多很多很多很多很多");
    EXPECT_GT(t->getRun().lines.size(), 1u);
    EXPECT_EQ(t->getContentSize(), Size(60, 200));
}

TEST_F(Drawing, ABitmapFontLabelDrawsOneQuadPerKnownGlyph) {
    testsupport::writePng(dir.file("digits.png"), 64, 32);
    // The font knows two glyphs, 49 for "1" and 50 for "2". They lie side by side in the picture,
    // at x 0 and x 16, and each moves the pen on by 18.
    write("digits.fnt",
          "info face=\"digits\" size=32\n"
          "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1\n"
          "page id=0 file=\"digits.png\"\n"
          "chars count=2\n"
          "char id=49 x=0 y=0 width=16 height=30 xoffset=1 yoffset=2 xadvance=18 page=0\n"
          "char id=50 x=16 y=0 width=16 height=30 xoffset=1 yoffset=2 xadvance=18 page=0\n");
    engine::ExpectedError unknownGlyph;
    BitmapFontLabel* l = BitmapFontLabel::create("12x1", "digits.fnt");
    // With the anchor in the corner and no position set, world coordinates equal coordinates
    // inside the label, so the glyph offsets can be checked directly.
    l->setAnchorPoint(Vec2(0, 0));
    auto e = draw(l);
    EXPECT_EQ(e.size(), 3u);  // "x" is not in the font
    EXPECT_GE(unknownGlyph.count(), 1) << "and the label says so";
    // Three known glyphs at 18 each make 54, so the unknown "x" takes no room. The height is the
    // font's line height, not the 30 of a glyph.
    EXPECT_EQ(l->getContentSize(), Size(54, 32));
    EXPECT_FLOAT_EQ(e[1].source.origin.x, 16);
    EXPECT_FLOAT_EQ(e[0].world.origin.y, 0);  // 32 - 2 - 30: the glyph's bottom sits on the label's bottom
    EXPECT_FLOAT_EQ(e[0].world.origin.x, 1);
}

TEST_F(Drawing, SpriteFramesComeFromSheetsAndKeepTheirTextureWhenTheCacheForgetsThem) {
    testsupport::writePng(dir.file("sheet.png"), 64, 64);
    // The second frame is a trimmed picture: 34 by 34 originally, stored as 32 by 32 at x 32 in
    // the sheet, with its middle moved by (1, -1).
    write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a_0.png</key><dict><key>frame</key><string>{{0,0},{32,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{32,16}</string></dict>
    <key>a_1.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string><key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{34,34}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("a_1.png");
    ASSERT_NE(s, nullptr);
    // The sprite reports the untrimmed size, so trimming a picture does not shift layouts or
    // anchors.
    EXPECT_EQ(s->getContentSize(), Size(34, 34));
    // The cache gives up its frames before the sprite is drawn. The sprite must therefore hold its
    // frame and texture itself.
    SpriteFrameCache::shared().removeSpriteFrames();
    auto e = draw(s);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].source, Rect(32, 0, 32, 32));
    // trimmed: one pixel right and one down from the centred position
    EXPECT_FLOAT_EQ(e[0].world.origin.x, -17 + 1 + 1);
    // -17 is half of 34, the corner of the untrimmed picture. The trimmed one lies (34 - 32) / 2 =
    // 1 further in, and the frame's offset is added to that. Since y points up, an offset of -1
    // moves the picture down.
    EXPECT_FLOAT_EQ(e[0].world.origin.y, -17 + 1 - 1);
}

TEST_F(Drawing, AScrollListClipsItsItemsToItsWindow) {
    ScrollList* list = ScrollList::create();
    list->setContentSize(Size(100, 100));
    list->setInnerContainerSize(Size(100, 300));
    // The window is 100 tall and the content 300, so at the top the window shows 200 to 300 and
    // the content is drawn 200 lower. The item's lower edge at 290 - 10 = 280 therefore lands at
    // 80.
    list->jumpToTop();
    Sprite* item = Sprite::create("box.png");
    item->setPosition(50, 290);
    list->addChild(item);
    // The list reports the item it was given; any inner container it uses does not show up as a
    // child.
    EXPECT_EQ(list->getChildren().size(), 1u);
    auto e = draw(list);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, "clip");
    EXPECT_FLOAT_EQ(e[1].world.origin.y, 290 - 10 - 200);
}
