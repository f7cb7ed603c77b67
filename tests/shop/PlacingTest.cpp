// The toy list and the placing screen: owned toys with their marks, taking a toy back, the
// markers each level and toy size allow, and putting a toy on a place.
#include "ShopFixture.h"

#include "../simulation/KillTest.h"
#include "terrace/ScrollViewMyExtension.h"

using namespace shoptest;

namespace {

// Plays the toy list and the placing screen with taps on a fresh store, then compares the field
// data in memory with the saved tables. Tests put owned and placed toys into the store first,
// because a screen is built from what it finds there. On the placing screen, marker looks up the
// tap panel of a place and inView scrolls until a finger can reach it. Places count from 0 in
// fieldData while the rows of userField count from id 1, so place 3 is read back as the row with
// id 4.
class Placing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.game.started); }
    // The tags of the visible markers, in place order, and the names of their nodes.
    std::vector<int> markers(bool onScreenOnly) {
        std::vector<int> tags;
        Node* terrace = s.put()->scrollView->findDescendant("terrace");
        const engine::Size win = engine::SceneRunner::shared().getWinSize();
        for (Node* child : terrace->getChildren()) {
            // Drawn toys are children of the same terrace node, so the name must begin with
            // "Point" to count as a marker. Hidden markers are left out here, whereas marker()
            // below also finds those.
            if (child->getName().rfind("Point", 0) != 0 || !child->isVisible()) continue;
            const Vec2 at = child->convertToWorldSpace(Vec2());
            if (onScreenOnly && (at.x < 0 || at.x > win.width || at.y < 0 || at.y > win.height)) continue;
            // The tag is the place number, and 0 is a real place, so the test is for 0 or more and
            // not for a nonzero tag.
            for (Node* panel : child->getChildren())
                if (panel->getTag() >= 0) tags.push_back(panel->getTag());
        }
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    // The tap panel of the marker of a place (the background sprite carries a tag as well).
    Node* marker(int place) {
        for (Node* child : s.put()->scrollView->findDescendant("terrace")->getChildren()) {
            if (child->getName().rfind("Point", 0) != 0) continue;
            for (Node* panel : child->getChildren())
                if (panel->getTag() == place) return panel;
        }
        return nullptr;
    }
    // Scrolls the terrace so the marker is in the middle of the window, as a finger would.
    Node* inView(Node* panel) {
        ScrollViewMyExtension* view = s.put()->scrollView;
        const float x = panel->getParent()->getPositionX();
        // An offset of 480 - x puts the marker in the middle of a view 960 wide. The limits keep
        // the terrace's ends from coming into the view: a marker at x = 300 would ask for 180 and
        // gets 0, while x = 1000 gives -520 if the content is at least 1480 wide.
        view->setContentOffset(Vec2(std::min(0.0f, std::max(480.0f - x, 960.0f - s.put()->contentWidth)), 0), false);
        s.frames(1);
        const Vec2 at = panel->convertToWorldSpace(Vec2(100, 100));
        // A marker still outside the window fails here under its own number, not later as a tap
        // that changed nothing.
        EXPECT_TRUE(at.x > 0 && at.x < 640) << "marker " << panel->getTag() << " at " << at.x;
        return panel;
    }
    // Level, toy and scroll offset are all set before the scene is created, since the markers
    // depend on the first two and the starting position on the third. The result is null if
    // another screen is showing.
    PutScene* enterPut(int level, int toyTag, float offsetX = 0) {
        s.setStatus("expansion_level = " + std::to_string(level));
        DataManager::getInstance()->selectedToyId = toyTag;
        DataManager::getInstance()->terraceOffset = {offsetX, 0};
        s.enter(PutScene::createScene());
        return s.put();
    }
    ShopFixture s;
};

} // namespace

