#pragma once
// The terrace: the game's main screen. A horizontally scrolling picture of the terrace (the
// scroll view "sceneBackground") with the toys, the food bowl and the visiting creatures drawn
// on it, the header with the shell counts and the shell balloon, the navigation bar, the banner
// backing and the popups built once per visit.
//
// It is also the base of the camera, placement and tutorial screens: they reuse the drawing of
// places, toys, food and creatures and override the virtual operations below.
//
// Children of the scene, found by tag: 1 scroll view (z 1), 3 "main.csb" (z 1004), the banner
// backing (z 1005), popups at z 1006 (4 creature, 5 6 7 feeding, 8 video offer, 9 review,
// 10 11 12 thanks, 13 toy removal, 14 treasure, the shell list untagged), the touch blocker
// (z 1007), the album hint 10000004 (z 10000) and its arrow 10000005 (z 100000).

#include "app/BaseScene.h"
#include "engine/base/RefPtr.h"
#include "engine/events/TouchListener.h"
#include "engine/math/Vec2.h"
#include "engine/ui/TouchEventType.h"
#include "platform/VideoAdDelegate.h"
#include "sharing/PopupShareAlert.h"
#include "terrace/PopupOwner.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine { class Event; class Layout; class Node; class RenderTarget; class Scene; class Touch; }
class RemoveToyPopup;
class ScrollViewMyExtension;
class ShellGetPopup;

class TerraceScene : public BaseScene, public VideoAdDelegate, public PopupOwner {
public:
    using TouchEventType = engine::TouchEventType;
    using Node = engine::Node;

    // --- child tags and z-orders other screens look up ---
    static constexpr int kScrollViewTag = 1;
    static constexpr int kNavigationTag = 3;
    static constexpr int kNavigationZ = 1004;
    static constexpr int kBannerZ = 1005;
    static constexpr int kPopupZ = 1006;
    static constexpr int kTouchBlockerZ = 1007;
    static constexpr int kBackgroundTag = 10;
    static constexpr int kFoodTag = 2;
    static constexpr int kFoodZ = 1000;
    enum PopupTag : int {
        kPlayWithBlubbyPopup = 4, kFeed1Popup = 5, kFeed2Popup = 6, kFeed3Popup = 7, kMoviePopup = 8,
        kReviewPopup = 9, kDidReviewPopup = 10, kDidSharePopup = 11, kDidMoviePopup = 12,
        kRemoveToyPopup = 13, kGetTreasurePopup = 14,
    };
    static constexpr int kAlbumHintTag = 10000004;
    static constexpr int kAlbumArrowTag = 10000005;
    static constexpr float kTapSlop = 10.0f;          // a finger that moved this far is dragging, not tapping
    static constexpr int kTouchListenerPriority = -1; // after the scroll view (-10), before every button

    static engine::Scene* createScene();              // a new scene holding one initialised terrace
    static TerraceScene* create();                    // the layer alone (subclasses' scenes hold their own)
    bool init() override;                             // the initialisation steps below, in their order
    void onEnter() override;                          // the entry steps below, in their order
    ~TerraceScene() override;

    // --- drawing what stands on the terrace (null parent: the background sprite "terrace") ---
    virtual void addBlubby(const int& toyTag, const std::vector<int>& blubbyTags, const int& place, Node* parent);  // the creatures of one place
    virtual void addSpecialBlubby(const int& blubbyTag, Node* toyNode, const int& place, const int& slot, Node* parent);  // a creature with its own drawing
    virtual void addToy(const int& toyTag, int place, Node* parent);   // one toy
    virtual void addFood(int foodTag, Node* parent);                   // the food bowl (always on the background)

    // --- the video plug-in's results (rewarded video) ---
    void triggerSuccess(const char* a, const char* b, const char* c) override;  // a video is ready: play it
    void triggerFailure(const char* a, const char* b) override;                 // none came
    void conversion(const char* a, const char* b, const char* c) override;      // watched to the end
    void conversionError(const char* message) override;                         // not counted
    void closeVideoLP() override;                                               // its page closed
    void failVideoLP() override;                                                // its page failed

