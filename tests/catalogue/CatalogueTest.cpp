// The catalogue as a player uses it, with the game's files and the shipped master data: the cells
// of creatures met and not, the completion of both tabs, the creature card and its paging, drags
// on the list, the way to the album and back, the treasure card and sharing a card.
#include "CatalogueFixture.h"

#include "app/SaveUnit.h"
#include "catalogue/BlubbyListScene.h"
#include "data/BlubbyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "sharing/ShareUtil.h"
#include "simulation/DataManager.h"
#include "support/FullDisk.h"
#include "terrace/Popup.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <filesystem>

using namespace cataloguetest;
using engine::Node;
using engine::Vec2;

namespace {

// The file a picture node shows, "" when none.
std::string picturePath(Node* node) {
    engine::Texture* texture = nullptr;
    // An ImageView may hold no picture yet, so that step is checked before its texture is asked
    // for. A null node fails both casts and ends as "".
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) texture = image->getPicture() ? image->getPicture()->getTexture() : nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) texture = sprite->getTexture();
    return texture ? texture->getPath() : "";
}

// A missing node or one of another kind gives a text that no expectation uses, so the comparison
// fails with a readable message instead of a crash.
std::string textOf(Node* node) {
    if (auto* t = dynamic_cast<engine::Text*>(node)) return t->getString();
    if (auto* l = dynamic_cast<engine::BitmapFontLabel*>(node)) return l->getString();
    return "<not a label>";
}

// Each helper looks its node up again from the current screen, so none of them keeps a pointer to
// a scene that has been left. They need enter() to have run first, and whatever a test stores with
// meet(), own(), bestPhoto() or useMaster() has to be in place before it, because the cells are
// built from it.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(c.game.started); }

    BlubbyListScene* enter() {
        c.enter(BlubbyListScene::createScene());
        return dynamic_cast<BlubbyListScene*>(c.screen());
    }
    BlubbyListScene* book() const { return dynamic_cast<BlubbyListScene*>(c.screen()); }
    engine::ScrollList* list() const { return dynamic_cast<engine::ScrollList*>(c.onScreen("scroll")); }
    // Creature and treasure rows are children of the same list and differ only by name, so the
    // name picks the tab. They come back in child order, top row first.
    std::vector<Node*> rows(const char* name) const {
        std::vector<Node*> out;
        for (Node* row : list()->getChildren())
            if (row->getName() == name) out.push_back(row);
        return out;
    }
    // A part of a creature's cell: "frame", "new", "name", "picture" or "lock".
    Node* cell(int tag, const std::string& part) const {
        // Creatures stand two to a row, counted from tag 1001: 1002 gives k = 1, row 0, column 1,
        // and 1005 gives k = 4, row 2, column 0.
        const int k = tag - 1001;
        std::string frame, mark, name, picture, lock;
        // The scene itself fills in the child names used for this column, so the test follows its
        // naming instead of repeating it.
        BlubbyListScene::getFrameFilePath(k / 2, k % 2, frame, mark, name, picture, lock);
        Node* row = rows("blubbyList").at(k / 2);
        if (part == "new") return row->getChildByName(mark);
        if (part == "name") return row->getChildByName(name);
        if (part == "picture") return row->getChildByName(picture);
        if (part == "lock") return row->getChildByName(lock);
        return row->getChildren().at(k % 2);   // the frames come first, column 0 first
    }
    Node* cardLayer() const { return book()->getChildByTag(BlubbyListScene::kBlubbyCardTag); }
    Node* onCard(const char* name) const { return Popup::findBelow(cardLayer(), "Panel", name); }
    std::string label() const { return textOf(c.onScreen("BitmapFontLabel_1")); }
    // Both halves are needed: the hidden card layer stays a child of the scene, and the selected
    // id alone does not tell whether a card is up. While a page turns, the new id is stored and
    // the old card is still visible, so wait for the animation before asking.
    bool cardShows(int tag) const { return cardLayer()->isVisible() && DataManager::getInstance()->selectedBlubbyId == tag; }
    // The cell's tap, wherever the list has scrolled it (fingers on cells: the drag test).
    void open(int tag) {
        book()->touchDeltaX = book()->touchDeltaY = 0;   // as a fresh finger's
        book()->tapBlubby(book()->findBlubbyPanel(tag), engine::TouchEventType::ended);
        c.wait(0.5f);
    }
    // A smaller master: the first n creatures and m treasures. The import refuses a master the
    // game names more creatures than, so the rows are cut in the stored tables.
    void useMaster(size_t creatures, size_t treasures) {
        // Row ids run from 1 in step with the tags, tag 1001 being id 1, so useMaster(10, 3) keeps
        // creatures 1001 to 1010. The cut only shows in a scene entered afterwards.
        ASSERT_EQ(BlubbyDAO::getInstance()->deleteData("id > " + std::to_string(creatures)), 0);
        ASSERT_EQ(TreasureDAO::getInstance()->deleteData("id > " + std::to_string(treasures)), 0);
    }

    CatalogueFixture c;
};

} // namespace