TEST_F(Placing, TheListShowsOwnedToysAndMarksThoseOnTheTerrace) {
    for (int tag : {2001, 2002, 2004}) s.own(tag);
    // Toy 2002 needs both calls: own() records that the player has it, and placeToy() puts it on
    // the terrace, which is what earns the mark.
    s.placeToy(3, 2002, {1005, 1002});
    s.game.enter();
    s.tapButton("button_toys");
    s.wait(1.0f);
    ASSERT_EQ(s.screenName(), "PutSelectScene");
    int rows = 0;
    for (Node* row : s.scroll()->getChildren()) rows += row->getName() == "putToy";
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(s.scroll()->findDescendant("mark2002")->isVisible());
    {
        // The guard lasts only for this block, which holds the two lookups that should find
        // nothing. The lookups after it must succeed.
        engine::OptionalLookup noOtherMark;
        EXPECT_EQ(s.scroll()->findDescendant("mark2001"), nullptr);
        EXPECT_EQ(s.scroll()->findDescendant("mark2004"), nullptr);
    }

    // A placed toy: the take-back offer, after 0.1 s.
    s.tap(s.tagged("", 2002));
    Node* popup = s.screen()->getChildByTag(PutSelectScene::kTakeBackPopupTag);
    EXPECT_FALSE(popup->isVisible());
    s.wait(0.1f);
    ASSERT_TRUE(popup->isVisible());
    s.tap(popup->findDescendant("button_ok"));
    // Each visitor leaves one gift, in the order of the visitor list: 1005 comes before 1002
    // although its number is higher.
    const auto gifts = s.game.store.query("select blubby_id, toy_id from userShell order by id");
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0], (std::vector<std::string>{"1005", "2002"}));
    EXPECT_EQ(gifts[1], (std::vector<std::string>{"1002", "2002"}));
    EXPECT_EQ(s.game.store.query("select toy_tag, blubby_ids from userField where id = 4")[0],
              (std::vector<std::string>{"0", "0,0,0,0,0"}));
    // The mark goes at once, while the popup needs the wait below to finish closing.
    EXPECT_FALSE(s.scroll()->findDescendant("mark2002")->isVisible());
    s.wait(0.4f);
    EXPECT_FALSE(popup->isVisible());

    // A toy not on the terrace: the placing screen with it.
    s.tap(s.tagged("", 2001));
    EXPECT_EQ(DataManager::getInstance()->selectedToyId, 2001);
    s.wait(1.0f);
    EXPECT_EQ(s.screenName(), "PutScene");
}

TEST_F(Placing, MarkersFollowTheLevelAndTheToysSize) {
    struct Case { const char* story; int level; int toy; std::vector<int> onScreen; std::vector<int> all; };
    const Case cases[] = {
        {"level 0, a normal toy", 0, 2001, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"level 0, a big toy", 0, 2008, {0}, {0}},
        {"level 4, a big toy: pairs share a marker, 5 lies far off", 4, 2008, {0, 2, 10, 13}, {0, 2, 5, 10, 13}},
    };
    for (const Case& c : cases) {
        enterPut(c.level, c.toy);
        s.put()->scrollView->setContentOffset(Vec2(0, 0), false);   // the left end of the terrace
        std::vector<int> all = markers(false);
        EXPECT_EQ(all, c.all) << c.story;
        // At level 0 the terrace fits the window, so filtering by position must not remove a
        // marker: a normal toy gives 0 to 3 either way.
        if (c.level == 0) { EXPECT_EQ(markers(true), c.onScreen) << c.story; }
    }
    // A toy that may not stand on a table: closed markers there, which do nothing.
    enterPut(4, 2002);
    for (int table : {9, 12}) {
        Node* closed = marker(table);
        ASSERT_NE(closed, nullptr) << table;
        EXPECT_EQ(closed->getParent()->getName(), PutScene::pointName(closed->getParent()->getPosition()));
        s.tap(inView(closed));
    }
    EXPECT_EQ(s.screenName(), "PutScene");
    EXPECT_EQ(DataManager::getInstance()->fieldData[9].toy_tag, 0);
    EXPECT_EQ(markers(false).size(), 14u);
}

TEST_F(Placing, PuttingAToySendsTheVisitorsAwayWithTheirGifts) {
    s.placeToy(3, 2001, {1005, 1002});
    s.own(2004);
    enterPut(1, 2004, -200);
    // The marker is tapped without inView, because scrolling would replace the offset of -200 that
    // the last check expects to find on the terrace.
    s.tap(marker(3));
    const auto gifts = s.game.store.query("select blubby_id, toy_id from userShell order by id");
    ASSERT_EQ(gifts.size(), 2u);
    // The gift names 2001, the toy the visitor was playing with, and not 2004, which takes its
    // place.
    EXPECT_EQ(gifts[0], (std::vector<std::string>{"1005", "2001"}));
    EXPECT_EQ(s.game.store.query("select toy_tag, blubby_ids from userField where id = 4")[0],
              (std::vector<std::string>{"2004", "0,0,0,0,0"}));
    EXPECT_EQ(DataManager::getInstance()->fieldData[3].toy_tag, 2004);
    EXPECT_EQ(s.played("se_11_set"), 1);
    s.wait(1.0f);
    EXPECT_EQ(s.screenName(), "TerraceScene");
    EXPECT_NE(s.screen()->findDescendant("toy_teaset_1.csb"), nullptr) << "the terrace draws it";
    EXPECT_FLOAT_EQ(dynamic_cast<TerraceScene*>(s.screen())->scrollView->getContentOffset().x, -200.0f)
        << "where the placing screen was scrolled to";
}