    // --- navigation (ended only; tap effect, scene switch) ---
    virtual void onTouchCameraButton(Node* sender, TouchEventType type);     // camera, offset stored
    virtual void onTouchBlubbyListButton(Node* sender, TouchEventType type); // catalogue (not while the album arrow shows)
    virtual void onTouchShopButton(Node* sender, TouchEventType type);       // shop
    virtual void onTouchToysButton(Node* sender, TouchEventType type);       // toy choice, offset stored
    virtual void onTouchAlbumButton(Node* sender, TouchEventType type);      // album
    virtual void tappedMovieButton(Node* sender, TouchEventType type);       // the video offer
    virtual void onTouchSettingButton(Node* sender, TouchEventType type);    // settings
    virtual void onTouchTweetButton(Node* sender, TouchEventType type);      // share on Twitter
    virtual void onTouchFacebookButton(Node* sender, TouchEventType type);   // share on Facebook

    // --- taps on the terrace ---
    virtual void tapFood(Node* sender, TouchEventType type);                 // the bowl: feeding popup 5
    virtual void tapToy(Node* sender, TouchEventType type);                  // a toy thumbnail: the removal offer
    virtual void tapOkButtonOnFeedPopup1(Node* sender, TouchEventType type); // popup 5 "button_full": the food choice
    virtual void tapOkButtonOnFeedPopup2(Node* sender, TouchEventType type); // popup 6, a food: confirm or feed
    virtual void tapBlubby(Node* sender, TouchEventType type);               // a creature: its popup
    virtual void playWithBlubby(Node* sender, TouchEventType type);          // stroking the creature in its popup
    virtual void onTouchCanceled(engine::Touch* touch, engine::Event* event); // a finger taken away: does nothing
    void prepareAdSuccess() override;                                        // does nothing
    void prepareAdFailure(const char* message) override;                     // does nothing

    // --- parts built at initialisation and entry ---
    void createBackground();              // the scroll view and the background sprite, by expansion level
    void createNavigation();              // "main.csb": header and navigation bar
    void createBanner();                  // "banner_back.csb"
    void createPopup();                   // the popup set, hidden, and the delayed thanks popups
    void createShellNotificationBtn();    // the balloon's handler and the shell list popup

    // --- locking the terrace under a popup ---
    void setCurrentOffset();              // the view's offset into terraceOffset (x 0 stored as 1)
    void displayPopup();                  // the view and the six header and navigation buttons untouchable
    void closePopup();                    // touchable again (the view only above level 0); no creature selected
    void popupClosed(Node* popupLayer) override;  // a popup of the terrace closed: closePopup()
    engine::Layout* createPanel(Node* node, const std::string& name);  // transparent tap area of the node's size

    // --- drawing all of it (null parent: the background sprite) ---
    void createToys(Node* parent);        // every placed toy, in place order
    void createBlubby(Node* parent);      // the visitors of every place
    void createFood(Node* parent);        // the bowl of the food now served

    // --- positions (fractions of the background size) and file names ---
    static engine::Vec2 getTerracePosition(int place);         // a normal toy's spot; (-1000, -1000) outside 0..13
    static engine::Vec2 getTerraceBigPosition(int place);      // a big toy's spot on either place of its pair
    static int getTerracePairBigPosition(int place);           // the partner place of a big-toy pair, or -1
    static bool isNotNeedPutToy(const int& place);             // the second place of a pair (1, 7, 10, 13)
    static engine::Vec2 getFoodPosition();                     // the food bowl
    static std::string getToyCsbFilePath(const int& toyTag, const int& place);  // by the place's first creature
    static bool isSpecialBlubby(const int& blubbyTag, const int& toyTag);       // the mother, or a pair with its own file
    static std::string getPlistPath(const int& toyTag, const int& blubbyTag);   // the toy's sprite sheet
    static std::string getBlubbyImagePath(const int& toyTag, const int& blubbyTag);  // the creature's texture for it
    static std::vector<std::string> getAnimationImagesPath(const int& toyTag, const int& blubbyTag);  // frame names by part

    // --- feeding ---
    void setFoodBar(int rest);                                 // the bowl's level, 0..100
    void feed(Node* sender, TouchEventType type);              // popup 7 "button_ok": the chosen food goes out

    // --- shells ---
    void setShellNotification(bool on);                        // the balloon animating, or hidden
    void tapShellNotification(Node* sender, TouchEventType type);  // the shell list
    void setNomalShellNum(int num);                            // header "number_001"
    void setGoldShellNum(int num);                             // header "number_002"

