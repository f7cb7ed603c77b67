// The terrace tutorial's story: consent, the scenario pages, the first feeding, the way to the
// shop, the first creature's card and play, and the end that hands over to the terrace proper.

#include "tutorial/TutorialTerraceScene.h"

#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "base/MyUtility.h"
#include "base/Settings.h"
#include "data/BlubbyDAO.h"
#include "data/FoodDAO.h"
#include "data/ParameterDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "platform/FoxPlugin.h"
#include "platform/NativeLauncher.h"
#include "platform/PlatformSettings.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

#include <string>

using engine::Node;
using engine::TouchEventType;

namespace {

constexpr const char* kPrivacyAddressSetting = "privacy_address";
constexpr const char* kPrivacyAddressDefault = "https://zururiva.invalid/privacy";
constexpr const char* kLtvPointSetting = "fox_ltv_point_id";
// Stock is passed to setFoodChoiceStock as text, so an endless supply needs no special number.
constexpr const char* kUnlimited = "∞";
constexpr int kReactionFrom = 140, kReactionTo = 185;   // the creature's happy reaction, whatever the grade

void tap() { SoundManager::getInstance()->playSE(SoundManager::kTap); }
// Returns a reference into DataManager, so "step() = 2" moves the shared counter itself, and the
// tutorial screens that follow see the same value.
int& step() { return DataManager::getInstance()->tutorialStep; }

// The page is clamped before it becomes an index: 0 gives text 1 and 9 gives text 6, so the index
// stays within 0..5. The result refers to the string held by ParameterDAO, not to a copy.
const std::string& scenarioText(int page) {
    const ParameterDAO::ParamsStruct& p = ParameterDAO::getInstance()->params;
    const std::string* texts[] = {&p.tutorial_senario_text1, &p.tutorial_senario_text2, &p.tutorial_senario_text3,
                                  &p.tutorial_senario_text4, &p.tutorial_senario_text5, &p.tutorial_senario_text6};
    return *texts[std::max(1, std::min(page, 6)) - 1];
}

// Joins creature, place and slot with commas: creature 1001 on place 3 in slot 0 gives "1001,3,0".
std::string slotKey(int tag, int place, int slot) {
    return std::to_string(tag) + "," + std::to_string(place) + "," + std::to_string(slot);
}

} // namespace

// --- the popups -----------------------------------------------------------------------------

void TutorialTerraceScene::createPopup() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    // Consent and scenario exist only while the first progress flag is unset. On a later start
    // getChildByTag finds neither, whereas the message layer is added in both cases.
    if (!status->isFinishTutorial(EnumList::kTutorialTerrace1)) {
        Node* consent = Popup::create()->createPopupForTutorialConsent();
        WidgetUtils::bind(Popup::findBelow(consent, "Panel", "button_Consent"),
                          [this](Node* s, TouchEventType t) { consentRule(s, t); });
        WidgetUtils::bind(Popup::findBelow(consent, "Panel", "button_Consent_link"), [](Node*, TouchEventType t) {
            if (!engine::isEnded(t)) return;
            tap();
            NativeLauncher::launchBrowser(Settings::getInstance().get(kPrivacyAddressSetting, kPrivacyAddressDefault).c_str());
        });
        addChild(consent, kTutorialPopupZ, kConsentTag);

        Node* scenario = Popup::create()->createPopupForTutorialScenario();
        WidgetUtils::bind(Popup::findBelow(scenario, "Panel", "button_next"),
                          [this](Node* s, TouchEventType t) { nextScenario(s, t); });
        WidgetUtils::bind(Popup::findBelow(scenario, "Panel", "button_prev"),
                          [this](Node* s, TouchEventType t) { prevScenario(s, t); });
        addChild(scenario, kTutorialPopupZ, kScenarioTag);
    }
    addChild(Popup::create()->createPopupForTutorialPopup(), kTutorialPopupZ, kMessageTag);
}

// --- consent and the scenario ---------------------------------------------------------------

