// The terrace tutorial's lifecycle, touches, message and arrows.

#include "tutorial/TutorialTerraceScene.h"

#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "simulation/DataManager.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kConsentDelay = 0.1f;
constexpr float kHigh = 0.75f;          // the message's height on the window at "high" steps
constexpr float kLow = 0.35f;
constexpr const char* kMessageFile = "tutorial_popup.csb";
constexpr const char* kBlockerKey = "tutorialTouchBlocker";

int progress() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    return status->intOf(status->getDataById(1), "tutorial_flag");
}

// The message of a step and where it shows; null for the steps without one.
struct Message {
    int step;
    float height;
    const std::string ParameterDAO::ParamsStruct::*text;
};
const Message kMessages[] = {
    {2, kHigh, &ParameterDAO::ParamsStruct::main_tutorial_text1},
    {6, kHigh, &ParameterDAO::ParamsStruct::main_tutorial_text2},
    {12, kHigh, &ParameterDAO::ParamsStruct::main_tutorial_text3},
    {14, kHigh, &ParameterDAO::ParamsStruct::main_tutorial_text4},
    {16, kLow, &ParameterDAO::ParamsStruct::main_tutorial_text5},
    {18, kLow, &ParameterDAO::ParamsStruct::main_tutorial_text6},
    {19, kLow, &ParameterDAO::ParamsStruct::main_tutorial_text7},
};

const Message* messageOf(int step) {
    for (const Message& m : kMessages)
        if (m.step == step) return &m;
    return nullptr;
}

// A node's own position in world coordinates, through its parent.
Vec2 worldPositionOf(Node* node) {
    if (!node) return Vec2();
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

} // namespace

// --- creation -------------------------------------------------------------------------------

engine::Scene* TutorialTerraceScene::createScene() { return engine::Scene::createWith(create()); }

TutorialTerraceScene* TutorialTerraceScene::create() { return engine::initialized(new TutorialTerraceScene()); }

// Each stage starts at its first step: a game left half-way resumes there.
TutorialTerraceScene::TutorialTerraceScene() {
    int& step = DataManager::getInstance()->tutorialStep;
    const int done = progress();
    if (done < EnumList::kTutorialTerrace1) step = 0;
    else if (done == EnumList::kTutorialTerrace1) step = 2;
    else if (done <= EnumList::kTutorialShop) step = 6;
    else if (done == EnumList::kTutorialPut) step = 12;
}

bool TutorialTerraceScene::init() {
    if (!initLayer()) return false;   // the plain layer: no navigation or balloon yet
    setName("TutorialTerraceScene");
    setupTouchListener();   // at -1 like the terrace's, going with this screen
    startMusic();
    return true;
}

void TutorialTerraceScene::onEnter() {
    enterStage();   // the engine's entry, not the terrace's
    createBackground();
    createPopup();

    tutorialArrow = getCsbNode("tutorial_arrow.csb", Vec2());
    if (tutorialArrow) addChild(tutorialArrow, kTutorialArrowZ);
    dragArrow = getCsbNode("tutorial_arrow_chara.csb", Vec2());
    if (dragArrow) addChild(dragArrow, kDragArrowZ);

    tutorialTouchBlocker = engine::Layout::create();
    tutorialTouchBlocker->setContentSize(engine::SceneRunner::shared().getWinSize());
    tutorialTouchBlocker->setTouchEnabled(true);
    tutorialTouchBlocker->setSwallowTouches(true);
    tutorialTouchBlocker->setVisible(false);
    tutorialTouchBlocker->setName("tutorialTouchBlocker");
    addChild(tutorialTouchBlocker, kTutorialBlockerZ);

    const int done = progress();
    if (done < EnumList::kTutorialTerrace1) {
        DataManager::getInstance()->tutorialStep = 0;
        if (tutorialArrow) tutorialArrow->setVisible(false);
        if (dragArrow) dragArrow->setVisible(false);
        setPageNum();
        scheduleOnce([this](float) {
            Node* consent = getChildByTag(kConsentTag);
            if (!consent) return;
            consent->setVisible(true);
            playOn(tutorialPopup(kConsentTag), "tutorial_consent.csb", 0, 15, false, nullptr);
        }, kConsentDelay, "showConsent");
        return;
    }
    buildTerrace(done);
    if (tutorialArrow) playCsbAnimation("tutorial_arrow.csb", tutorialArrow, true, 0);
    if (dragArrow) {
        playCsbAnimation("tutorial_arrow_chara.csb", dragArrow, true, 0);
        dragArrow->setVisible(false);
    }
    setTutorialPopupPosition();
    setTutorialTapPointPosition();
}

// The terrace as the tutorial shows it: no balloon, review button or video offer, a header of
// display-only shells, the first food's bowl, and once placed the first toy and creature.
void TutorialTerraceScene::buildTerrace(int done) {
    createNavigation();
    if (Node* head = header())
        for (const char* name : {"button_balloon", "review_button", "ProjectNode_1"})
            if (Node* n = head->findDescendant(name)) n->setVisible(false);
    showHeaderShells(done);
    TerraceScene::createPopup();
    // The story shows foods 2 and 3 sold out, and still any of the three feeds: their sold-out
    // pictures take the tap too.
    Node* choice = popupByTag(kFeed2Popup);
    addTapPanelToFood(Popup::findBelow(choice, "Panel", "food_b_002_002"), "Food2", EnumList::kFood2);
    addTapPanelToFood(Popup::findBelow(choice, "Panel", "food_b_003_002"), "Food3", EnumList::kFood3);
    addFood(kFirstFood, nullptr);
    setFoodBar(done < EnumList::kTutorialTerrace2 ? 0 : 100);
    if (done >= EnumList::kTutorialPut) {
        addToy(kFirstToy, kTutorialPlace, nullptr);
        // The creature stands on the toy's file: none without master data for it.
        if (toyChildVisibility.count(kFirstToy)) addBlubby(kFirstToy, {kFirstCreature}, kTutorialPlace, nullptr);
    }
}