    // --- slots of the creature popup, the rewards and sharing (bound by their screens) ---
    void onClosePopupPlayWithBlubby(Node* sender, TouchEventType type);  // the creature popup's close
    void onTouchReviewButton(Node* sender, TouchEventType type);         // the header's review button
    void launchReviewPage(Node* sender, TouchEventType type);            // the review request's OK
    void showMovie(Node* sender, TouchEventType type);                   // the video offer's OK
    void didMovie(Node* sender, TouchEventType type);                    // the video thanks' OK
    void showPresentShowMoviePopup();                          // the video thanks popup
    void showMovieButton();                                    // the video offer look
    void hideMovieButton();                                    // the countdown look
    void updataMovieTime();                                    // the countdown, one keyed check at a time
    void showedFullMovie();                                    // a video watched to its end: the present waits
    void didReview(Node* sender, TouchEventType type);         // review thanks "button_ok": the present
    void didShare(Node* sender, TouchEventType type);          // share thanks "button_ok": the present
    void share();                                              // the share card rendered, then the share dialog
    void bindPresentButtons();                                 // the creature, treasure and offer popups' buttons
    void removeToy(int toyTag);                                // removal "button_ok": the toy, its visitors' gifts, in memory and in the file

    // --- the creature popup ---
    void setNameOnPopup(const std::string& text);              // "name_text"
    void setCameNumOnPopup(int num);                           // "number_002": visits
    void setFriendlyOnPopup(int num);                          // "number_001": friend points
    void setHeartMeter();                                      // "love_bar" at heartValue
    void setHeartColor(int friendPoints);                      // the heart of the friendship grade
    static int heartGrade(int friendPoints);                   // 0 below a friend, 1 friend, 2 favourite

    // --- the finger in progress (read by the creature and toy handlers) ---
    bool isTap() const;                                        // moved less than 10 points on each axis

    // --- reads shared with the popups ---
    static TerraceScene* getRunningTerrace();                  // the terrace (or a screen built on it) now shown, or null
    static int expansionLevel();                               // `expansion_level` of the player

protected:
    TerraceScene();

    // --- the steps of initialisation and entry ---
    // init() and onEnter() run them in the order listed; a screen built on the terrace runs the
    // ones it needs by name (the engine's own step always first), never a step of a class above
    // the terrace.
    //   init:    initLayer, clearPlayingFlag, setupTouchListener, startMusic, createNavigation,
    //            createShellNotificationBtn
    //   onEnter: enterStage, createBackground, createPopup, createFood, createToys, createBlubby,
    //            showShellCounts, updateDailyCounts, createBanner, createTouchBlocker,
    //            showShellBalloon, showAlbumHintWhenDue, clearSelection, feedWhenAsked, showAds,
    //            showReviewButton, createVideoButton
    bool initLayer();                     // the engine's own initialisation of the layer
    void clearPlayingFlag();              // no creature is being played with
    void startMusic();                    // the background music
    void enterStage();                    // the engine's own entry step
    void showShellCounts();               // the header's two shell counts, from the file
    void updateDailyCounts();             // the day's reset, on the first entry of a day
    void createTouchBlocker();            // touchBlocker, hidden, at z 1007
    void showShellBalloon();              // the balloon while gifts wait
    void showAlbumHintWhenDue();          // the album tutorial's hint after the first photo
    void clearSelection();                // no creature selected (unless the hint shows one)
    void feedWhenAsked();                 // the food choice, when the shop sent the player to feed
    void showAds();                       // the banner and the interstitial
    void showReviewButton();              // the header's review button, while its present waits
    void createVideoButton();             // the video button's tap area, and its look by the present's state