TEST_F(Placing, ABigToyOnMarkerTenTakesPlacesTenAndFourDrawnOnce) {
    // The visitor sits on place 4 while the tap goes to marker 10, so its gift shows that the
    // partner place is cleared as well.
    s.placeToy(4, 2001, {1003});
    enterPut(4, 2008);
    s.tap(inView(marker(10)));
    EXPECT_EQ(DataManager::getInstance()->fieldData[10].toy_tag, 2008);
    EXPECT_EQ(DataManager::getInstance()->fieldData[4].toy_tag, 2008);
    EXPECT_EQ(s.value("select count(*) from userField where toy_tag = 2008"), "2");
    EXPECT_EQ(s.value("select blubby_id from userShell"), "1003");
    ToyDAO* toys = ToyDAO::getInstance();
    const std::string file = toys->valueOf(toys->getDataByCondition({"toy_tag"}, {"2008"}), "file_path") + ".csb";
    int drawn = 0;
    // Counted before any wait, because placing a toy leads on to the terrace and put() would then
    // return null.
    for (Node* child : s.put()->scrollView->findDescendant("terrace")->getChildren()) drawn += child->getName() == file;
    EXPECT_EQ(drawn, 1);
}

TEST_F(Placing, ADragPlacesNothingAndBackLeadsToTheList) {
    enterPut(1, 2001);
    s.tap(marker(3), Vec2(11, 0));
    // Long enough for a change of screen to show, had the drag been taken for a tap.
    s.wait(0.6f);
    EXPECT_EQ(s.screenName(), "PutScene");
    EXPECT_EQ(DataManager::getInstance()->fieldData[3].toy_tag, 0);
    s.tapButton("Button_back");
    s.wait(1.0f);
    EXPECT_EQ(s.screenName(), "PutSelectScene");
}

// The story: places 5 and 6 take big toys but have no partner (-1); the partner's index was
// used as it was, reading and writing outside the field data.
TEST_F(Placing, ABigToyOnAPlaceWithoutAPartnerTouchesOnlyThatPlace) {
    s.placeToy(6, 2001, {1004});
    s.placeToy(5, 2002, {1006});
    enterPut(4, 2008);
    Node* far = marker(5);
    ASSERT_NE(far, nullptr);
    // The handler is called directly, so the far marker need not be scrolled into the window
    // first.
    s.put()->tapPlace(far, engine::TouchEventType::ended);
    const auto& field = DataManager::getInstance()->fieldData;
    EXPECT_EQ(field[5].toy_tag, 2008);
    EXPECT_EQ(field[6].toy_tag, 2001) << "no partner: place 6 keeps its toy";
    EXPECT_EQ(field[6].blubby_ids[0], 1004);
    EXPECT_EQ(s.game.store.query("select blubby_id from userShell")[0][0], "1006");
    // Only 1006 left a gift. A second row would mean that 1004 had been sent away from place 6.
    EXPECT_EQ(s.value("select count(*) from userShell"), "1");
    EXPECT_EQ(s.value("select toy_tag from userField where id = 7"), "2001");
}

TEST_F(Placing, KillWhilePuttingABigToyOverAPairWithVisitors) {
    s.placeToy(2, 2001, {1003, 1004});
    // Places 2 and 7 form the pair, so a single tap has three gifts and two places to write.
    s.placeToy(7, 2002, {1005});
    enterPut(2, 2008);
    if (simtest::KillTest::inChild()) {
        // Armed after the setup, so that the cuts fall into the placing itself and not into the
        // writes that prepare it.
        simtest::KillTest::armChild();
        s.put()->tapPlace(marker(2), engine::TouchEventType::ended);
        return;
    }
    simtest::KillTest kill(s.game.store, {"userShell", "userField"});
    kill.checkEveryCut();
}

TEST_F(Placing, KillWhileTakingBackAToyWithTwoVisitors) {
    s.own(2002);
    s.placeToy(3, 2002, {1005, 1002});
    s.enter(PutSelectScene::createScene());
    if (simtest::KillTest::inChild()) {
        simtest::KillTest::armChild();
        // Calls the removal without the popup, so that its writes are the only ones after arming.
        s.putSelect()->removeToy(2002);
        return;
    }
    simtest::KillTest kill(s.game.store, {"userShell", "userField"});
    kill.checkEveryCut();
}
