// The shop and placing tutorials: the first toy bought (or found owned), its offer to place it,
// place 3 and back to the terrace tutorial; everything else in both screens stays still.
#include "TutorialFixture.h"

#include "data/UserToyDAO.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/ScrollList.h"
#include "tutorial/TutorialPutScene.h"
#include "tutorial/TutorialShopScene.h"

using namespace tutorialtest;
using engine::Node;

namespace {

class TutorialShopAndPut : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(f.game.started); }

    // Opens the shop without playing the terrace part first, so the progress and step 8 that
    // belong to this point are set by hand before the scene is created.
    TutorialShopScene* enterShop() {
        f.setProgress(EnumList::kTutorialTerrace2);
        DataManager::getInstance()->tutorialStep = 8;
        engine::SceneRunner::shared().runWithScene(TutorialShopScene::createScene());
        f.game.frames(2);
        return shop();
    }
    // The running scene's first child is taken as the screen; null when there is no scene or it is
    // empty.
    static engine::Node* screen() {
        engine::Scene* scene = engine::SceneRunner::shared().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    // Null as soon as another screen runs. The helpers below dereference it unchecked, so they may
    // be used only while the shop is showing.
    static TutorialShopScene* shop() { return dynamic_cast<TutorialShopScene*>(screen()); }
    static Node* panelOf(int tag) {
        for (Node* panel : shop()->findAll("//panel"))
            if (panel->getTag() == tag) return panel;
        return nullptr;
    }
    // Reads the balance as drawn in the header, which can differ from the stored one; row() reads
    // the stored one.
    static std::string normalShown() {
        auto* label = dynamic_cast<engine::BitmapFontLabel*>(shop()->findDescendant("shop_heder")->getChildByName("number_001"));
        return label ? label->getString() : "";
    }
    static bool shown(int tag) { return shop()->getChildByTag(tag)->isVisible(); }
    void tapPopup(int tag, const char* name) { f.tap(Popup::findBelow(shop()->getChildByTag(tag), "Panel", name)); }
    std::string row(const std::string& sql) const { return f.game.store.value(sql); }

    TutorialFixture f;
};

} // namespace

