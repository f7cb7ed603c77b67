// Widgets as the screens show them: loading bars by percent, buttons and check boxes in their
// looks, bitmap-font labels glyph by glyph, text aligned in its box.
#include <gtest/gtest.h>

#include <fstream>

#include "PixelTestSupport.h"
#include "engine/core/Node.h"
#include "engine/resources/FileUtils.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

using engine::Color4B;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;
using rendertest::describe;
using rendertest::near;

namespace {

using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::kWhite;

// Widgets are given solid-colour pictures made on the spot, put at known places on a 200 x 200
// screen, drawn, and judged by the pixels read back. Sample points lie close to either side of an
// expected edge, so a wrong size, side or picture shows up as a wrong colour. Where a single point
// says too little, as with text and the cropped photo, matching pixels are counted over an area
// instead.
class WidgetLooks : public rendertest::PixelTest {
protected:
    // Anchoring at the lower left makes the position the widget's corner, so a test finds a sample
    // point by adding an offset to it. The same pointer comes back with its own type, so a test
    // can go on to set the bar's direction or the button's look.
    template <typename W>
    W* place(W* widget, float x, float y) {
        widget->setAnchorPoint(Vec2(0, 0));
        widget->setPosition(x, y);
        root->addChild(widget);
        return widget;
    }
};

} // namespace

TEST_F(WidgetLooks, LoadingBarShowsItsPercentFromItsSide) {
    // The picture is 100 wide, so one percent is one pixel. At x = 50, 40 % fills 50 to 90, which
    // is why 88 is white and 92 black; 25 % from the right fills 125 to 150, so 148 is white and
    // 122 black.
    std::string bar = solid("bar.png", 100, 10, kWhite);
    place(engine::LoadingBar::create(bar, 40), 50, 50);
    engine::LoadingBar* fromRight = place(engine::LoadingBar::create(bar, 25), 50, 100);
    fromRight->setDirection(engine::LoadingBar::Direction::right);
    place(engine::LoadingBar::create(bar, 0), 50, 150);
    screen.draw(root);

    expectAt(52, 55, kWhite, "40 %: the left end");
    expectAt(88, 55, kWhite, "40 %: just inside");
    expectAt(92, 55, kBlack, "40 %: past the filled part");
    expectAt(148, 105, kWhite, "25 % from the right: the right end");
    expectAt(122, 105, kBlack, "25 % from the right: the left of it is empty");
    expectAt(100, 155, kBlack, "0 %: nothing");
}

TEST_F(WidgetLooks, ButtonsAndCheckBoxesShowTheirLooks) {
    std::string normal = solid("normal.png", 40, 40, kRed), dimmed = solid("dimmed.png", 40, 40, kBlue);
    place(engine::Button::create(normal, "", dimmed), 10, 10);
    engine::Button* off = place(engine::Button::create(normal, "", dimmed), 60, 10);
    // Both buttons are built from the same pictures, so this call alone accounts for the different
    // colour.
    off->setBright(false);

    std::string box = solid("box.png", 40, 40, kWhite), cross = solid("cross.png", 20, 20, kRed);
    place(engine::CheckBox::create(box, cross), 10, 100);
    engine::CheckBox* ticked = place(engine::CheckBox::create(box, cross), 60, 100);
    ticked->setSelected(true);
    screen.draw(root);

    expectAt(30, 30, kRed, "a bright button shows its normal picture");
    expectAt(80, 30, kBlue, "a dimmed button shows its disabled picture");
    expectAt(30, 120, kWhite, "an empty check box");
    // The 20 x 20 cross is smaller than its 40 x 40 box, so the sample is taken at the box's
    // centre, (60 + 20, 100 + 20). Low green rules out the white box and high red rules out the
    // black background.
    Color4B tick = screen.at(80, 120);
    EXPECT_TRUE(tick.r > 200 && tick.g < 60) << "a ticked box shows its cross: " << describe(tick);
}

TEST_F(WidgetLooks, BitmapFontLabelDrawsEachGlyphFromItsPage) {
    // A page with "1" as a red block and "2" as a blue one, each 8 x 10 pixels.
    rendertest::writePicture(dir.file("digits.png"), 16, 10, [](int x, int) { return x < 8 ? kRed : kBlue; });
    // Ids 49 and 50 are the character codes of '1' and '2'. Each glyph is 8 wide but advances by
    // 10, which leaves a gap of 2 before the next one.
    std::ofstream(dir.file("digits.fnt")) << "info face=\"digits\" size=10\n"
                                             "common lineHeight=10 base=10\n"
                                             "page id=0 file=\"digits.png\"\n"
                                             "char id=49 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10\n"
                                             "char id=50 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10\n";
    // With the label at x = 100 the glyphs cover 100 to 108, 110 to 118 and 120 to 128. The
    // samples at 104, 114 and 124 are their middles, and 109 falls in the first gap.
    engine::BitmapFontLabel* label = place(engine::BitmapFontLabel::create("212", dir.file("digits.fnt")), 100, 100);
    ASSERT_NE(label, nullptr);
    screen.draw(root);

    expectAt(104, 105, kBlue, "first glyph '2'");
    expectAt(114, 105, kRed, "second glyph '1', one advance further");
    expectAt(124, 105, kBlue, "third glyph '2'");
    expectAt(109, 105, kBlack, "the gap between glyphs");
}

