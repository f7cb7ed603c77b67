// The terrace's layout: the scroll view by expansion level, the header and navigation, the
// banner, the popups built at entry and the touch blocker.
#include "TerraceFixture.h"

#include "data/MasterDAO.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Layout.h"
#include "terrace/Popup.h"
#include "terrace/ScrollViewMyExtension.h"

using namespace terracetest;
using engine::Node;
using engine::Vec2;

namespace {

// Builds a terrace from stored state and reads the resulting node tree: tags, z-orders, positions
// and visibility. Each test gets its own TerraceFixture, writes the level, status or gifts it
// needs, and only then calls t.enter(), which returns a newly built terrace to look at. Pointers
// taken from an earlier terrace are not used after the next enter().
class TerraceLayout : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a game that did
    // not start.
    void SetUp() override { ASSERT_TRUE(t.started); }
    TerraceFixture t;
};

float pictureX(TerraceScene* terrace) { return terrace->scrollView->findDescendant("terrace")->getPositionX(); }

} // namespace

TEST_F(TerraceLayout, ScrollViewFollowsTheLevelTable) {
    // b is how much of the picture is cut off at its left, width the content width, offsetX the
    // starting offset. In each row b - offsetX is 960, so every level opens on the same part of
    // the picture: level 2 has 480 + 480, level 4 has 0 + 960. Level 7 has the measures of level 4
    // but does not scroll.
    const struct { int level; float b; float width; float offsetX; bool scrolls; } cases[] = {
        {0, 960, 960, 0, false},  {1, 960, 1440, 0, true},  {2, 480, 1920, -480, true},
        {3, 480, 2400, -480, true}, {4, 0, 2880, -960, true}, {7, 0, 2880, -960, false},
    };
    for (const auto& c : cases) {
        t.setLevel(c.level);
        // Entering stores an offset (checked below), so without this reset the next level would
        // open where the previous one stood.
        DataManager::getInstance()->terraceOffset = {};
        TerraceScene* terrace = t.enter();   // a new terrace each time
        ASSERT_NE(terrace, nullptr);
        ScrollViewMyExtension* view = terrace->scrollView;
        EXPECT_EQ(terrace->getChildByTag(1), view) << "level " << c.level;
        EXPECT_EQ(view->getName(), "sceneBackground");
        EXPECT_EQ(view->getLocalZOrder(), 1);
        EXPECT_EQ(view->findDescendant("terrace")->getTag(), 10);
        EXPECT_FLOAT_EQ(pictureX(terrace), -c.b) << "level " << c.level;
        EXPECT_FLOAT_EQ(view->getContentSize().width, c.width) << "level " << c.level;
        EXPECT_FLOAT_EQ(view->getContentSize().height, 1704);
        EXPECT_FLOAT_EQ(view->getContentOffset().x, c.offsetX) << "level " << c.level;
        EXPECT_EQ(view->isTouchEnabled(), c.scrolls) << "level " << c.level;
        // A starting offset of 0 is stored as 1, because a stored x of 0 means that there is none;
        // this concerns levels 0 and 1.
        EXPECT_FLOAT_EQ(DataManager::getInstance()->terraceOffset.x, c.offsetX == 0 ? 1.0f : c.offsetX);
        // The picture is 1704 high and is scaled to the 1136 of the screen, a factor of 2/3. A
        // content width of 960 therefore covers 640 on screen, which is why level 0 has nothing to
        // scroll.
        EXPECT_FLOAT_EQ(terrace->backgroundScale, 1136.0f / 1704.0f);
    }
}

TEST_F(TerraceLayout, LevelZeroNeverDragsEvenAfterAPopupCloses) {
    t.setLevel(0);
    TerraceScene* terrace = t.enter();
    t.dragScreen(Vec2(320, 600), Vec2(-300, 0));
    EXPECT_FLOAT_EQ(terrace->scrollView->getContentOffset().x, 0);
    // Opening and closing a popup must not switch dragging on for a level that had it off.
    terrace->displayPopup();
    terrace->closePopup();
    t.dragScreen(Vec2(320, 600), Vec2(-300, 0));
    EXPECT_FLOAT_EQ(terrace->scrollView->getContentOffset().x, 0);
}

TEST_F(TerraceLayout, LevelOneDragsOverItsRange) {
    t.setLevel(1);
    TerraceScene* terrace = t.enter();
    // The drag is longer than the 480 of range (1440 - 960), so it pushes against the right end;
    // the wait lets the view settle before the offset is read.
    t.dragScreen(Vec2(600, 600), Vec2(-560, 0));
    t.wait(1.0f);
    const float offset = terrace->scrollView->getContentOffset().x;
    EXPECT_LT(offset, 0);
    EXPECT_GE(offset, -480);   // the picture ends at x 2400
    // Two long drags bring the view back to the left end from anywhere in the range.
    t.dragScreen(Vec2(40, 600), Vec2(560, 0));
    t.dragScreen(Vec2(40, 600), Vec2(560, 0));
    t.wait(1.0f);
    EXPECT_FLOAT_EQ(terrace->scrollView->getContentOffset().x, 0);   // and starts at 960
}

TEST_F(TerraceLayout, StoredOffsetIsUsedAndXZeroMeansNone) {
    t.setLevel(4);
    DataManager::getInstance()->terraceOffset = {-300, 0};
    EXPECT_FLOAT_EQ(t.enter()->scrollView->getContentOffset().x, -300);

    // With x at 0 the level's own start, -960, is used instead.
    DataManager::getInstance()->terraceOffset = {0, 0};
    EXPECT_FLOAT_EQ(t.enter()->scrollView->getContentOffset().x, -960);
}

