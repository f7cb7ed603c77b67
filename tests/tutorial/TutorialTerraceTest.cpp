// The terrace tutorial as a new player meets it: consent, the six pages, the first feeding, the
// way to the shop, the first creature's card and play, the end; what a restart resumes at; the
// controls that stay dead.
#include "TutorialFixture.h"

#include "../simulation/KillTest.h"
#include "app/BaseScene.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "simulation/UserFieldDAO.h"
#include "terrace/RemoveToyPopup.h"

#include <cstdlib>

using namespace tutorialtest;
using engine::Node;
using T = TutorialTerraceScene;

namespace {

// One TutorialFixture `f` plays the game for a test: it sets the saved progress, enters the scene,
// touches, taps and waits. The static helpers read the running tutorial and its popups, while
// row() and calls() need `f` for its store and its host's log.
class TutorialTerrace : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(f.game.started); }
    // The environment belongs to the whole process, so the address set by the first-run test would
    // otherwise reach the tests after it.
    void TearDown() override { unsetenv("ZURURIVA_PRIVACY_ADDRESS"); }

    static const ParameterDAO::ParamsStruct& params() { return ParameterDAO::getInstance()->params; }
    static std::string message() { return f_text(T::kMessageTag); }
    static std::string f_text(int tag) { return TutorialFixture::text(tag, "Text"); }
    static float messageHeight() { return Popup::popupNodeOf(TutorialFixture::popup(T::kMessageTag))->getPositionY(); }
    // A label that is missing or of another type reads "(none)", so a comparison fails with a
    // readable text instead of a crash.
    static std::string header(const char* name) {
        auto* label = dynamic_cast<engine::BitmapFontLabel*>(TutorialFixture::tutorial()->getChildByTag(3)->findNode(std::string("header/") + name));
        return label ? label->getString() : "(none)";
    }
    // -1 means that the bowl or its bar was not found, which keeps a missing bowl apart from an
    // empty one at 0.
    static float bowlLevel() {
        Node* bowl = TutorialFixture::tutorial()->findDescendant("terraceFood");
        auto* bar = dynamic_cast<engine::LoadingBar*>(bowl ? bowl->findDescendant("food_bar") : nullptr);
        return bar ? bar->getPercent() : -1;
    }
    static int toyPrice() { return ToyDAO::getInstance()->intOf(ToyDAO::getInstance()->getDataById(1), "price"); }
    std::string row(const std::string& sql) const { return f.game.store.value(sql); }
    // Counts log lines, not occurrences: a line naming the call twice adds one. The quotes keep a
    // longer call name that merely contains this one from matching.
    int calls(const char* call) const {
        int n = 0;
        for (const std::string& line : f.game.host->log().lines()) n += line.find(std::string("\"") + call + "\"") != std::string::npos;
        return n;
    }
    // To the food choice from a fresh start after the pages.
    void toFoodChoice() {
        f.setProgress(EnumList::kTutorialTerrace1);
        f.enter();
        f.touch();                                              // 2 -> 3
        f.tap(TutorialFixture::tutorial()->findDescendant("foodPanel"));      // 4
        f.tapOn(TerraceScene::kFeed1Popup, "button_full");      // 5
    }

    TutorialFixture f;
};

} // namespace