TEST_F(Catalogue, EveryCreatureAndTreasureHasACellTheLastOfEachListEmpty) {
    enter();
    // The 31 creatures fill 15 rows and half of a sixteenth, whose second cell must then be hidden
    // part by part.
    ASSERT_EQ(rows("blubbyList").size(), 16u);
    ASSERT_EQ(rows("treasureList").size(), 8u);
    // The treasure rows are built together with the creature rows and stay hidden until their tab
    // is chosen.
    for (Node* row : rows("treasureList")) EXPECT_FALSE(row->isVisible());
    Node* lastRow = rows("blubbyList").back();
    for (const char* part : {"picture_frame_002", "new_2", "name_text_002", "chara_002", "chara_lock_002"})
        EXPECT_FALSE(lastRow->getChildByName(part)->isVisible()) << part;
    for (const char* part : {"bg_0", "treasure_2"}) EXPECT_FALSE(rows("treasureList").back()->getChildByName(part)->isVisible()) << part;
    EXPECT_EQ(book()->findBlubbyPanel(1031)->getTag(), 1031);
    EXPECT_EQ(book()->findBlubbyPanel(1032), nullptr);
    EXPECT_EQ(label(), "0%");
}

TEST_F(Catalogue, MetCreaturesShowNameAndPictureTheOthersALockAndTheCompletionCounts) {
    useMaster(10, 3);
    c.meet(1001, 2, 0, true);
    c.meet(1002, 1);
    c.meet(1005, 7);
    c.own(4001);
    c.own(4003);
    enter();
    EXPECT_EQ(rows("blubbyList").size(), 5u);
    // 3 met of 10 creatures. Both met but unopened creatures count, so the percentage depends on
    // meeting and not on the card having been seen.
    EXPECT_EQ(label(), "30%");
    struct Case { int tag; const char* name; bool picture, lock, mark; };
    const Case cases[] = {
        {1001, "噗噗", true, false, false},    // met, card opened before
        {1002, "圆圆", true, false, true},     // met, never opened: "new"
        {1003, "？？？", false, true, false},  // never met
        {1005, "小沙", true, false, true},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(textOf(cell(k.tag, "name")), k.name) << k.tag;
        EXPECT_EQ(cell(k.tag, "picture")->isVisible(), k.picture) << k.tag;
        EXPECT_EQ(cell(k.tag, "lock")->isVisible(), k.lock) << k.tag;
        EXPECT_EQ(cell(k.tag, "new")->isVisible(), k.mark) << k.tag;
        EXPECT_EQ(cell(k.tag, "frame")->getName(), "useFrame") << k.tag;
        if (k.picture) { EXPECT_NE(picturePath(cell(k.tag, "picture")).find("thumb_blubby"), std::string::npos) << k.tag; }
    }

    c.tap(c.onScreen("picture_top/tab_branch"));
    // 2 owned of 3 is 66.67, and the fraction is cut off, not rounded up to 67.
    EXPECT_EQ(label(), "66%");
    EXPECT_EQ(book()->tabMode, 1);
    ASSERT_EQ(rows("treasureList").size(), 1u);
    Node* treasures = rows("treasureList")[0];
    EXPECT_TRUE(treasures->isVisible());
    for (Node* row : rows("blubbyList")) EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(treasures->getChildByName("bg_0")->isVisible());   // the fourth cell: no fourth treasure
    std::vector<int> panels;
    for (Node* frame : treasures->getChildren())
        if (frame->getName() == "useFrame")
            for (Node* child : frame->getChildren()) panels.push_back(child->getTag());
    // Comparing the whole vector also catches a panel too many, a repeated one or a wrong order.
    EXPECT_EQ(panels, (std::vector<int>{4001, 4003}));   // the treasure not owned cannot be opened
    auto* tabToy = dynamic_cast<engine::Widget*>(c.onScreen("picture_top/tab_toy"));
    auto* tabTreasure = dynamic_cast<engine::Widget*>(c.onScreen("picture_top/tab_branch"));
    EXPECT_TRUE(tabToy->isBright() && tabToy->isTouchEnabled());
    // The tab being shown is both dimmed and deaf to touches. The "or" inside EXPECT_FALSE demands
    // that neither flag is set.
    EXPECT_FALSE(tabTreasure->isBright() || tabTreasure->isTouchEnabled());

    c.tap(c.onScreen("picture_top/tab_toy"));
    EXPECT_EQ(label(), "30%");
    EXPECT_FALSE(treasures->isVisible());
    EXPECT_TRUE(rows("blubbyList")[0]->isVisible());
}