    // --- the terrace's fingers (for the screens built on it) ---
    // One fixed-priority listener that never swallows, owned by this screen (it goes with the
    // screen, so a switch needs no clean-up), calling the four virtual callbacks. init() sets it up
    // at kTouchListenerPriority; calling it again replaces it, at the priority given.
    void setupTouchListener(int priority = kTouchListenerPriority);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);   // keeps the finger and its start
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);   // the distance it has moved
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);   // the finger is gone

    // --- what the drawing makes tappable (the camera draws the same and binds nothing) ---
    virtual void bindToyPanel(Node* panel, int toyTag);        // a toy's "Panel_thumbnall": tapToy
    virtual void bindBlubbyPanel(Node* panel, int blubbyTag, int place, int slot);  // a drawn creature's panel: tapBlubby
    virtual void bindFoodPanel(Node* bowl, int foodTag);       // the bowl's "foodPanel": tapFood
    Node* makeFoodBowl(int foodTag);                           // "main_food_001.csb" named "terraceFood", the food's pictures, not added
    Node* showTutorialMessage(const std::string& text, float heightFraction);  // "tutorial_popup.csb" at z 10000, tag 10000004, opening
    void shareCard(engine::RenderTarget* target, Node* card, int service);     // into "screenshotForShare.png", then the dialog (0 Twitter, 1 Facebook)

    void leaveFor(int sceneId);                                // tap effect, then the switch to that scene
    Node* background() const;                                  // the sprite "terrace"
    Node* navigation() const;                                  // "main.csb" as createNavigation() added it, or null (never another child tagged 3)
    Node* header() const;                                      // its "header"
    Node* popupByTag(int tag) const;                           // a popup layer added by createPopup
    Node* optionalChild(int tag) const;                        // a child that may not be there (the album hint)
    void showPopupLater(int tag, const std::string& file, int endFrame, bool popupSound);  // after 0.1 s: shown, opening frames, locked
    void lockTerraceButtons(bool touchable);                   // the view and the six buttons
    void addTapPanelToFood(Node* icon, const char* name, int tag);  // popup 6's tap area on one food icon
    void setFoodChoiceStock(int food, const std::string& count);    // popup 6: food 1..3's stock, sold out below 1 ("∞" never)
    int currentFrameOf(const std::string& file) const;         // the frame the terrace's timeline of the file shows
    void showThanksPopup(int tag, Node* layer);                // a review or share thanks popup, added and opened
    void showAlbumHint();                                      // the creature's popup and the album tutorial message
    void dismissAlbumHint();                                   // the message goes, the arrow points at the album button
    Node* characterNode(int blubbyTag) const;                  // the creature popup's picture of the creature ("pop_normal_happy" or the twin's)
    static const char* characterFile(int blubbyTag);           // that picture's scene file
    static std::string creaturePicture(int blubbyTag);         // the creature's thumbnail ("thumb_blubby" + file_path + ".png")
    static bool voiced(int blubbyTag);                         // its voice_type is not 0: the A calls, else the B calls
    bool strokeCreature(Node* sender);                         // one move of a stroke on the card; true: the meter goes 99 -> 100
    void completePlay();                                       // the meter reached 100: friendship, played flag, reaction
    int showCompletedPlay(int blubbyTag);                      // full meter, friend points and heart, the happy call; the points
    void giveTreasure(int blubbyTag);                          // a favourite's treasure, once in the game
    void closeTreasurePopup(Node* sender, TouchEventType type);  // the treasure popup's close button
    bool strokeRefused_ = false;                               // a play could not be saved: no counting until the finger lifts
    bool movieResetRefused_ = false;                           // the video offer's reset could not be saved: told once, retried each minute

public:
    // --- members (read and written by the screens derived from the terrace) ---
    ShellGetPopup* shellGetPopup = nullptr;                    // the shell list, z 1006
    RemoveToyPopup* removeToyPopup = nullptr;                  // the toy removal offer, z 1006, tag 13
    ScrollViewMyExtension* scrollView = nullptr;               // the terrace view
    std::map<int, std::vector<bool>> toyChildVisibility;       // each toy file child's visibility when loaded
    float backgroundScale = 1.0f;                              // window height / picture height
    int backgroundWidth = 0, backgroundHeight = 0;             // the picture's own size
    int contentWidth = 0, contentHeight = 0;                   // the scrollable part
    int lastShowMovieTime = 0;                                 // the last completed rewarded video
    engine::Layout* touchBlocker = nullptr;                    // swallows every touch while shown
    float touchDeltaX = 0, touchDeltaY = 0;                    // start minus current position of the finger
    engine::Vec2 lastTouchLocation;                            // where the finger in progress is
    engine::Vec2 lastTouchStartLocation;                       // and where it came down
    int rubCount = 0;                                          // moves counted while stroking a creature
    bool rubAnimationStarted = false;                          // the stroking animation plays
    unsigned treasureSoundId = 0;                              // the looping treasure sound
    int heartValue = 0;                                        // the creature popup's heart meter, 0..100
    bool isFoodBlubbyDrawn = false;                            // the mother is drawn at the bowl
    int shareTarget = 0;                                       // 0 Twitter, 1 Facebook
    engine::RefPtr<PopupShareAlert> shareAlert;                // the share dialog opened last, held while it may be open
    std::array<std::string, 3> videoTriggerInfo;               // the last video trigger's texts
    std::array<std::string, 3> conversionInfo;                 // the last video conversion's texts

private:
    engine::RefPtr<engine::TouchListener> touchListener_;      // see setupTouchListener()
    engine::RefPtr<Node> navigation_;                          // "main.csb" as createNavigation() added it
};
