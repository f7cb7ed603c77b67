#pragma once
// The first-run tutorial on the terrace: the consent page, six scenario pages, feeding the
// first food, the way through the shop and placing tutorials to the first toy, and stroking
// the first creature until its heart meter is full. A step counter (DataManager::tutorialStep)
// drives a message, a tap arrow and a stroking hint; every other control of the terrace does
// nothing. The completed play writes the end of the tutorial into the game state at once;
// the last two messages only show, and the terrace proper follows.
//
// Steps (what shows or is awaited):
//    0 consent              1 scenario pages          2 message 1 (high)    3 arrow on the bowl
//    4 bowl popup, arrow on "button_full"             5 food choice, arrow on the first food
//    6 message 2 (high)     7 arrow on the shop       8-11 shop and placing tutorials
//   12 message 3 (high)    14 message 4 (high)       15 arrow on place 3   16 creature card, message 5 (low)
//   17 stroking hint       18 message 6 (low)        19 message 7 (low), then the terrace
// A restart resumes at the first step of its stage: progress 0 consent, 1 step 2, 2 or 3
// step 6, 4 step 12.
//
// Children added to the terrace's: consent 10000002, scenario 10000003 (both z 10000, only
// at progress 0), the message 10000004 (z 10000), the tap arrow (z 100000), the stroking hint
// (z 100001) and the touch blocker (z 100002).

#include "terrace/TerraceScene.h"

#include "base/EnumList.h"
#include <string>

namespace engine { class Layout; class Scene; }

class TutorialTerraceScene : public TerraceScene {
public:
    static constexpr int kConsentTag = 10000002;
    static constexpr int kScenarioTag = 10000003;
    static constexpr int kMessageTag = 10000004;
    static constexpr int kTutorialPopupZ = 10000;
    static constexpr int kTutorialArrowZ = 100000;
    static constexpr int kDragArrowZ = 100001;
    static constexpr int kTutorialBlockerZ = 100002;
    static constexpr float kBlockSeconds = 0.4f;      // every control is dead this long after a touch ends
    static constexpr int kScenarioPages = 6;
    static constexpr int kTutorialPlace = 3;          // where the first toy and creature go
    static constexpr int kFirstToy = EnumList::kToyFirst;
    static constexpr int kFirstCreature = EnumList::kBlubbyFirst;
    static constexpr int kFirstFood = EnumList::kFood1;

    static engine::Scene* createScene();              // a new scene holding one initialised tutorial
    static TutorialTerraceScene* create();
    bool init() override;                             // plain layer, the listener at -1, the music
    void onEnter() override;                          // the terrace's background and the tutorial's parts, by progress

    // --- controls that do nothing here ---
    void onTouchCameraButton(Node* sender, TouchEventType type) override {}
    void onTouchBlubbyListButton(Node* sender, TouchEventType type) override {}
    void onTouchToysButton(Node* sender, TouchEventType type) override {}
    void onTouchAlbumButton(Node* sender, TouchEventType type) override {}
    void onTouchSettingButton(Node* sender, TouchEventType type) override {}
    void onTouchTweetButton(Node* sender, TouchEventType type) override {}
    void onTouchFacebookButton(Node* sender, TouchEventType type) override {}
    void tapToy(Node* sender, TouchEventType type) override {}

    // --- the story's controls ---
    void onTouchShopButton(Node* sender, TouchEventType type) override;        // step 7: the shop tutorial
    void tapFood(Node* sender, TouchEventType type) override;                  // step 3: the bowl popup
    void tapOkButtonOnFeedPopup1(Node* sender, TouchEventType type) override;  // the food choice
    void tapOkButtonOnFeedPopup2(Node* sender, TouchEventType type) override;  // any food: progress 2, step 6
    void tapBlubby(Node* sender, TouchEventType type) override;                // the creature's card, step 16
    void playWithBlubby(Node* sender, TouchEventType type) override;           // stroking; a full meter ends the tutorial's play

    // --- the tutorial's own parts ---
    void createPopup();                               // consent and scenario (progress 0) and the message; hides the terrace's
    void consentRule(Node* sender, TouchEventType type);   // "button_Consent": to the scenario
    void nextScenario(Node* sender, TouchEventType type);  // next page; after page 6 progress 1 and the terrace
    void prevScenario(Node* sender, TouchEventType type);  // previous page
    void setPageNum();                                // "n/6", the back button, the page's text and animation
    void setScenarioText();                           // the page's text
    void setAnimation();                              // the guide's animation of the page
    void startTutorial();                             // after the last page: the terrace with an empty bowl
    void setTutorialText();                           // the step's message text ("" without one)
    void setTutorialPopupPosition();                  // the message shown high or low, or closed
    void setTutorialTapPointPosition();               // the arrow on the step's target, or hidden
    void setTutorialDragPointPosition();              // the stroking hint at step 17, else hidden

    // --- members ---
    int scenarioPage = 1;                             // the scenario page shown, 1..6
    Node* tutorialArrow = nullptr;                    // "tutorial_arrow.csb", z 100000
    Node* dragArrow = nullptr;                        // "tutorial_arrow_chara.csb", z 100001
    engine::Layout* tutorialTouchBlocker = nullptr;   // window-sized, swallows, hidden; z 100002

protected:
    TutorialTerraceScene();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;  // claims every finger, keeps nothing
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;  // the blocker, the step (moved stays the terrace's)

private:
    void buildTerrace(int progress);                  // navigation, header, popups, bowl (and toy and creature from 4 on)
    void showHeaderShells(int progress);              // 600 (less toy 1 from progress 3 on) and 60, display only
    Node* tutorialPopup(int tag) const;               // the "popup" node of a tutorial layer
    void playOn(Node* node, const std::string& file, int from, int to, bool loop, std::function<void()> done);  // stops what runs first
    void cancelFeeding(int popupTag, const char* file);    // either feeding popup's cancel: back to step 2
    void closeCard(Node* sender, TouchEventType type);     // the card's close: back to step 14, meter from 0
    bool writeEndOfTutorial();                        // the completed play's one transaction; false: nothing written
    void completeTutorialPlay(Node* sender);          // the meter reached 100: the writes, then the reaction
    void endTutorial();                               // after the last message: the terrace proper

    bool reacting_ = false;                           // the creature's reaction to the completed play runs
    bool strokeFingerDown_ = false;                   // the finger that completed the play has not lifted yet
};