TEST_F(Catalogue, WithNoMasterRowsTheCompletionIsNothingYet) {
    // An empty master must be handled before the division, as there is no total to divide by.
    EXPECT_EQ(BlubbyListScene::percentText(0, 0), "0%");
    EXPECT_EQ(BlubbyListScene::percentText(2, 3), "66%");
    EXPECT_EQ(BlubbyListScene::percentText(31, 31), "100%");
}

TEST_F(Catalogue, TheCardShowsWhatThePlayerKnowsOfTheCreature) {
    const int friendPoints = ParameterDAO::getInstance()->params.friendPointFriend;
    const int favourite = ParameterDAO::getInstance()->params.friendPointFavorite;
    // The photo and the treasure belong to 1001 alone, so the other cases also show that neither
    // leaks onto another creature's card.
    c.bestPhoto(1001, "1767225600.png");
    c.own(4001);
    struct Case {
        const char* story; int tag, meetings, points;
        const char* name; const char* item; const char* treasure; const char* heart; bool photo;
    };
    // The points sit on the edges of the hearts: exactly friendPointFriend already gives the
    // second heart, one less still gives the first, and exactly friendPointFavorite gives the
    // third. An empty item means that the text is not checked.
    const Case cases[] = {
        {"met, best photo, its treasure, a friend", 1001, 4, friendPoints, "噗噗", "小皮球", "噗噗的小铃铛", "heart_001_002", true},
        {"the mother likes a food", 1009, 2, friendPoints - 1, "祖鲁瓦妈妈", "豪华海鲜拼盘", "？？？", "heart_001", false},
        {"a favourite", 1002, 9, favourite, "圆圆", "", "？？？", "heart_001_003", false},
        {"never met", 1004, 0, 0, "？？？", "？？？", "？？？", "heart_001", false},
    };
    for (const auto& k : cases) {
        if (k.meetings > 0) c.meet(k.tag, k.meetings, k.points);
        // Taken after meet() and before the card opens, so for the unmet creature any difference
        // at the end comes from the opening. Looking at an unknown creature must not mark a row as
        // seen.
        const std::string before = c.value("select group_concat(is_user_show) from userBlubby");
        BlubbyListScene* screen = enter();
        open(k.tag);
        ASSERT_TRUE(cardShows(k.tag)) << k.story;
        BlubbyDAO* blubbies = BlubbyDAO::getInstance();
        const Row master = blubbies->getDataById(k.tag - 1000);
        EXPECT_EQ(textOf(onCard("name_text")), k.name) << k.story;
        if (*k.item) { EXPECT_EQ(textOf(onCard("item_text")), k.item) << k.story; }
        EXPECT_EQ(textOf(onCard("treasure_text")), k.treasure) << k.story;
        EXPECT_EQ(textOf(onCard("number_002")), std::to_string(k.meetings)) << k.story;
        EXPECT_EQ(textOf(onCard("number_001")), std::to_string(k.points)) << k.story;
        for (const char* heart : {"heart_001", "heart_001_002", "heart_001_003"})
            EXPECT_EQ(onCard(heart)->isVisible(), std::string(heart) == k.heart) << k.story << " " << heart;
        EXPECT_EQ(onCard("frame_dummy")->isVisible(), k.photo) << k.story;
        EXPECT_EQ(onCard("frame_character")->isVisible(), k.photo) << k.story;
        EXPECT_EQ(onCard("chara_dummy")->isVisible(), !k.photo) << k.story;
        auto* album = dynamic_cast<engine::Widget*>(onCard("button_album"));
        const std::string userShow =
            c.value("select is_user_show from userBlubby where blubby_id = " + std::to_string(k.tag));
        if (k.meetings == 0) {
            EXPECT_EQ(textOf(onCard("text")), blubbies->valueOf(master, "hint")) << k.story;
            EXPECT_NE(picturePath(onCard("chara_dummy")).find("silhouette.png"), std::string::npos) << k.story;
            EXPECT_FALSE(album->isEnabled() || album->isBright()) << k.story;
            EXPECT_EQ(c.value("select group_concat(is_user_show) from userBlubby"), before) << k.story;
        } else {
            EXPECT_EQ(textOf(onCard("text")), blubbies->valueOf(master, "description")) << k.story;
            EXPECT_TRUE(album->isEnabled() && album->isBright()) << k.story;
            // Opening the card is what stores this: meet() left the flag at 0 for these cases.
            EXPECT_EQ(userShow, "1") << k.story;
            // The mark on the cell goes out at once, in the list behind the card, without entering
            // the scene again.
            EXPECT_FALSE(cell(k.tag, "new")->isVisible()) << k.story;
        }
        if (k.photo) { EXPECT_EQ(picturePath(onCard("frame_dummy")), c.game.store.dir.file("1767225600.png")) << k.story; }
        else if (k.meetings > 0) { EXPECT_NE(picturePath(onCard("chara_dummy")).find("thumb_blubby"), std::string::npos) << k.story; }
        EXPECT_EQ(onCard("button_left")->isVisible(), k.tag > 1001) << k.story;
        EXPECT_TRUE(onCard("button_right")->isVisible()) << k.story;
        (void)screen;
    }
    // the card's own closing leaves no creature selected and nothing in the photo's border
    c.tap(onCard("button_close"));
    c.wait(0.5f);
    EXPECT_FALSE(cardLayer()->isVisible());
    // -1 stands for no selection. A tag left here would reopen its card the next time the
    // catalogue is entered.
    EXPECT_EQ(DataManager::getInstance()->selectedBlubbyId, -1);
    EXPECT_TRUE(onCard("frame_character")->getChildren().empty());
    EXPECT_TRUE(list()->isTouchEnabled());
}