void TutorialTerraceScene::consentRule(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    step() = 1;
    tap();
    Node* consent = getChildByTag(kConsentTag);
    // Frames 30 to 45 close the consent page, and the scenario opens in the callback, so the two
    // never overlap. The scenario's own frames 0 to 15 must end before setAnimation, because
    // playOn stops whatever runs on the node and would cut the opening short.
    playOn(tutorialPopup(kConsentTag), "tutorial_consent.csb", 30, 45, false, [this, consent] {
        consent->setVisible(false);
        Node* scenario = getChildByTag(kScenarioTag);
        if (!scenario) return;
        scenario->setVisible(true);
        playOn(tutorialPopup(kScenarioTag), "tutorial_scenario.csb", 0, 15, false, [this] { setAnimation(); });
    });
}

// Redraws everything that depends on scenarioPage, so it has to run after each change of that
// value. Page 1 shows "1/6" with a dim, dead back button; page 2 shows "2/6" and wakes it.
void TutorialTerraceScene::setPageNum() {
    Node* scenario = getChildByTag(kScenarioTag);
    WidgetUtils::setText(Popup::findBelow(scenario, "Panel", "text_page"),
                         std::to_string(scenarioPage) + "/" + std::to_string(kScenarioPages));
    if (auto* back = dynamic_cast<engine::Widget*>(Popup::findBelow(scenario, "Panel", "button_prev"))) {
        back->setTouchEnabled(scenarioPage > 1);
        back->setBright(scenarioPage > 1);
    }
    setScenarioText();
    setAnimation();
}

void TutorialTerraceScene::setScenarioText() {
    WidgetUtils::setText(Popup::findBelow(getChildByTag(kScenarioTag), "Panel", "Text"), scenarioText(scenarioPage));
}

// The guide talks on pages 4 and 6, hops on page 5 and listens on the others.
void TutorialTerraceScene::setAnimation() {
    Node* popup = tutorialPopup(kScenarioTag);
    if (!popup) return;
    constexpr const char* file = "tutorial_scenario.csb";
    // playOn replaces the running animation, so going from page 4 to 5 swaps the loop 30-161 for
    // 180-215. The remaining pages hold the single frame 233 without looping.
    if (scenarioPage == 4 || scenarioPage == 6) playOn(popup, file, 30, 161, true, nullptr);
    else if (scenarioPage == 5) playOn(popup, file, 180, 215, true, nullptr);
    else playOn(popup, file, 233, 233, false, nullptr);
}

void TutorialTerraceScene::prevScenario(Node*, TouchEventType type) {
    // Together with the disabled back button this keeps scenarioPage at 1 or above.
    if (!engine::isEnded(type) || scenarioPage < 2) return;
    tap();
    --scenarioPage;
    setPageNum();
}

void TutorialTerraceScene::nextScenario(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    if (scenarioPage < kScenarioPages) {
        ++scenarioPage;
        setPageNum();
        return;
    }
    // A non-zero result means the flag was not stored. The step is moved only afterwards, so
    // memory does not run ahead of the file: a restart resumes at step 2 once this has succeeded,
    // and at the consent page before that.
    if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerrace1) != 0) {
        SaveUnit::tellNotSaved();   // the last page stays until its progress is in the file
        return;
    }
    step() = 2;
    Node* scenario = getChildByTag(kScenarioTag);
    // The terrace is built in the callback, after the scenario has closed and been hidden. The
    // step is already 2 by then, which startTutorial needs to choose the message.
    playOn(tutorialPopup(kScenarioTag), "tutorial_scenario.csb", 250, 268, false, [this, scenario] {
        scenario->setVisible(false);
        startTutorial();
    });
}

// The arrow's loop starts here; where it shows (nowhere at step 2) is the step's to say.
void TutorialTerraceScene::startTutorial() {
    // Passes the progress just stored, which gives a terrace without toy or creature; those come
    // from progress 4 on.
    buildTerrace(EnumList::kTutorialTerrace1);
    setTutorialPopupPosition();
    if (tutorialArrow) playCsbAnimation("tutorial_arrow.csb", tutorialArrow, true, 0);
    if (dragArrow) playCsbAnimation("tutorial_arrow_chara.csb", dragArrow, true, 0);
    setTutorialTapPointPosition();
}

// --- feeding --------------------------------------------------------------------------------