// Once toy 1 is paid for, the header never shows the shells the file no longer holds.
void TutorialTerraceScene::showHeaderShells(int done) {
    int normal = UserStatusDAO::kNewPlayerNormalShell;
    if (done >= EnumList::kTutorialShop) {
        ToyDAO* toys = ToyDAO::getInstance();
        normal -= toys->intOf(toys->getDataById(1), "price");
    }
    setNomalShellNum(normal);
    setGoldShellNum(UserStatusDAO::kNewPlayerGoldShell);
}

// --- touches --------------------------------------------------------------------------------

bool TutorialTerraceScene::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void TutorialTerraceScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    onTouchMoved(touch, event);
    // The finger that filled the meter lifts after the play, not on the message that follows it.
    const bool strokingFinger = strokeFingerDown_;
    strokeFingerDown_ = false;
    if (strokingFinger || !tutorialTouchBlocker || tutorialTouchBlocker->isVisible()) return;
    tutorialTouchBlocker->setVisible(true);
    scheduleOnce([this](float) { tutorialTouchBlocker->setVisible(false); }, kBlockSeconds, kBlockerKey);

    int& step = DataManager::getInstance()->tutorialStep;
    switch (step) {
    case 2: step = 3; break;
    case 6: step = 7; break;
    case 12: step = 14; break;
    case 14: step = 15; break;
    case 16: step = 17; break;
    case 18: step = 19; break;
    case 19:
        SoundManager::getInstance()->playSE(SoundManager::kTap);
        playOn(tutorialPopup(kMessageTag), kMessageFile, 130, 148, false, [this] { endTutorial(); });
        return;
    default: return;
    }
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    setTutorialPopupPosition();
    setTutorialTapPointPosition();
}

// --- the message ----------------------------------------------------------------------------

Node* TutorialTerraceScene::tutorialPopup(int tag) const {
    engine::OptionalLookup beforeCreation;   // asked for by steps before the layer exists
    return Popup::popupNodeOf(getChildByTag(tag));
}

// A range started on a node replaces what ran there: timelines stack, so a loop would pile up
// and a replaced range's end still fire.
void TutorialTerraceScene::playOn(Node* node, const std::string& file, int from, int to, bool loop,
                                  std::function<void()> done) {
    if (!node) return;
    node->stopAllActions();
    playCsbAnimation(file, node, from, to, loop, std::move(done));
}

void TutorialTerraceScene::setTutorialText() {
    const Message* m = messageOf(DataManager::getInstance()->tutorialStep);
    const std::string text = m ? ParameterDAO::getInstance()->params.*(m->text) : std::string();
    WidgetUtils::setText(Popup::findBelow(getChildByTag(kMessageTag), "Panel", "Text"), text);
}

void TutorialTerraceScene::setTutorialPopupPosition() {
    Node* layer = getChildByTag(kMessageTag);
    Node* popup = Popup::popupNodeOf(layer);
    if (!popup) return;
    const Message* m = messageOf(DataManager::getInstance()->tutorialStep);
    if (!m) {
        playOn(popup, kMessageFile, 130, 145, false, [this, layer] {
            setTutorialText();
            layer->setVisible(false);
        });
        return;
    }
    popup->setAnchorPoint(Vec2(0.5f, 0.5f));
    popup->setPositionY(m->height * engine::SceneRunner::shared().getWinSize().height);
    layer->setVisible(true);
    setTutorialText();
    playOn(popup, kMessageFile, 0, 15, false, [this, popup] {
        if (messageOf(DataManager::getInstance()->tutorialStep)) playOn(popup, kMessageFile, 30, 115, true, nullptr);
    });
}

// --- the arrows -----------------------------------------------------------------------------

void TutorialTerraceScene::setTutorialTapPointPosition() {
    const int step = DataManager::getInstance()->tutorialStep;
    Node* target = nullptr;
    bool placed = true;
    Vec2 at;
    switch (step) {
    case 3: target = background() ? background()->getChildByName("terraceFood") : nullptr; break;
    case 4: target = Popup::findBelow(popupByTag(kFeed1Popup), "Panel", "button_full"); break;
    case 5: target = Popup::findBelow(popupByTag(kFeed2Popup), "Panel", "food_b_001"); break;
    case 7: target = navigation() ? navigation()->findNode("navigation/button_shop") : nullptr; break;
    case 15:
        if (Node* terrace = background()) {
            const Vec2 spot = getTerracePosition(kTutorialPlace);
            at = terrace->convertToWorldSpace(Vec2(spot.x * backgroundWidth, spot.y * backgroundHeight));
        }
        break;
    default: placed = false; break;
    }
    if (target) at = worldPositionOf(target);
    if (tutorialArrow) {
        tutorialArrow->setVisible(placed);
        if (placed) tutorialArrow->setPosition(at);
    }
    setTutorialDragPointPosition();
}

void TutorialTerraceScene::setTutorialDragPointPosition() {
    if (!dragArrow) return;
    Node* character = Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), "Panel", "pop_normal_happy");
    if (DataManager::getInstance()->tutorialStep != 17 || !character) {
        dragArrow->setVisible(false);
        return;
    }
    Node* area = character->getChildByName("Panel");
    const float height = area ? area->getContentSize().height : 0.0f;
    dragArrow->setPosition(character->convertToWorldSpace(Vec2(0, height / 1.7f)));
    dragArrow->setVisible(true);
}