TEST_F(Catalogue, APhotoNameThatLeavesItsFoldersOrIsMissingIsNotShown) {
    c.meet(1003, 1);
    for (const char* name : {"../outside.png", "/etc/passwd", "gone.png"}) {
        // Clears the row of the previous round, so the name under test is the only photo, and the
        // best one, that the card can choose.
        UserPhotoDAO::getInstance()->deleteData("blubby_id = 1003");
        // Written straight into the table because bestPhoto() would also create the file. In all
        // three cases the card must fall back to the picture of the creature, which has been met.
        UserPhotoDAO::getInstance()->insertData("blubby_id,file_path,is_best,sequence", "1003," + SQLiteDAO::quoteText(name) + ",1,0");
        enter();
        open(1003);
        EXPECT_FALSE(onCard("frame_dummy")->isVisible()) << name;
        EXPECT_NE(picturePath(onCard("chara_dummy")).find("thumb_blubby"), std::string::npos) << name;
    }
}

TEST_F(Catalogue, ButtonsAndSwipesOfAHundredPointsPageOnlyBetweenTheFirstAndTheLast) {
    enter();
    open(1005);
    const int taps = c.taps();
    c.tap(onCard("button_right"));
    EXPECT_EQ(DataManager::getInstance()->selectedBlubbyId, 1006);   // stored at once
    c.wait(0.1f);
    EXPECT_TRUE(cardLayer()->isVisible());                           // the closing frames still play
    c.wait(0.5f);
    EXPECT_TRUE(cardShows(1006));
    EXPECT_EQ(c.taps(), taps + 1);
    struct Swipe { float by; int shows; };
    // Each swipe starts from the card the one before left, beginning at 1006. A positive value
    // moves the finger left and pages forward: 100 leads to 1007 and -100 back to 1006, 99 either
    // way changes nothing, and the last -100 ends on 1005.
    const Swipe swipes[] = {{100, 1007}, {-100, 1006}, {99, 1006}, {-99, 1006}, {-100, 1005}};
    for (const auto& s : swipes) {
        c.swipe(Vec2(400, 600), Vec2(-s.by, 0));
        // Covers the closing of the old card and the opening of the new one. A swipe sent earlier
        // would meet a half-turned page.
        c.wait(0.7f);
        EXPECT_TRUE(cardShows(s.shows)) << s.by;
    }
    EXPECT_EQ(c.taps(), taps + 1);                                   // swipes page silently
    // Four presses lead from 1005 down to 1001, where the button must disappear.
    c.tap(onCard("button_left"));
    c.wait(0.7f);
    c.tap(onCard("button_left"));
    c.wait(0.7f);
    c.tap(onCard("button_left"));
    c.wait(0.7f);
    c.tap(onCard("button_left"));
    c.wait(0.7f);
    ASSERT_TRUE(cardShows(1001));
    EXPECT_FALSE(onCard("button_left")->isVisible());
    // Long enough to page, but there is nothing before 1001, so the same card has to remain.
    c.swipe(Vec2(200, 600), Vec2(150, 0));
    c.wait(0.7f);
    EXPECT_TRUE(cardShows(1001));
    open(1031);
    ASSERT_TRUE(cardShows(1031));
    EXPECT_FALSE(onCard("button_right")->isVisible());
    c.swipe(Vec2(400, 600), Vec2(-150, 0));
    c.wait(0.7f);
    EXPECT_TRUE(cardShows(1031));
}