TEST_F(TutorialTerrace, FirstRunConsentThenSixPagesThenTheFoodMessageOverAnEmptyBowl) {
    setenv("ZURURIVA_PRIVACY_ADDRESS", "https://privacy.example/zururiva", 1);
    // `f` is built before the test body runs, so the settings have to be read again to take up the
    // address set above.
    Settings::getInstance().reload();
    T* tutorial = f.enter();
    EXPECT_FALSE(TutorialFixture::shown(T::kConsentTag)) << "the consent opens 0.1 s after entry";
    f.wait(0.2f);
    ASSERT_TRUE(TutorialFixture::shown(T::kConsentTag));
    EXPECT_EQ(tutorial->getChildByTag(T::kConsentTag)->getLocalZOrder(), T::kTutorialPopupZ);
    EXPECT_EQ(TutorialFixture::step(), 0);

    f.tapOn(T::kConsentTag, "button_Consent_link");
    EXPECT_EQ(calls("onLaunchBrowser"), 1);
    bool privacy = false;
    for (const std::string& line : f.game.host->log().lines()) privacy |= line.find("https://privacy.example/zururiva") != std::string::npos;
    EXPECT_TRUE(privacy) << "the privacy page comes from the setting";

    f.tapOn(T::kConsentTag, "button_Consent");
    EXPECT_FALSE(TutorialFixture::shown(T::kConsentTag));
    ASSERT_TRUE(TutorialFixture::shown(T::kScenarioTag));
    const std::string* pages[] = {&params().tutorial_senario_text1, &params().tutorial_senario_text2, &params().tutorial_senario_text3,
                                  &params().tutorial_senario_text4, &params().tutorial_senario_text5, &params().tutorial_senario_text6};
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(TutorialFixture::text(T::kScenarioTag, "text_page"), std::to_string(page) + "/6");
        EXPECT_EQ(TutorialFixture::text(T::kScenarioTag, "Text"), *pages[page - 1]);
        auto* back = dynamic_cast<engine::Widget*>(Popup::findBelow(TutorialFixture::popup(T::kScenarioTag), "Panel", "button_prev"));
        EXPECT_EQ(back->isBright(), page > 1) << "page " << page;
        EXPECT_EQ(f.progress(), 0);
        // From 3 to 2 and back to 3, so the button_next below still leads to page 4 and the loop's
        // count stays in step with the screen.
        if (page == 3) {   // a page back and forward again
            f.tapOn(T::kScenarioTag, "button_prev");
            EXPECT_EQ(TutorialFixture::text(T::kScenarioTag, "text_page"), "2/6");
            f.tapOn(T::kScenarioTag, "button_next");
        }
        f.tapOn(T::kScenarioTag, "button_next");
    }
    // Progress was still 0 while page 6 was shown, so the write to 1 belongs to the last
    // button_next, which also closes the pages.
    EXPECT_EQ(f.progress(), 1);
    EXPECT_FALSE(TutorialFixture::shown(T::kScenarioTag));
    EXPECT_EQ(TutorialFixture::step(), 2);
    EXPECT_TRUE(TutorialFixture::shown(T::kMessageTag));
    EXPECT_EQ(message(), params().main_tutorial_text1);
    // 0.75 * 1136 = 852. The message shown with the creature's card stands lower, at 0.35 * 1136 =
    // 397.6.
    EXPECT_FLOAT_EQ(messageHeight(), 0.75f * 1136);
    EXPECT_EQ(bowlLevel(), 0);
    EXPECT_EQ(header("number_001"), "600");
    EXPECT_EQ(header("number_002"), "60");
    EXPECT_FALSE(tutorial->getChildByTag(3)->findNode("header/button_balloon")->isVisible());
    EXPECT_FALSE(tutorial->tutorialArrow->isVisible()) << "no arrow while the message speaks";
}

TEST_F(TutorialTerrace, EachOfTheThreeFoodsCompletesTheFeedingWithoutServingAnything) {
    for (const char* food : {"Food1", "Food2", "Food3"}) {
        toFoodChoice();
        ASSERT_EQ(TutorialFixture::step(), 5) << food;
        // The arrow points at food_b_001 whichever food is tapped below. That node's position
        // counts from its parent, so the parent converts it to world space before the comparison.
        EXPECT_EQ(TutorialFixture::tutorial()->tutorialArrow->getPosition(),
                  Popup::findBelow(TutorialFixture::popup(TerraceScene::kFeed2Popup), "Panel", "food_b_001")->getParent()->convertToWorldSpace(
                      Popup::findBelow(TutorialFixture::popup(TerraceScene::kFeed2Popup), "Panel", "food_b_001")->getPosition()));
        // Each row gives have_num and is_put run together, and commas join the rows: 3 and 0 in
        // one row, 5 and 1 in the next read "30,51". Equal strings before and after mean that
        // neither stock nor serving changed.
        const std::string foodsBefore = row("select group_concat(have_num || is_put) from userFood");
        f.tap(TutorialFixture::tutorial()->findDescendant(food));
        EXPECT_EQ(f.progress(), 2) << food;
        EXPECT_EQ(TutorialFixture::step(), 6) << food;
        EXPECT_EQ(message(), params().main_tutorial_text2) << food;
        EXPECT_EQ(bowlLevel(), 100) << food;
        EXPECT_FALSE(TutorialFixture::shown(TerraceScene::kFeed2Popup)) << food;
        EXPECT_EQ(row("select group_concat(have_num || is_put) from userFood"), foodsBefore) << "nothing served yet: " << food;
    }
}

