// The popup factory: every dialog as a hidden dimmed layer with its node "popup", the default
// handlers closing on "Panel", the thanks popups with a single OK.
#include "TerraceFixture.h"

#include "app/BaseScene.h"
#include "engine/device/Display.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "terrace/CommonPopup.h"
#include "terrace/Popup.h"
#include "terrace/PopupOwner.h"
#include "engine/core/Layer.h"

using namespace terracetest;
using engine::Node;
using engine::TouchEventType;
using engine::Vec2;

namespace {

// Puts popups into a bare scene instead of the terrace, so that a failure points at the popup's
// own layout or handler. SetUp writes the small scene files before any creator runs, because a
// dialog is built from its file. A test of a handler then creates a popup, attaches it with add(),
// makes it visible and taps one of its buttons.
class PopupFactory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.started);
        // The cancel button is what the closing tests look up with findBelow; without it in the
        // file the tap would have no node to land on.
        for (const char* file : {"popup_food_003.csb", "popup_shop_exchange.csb", "popup_item.csb", "popup_item_description.csb"})
            t.write(file, popupFile(button("button_cancell", 160, 60)));
        // The second string starts with a comma because it is joined to the button's JSON: both
        // become children of the same panel. The empty frame_character node is where the catalogue
        // card test hangs its creature.
        t.write("popup_picture.csb", popupFile(button("button_close", 520, 640) + R"(,{"type":"Node","name":"frame_character"})"));
        // The panel here is called Panel_1, not Panel, so the timeline has to name Panel_1 too,
        // and a lookup of the close button must pass that name.
        t.write("popup_treasure.csb", R"({"root":{"type":"Node","size":[600,800],"children":[)" +
                                          panel("Panel_1", 560, 700, button("button_close", 520, 640), 20, 50) +
                                          R"(]},"timeline":)" + timeline(50, "Panel_1") + "}");
        // The two tutorial files hold no buttons, since they are checked for look and position and
        // never tapped. Their root still needs its width of 600, from which the expected scale is
        // worked out.
        for (const char* file : {"tutorial_consent.csb", "tutorial_scenario.csb"})
            t.write(file, R"({"root":{"type":"Node","size":[600,800]}})");
        scene = engine::Scene::create();
        t.runner().runWithScene(scene);
        t.frames(1);
    }
    // A tap is sent through the running scene, so a popup has to be attached before it can be
    // tapped. Returns the same node to let creation and attaching fit on one line.
    Node* add(Node* layer) {
        scene->addChild(layer);
        return layer;
    }
    TerraceFixture t;
    engine::Scene* scene = nullptr;
};

using Creator = Node* (Popup::*)();

} // namespace