TEST_F(Catalogue, LeavingWhileACardOpensOrAPageTurnsRunsNothingLater) {
    c.meet(1005, 1);
    c.meet(1006, 1);
    BlubbyListScene* screen = enter();
    screen->tapBlubby(screen->findBlubbyPanel(1005), engine::TouchEventType::ended);   // the card opens after 0.1 s ...
    screen->onTouchBackButton(nullptr, engine::TouchEventType::ended);   // ... but the player is gone first
    // Well past the 0.1 s delay: an opening still pending from the old scene would have played its
    // sound by now.
    c.wait(1.0f);
    EXPECT_EQ(c.played("se_09_pop-up"), 0);
    EXPECT_EQ(c.screenName(), "TerraceScene");

    // A selection left from before makes the scene open that card by itself on entry.
    DataManager::getInstance()->selectedBlubbyId = 1005;
    screen = enter();
    c.wait(0.5f);
    ASSERT_TRUE(cardShows(1005));
    const int popups = c.played("se_09_pop-up");
    c.swipe(Vec2(400, 600), Vec2(-120, 0));      // turning to 1006 ...
    c.tap(onCard("button_album"));               // ... the player opens the album
    c.wait(1.0f);
    EXPECT_EQ(c.played("se_09_pop-up"), popups);
    // The card of 1006 never got to open, so it must not count as seen although the page was
    // already turning towards it.
    EXPECT_EQ(c.value("select is_user_show from userBlubby where blubby_id = 1006"), "0");
}