// The popups are cancelled one after the other, the first at step 4, the second at step 5. Both
// must lead back to step 2, and walking on to step 4 shows that the way forward is still open.
TEST_F(TutorialTerrace, CancellingEitherFeedingPopupReturnsToTheFirstMessageAndTheBowlOpensAgain) {
    struct Case { int popup; bool atChoice; };
    for (const Case c : {Case{TerraceScene::kFeed1Popup, false}, Case{TerraceScene::kFeed2Popup, true}}) {
        f.setProgress(EnumList::kTutorialTerrace1);
        f.enter();
        f.touch();
        f.tap(TutorialFixture::tutorial()->findDescendant("foodPanel"));
        if (c.atChoice) f.tapOn(TerraceScene::kFeed1Popup, "button_full");
        f.tapOn(c.popup, "button_cancell");
        EXPECT_FALSE(TutorialFixture::shown(c.popup));
        EXPECT_EQ(TutorialFixture::step(), 2);
        EXPECT_EQ(message(), params().main_tutorial_text1);
        f.touch();
        EXPECT_EQ(TutorialFixture::step(), 3);
        EXPECT_TRUE(TutorialFixture::tutorial()->tutorialArrow->isVisible()) << "back on the bowl";
        f.tap(TutorialFixture::tutorial()->findDescendant("foodPanel"));
        EXPECT_TRUE(TutorialFixture::shown(TerraceScene::kFeed1Popup));
        EXPECT_EQ(TutorialFixture::step(), 4);
    }
}

// Only progress decides where a restart goes on: 1 gives step 2, both 2 and 3 give step 6, and 4
// gives step 12. Header, bowl and creature have to match that stage, wherever in it the player had
// stopped.
TEST_F(TutorialTerrace, ARestartResumesAtTheFirstStepOfItsStage) {
    struct Case { int progress; int stepBefore; int step; const char* normalShells; bool placed; float bowl; };
    // The price is read from the toy data, so the expectation follows a changed price. The string
    // has to outlive `cases`, which holds a pointer into it.
    const std::string less = std::to_string(UserStatusDAO::kNewPlayerNormalShell - toyPrice());
    const Case cases[] = {
        {1, 4, 2, "600", false, 0},          // a trip away with the bowl popup open
        {2, 7, 6, "600", false, 100},
        {3, 9, 6, less.c_str(), false, 100}, // toy 1 paid: the header never shows those shells
        {4, 17, 12, less.c_str(), true, 100},
    };
    for (const Case& c : cases) {
        f.setProgress(c.progress);
        // A later step of the stage is left in memory, so the test fails if entering the scene
        // merely keeps it.
        DataManager::getInstance()->tutorialStep = c.stepBefore;
        T* tutorial = f.enter();
        EXPECT_EQ(TutorialFixture::step(), c.step) << c.progress;
        EXPECT_TRUE(TutorialFixture::shown(T::kMessageTag)) << c.progress;
        EXPECT_EQ(header("number_001"), c.normalShells) << c.progress;
        EXPECT_EQ(bowlLevel(), c.bowl) << c.progress;
        // Covers the lookups that find nothing: the creature stands on the terrace at progress 4
        // and is absent at 1, 2 and 3.
        engine::OptionalLookup onlyOnceAToyStands;
        EXPECT_EQ(tutorial->findDescendant("1001,3,0") != nullptr, c.placed) << c.progress;
        EXPECT_EQ(tutorial->getChildByTag(T::kConsentTag), nullptr) << "no consent after the pages: " << c.progress;
    }

    // 5: the terrace proper, its toy and creature read back from `userField` as a start does;
    // 6 after a restart: the terrace, without a hint (no creature is selected any more).
    f.setProgress(EnumList::kTutorialTerraceEnd);
    // The row is written first and then loaded into memory, so the terrace below is built from
    // stored data. Visitor 1001 has the first of five places on toy 2001 at position 3, which
    // gives the node name 1001,3,0.
    UserFieldDAO::getInstance()->updateData("toy_tag = 2001, blubby_ids = '1001,0,0,0,0'", "position_index = 3");
    DataManager::getInstance()->copyDB2Field();
    TerraceScene* proper = f.game.enter();
    ASSERT_EQ(TutorialFixture::tutorial(), nullptr);
    EXPECT_NE(proper->findDescendant("1001,3,0"), nullptr) << "the first visitor on its toy, from the file";
    f.setProgress(EnumList::kTutorialFirstPhoto);
    DataManager::getInstance()->selectedBlubbyId = 0;
    proper = f.game.enter();
    {
        engine::OptionalLookup noHint;
        EXPECT_EQ(proper->getChildByTag(TerraceScene::kAlbumHintTag), nullptr);
    }
    EXPECT_EQ(f.progress(), 6);

    // Which screen scene 2 and scene 7 open by progress.
    struct Screen { int progress; const char* terrace; const char* album; };
    // The rows stand on both sides of each switch: the terrace changes between 4 and 5, the album
    // between 7 and 8.
    const Screen screens[] = {
        {0, "TutorialTerraceScene", "TutorialAlbumScene"}, {4, "TutorialTerraceScene", "TutorialAlbumScene"},
        {5, "TerraceScene", "TutorialAlbumScene"},         {7, "TerraceScene", "TutorialAlbumScene"},
        {8, "TerraceScene", "AlbumScene"},
    };
    for (const Screen& s : screens) {
        f.setProgress(s.progress);
        std::string name;
        engine::RefPtr<engine::Scene> terrace(SceneManager::createScene(EnumList::kSceneTerrace, name));
        EXPECT_EQ(name, s.terrace) << s.progress;
        EXPECT_EQ(terrace->getChildren().front()->getName(), s.terrace) << s.progress;
        engine::RefPtr<engine::Scene> album(SceneManager::createScene(EnumList::kSceneAlbum, name));
        EXPECT_EQ(name, s.album) << s.progress;
    }
}