void TutorialTerraceScene::tapFood(Node*, TouchEventType type) {
    // The bowl answers only at step 3. The next line moves the step to 4, so a second tap cannot
    // open the popup again.
    if (!engine::isEnded(type) || step() != 3) return;
    step() = 4;
    setTutorialPopupPosition();
    Node* layer = popupByTag(kFeed1Popup);
    if (!layer) return;
    FoodDAO* foods = FoodDAO::getInstance();
    const Row first = foods->getDataById(1);
    // Bar and number are fixed at 0 for the story's empty bowl and are not read from the player's
    // data.
    WidgetUtils::setPercent(Popup::findBelow(layer, "Panel", "food_bar"), 0);
    WidgetUtils::setText(Popup::findBelow(layer, "Panel", "number"), "0");
    WidgetUtils::setText(Popup::findBelow(layer, "Panel", "name_text"), foods->valueOf(first, "name"));
    WidgetUtils::showUntrustedPicture(Popup::findBelow(layer, "Panel", "food_imege"),
                                      "img/empty_" + foods->valueOf(first, "file_path") + ".png");
    WidgetUtils::bind(Popup::findBelow(layer, "Panel", "button_cancell"),
                      [this](Node*, TouchEventType t) { if (engine::isEnded(t)) cancelFeeding(kFeed1Popup, "popup_food_001.csb"); });
    // The arrow stays hidden while the popup opens and returns in the callback after frame 20,
    // when its target has come to rest.
    if (tutorialArrow) tutorialArrow->setVisible(false);
    layer->setVisible(true);
    playOn(Popup::popupNodeOf(layer), "popup_food_001.csb", 0, 20, false, [this] { setTutorialTapPointPosition(); });
    SoundManager::getInstance()->playSE(SoundManager::kPopup);
    displayPopup();
}

void TutorialTerraceScene::tapOkButtonOnFeedPopup1(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    step() = 5;
    setTutorialPopupPosition();
    // Hidden directly, without closing frames or closePopup, because the food choice takes its
    // place within this same call.
    if (Node* bowl = popupByTag(kFeed1Popup)) bowl->setVisible(false);
    Node* layer = popupByTag(kFeed2Popup);
    if (!layer) return;
    // The story's stock: the first food without end, none of the others.
    setFoodChoiceStock(1, kUnlimited);
    setFoodChoiceStock(2, "0");
    setFoodChoiceStock(3, "0");
    WidgetUtils::bind(Popup::findBelow(layer, "Panel", "button_cancell"),
                      [this](Node*, TouchEventType t) { if (engine::isEnded(t)) cancelFeeding(kFeed2Popup, "popup_food_002.csb"); });
    // The way to the shop belongs to step 7, so the shortcut in the food choice is dimmed and
    // takes no touch. The cast gives null if the node is missing or is no widget, and the block is
    // then skipped.
    if (auto* shop = dynamic_cast<engine::Widget*>(Popup::findBelow(layer, "Panel", "button_shop"))) {
        shop->setBright(false);
        shop->setTouchEnabled(false);
    }
    if (tutorialArrow) tutorialArrow->setVisible(false);
    layer->setVisible(true);
    playOn(Popup::popupNodeOf(layer), "popup_food_002.csb", 0, 20, false, [this] { setTutorialTapPointPosition(); });
    displayPopup();
}

// Any of the three foods completes the step; nothing is served in the file yet.
void TutorialTerraceScene::tapOkButtonOnFeedPopup2(Node*, TouchEventType type) {
    // Once the flag is stored the step becomes 6, so another tap during the closing frames does
    // nothing. If storing fails the step stays 5 and the same button can be tried again.
    if (!engine::isEnded(type) || step() != 5) return;
    tap();
    if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerrace2) != 0) {
        SaveUnit::tellNotSaved();   // the food choice stays open until its progress is in the file
        return;
    }
    step() = 6;
    // Fills the bar on screen only; food_rest is written later, in writeEndOfTutorial.
    setFoodBar(100);
    Node* layer = popupByTag(kFeed2Popup);
    playOn(Popup::popupNodeOf(layer), "popup_food_002.csb", 30, 45, false, [this, layer] {
        layer->setVisible(false);
        closePopup();
    });
    setTutorialPopupPosition();
    setTutorialTapPointPosition();
}

void TutorialTerraceScene::cancelFeeding(int popupTag, const char* file) {
    // Goes back to step 2 rather than 3, so message 1 shows again before the arrow returns to the
    // bowl. Neither popup has stored anything at this point, so there is no progress to undo.
    step() = 2;
    setTutorialPopupPosition();
    setTutorialTapPointPosition();
    Node* layer = popupByTag(popupTag);
    playOn(Popup::popupNodeOf(layer), file, 30, 45, false, [this, layer] {
        layer->setVisible(false);
        closePopup();
    });
    tap();
}