// Follows the step from 8 to 12: toy chosen 9, cancelled back to 8, chosen again 9, bought 10,
// offer accepted 11, toy placed 12. The saved progress changes only at the last two, to 3 and then
// 4.
TEST_F(TutorialShopAndPut, TheFirstToyIsBoughtWithACancelOnTheWayThenPlacedOnPlace3) {
    TutorialShopScene* tutorial = enterShop();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(shop()->findDescendant("scroll")->findDescendant("shopToy") == nullptr);
    {
        // Covers the two lookups that are expected to find nothing, and ends with this block.
        engine::OptionalLookup onlyToys;
        EXPECT_EQ(shop()->findDescendant("shopFood"), nullptr);
        EXPECT_EQ(shop()->findDescendant("shopExpansion"), nullptr);
    }
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(shop()->findDescendant("scroll"))->isTouchEnabled()) << "the list stands still";
    EXPECT_TRUE(tutorial->tutorialArrow->isVisible());

    // Tapping another toy must not open the purchase popup; only 2001 is live in this stage.
    for (int other : {2002, 2004}) {
        f.tap(panelOf(other));
        EXPECT_FALSE(shown(ShopScene::kBuyToyTag)) << other;
    }
    f.tap(shop()->findDescendant("tab_branch"));
    EXPECT_TRUE(shop()->findDescendant("shopToy")->isVisible()) << "the expansion tab stays shut";

    f.tap(panelOf(2001));
    EXPECT_EQ(TutorialFixture::step(), 9);
    EXPECT_TRUE(shown(ShopScene::kBuyToyTag));
    // The toy table is asked by row id 1, while the panels and userToy use the toy number 2001 for
    // the same toy.
    const int price = ToyDAO::getInstance()->intOf(ToyDAO::getInstance()->getDataById(1), "price");
    // With the popup open the header already shows the balance less the price, though nothing has
    // been bought. If the price were 100, it would read 500 here and 600 again after the cancel.
    EXPECT_EQ(normalShown(), std::to_string(600 - price)) << "the balance after buying";
    tapPopup(ShopScene::kBuyToyTag, "button_cancell");
    EXPECT_EQ(TutorialFixture::step(), 8);
    EXPECT_FALSE(shown(ShopScene::kBuyToyTag));
    EXPECT_EQ(normalShown(), "600") << "the cancel shows the stored balance again";

    f.tap(panelOf(2001));
    tapPopup(ShopScene::kBuyToyTag, "button_buy");
    EXPECT_EQ(TutorialFixture::step(), 10);
    EXPECT_EQ(row("select count(*) from userToy where toy_id = 2001"), "1");
    // Now the stored balance has dropped too, and the header must agree with it.
    EXPECT_EQ(row("select normal_shell from userStatus"), std::to_string(600 - price));
    EXPECT_EQ(normalShown(), std::to_string(600 - price));
    ASSERT_TRUE(shown(ShopScene::kToPutItemTag));
    // With the cancel hidden, the player cannot leave this popup without going on to place the
    // toy.
    EXPECT_FALSE(Popup::findBelow(shop()->getChildByTag(ShopScene::kToPutItemTag), "Panel", "button_cancell")->isVisible());
    {   // the one way on stands in the middle of its popup
        engine::Node* panel = Popup::findBelow(shop()->getChildByTag(ShopScene::kToPutItemTag), nullptr, "Panel");
        engine::Node* ok = Popup::findBelow(shop()->getChildByTag(ShopScene::kToPutItemTag), "Panel", "button_ok");
        EXPECT_FLOAT_EQ(ok->getPositionX(), panel->getContentSize().width / 2);
    }
    // The placing screen that opens next relies on this selection, so it must be set before the
    // offer is accepted.
    EXPECT_EQ(DataManager::getInstance()->selectedToyId, 2001);

    tapPopup(ShopScene::kToPutItemTag, "button_ok");
    f.wait(0.6f);
    EXPECT_EQ(f.progress(), 3);
    EXPECT_EQ(TutorialFixture::step(), 11);
    auto* put = dynamic_cast<TutorialPutScene*>(screen());
    ASSERT_NE(put, nullptr);
    // Joins the toy and visitors of all rows into one string, so a single comparison after the
    // placing shows whether any place was changed.
    const std::string field = row("select group_concat(toy_tag || blubby_ids) from userField");
    // Holds the placing screen's pointer, so it may be called only until place 3 is tapped and
    // that screen is replaced.
    auto markerPanel = [put](int place) -> Node* {
        for (Node* marker : put->findDescendant("terrace")->getChildren())
            if (marker->getName().rfind("Point", 0) == 0)
                for (Node* panel : marker->getChildren())
                    if (panel->getTag() == place) return panel;
        return nullptr;
    };
    // Places 0 to 2 must neither change the screen nor, as checked after the loop, move the
    // progress on from 3.
    for (int dead : {0, 1, 2}) {
        f.tap(markerPanel(dead));
        EXPECT_EQ(screen(), put) << "marker " << dead;
    }
    EXPECT_EQ(f.progress(), 3);
    f.tap(markerPanel(3));
    f.wait(0.6f);
    EXPECT_EQ(f.progress(), 4);
    EXPECT_EQ(TutorialFixture::step(), 12);
    ASSERT_NE(TutorialFixture::tutorial(), nullptr);
    EXPECT_EQ(row("select group_concat(toy_tag || blubby_ids) from userField"), field) << "the field is not written here";
    EXPECT_NE(TutorialFixture::tutorial()->findDescendant("1001,3,0"), nullptr) << "the terrace tutorial shows toy and creature";
}

// The toy is bought through the DAO first, and both balances are noted after that, so a second
// charge in the shop would show. The colon keeps the two numbers apart: 12 and 3 cannot read the
// same as 1 and 23.
TEST_F(TutorialShopAndPut, AnOwnedToyIsNotBoughtAgainButTheStoryGoesOn) {
    ASSERT_EQ(UserToyDAO::getInstance()->purchaseToy(1), 0);
    const std::string paid = row("select normal_shell || ':' || gold_shell from userStatus");
    enterShop();
    f.tap(panelOf(2001));
    tapPopup(ShopScene::kBuyToyTag, "button_buy");
    EXPECT_EQ(row("select count(*) from userToy where toy_id = 2001"), "1");
    EXPECT_EQ(row("select normal_shell || ':' || gold_shell from userStatus"), paid);
    EXPECT_TRUE(shown(ShopScene::kToPutItemTag));
    // The step is the same 10 as after a real purchase, so the offer to place the toy follows in
    // the same way.
    EXPECT_EQ(TutorialFixture::step(), 10);
}

// Going back from step 8 lands on step 6 of the terrace tutorial, from where the player can head
// for the shop again.
TEST_F(TutorialShopAndPut, TheShopsBackButtonReturnsToTheFeedingsEnd) {
    enterShop();
    f.tap(shop()->findDescendant("shop_heder")->getChildByName("Button_1"));
    // Lets the change of screen finish, since tutorial() gives null until the terrace tutorial is
    // running.
    f.wait(0.6f);
    ASSERT_NE(TutorialFixture::tutorial(), nullptr);
    EXPECT_EQ(TutorialFixture::step(), 6);
}