// Starts at step 12 and opens the card twice, first breaking the play off, then finishing it. The
// finished play writes progress 5 together with toy, visit, food and points, before the last two
// messages. The report and the change of scene wait for the touch that closes the last one.
TEST_F(TutorialTerrace, TheCreaturesCardStrokedFullEndsTheTutorialWithEverythingWritten) {
    f.setProgress(EnumList::kTutorialPut);
    T* tutorial = f.enter();
    EXPECT_EQ(message(), params().main_tutorial_text3);
    f.touch();
    EXPECT_EQ(TutorialFixture::step(), 14);
    EXPECT_EQ(message(), params().main_tutorial_text4);
    f.touch();
    EXPECT_EQ(TutorialFixture::step(), 15);
    EXPECT_FALSE(TutorialFixture::shown(T::kMessageTag));
    ASSERT_TRUE(tutorial->tutorialArrow->isVisible());
    Node* terrace = tutorial->findDescendant("terrace");
    const engine::Vec2 place = TerraceScene::getTerracePosition(3);
    // The place is given as fractions of the background. Scaling them by its width and height
    // gives a point inside the terrace node, which is then converted to world space for the arrow.
    EXPECT_EQ(tutorial->tutorialArrow->getPosition(),
              terrace->convertToWorldSpace(engine::Vec2(place.x * tutorial->backgroundWidth, place.y * tutorial->backgroundHeight)));

    // The card; closing it before the meter is full goes back to message 4, meter from 0.
    f.tap(tutorial->findDescendant("1001,3,0"));
    EXPECT_EQ(TutorialFixture::step(), 16);
    EXPECT_TRUE(TutorialFixture::shown(TerraceScene::kPlayWithBlubbyPopup));
    EXPECT_EQ(message(), params().main_tutorial_text5);
    EXPECT_FLOAT_EQ(messageHeight(), 0.35f * 1136);
    f.touch();
    EXPECT_EQ(TutorialFixture::step(), 17);
    EXPECT_TRUE(tutorial->dragArrow->isVisible());
    // One second of stroking raises the meter without filling it, so the close button interrupts a
    // play under way. Three seconds fill it further down.
    f.stroke(1.0f);
    EXPECT_GT(tutorial->heartValue, 0);
    f.tapOn(TerraceScene::kPlayWithBlubbyPopup, "button_close");
    EXPECT_EQ(TutorialFixture::step(), 14);
    EXPECT_EQ(tutorial->heartValue, 0);
    EXPECT_FALSE(tutorial->dragArrow->isVisible());
    EXPECT_EQ(f.progress(), 4) << "an unfinished play writes nothing";

    // From step 14 again: this touch gives 15, the tap 16 with the card, and the next touch 17,
    // where stroking counts.
    f.touch();
    f.tap(tutorial->findDescendant("1001,3,0"));
    f.touch();
    f.stroke(3.0f);
    f.wait(1.0f);   // the reaction
    EXPECT_EQ(f.progress(), 5);
    EXPECT_EQ(TutorialFixture::step(), 18);
    EXPECT_EQ(message(), params().main_tutorial_text6);
    // Three columns in one string: toy 2001, creature 1001 in the first of five places, and the
    // played mark in the same place. The copy in memory is checked next, as both must agree.
    EXPECT_EQ(row("select toy_tag || ':' || blubby_ids || ':' || is_played from userField where position_index = 3"),
              "2001:1001,0,0,0,0:1,0,0,0,0");
    EXPECT_EQ(DataManager::getInstance()->fieldData[3].toy_tag, 2001);
    EXPECT_EQ(DataManager::getInstance()->fieldData[3].is_played[0], 1);
    EXPECT_EQ(row("select is_put from userFood where id = 1"), "1");
    EXPECT_EQ(row("select food_rest from userStatus"), "100");
    EXPECT_EQ(row("select meet_num || ':' || day_play_num from userBlubby where blubby_id = 1001"), "1:1");
    // friendPointMet is the share for the meeting, so a larger sum shows that the play added
    // points of its own.
    const int friendPoints = std::atoi(row("select friend_point from userBlubby where blubby_id = 1001").c_str());
    EXPECT_GT(friendPoints, params().friendPointMet) << "met, and played with";
    EXPECT_EQ(calls("sendLtv"), 0) << "the report waits for the end";

    f.touch();
    EXPECT_EQ(TutorialFixture::step(), 19);
    EXPECT_EQ(message(), params().main_tutorial_text7);
    f.touch(1.5f);
    EXPECT_EQ(calls("sendLtv"), 1);
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, 0);
    EXPECT_EQ(engine::SceneRunner::shared().getRunningScene()->getChildren().front()->getName(), "TerraceScene");
    EXPECT_EQ(TutorialFixture::tutorial(), nullptr);
    // The terrace proper is running by now with the creature already on it, and its start must not
    // count that visit again.
    EXPECT_EQ(row("select meet_num from userBlubby where blubby_id = 1001"), "1") << "nothing counted twice";
}