TEST_F(Catalogue, ATenPointDragOnACellDoesNothingAndALongerOneScrollsTheListOnce) {
    enter();
    Node* panel = book()->findBlubbyPanel(1003);
    struct Case { float by; float scrolled; };
    // Beyond ten points the list moves by the whole distance, 11 for 11 and not just the one point
    // over the limit. It must also not be 22, which is what a drag handled by both the cell and
    // the list would give.
    const Case cases[] = {{10, 0}, {11, 11}, {40, 40}};
    for (const auto& k : cases) {
        // Every round starts from the same place, so the scroll left by the previous one cannot
        // limit or shift the next.
        list()->jumpToTop();
        const float before = list()->getInnerContainer()->getPositionY();
        c.tap(panel, Vec2(0, k.by));
        c.wait(0.3f);
        EXPECT_FALSE(cardLayer()->isVisible()) << k.by;
        EXPECT_FLOAT_EQ(list()->getInnerContainer()->getPositionY() - before, k.scrolled) << k.by;
    }
    c.tap(panel);                                // a tap still opens it
    c.wait(0.3f);
    EXPECT_TRUE(cardShows(1003));
}

TEST_F(Catalogue, TheAlbumFromACardAndBackReopensItAStaleCreatureOpensNothing) {
    c.meet(1005, 2);
    enter();
    open(1005);
    // Kept only to compare addresses below. The scene may be gone by then, so the pointer must not
    // be followed.
    BlubbyListScene* left = book();
    c.tap(onCard("button_album"));
    EXPECT_EQ(DataManager::getInstance()->albumReturnScene, "BlubbyListScene");
    c.wait(1.0f);
    c.swipe(Vec2(400, 600), Vec2(-150, 0));      // no finger reaches the catalogue any more
    // If the catalogue still received the swipe, it would have paged on to 1006.
    EXPECT_EQ(DataManager::getInstance()->selectedBlubbyId, 1005);
    EXPECT_NE(c.screen(), left);
    EXPECT_EQ(c.reportedScreen(), "AlbumScene");

    struct Case { int selected; bool opens; };
    // 1040 has no cell in the book. Its card stays shut, yet the stored selection is left as it
    // was rather than reset.
    for (const Case& k : {Case{1005, true}, Case{1040, false}}) {
        DataManager::getInstance()->selectedBlubbyId = k.selected;
        enter();
        c.wait(0.5f);
        EXPECT_EQ(cardLayer()->isVisible(), k.opens) << k.selected;
        EXPECT_EQ(DataManager::getInstance()->selectedBlubbyId, k.selected) << k.selected;
    }
    useMaster(10, 3);                            // a smaller master than at the last visit
    // 1031 was valid with the full master and has no cell after the cut to ten, so entering must
    // cope with a selection that has since vanished.
    DataManager::getInstance()->selectedBlubbyId = 1031;
    enter();
    c.wait(0.5f);
    EXPECT_FALSE(cardLayer()->isVisible());

    c.tap(c.onScreen("picture_top/picture_header/Button_1"));
    c.wait(1.0f);
    EXPECT_EQ(c.screenName(), "TerraceScene");
}