// Runs the creators through one table of member pointers. Nine of them share popup_common.csb and
// two share popup_common_tv.csb, so a layer's name tells which file it came from but not which
// dialog it is.
TEST_F(PopupFactory, EveryDialogIsAHiddenDimmedLayerNamedAfterItsFile) {
    const struct { Creator create; const char* file; } dialogs[] = {
        {&Popup::createPopupForTutorialConsent, "tutorial_consent.csb"},
        {&Popup::createPopupForTutorialScenario, "tutorial_scenario.csb"},
        {&Popup::createPopupForTutorialPopup, "tutorial_popup.csb"},
        {&Popup::createPopupForGetTreasure, "popup_treasure_get.csb"},
        {&Popup::createPopupForPlayWithBlubby, "popup_character.csb"},
        {&Popup::createPopupForFeed1, "popup_food_001.csb"},
        {&Popup::createPopupForFeed2, "popup_food_002.csb"},
        {&Popup::createPopupForShopBuyFood, "popup_food_003.csb"},
        {&Popup::createPopupForShopBuyShell, "popup_shop_exchange.csb"},
        {&Popup::createPopupForShopBuyToy, "popup_item.csb"},
        {&Popup::createPopupForShopDescriptionToy, "popup_item_description.csb"},
        {&Popup::createPopupForBlubbyList, "popup_picture.csb"},
        {&Popup::createPopupForTreasure, "popup_treasure.csb"},
        {&Popup::createCommonPopup, "popup_common.csb"},
        {&Popup::createCommonTvPopup, "popup_common_tv.csb"},
        {&Popup::createPopupForFeed3, "popup_common.csb"},
        {&Popup::createPopupForReview, "popup_common.csb"},
        {&Popup::createPopupForDidReview, "popup_common.csb"},
        {&Popup::createPopupForDidShare, "popup_common.csb"},
        {&Popup::createPopupForDidMovie, "popup_common.csb"},
        {&Popup::createPopupForShopToPutItem, "popup_common.csb"},
        {&Popup::createPopupForShopToPutFood, "popup_common.csb"},
        {&Popup::createPopupForExpandionShopToTerrace, "popup_common.csb"},
        {&Popup::createPopupForMovie, "popup_common_tv.csb"},
    };
    for (const auto& d : dialogs) {
        // A fresh factory is made for each row and the creator is called through its member
        // pointer. The cast gives null for anything but a Layout, and the assertion then ends the
        // test before the checks below use the pointer.
        auto* layer = dynamic_cast<engine::Layout*>((Popup::create()->*d.create)());
        ASSERT_NE(layer, nullptr) << d.file;
        EXPECT_EQ(layer->getName(), d.file);
        EXPECT_FALSE(layer->isVisible()) << d.file;
        EXPECT_EQ(layer->getContentSize(), engine::Size(640, 1136));
        EXPECT_EQ(layer->getBackgroundColor(), engine::Color3B(38, 24, 24));
        EXPECT_EQ(layer->getBackgroundColorOpacity(), 153);
        // Touch must be enabled and swallowed together, so that the dimmed layer keeps a tap from
        // the nodes beneath it.
        EXPECT_TRUE(layer->isTouchEnabled() && layer->isSwallowTouches());
        Node* popup = layer->getChildByName("popup");
        ASSERT_NE(popup, nullptr) << d.file;
        EXPECT_EQ(popup->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // The popup is stretched so that its root, 600 wide, fills the 640 wide layer: 640 / 600
        // is about 1.067. It grows around its middle because the anchor is 0.5, 0.5.
        EXPECT_FLOAT_EQ(popup->getScale(), 640.0f / 600.0f);
        EXPECT_EQ(popup->getPosition(), Vec2(320, 568)) << d.file << ": a 4-inch screen keeps popups centred";
    }
}

// On a 640 x 960 screen the middle is at 480. An ordinary popup is raised by a tenth to 528, while
// the two tutorial dialogs stay at 480. The sizes are set before the creators are called, as the
// position is read straight after creation with no frame in between.
TEST_F(PopupFactory, OtherScreensRaisePopupsButNotTheTutorialIntroduction) {
    t.runner().setDesignSize(engine::Size(640, 960));
    engine::Display::shared().setFrameSize(engine::Size(640, 960));
    EXPECT_FLOAT_EQ(Popup::create()->createPopupForFeed1()->getChildByName("popup")->getPositionY(), 480 * 1.1f);
    EXPECT_FLOAT_EQ(Popup::create()->createPopupForTutorialConsent()->getChildByName("popup")->getPositionY(), 480);
    EXPECT_FLOAT_EQ(Popup::create()->createPopupForTutorialScenario()->getChildByName("popup")->getPositionY(), 480);
    // The display is shared by the whole process, so the size is put back for the tests that
    // follow. The checks above are EXPECTs, which let the test run on to these lines even when one
    // fails.
    t.runner().setDesignSize(engine::Size(640, 1136));
    engine::Display::shared().setFrameSize(engine::Size(640, 1136));
}

// Closing has two stages: the tap plays its sound and starts an action on the button's parent, and
// the layer is hidden when that action is over. Hiding it at once would cut off the closing
// animation.
TEST_F(PopupFactory, DefaultHandlersCloseOnThePanelThenHideTheLayer) {
    const Creator closers[] = {&Popup::createCommonPopup, &Popup::createCommonTvPopup, &Popup::createPopupForFeed1,
                               &Popup::createPopupForFeed2, &Popup::createPopupForFeed3, &Popup::createPopupForReview,
                               &Popup::createPopupForMovie, &Popup::createPopupForShopBuyFood, &Popup::createPopupForShopToPutItem};
    for (Creator create : closers) {
        Node* layer = add((Popup::create()->*create)());
        layer->setVisible(true);
        Node* cancel = Popup::findBelow(layer, "Panel", "button_cancell");
        const int taps = t.taps();
        t.tapNode(cancel);
        EXPECT_EQ(t.taps(), taps + 1) << layer->getName();
        EXPECT_TRUE(layer->isVisible()) << layer->getName() << ": the closing frames play first";
        EXPECT_NE(cancel->getParent()->getActionByTag(BaseScene::kAnimationTag), nullptr) << layer->getName() << ": on the Panel";
        // Fifteen frames at 60 per second, 0.25 seconds. The other tests wait 0.3 seconds or more
        // for the same closing, so a longer animation would need those waits changed as well.
        t.wait(15.0f / 60.0f);
        EXPECT_FALSE(layer->isVisible()) << layer->getName();
    }
}

TEST_F(PopupFactory, ThanksPopupsHaveOneCentredOkThatCollectsThePresent) {
    t.setStatus("is_reviewed = 1, gold_shell = 0");
    Node* layer = add(Popup::create()->createPopupForDidReview());
    Node* cancel = Popup::findBelow(layer, "Panel", "button_cancell");
    Node* ok = Popup::findBelow(layer, "Panel", "button_ok");
    EXPECT_FALSE(cancel->isVisible());
    // With cancel hidden, OK moves to the midpoint between the two buttons: (160 + 400) / 2 = 280.
    EXPECT_FLOAT_EQ(ok->getPositionX(), (160 + 400) * 0.5f);
    EXPECT_EQ(dynamic_cast<engine::Text*>(Popup::findBelow(layer, "Panel", "text"))->getString(),
              ParameterDAO::getInstance()->params.complete_review_alert_text);
    layer->setVisible(true);
    t.tapNode(ok);
    t.wait(0.3f);
    EXPECT_FALSE(layer->isVisible());
    // The status was set to is_reviewed = 1 above, so a 2 here shows that OK did its work in the
    // store besides closing the layer.
    EXPECT_EQ(UserShellDAO::getInstance()->isGotReviewPresentShell(), 2);
}

// A screen can bind its own handler to a popup's button, and the default must then not run as
// well, or the layer would close under the new handler.
TEST_F(PopupFactory, BindingAHandlerReplacesTheDefault) {
    Node* layer = add(Popup::create()->createCommonPopup());
    layer->setVisible(true);
    int calls = 0;
    Node* cancel = Popup::findBelow(layer, "Panel", "button_cancell");
    dynamic_cast<engine::Widget*>(cancel)->addTouchEventListener([&](Node*, TouchEventType type) {
        // The listener is called for the stages of a touch, so only the end is counted; one tap
        // then gives one call.
        if (type == TouchEventType::ended) ++calls;
    });
    t.tapNode(cancel);
    t.wait(0.5f);
    EXPECT_EQ(calls, 1);
    // Half a second is twice the length of the closing frames, so a default handler that still ran
    // would have hidden the layer by now.
    EXPECT_TRUE(layer->isVisible());
}

TEST_F(PopupFactory, TheCreaturePopupRequestsTheInterstitialAfterAPlay) {
    DataManager::getInstance()->isPlayingWithBlubby = true;
    Node* layer = add(Popup::create()->createPopupForPlayWithBlubby());
    layer->setVisible(true);
    t.tapNode(Popup::findBelow(layer, "Panel", "button_close"));
    // The flag is cleared by the tap itself; the layer follows once its closing frames are over.
    EXPECT_FALSE(DataManager::getInstance()->isPlayingWithBlubby);
    t.wait(0.3f);
    EXPECT_FALSE(layer->isVisible());
}

namespace {

// A screen with popups that is not the terrace, as the shop and the catalogue are.
class OwnerScreen : public engine::Layer, public PopupOwner {
public:
    // The new screen is autoreleased, so the caller must add it to a parent before the release
    // pool is drained, as both tests do right away.
    static OwnerScreen* create() {
        auto* s = new OwnerScreen();
        s->init();
        s->autorelease();
        return s;
    }
    // Keeps the layers in the order they were reported, without owning them; the tests just
    // compare the pointers.
    void popupClosed(Node* popupLayer) override { closed.push_back(popupLayer); }
    std::vector<Node*> closed;
};

} // namespace

// The last column says whether the closing handler reports to the screen. The two rows with false
// still close their layer, but popupClosed must not be called for them.
TEST_F(PopupFactory, EachUnlockingHandlerTellsTheScreenThatOwnsThePopup) {
    const struct { Creator create; const char* parent; const char* button; bool unlocks; } dialogs[] = {
        {&Popup::createPopupForShopBuyFood, "Panel", "button_cancell", true},
        {&Popup::createPopupForShopBuyShell, "Panel", "button_cancell", true},
        {&Popup::createPopupForShopBuyToy, "Panel", "button_cancell", true},
        {&Popup::createPopupForShopDescriptionToy, "Panel", "button_cancell", true},
        {&Popup::createPopupForBlubbyList, "Panel", "button_close", true},
        {&Popup::createPopupForTreasure, "Panel_1", "button_close", true},
        {&Popup::createPopupForFeed1, "Panel", "button_cancell", true},
        {&Popup::createPopupForFeed3, "Panel", "button_cancell", true},
        {&Popup::createPopupForMovie, "Panel", "button_cancell", true},
        {&Popup::createPopupForDidShare, "Panel", "button_ok", true},
        {&Popup::createPopupForPlayWithBlubby, "Panel", "button_close", true},
        {&Popup::createCommonPopup, "Panel", "button_cancell", false},
        {&Popup::createPopupForShopToPutItem, "Panel", "button_cancell", false},
    };
    OwnerScreen* screen = OwnerScreen::create();
    scene->addChild(screen);
    // In the second round the popup is a sibling of the screen and not its child, so a handler
    // that looked for the owner among the popup's parents alone would miss it.
    for (bool inScreen : {true, false}) {   // added to the screen, or straight to the scene node
        for (const auto& d : dialogs) {
            Node* layer = (Popup::create()->*d.create)();
            (inScreen ? static_cast<Node*>(screen) : scene)->addChild(layer);
            layer->setVisible(true);
            screen->closed.clear();
            t.tapNode(Popup::findBelow(layer, d.parent, d.button));
            // Comparing the whole list, cleared before each tap, also catches a second report or
            // one for the wrong layer. It is checked before the wait, so the report has to come
            // with the tap and not after the closing frames.
            EXPECT_EQ(screen->closed, d.unlocks ? std::vector<Node*>{layer} : std::vector<Node*>{})
                << layer->getName() << (inScreen ? " in the screen" : " on the scene");
            t.wait(0.3f);
            EXPECT_FALSE(layer->isVisible()) << layer->getName();
        }
    }
}

// The creature is removed from the frame at the tap, before the layer is hidden, so the card has
// an empty frame when it is next filled.
TEST_F(PopupFactory, ACatalogueCardLosesItsCreatureWhenItCloses) {
    OwnerScreen* screen = OwnerScreen::create();
    scene->addChild(screen);
    Node* layer = Popup::create()->createPopupForBlubbyList();
    screen->addChild(layer);
    Node* frame = Popup::findBelow(layer, "Panel", "frame_character");
    frame->addChild(Node::create());
    layer->setVisible(true);
    t.tapNode(Popup::findBelow(layer, "Panel", "button_close"));
    EXPECT_TRUE(frame->getChildren().empty());
    EXPECT_EQ(screen->closed, std::vector<Node*>{layer});
}