TEST_F(TerraceLayout, HeaderNavigationBannerPopupsAndBlocker) {
    TerraceScene* terrace = t.enter();
    Node* nav = terrace->getChildByTag(3);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->getLocalZOrder(), 1004);
    Node* header = nav->getChildByName("header");
    const Vec2 top = header->convertToWorldSpace(Vec2(0, header->getContentSize().height));
    EXPECT_NEAR(top.y, 1136, 0.01);

    // The z-order tells the layers apart: 1005 the banner, 1006 the popups, 1007 the touch blocker
    // above them. Popups and blocker must exist but stay hidden on entry.
    int banners = 0, blockers = 0;
    std::vector<int> popupTags;
    for (Node* child : terrace->getChildren()) {
        if (child->getLocalZOrder() == 1005) ++banners;
        if (child->getLocalZOrder() == 1007) {
            ++blockers;
            EXPECT_EQ(child, static_cast<Node*>(terrace->touchBlocker));
            EXPECT_FALSE(child->isVisible());
        }
        if (child->getLocalZOrder() == 1006) {
            EXPECT_FALSE(child->isVisible()) << child->getName();
            popupTags.push_back(child->getTag());
        }
    }
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(blockers, 1);
    // The shell list (untagged), then the popups in the order they are built.
    EXPECT_EQ(popupTags, (std::vector<int>{-1, 13, 4, 5, 6, 7, 14, 8, 9, 12}));
}

TEST_F(TerraceLayout, NoReviewPopupOnceTheReviewPresentIsCollected) {
    t.setStatus("is_reviewed = 2");
    TerraceScene* terrace = t.enter();
    engine::OptionalLookup absent;
    // State 2 leaves the popup unbuilt, while its button is still in the tree and merely hidden.
    EXPECT_EQ(terrace->getChildByTag(9), nullptr);
    EXPECT_FALSE(terrace->getChildByTag(3)->findDescendant("review_button")->isVisible());
}

TEST_F(TerraceLayout, ReviewButtonShowsOnlyWithAdsAndNoReviewYet) {
    const struct { int reviewed; bool shown; } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        t.setStatus("is_reviewed = " + std::to_string(c.reviewed));
        TerraceScene* terrace = t.enter();
        // The expectation includes the ad setting, so with ads off all three rows expect a hidden
        // button.
        EXPECT_EQ(terrace->getChildByTag(3)->findDescendant("review_button")->isVisible(),
                  c.shown && MasterDAO::getInstance()->isNeedDiplayAd())
            << "review state " << c.reviewed;
    }
}

TEST_F(TerraceLayout, HeaderShowsTheShellCountsAndTheBalloonWhileGiftsWait) {
    t.setStatus("normal_shell = 1234567, gold_shell = 89");
    TerraceScene* terrace = t.enter();
    Node* header = terrace->getChildByTag(3)->getChildByName("header");
    EXPECT_EQ(dynamic_cast<engine::BitmapFontLabel*>(header->findDescendant("number_001"))->getString(), "1234567");
    EXPECT_EQ(dynamic_cast<engine::BitmapFontLabel*>(header->findDescendant("number_002"))->getString(), "89");
    EXPECT_FALSE(header->findDescendant("button_balloon")->isVisible());

    t.addGift(1001, 2, 0, 2001);
    Node* balloon = t.enter()->getChildByTag(3)->findDescendant("button_balloon");
    EXPECT_TRUE(balloon->isVisible());
}

TEST_F(TerraceLayout, PresentsWaitingFromAwayOpenTheirThanksPopupsHalfASecondIn) {
    // A 1 in these flags marks a present still waiting; collecting it turns the flag to 2, as the
    // last check shows.
    t.setStatus("is_reviewed = 1, is_shared_today = 1, is_showed_movie = 1, gold_shell = 0");
    TerraceScene* terrace = t.enter();
    {
        // The guard ends with this block, since the later lookups of the same tags must succeed.
        engine::OptionalLookup notYet;
        EXPECT_EQ(terrace->getChildByTag(10), nullptr);
        EXPECT_EQ(terrace->getChildByTag(11), nullptr);
    }
    // Popup 12 is already built at entry and only has to be shown, unlike 10 and 11.
    EXPECT_FALSE(terrace->getChildByTag(12)->isVisible());
    t.wait(0.5f);
    for (int tag : {10, 11, 12}) {
        ASSERT_NE(terrace->getChildByTag(tag), nullptr) << tag;
        EXPECT_TRUE(terrace->getChildByTag(tag)->isVisible()) << tag;
        EXPECT_EQ(terrace->getChildByTag(tag)->getLocalZOrder(), 1006);
    }
    // The OK of the one on top (the last added) collects its present.
    t.tapNode(Popup::findBelow(terrace->getChildByTag(11), "Panel", "button_ok"));
    // Only the tapped popup's present is collected: is_shared_today goes from 1 to 2, is_reviewed
    // stays 1.
    EXPECT_EQ(t.store.query("select is_shared_today, is_reviewed from userStatus")[0], (std::vector<std::string>{"2", "1"}));
}

TEST_F(TerraceLayout, TheHeaderTouchesTheTopOnAShorterScreenToo) {
    // Set before entering, so that the terrace is laid out for the shorter screen.
    t.runner().setDesignSize(engine::Size(640, 960));
    TerraceScene* terrace = t.enter();
    Node* header = terrace->getChildByTag(3)->getChildByName("header");
    EXPECT_NEAR(header->convertToWorldSpace(Vec2(0, header->getContentSize().height)).y, 960, 0.01);
    // Back to the height the other tests measure against. The check above is an EXPECT, which lets
    // the test run on to this line even when it fails.
    t.runner().setDesignSize(engine::Size(640, 1136));
}