TEST_F(Catalogue, AnOwnedTreasureOpensItsCard) {
    c.own(4002);
    enter();
    c.tap(c.onScreen("picture_top/tab_branch"));
    // Only owned treasures carry a panel, so the first one found is 4002 although 4001 stands
    // before it.
    Node* panel = rows("treasureList")[0]->findDescendant("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 4002);
    c.tap(panel);
    c.wait(0.5f);
    Node* treasureCard = book()->getChildByTag(BlubbyListScene::kTreasureCardTag);
    EXPECT_TRUE(treasureCard->isVisible());
    EXPECT_EQ(textOf(Popup::findBelow(treasureCard, "Panel_1", "name_Text")), "圆圆的太阳帽");
    EXPECT_NE(picturePath(Popup::findBelow(treasureCard, "Panel_1", "Image_sample")).find("img/"), std::string::npos);
    EXPECT_FALSE(cardLayer()->isVisible());
}

TEST_F(Catalogue, ACardIsSharedAsAPictureOfItsOwnWithoutChangingARow) {
    c.meet(1001, 3, 40);
    c.bestPhoto(1001, "1767225601.png");
    enter();
    open(1001);
    // Read after open(), because opening the card itself sets is_user_show. From here on only the
    // sharing could change the two tables.
    const std::string rowsBefore = c.value("select group_concat(meet_num || is_user_show || friend_point) from userBlubby") +
                                   c.value("select group_concat(file_path || is_best) from userPhoto");
    struct Case { const char* button; const char* title; };
    for (const Case& k : {Case{"button_twitter", "Twitter"}, Case{"button_facebook", "Facebook"}}) {
        // Both buttons write the same file name. Removing the file first proves that each button
        // makes its own picture and that the second round does not find the first one's.
        std::filesystem::remove(c.game.store.dir.file("screenshotForShare.png"));
        c.tap(onCard(k.button));
        c.frames(3);
        SDL_Surface* picture = IMG_Load(c.game.store.dir.file("screenshotForShare.png").c_str());
        ASSERT_NE(picture, nullptr) << k.button;
        EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(picture->format->format)) << k.button;
        EXPECT_EQ(picture->w, 640) << k.button;   // the size of the card's root
        EXPECT_EQ(picture->h, 1136) << k.button;
        SDL_FreeSurface(picture);
        Node* dialog = nullptr;
        // The dialog is recognised by its z order among the scene's direct children, and the last
        // match is kept.
        for (Node* child : book()->getChildren())
            if (child->getLocalZOrder() == ShareUtil::kDialogZ) dialog = child;
        ASSERT_NE(dialog, nullptr) << k.button;
        EXPECT_EQ(textOf(dialog->getChildByName("alert_panel")->findDescendant("alert_title")), k.title);
    }
    EXPECT_EQ(c.value("select group_concat(meet_num || is_user_show || friend_point) from userBlubby") +
                  c.value("select group_concat(file_path || is_best) from userPhoto"),
              rowsBefore);
}

TEST_F(Catalogue, ACardOpenedOnAFullDiskKeepsItsNewMarkAndTellsThePlayer) {
    c.meet(1002, 2);
    enter();
    ASSERT_TRUE(cell(1002, "new")->isVisible());
    {
        // The disk is full only inside these braces. open() waits until the card is up, so the
        // attempt to store the seen flag falls within them, and the checks after them run with the
        // disk working again.
        testsupport::FullDisk full;
        open(1002);
    }
    EXPECT_TRUE(cardShows(1002)) << "the card still opens";
    // The failed write leaves the row as meet() made it, so the creature still counts as new on
    // the next visit.
    EXPECT_EQ(c.value("select is_user_show from userBlubby where blubby_id = 1002"), "0");
    EXPECT_TRUE(cell(1002, "new")->isVisible()) << "the mark stays until the file holds the card as seen";
    const platform::DesktopHost::Message* message = c.game.host->messageBox();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title, SaveUnit::notSavedTitle());
}
