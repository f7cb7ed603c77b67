#pragma once
// The catalogue (scene 4): a picture book of every creature and every treasure of the master
// data, on two tabs, each with its completion percentage. A creature met shows its picture and
// name, one never met a lock and "？？？"; tapping a creature opens its card (name, description or
// hint, visits, friend points and hearts, favourite, treasure, best photo), from which the player
// pages through the creatures, opens the album or shares the card. An owned treasure opens the
// treasure card.
//
// Children by tag: 1 "picture.csb" as "sceneBackground" (z 1), the banner backing (z 2), 2 the
// creature card "popup_picture.csb" and 3 the treasure card "popup_treasure.csb" (z 3). In the
// list "scroll": rows "blubbyList" of "picture_character_frame.csb" and, hidden until their tab,
// "treasureList" of "picture_treasure_frame.csb"; every filled cell's frame is named "useFrame"
// and holds a touch panel "panel" tagged with the creature tag (1000 + id) or 4001 + the
// treasure's position. The card shows the data manager's `selectedBlubbyId`, which survives a
// visit to the album: coming back reopens it.

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/events/TouchListener.h"
#include "engine/math/Vec2.h"
#include "engine/ui/TouchEventType.h"
#include "sharing/PopupShareAlert.h"
#include "terrace/PopupOwner.h"

#include <string>

namespace engine { class Event; class Node; class Scene; class Touch; }

class BlubbyListScene : public engine::Layer, public PopupOwner {
public:
    using Node = engine::Node;
    using TouchEventType = engine::TouchEventType;

    static constexpr int kBlubbyCardTag = 2;
    static constexpr int kTreasureCardTag = 3;
    static constexpr float kTapSlop = 10.0f;       // a finger that moved this far is dragging, not tapping
    static constexpr float kSwipe = 100.0f;        // a sideways swipe this long pages the card
    static constexpr float kPopupDelay = 0.1f;     // a card opens just after the tap's own sound

    static engine::Scene* createScene();           // a new scene holding one catalogue
    static BlubbyListScene* create();
    BlubbyListScene();                             // counts the creature and treasure rows
    bool init() override;                          // named "BlubbyListScene"; its touch listener at -1 (gone with it)
    void onEnter() override;                       // the book, both lists, banner, header, cards, tabs, ads

    // --- the lists ---
    void addBlubby();                              // the creature rows, two cells each; the percentage
    void addTreasure();                            // the treasure rows, four cells each, hidden
    void settingScrollView(int mode);              // the list's height for creatures (0) or treasures (1), at the top
    // The names of a creature cell's parts by column (0 or 1): frame, "new" mark, name, picture, lock.
    static void getFrameFilePath(int row, int column, std::string& frame, std::string& newMark, std::string& name,
                                 std::string& picture, std::string& lock);
    // The names of a treasure cell's parts by column (0 to 3): picture and background.
    static void getFrameFilePath(int row, int column, std::string& image, std::string& background);

    // --- tabs ---
    void changeTabImage(Node* button);             // both tabs usable, then this one shown as current
    void tapTabBlubby(Node* sender, TouchEventType type);    // ended: the creatures
    void tapTabPresent(Node* sender, TouchEventType type);   // ended: the treasures

    // --- cells and cards ---
    void tapBlubby(Node* sender, TouchEventType type);       // ended, a tap: the creature's card
    void tapTreasure(Node* sender, TouchEventType type);     // ended, a tap: the treasure's card
    Node* findBlubbyPanel(const int& tag);                   // the list panel of a creature tag, or null
    void displayPopup(int isTreasure);                       // after 0.1 s the card opens; the list and back button locked
    void closePopup();                                       // no creature selected any more
    // A card closed through the factory's handler: the list, the back button, both tabs and the
    // cells of the creature list and of the card's other list touchable again.
    void popupClosed(Node* popupLayer) override;
    void createPopup();                                      // both cards, hidden, with their buttons
    void onTouchNextButton(Node* sender, TouchEventType type);      // the next creature's card
    void onTouchPrevButton(Node* sender, TouchEventType type);      // the previous creature's card
    void onTouchAlbumButton(Node* sender, TouchEventType type);     // the creature's album, coming back here
    void onTouchTweetButton(Node* sender, TouchEventType type);     // the card shared on Twitter
    void onTouchFacebookButton(Node* sender, TouchEventType type);  // the card shared on Facebook
    void share();                                            // the card drawn into "screenshotForShare.png", then the dialog

    // --- the rest of the screen ---
    void createBanner();                                     // "banner_back.csb" at the bottom, z 2
    void addBackButton();                                    // "picture_top"/"picture_header"/"Button_1"
    void onTouchBackButton(Node* sender, TouchEventType type);      // ended: the terrace

    // --- members ---
    int blubbyCount = 0;          // rows of the creature table
    int treasureCount = 0;        // rows of the treasure table
    int metCount = 0;             // creatures met, counted while the list is built
    int foundTreasureCount = 0;   // treasures owned, counted while the list is built
    int tabMode = 0;              // 0 creatures, 1 treasures
    float touchDeltaX = 0, touchDeltaY = 0;   // start minus current position of the finger
    engine::Vec2 lastTouch;                   // where the finger in progress is
    engine::Vec2 lastTouchStart;              // and where it came down
    int shareTarget = 0;          // 0 Twitter, 1 Facebook
    engine::RefPtr<PopupShareAlert> shareAlert;   // the share dialog opened last, held while it may be open

    static std::string percentText(int part, int whole);     // ⌊part × 100 ÷ whole⌋ + "%", "0%" when whole is 0

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    Node* sceneNode() const;                       // "sceneBackground"
    Node* scrollView() const;                      // its "scroll"
    Node* pictureTop() const;                      // the header, a child of the scene node
    Node* card(int tag) const;                     // a card's popup layer
    Node* cardPanel(int tag) const;                // its "Panel" / "Panel_1"
    bool isTap() const;
    void fillCard(Node* panel, int tag, Node* listPanel);  // the creature's card; listPanel null: no write, no list change
    void turnPage(int step);                       // the neighbouring creature's card after the closing frames
    void leaveFor(int sceneId);                    // nothing delayed runs later; the tap, the switch

    engine::RefPtr<engine::TouchListener> touchListener_;   // fixed priority -1, owned by the screen, never swallows
    bool turning_ = false;                         // a page turn is playing
};