// --- the shop -------------------------------------------------------------------------------

void TutorialTerraceScene::onTouchShopButton(Node*, TouchEventType type) {
    // The step is set to 8 before leaving because the shop tutorial takes over from the shared
    // counter. It also makes a second tap fail this check.
    if (!engine::isEnded(type) || step() != 7) return;
    step() = 8;
    leaveFor(EnumList::kSceneTutorialShop);
}

// --- the first creature ---------------------------------------------------------------------

// The card opens at once for any tap, with the creature as the story has it: one visit, the
// meter empty.
void TutorialTerraceScene::tapBlubby(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type) || !sender) return;
    Node* layer = popupByTag(kPlayWithBlubbyPopup);
    if (!layer) return;
    const int tag = sender->getTag();
    step() = 16;
    SoundManager::getInstance()->playSE(voiced(tag) ? SoundManager::kCall1A : SoundManager::kCall1B);

    Node* normal = Popup::findBelow(layer, "Panel", "pop_normal_happy");
    if (Node* twin = Popup::findBelow(layer, "Panel", "pop_normal_happy_twin")) twin->setVisible(false);
    if (normal) {
        normal->setVisible(true);
        WidgetUtils::showUntrustedPicture(normal->findDescendant("normal_happy"), creaturePicture(tag));
        if (Node* area = normal->getChildByName("Panel")) {
            // The stroking area takes over the creature's tag. playWithBlubby receives this area
            // as its sender, and completeTutorialPlay reads the tag from it to find the character
            // to animate.
            area->setTag(tag);
            WidgetUtils::setTouchable(area, true);
            WidgetUtils::bind(area, [this](Node* s, TouchEventType t) { playWithBlubby(s, t); });
        }
    }
    BlubbyDAO* blubby = BlubbyDAO::getInstance();
    // The two lookups use different keys: the creature's name is found through blubbyId(tag), the
    // player's friendship row below through the tag itself.
    setNameOnPopup(blubby->valueOf(blubby->getDataById(EnumList::blubbyId(tag)), "name"));
    // Shows the first visit in advance; the meeting is counted in the file only when the play is
    // completed.
    setCameNumOnPopup(1);
    UserBlubbyDAO* users = UserBlubbyDAO::getInstance();
    const int friendPoints = users->intOf(users->getDataByCondition({"blubby_id"}, {std::to_string(tag)}), "friend_point");
    setFriendlyOnPopup(friendPoints);
    setHeartColor(friendPoints);
    heartValue = 0;
    setHeartMeter();
    WidgetUtils::bind(Popup::findBelow(layer, "Panel", "button_close"), [this](Node* s, TouchEventType t) { closeCard(s, t); });

    if (tutorialArrow) tutorialArrow->setVisible(false);
    displayPopup();
    layer->setVisible(true);
    playOn(Popup::popupNodeOf(layer), "popup_character.csb", 0, 20, false, [this] { setTutorialTapPointPosition(); });
    setTutorialPopupPosition();
}

void TutorialTerraceScene::closeCard(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    // Returns to message 4, from which the arrow leads to the creature again. Friendship is
    // written only for a full meter, so a card closed at 60 loses those 60 and reopens at 0.
    step() = 14;
    setTutorialPopupPosition();
    setTutorialTapPointPosition();
    Node* layer = popupByTag(kPlayWithBlubbyPopup);
    playOn(Popup::popupNodeOf(layer), "popup_character.csb", 30, 45, false, [this, layer] {
        layer->setVisible(false);
        closePopup();
    });
    heartValue = 0;
    setHeartMeter();
    tap();
}

// Stroking as on the terrace; the lifted finger settles the creature again unless its
// reaction to the completed play runs.
void TutorialTerraceScene::playWithBlubby(Node* sender, TouchEventType type) {
    // While the reaction runs, the finger that filled the meter may still be moving or lift;
    // ignoring it here keeps it from completing the play twice or cutting the reaction off.
    if (!sender || type == TouchEventType::cancelled || reacting_) return;
    if (type == TouchEventType::moved) {
        if (tutorialTouchBlocker && tutorialTouchBlocker->isVisible()) return;
        // The step is tested first, so strokeCreature is not even called before the stroking hint
        // at step 17: rubbing during message 5 does not fill the meter.
        if (step() == 17 && strokeCreature(sender)) completeTutorialPlay(sender);
        return;
    }
    TerraceScene::playWithBlubby(sender, type);
}