TEST_F(WidgetLooks, TextSitsOnTheSideItIsAlignedTo) {
    struct Case { engine::TextHAlign align; int litFrom, litTo; const char* what; };
    // The ranges are wider than the text should need, so the test checks the side and does not
    // depend on exact glyph widths.
    const Case cases[] = {
        {engine::TextHAlign::left, 0, 60, "left"},
        {engine::TextHAlign::center, 50, 150, "center"},
        {engine::TextHAlign::right, 140, 200, "right"},
    };
    // A low threshold also counts the partly lit pixels at glyph edges, so a stray edge outside
    // the range is noticed.
    auto lit = [](const Color4B& c) { return c.r > 60; };
    for (const Case& c : cases) {
        // A new tree for each case keeps the previous case's text out of the counts.
        RefPtr<Node> tree = Node::create();
        engine::Text* t = engine::Text::create("贝壳", "", 24);
        t->setTextAreaSize(engine::Size(200, 40));
        t->setTextHorizontalAlignment(c.align);
        t->setAnchorPoint(Vec2(0, 0));
        t->setPosition(0, 80);
        tree->addChild(t);
        screen.draw(tree);
        int inside = screen.count(c.litFrom, 80, c.litTo, 120, lit);
        int all = screen.count(0, 0, 200, 200, lit);
        // Without this minimum a text that drew nothing would pass, as 0 equals 0 in the next
        // check.
        EXPECT_GT(inside, 40) << c.what;
        EXPECT_EQ(inside, all) << c.what << ": every glyph pixel lies on its side of the box";
    }
}

TEST_F(WidgetLooks, ImageViewShowsAPhotoFromTheWritableFolderStretchedToItsSize) {
    // The album shows photos the camera wrote, by their full path in the writable folder.
    engine::FileUtils::shared().setWritablePath(dir.path());
    std::string photo = engine::FileUtils::shared().getWritablePath() + "1767225600.png";
    // Stretching 20 x 10 to 100 x 50 enlarges the photo five times, so its 10 red columns cover x
    // = 20 to 70 and the blue ones 70 to 120. The samples at 68 and 72 sit on either side of that
    // seam.
    rendertest::writePicture(photo, 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    engine::ImageView* view = place(engine::ImageView::create(photo), 20, 20);
    ASSERT_NE(view, nullptr);
    view->setContentSize(engine::Size(100, 50));
    screen.draw(root);

    expectAt(22, 22, kRed, "the photo's left half, stretched");
    expectAt(68, 68, kRed, "reaches half the view's width");
    expectAt(72, 22, kBlue, "the right half");
    expectAt(118, 68, kBlue, "to the view's far corner");
    expectAt(122, 45, kBlack, "and no further");
}

// A photo in a frame of another shape fills it evenly scaled, cut around its centre: a round
// ball stays round (the catalogue card's square frame once made it an oval).
TEST_F(WidgetLooks, ImageViewThatCropsKeepsThePhotosShapeAroundItsCentre) {
    std::string photo = rendertest::writePicture(dir.file("ball.png"), 200, 100, [](int x, int y) {
        const int dx = x - 100, dy = y - 50;
        return dx * dx + dy * dy < 40 * 40 ? kRed : kBlue;
    });
    struct Case { float w, h; int ballWide, ballHigh; };   // the ball of radius 40 at the photo's scale in the view
    // The larger of w / 200 and h / 100 is the scale that fills the view. For 80 x 80 it is 0.8,
    // so the ball of 80 becomes 64 both ways. For 40 x 80 it is 0.8 again, but the width is cut to
    // 40. For 120 x 40 it is 0.6, giving 48 across and a height cut to 40.
    for (const Case c : {Case{80, 80, 64, 64}, Case{40, 80, 40, 64}, Case{120, 40, 48, 40}}) {
        // The cases share one root, and a larger view left from an earlier case would add to the
        // counts.
        root->removeAllChildren();
        engine::ImageView* view = place(engine::ImageView::create(photo), 20, 20);
        view->setContentSize(engine::Size(c.w, c.h));
        view->setFit(engine::ImageView::Fit::crop);
        screen.draw(root);
        const int midX = 20 + static_cast<int>(c.w / 2), midY = 20 + static_cast<int>(c.h / 2);
        // The wide tolerance accepts reds slightly blended with blue at the ball's scaled edge;
        // the 2 pixels of slack below cover the rest.
        auto red = [](const Color4B& p) { return near(p, kRed, 60); };
        const std::string what = std::to_string(static_cast<int>(c.w)) + " x " + std::to_string(static_cast<int>(c.h));
        EXPECT_NEAR(screen.count(0, midY, 200, midY + 1, red), c.ballWide, 2) << what << ": the ball across";
        EXPECT_NEAR(screen.count(midX, 0, midX + 1, 200, red), c.ballHigh, 2) << what << ": the ball down";
        // Ball and background are both far from black, so every pixel of the view counts: 80 x 80
        // must give 6400. A gap lowers the number and a spill over the frame raises it.
        EXPECT_EQ(screen.count(0, 0, 200, 200, [](const Color4B& p) { return !near(p, kBlack, 3); }),
                  static_cast<int>(c.w * c.h)) << what << ": the view is filled, nothing outside it";
    }
}
