// A tutorial step goes on only once its progress is in the file: with the disk full at the
// moment the player finishes a stage, the progress stays, the step and the screen stay, and the
// player is told; once there is room, the same move finishes the stage.

#include "TutorialFixture.h"

#include "app/SaveUnit.h"
#include "shop/ShopScene.h"
#include "support/FullDisk.h"
#include "tutorial/TutorialAlbumScene.h"
#include "tutorial/TutorialPutScene.h"
#include "tutorial/TutorialShopScene.h"

#include <functional>

using namespace tutorialtest;
using engine::Node;

namespace {

// Finds a toy's shop panel by tag, because the panels share the name "panel". With no match it
// returns null, which the fixture's tap reports as a failure instead of dereferencing.
Node* shopPanel(int toyTag) {
    for (Node* panel : TutorialFixture::screen()->findAll("//panel"))
        if (panel->getTag() == toyTag) return panel;
    return nullptr;
}

// Looks two levels below "terrace": children whose name starts with "Point", then the panel inside
// whose tag is the place index. rfind with position 0 is a prefix test, so a name with "Point"
// further in is passed over.
Node* placeMarker(int place) {
    for (Node* marker : TutorialFixture::screen()->findDescendant("terrace")->getChildren())
        if (marker->getName().rfind("Point", 0) == 0)
            for (Node* panel : marker->getChildren())
                if (panel->getTag() == place) return panel;
    return nullptr;
}

// Both counters are handed out by reference, so a case can set its starting step and the test can
// read the current value through the same function.
int& terraceStep() { return DataManager::getInstance()->tutorialStep; }
int& albumStep() { return DataManager::getInstance()->albumTutorialStep; }

// One stage of the tutorial. upTo must stop just short of the move that writes the progress, since
// only act runs with the disk full, and act must be repeatable because the test runs it twice.
struct Case {
    const char* name;
    int progressBefore, progressAfter;
    std::function<int&()> step;                // the counter the stage moves on
    int stepBefore, stepAfter;
    bool leaves;                               // the stage goes on on another screen
    std::function<void(TutorialFixture&)> upTo;   // the player's moves up to the one that writes
    std::function<void(TutorialFixture&)> act;    // that one
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"ScenarioRead", 0, 1, terraceStep, 1, 2, false,
     [](TutorialFixture& f) {
         f.enter();
         f.wait(0.2f);
         f.tapOn(TutorialTerraceScene::kConsentTag, "button_Consent");
         // Five taps, for page 1 to 5; the sixth tap on the same button is the act that writes
         // progress 1.
         for (int page = 1; page < 6; ++page) f.tapOn(TutorialTerraceScene::kScenarioTag, "button_next");
     },
     [](TutorialFixture& f) { f.tapOn(TutorialTerraceScene::kScenarioTag, "button_next", 0.6f); }},
    {"FirstFoodChosen", 1, 2, terraceStep, 5, 6, false,
     [](TutorialFixture& f) {
         f.enter();
         f.touch();
         f.tap(TutorialFixture::tutorial()->findDescendant("foodPanel"));
         f.tapOn(TerraceScene::kFeed1Popup, "button_full");
     },
     [](TutorialFixture& f) { f.tap(TutorialFixture::tutorial()->findDescendant("Food1")); }},
    {"FirstToyBought", 2, 3, terraceStep, 10, 11, true,
     [](TutorialFixture& f) {
         // The shop is opened directly, so the step is set by hand. Choosing the toy makes it 9
         // and buying makes it 10, the stepBefore of this case; the purchase is stored while there
         // is still room.
         terraceStep() = 8;
         engine::SceneRunner::shared().runWithScene(TutorialShopScene::createScene());
         f.game.frames(2);
         f.tap(shopPanel(2001));
         f.tapOn(ShopScene::kBuyToyTag, "button_buy");
     },
     [](TutorialFixture& f) { f.tapOn(ShopScene::kToPutItemTag, "button_ok", 0.6f); }},
    {"FirstToyPlaced", 3, 4, terraceStep, 11, 12, true,
     [](TutorialFixture& f) {
         terraceStep() = 11;
         // The placing screen is entered without the shop, which would otherwise have left the
         // bought toy selected.
         DataManager::getInstance()->selectedToyId = 2001;
         engine::SceneRunner::shared().runWithScene(TutorialPutScene::createScene());
         f.game.frames(2);
     },
     [](TutorialFixture& f) { f.tap(placeMarker(3), 0.6f); }},
    {"AlbumTutorialEnded", 7, 8, albumStep, 9, 9, true,
     [](TutorialFixture& f) {
         DataManager::getInstance()->selectedBlubbyId = 1001;
         engine::SceneRunner::shared().runWithScene(TutorialAlbumScene::createScene());
         f.game.frames(2);
         albumStep() = 9;   // the last message, after the three gestures
     },
     [](TutorialFixture& f) { f.touch(1.0f); }},
};

class TutorialOnAFullDisk : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { ASSERT_TRUE(f.game.started); }
    TutorialFixture f;
};

} // namespace

// Runs the same act twice, first without room and then with it, and compares progress, step and
// screen after each.
TEST_P(TutorialOnAFullDisk, TheStepWaitsForItsProgressThenGoesOnOnceThereIsRoom) {
    const Case& c = GetParam();
    f.setProgress(c.progressBefore);
    c.upTo(f);
    // Proves that upTo reached the intended point; otherwise an unchanged step later on would mean
    // nothing.
    ASSERT_EQ(c.step(), c.stepBefore);
    Node* screen = TutorialFixture::screen();
    ASSERT_EQ(f.game.host->messageBox(), nullptr);
    {
        // The disk is full only for this block, so the second act below runs after the guard is
        // gone.
        testsupport::FullDisk full;
        c.act(f);
    }
    // Leaves time for a screen change, so that a stage which went on regardless would be noticed.
    f.wait(0.6f);
    EXPECT_EQ(TutorialFixture::progress(), c.progressBefore);
    EXPECT_EQ(c.step(), c.stepBefore) << "the step waits";
    EXPECT_EQ(TutorialFixture::screen(), screen) << "the screen stays";
    const platform::DesktopHost::Message* message = f.game.host->messageBox();
    ASSERT_NE(message, nullptr) << "the player is told";
    EXPECT_EQ(message->title, SaveUnit::notSavedTitle());
    // Closed here so that the final null check can only be broken by a second message.
    f.game.host->closeMessageBox();

    c.act(f);
    f.wait(0.6f);
    EXPECT_EQ(TutorialFixture::progress(), c.progressAfter);
    // The album case has 9 before and after, so its success shows in the progress and the screen
    // change alone.
    if (c.stepAfter != c.stepBefore) {
        EXPECT_EQ(c.step(), c.stepAfter);
    }
    // Checks both directions: a leaving stage must have replaced the screen, and any other must
    // still show the same node.
    EXPECT_EQ(TutorialFixture::screen() != screen, c.leaves);
    EXPECT_EQ(f.game.host->messageBox(), nullptr);
}

// The case name becomes the last part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryProgressWrite, TutorialOnAFullDisk, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