// The end of the tutorial lands in one transaction: the play's friendship, progress 5, toy
// 2001 with creature 1001 on place 3 (played with), the first food served, the first meeting.
// The field is worked out on the unit's copy, which memory takes only once the file has it all.
bool TutorialTerraceScene::writeEndOfTutorial() {
    const std::string key = slotKey(kFirstCreature, kTutorialPlace, 0);
    // Must exist before the first DAO write below, so that all of them fall into its transaction.
    SaveUnit save;
    DataManager::_fieldStruct& place = save.field()[kTutorialPlace];
    place.toy_tag = kFirstToy;
    // Every slot is cleared before slot 0 is filled, so nothing older stays on the place. Slot 0
    // must match the last number of the key above, which the friendship and played marks go by.
    place.blubby_ids.assign(DataManager::kSlotCount, 0);
    place.blubby_ids[0] = kFirstCreature;
    place.is_played.assign(DataManager::kSlotCount, 0);
    UserBlubbyDAO::getInstance()->incrementFriendPoint(key);
    (void)UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerraceEnd);   // a failure refuses the commit
    UserFieldDAO::getInstance()->updateData(
        "toy_tag = " + std::to_string(kFirstToy) + ", blubby_ids = '" +
            MyUtility::parseVecInt2Str(std::vector<int>(place.blubby_ids.begin(), place.blubby_ids.end())) + "'",
        "position_index = " + std::to_string(kTutorialPlace));
    // Food 1 is recorded whichever of the three foods was confirmed at step 5.
    UserFoodDAO::getInstance()->updateData("is_put = 1", "id = 1");
    // The serving time is the moment the play is completed, not the moment the food was chosen, so
    // the full bowl of 100 counts from here.
    UserStatusDAO::getInstance()->updateData("food_rest = 100, putting_food_time = " + std::to_string(engine::Clock::now()),
                                             "id = 1");
    UserBlubbyDAO::getInstance()->incrementMeetNum(kFirstCreature);
    (void)UserFieldDAO::getInstance()->setPlayedWithOneBlubby(key, save.field());   // a failure refuses the commit
    return save.commit();   // false: nothing in the file or in memory, and the player has been told
}

void TutorialTerraceScene::completeTutorialPlay(Node* sender) {
    if (!writeEndOfTutorial()) {
        strokeRefused_ = true;   // as on the terrace: short of full until the finger lifts, then again
        return;
    }
    const int tag = sender->getTag();
    showCompletedPlay(tag);
    if (dragArrow) dragArrow->setVisible(false);
    Node* character = characterNode(tag);
    if (!character) return;
    // Set before the animation starts, since playWithBlubby checks it to leave the creature alone
    // until the last reaction frame.
    reacting_ = true;
    strokeFingerDown_ = true;
    if (tutorialTouchBlocker) tutorialTouchBlocker->setVisible(true);
    playOn(character, characterFile(tag), kReactionFrom, kReactionTo, false, [this] {
        reacting_ = false;
        if (tutorialTouchBlocker) tutorialTouchBlocker->setVisible(false);
        rubAnimationStarted = false;
        // Moves on only from step 17, so a late callback cannot pull the story back from another
        // step.
        if (step() != 17) return;
        step() = 18;
        setTutorialPopupPosition();
        setTutorialTapPointPosition();
    });
}

// --- the end --------------------------------------------------------------------------------

// Everything was written with the play; the end only shows and reports.
void TutorialTerraceScene::endTutorial() {
    if (Node* message = getChildByTag(kMessageTag)) message->setVisible(false);
    FoxPlugin::sendLtv(platform::PlatformSettings::get(kLtvPointSetting));
    // This counter lives in DataManager and outlasts the scene, so it is reset before the switch
    // to the terrace.
    DataManager::getInstance()->albumTutorialStep = 0;
    // The last touch already made its sound; the listeners go with this screen.
    SceneManager::switchManager(EnumList::kSceneTerrace);
}