TEST_F(TutorialTerrace, AStoppedPlayLeavesProgress4AndNoneOfItOr5AndAllOfIt) {
    // The child's side of the test. The stop is armed just before the stroke, so the cuts fall on
    // the writes of the finished play and not on those of the setup.
    if (simtest::KillTest::inChild()) {
        f.setProgress(EnumList::kTutorialPut);
        f.enter();
        f.touch();
        f.touch();
        f.tap(TutorialFixture::tutorial()->findDescendant("1001,3,0"));
        f.touch();
        simtest::KillTest::armChild();
        f.stroke(3.0f);
        return;
    }
    // The parent starts from the same progress 4. The four tables named here are the ones the
    // finished play changes, and they have to change together or not at all.
    f.setProgress(EnumList::kTutorialPut);
    simtest::KillTest kill(f.game.store, {"userStatus", "userField", "userFood", "userBlubby"});
    kill.checkEveryCut();
}

TEST_F(TutorialTerrace, EveryOtherControlStaysDeadAtEveryStage) {
    struct Stage { int progress; int touches; };
    // The touches bring each stage to the step under test: progress 1 stays at step 2, progress 2
    // goes from 6 to 7, and progress 4 from 12 over 14 to 15.
    for (const Stage s : {Stage{1, 0}, Stage{2, 1}, Stage{4, 2}}) {
        f.setProgress(s.progress);
        T* tutorial = f.enter();
        for (int i = 0; i < s.touches; ++i) f.touch();
        Node* nav = tutorial->getChildByTag(3);
        for (const char* path : {"navigation/button_camera", "navigation/button_album", "navigation/button_toys",
                                 "header/button_setting", "navigation/button_shop"}) {
            // At step 7 the shop button leads on to step 8, as the end of this test shows. At the
            // other two stages it must do nothing.
            if (std::string(path).find("shop") != std::string::npos && s.progress == 2) continue;   // the story's way on
            f.tap(nav->findNode(path));
            EXPECT_EQ(TutorialFixture::tutorial(), tutorial) << path << " at progress " << s.progress;
        }
        EXPECT_FALSE(nav->findNode("header/button_balloon")->isVisible());
        if (s.progress == 4) {
            engine::Node* thumbnail = tutorial->findDescendant("toyPanel");
            ASSERT_NE(thumbnail, nullptr);
            f.tap(thumbnail);
            EXPECT_FALSE(tutorial->removeToyPopup->isVisible()) << "the toy's thumbnail";
        }
    }

    // Within 0.4 s of a touch's end nothing reacts: the shop button at step 7.
    f.setProgress(EnumList::kTutorialTerrace2);
    T* tutorial = f.enter();
    // Waiting just 0.2 s leaves the next tap inside the 0.4 s, so it has to be ignored.
    f.touch(0.2f);   // 6 -> 7
    ASSERT_EQ(TutorialFixture::step(), 7);
    f.tap(tutorial->getChildByTag(3)->findNode("navigation/button_shop"), 0.1f);
    EXPECT_EQ(TutorialFixture::step(), 7) << "too soon";
    // 0.5 s is past the limit even when counted from the ignored tap, so the same button now
    // works.
    f.wait(0.5f);
    f.tap(tutorial->getChildByTag(3)->findNode("navigation/button_shop"), 0.1f);
    EXPECT_EQ(TutorialFixture::step(), 8) << "on to the shop tutorial";
}
