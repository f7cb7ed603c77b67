#pragma once
// The popup factory: one creation operation per dialog of the terrace, shop, catalogue and
// tutorials. Each returns a ready, hidden popup layer (a window-sized dimmed layout that
// swallows touches) holding the dialog's scene file as its node "popup", centred, scaled to the
// window width and, except on 4-inch screens, raised by a tenth. Buttons carry the default
// handlers below; a screen that binds its own handler to the same button replaces the default.
// Screens open a popup themselves: they show the layer and play the file's opening frames, and
// lock what should not take touches under it; the default handlers tell the screen that owns
// the popup when it closes (terrace/PopupOwner.h), and the screen unlocks its own nodes.
//
//     Popup* factory = Popup::create();
//     engine::Node* feed3 = factory->createPopupForFeed3();
//     terrace->addChild(feed3, 1006, 7);

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/ui/TouchEventType.h"

#include <string>

namespace engine { class Layout; class Node; }

class Popup : public engine::Layer {
public:
    using Node = engine::Node;
    using TouchEventType = engine::TouchEventType;

    static Popup* create();                                 // a factory (never added to a scene)
    bool init() override;
    void onEnter() override;

    // --- the parts of every popup ---
    static engine::Layout* createPopupLayer();              // window size, (38, 24, 24) at 153, swallows, hidden
    static Node* createPopupNode(const char* file);         // the file as "popup": centred, width-fitted, raised
    Node* createPopup(const std::string& file);             // a node of the file in a new layer named after it, hidden
    void show();                                            // the last created layer visible
    void hidden();                                          // and hidden
    void closePopup(Node* sender, TouchEventType type);     // hidden() on ended

    // --- dialogs (each a hidden popup layer) ---
    Node* createPopupForTutorialConsent();                  // "tutorial_consent.csb", no button
    Node* createPopupForTutorialScenario();                 // "tutorial_scenario.csb", no button
    Node* createPopupForTutorialPopup();                    // "tutorial_popup.csb", no button
    Node* createPopupForGetTreasure();                      // "popup_treasure_get.csb"
    Node* createPopupForPlayWithBlubby();                   // "popup_character.csb"
    Node* createPopupForFeed1();                            // "popup_food_001.csb": the bowl
    Node* createPopupForFeed2();                            // "popup_food_002.csb": the food choice
    Node* createPopupForShopBuyFood();                      // "popup_food_003.csb"
    Node* createPopupForShopBuyShell();                     // "popup_shop_exchange.csb"
    Node* createPopupForShopBuyToy();                       // "popup_item.csb"
    Node* createPopupForShopDescriptionToy();               // "popup_item_description.csb"
    Node* createPopupForBlubbyList();                       // "popup_picture.csb"
    Node* createPopupForTreasure();                         // "popup_treasure.csb"
    Node* createCommonPopup();                              // "popup_common.csb" with its cancel button
    Node* createCommonTvPopup();                            // "popup_common_tv.csb" with its cancel button

    // --- text dialogs (a common popup with a parameter text) ---
    Node* createPopupForFeed3();                            // the food change confirmation
    Node* createPopupForReview();                           // the review request
    Node* createPopupForDidReview();                        // thanks for the review (OK only)
    Node* createPopupForDidShare();                         // thanks for the share (OK only)
    Node* createPopupForDidMovie();                         // thanks for the video (OK only)
    Node* createPopupForShopToPutItem();                    // from the shop to placing
    Node* createPopupForShopToPutFood();                    // from the shop to feeding
    Node* createPopupForExpandionShopToTerrace();           // after an expansion
    Node* createPopupForMovie();                            // the video offer (TV style)

    // --- default handlers (ended only; the owner unlocks, closing frames on the button's parent, tap effect) ---
    static void closeCommonPopup(Node* sender, TouchEventType type);
    static void closeCommonTvPopup(Node* sender, TouchEventType type);
    static void closePopupForGetTreasure(Node* sender, TouchEventType type);
    static void closePopupForPlayWithBlubby(Node* sender, TouchEventType type);  // the interstitial after a play
    static void closePopupForFeed1(Node* sender, TouchEventType type);
    static void closePopupForFeed2(Node* sender, TouchEventType type);
    static void closePopupForFeed3(Node* sender, TouchEventType type);
    static void closePopupForReview(Node* sender, TouchEventType type);
    static void closePopupForMovie(Node* sender, TouchEventType type);
    static void closePopupForDidReview(Node* sender, TouchEventType type);      // collects the review present
    static void closePopupForDidShare(Node* sender, TouchEventType type);       // collects the share present
    static void closePopupForDidMovie(Node* sender, TouchEventType type);       // collects the video present
    static void closePopupForShopBuyFood(Node* sender, TouchEventType type);
    static void closePopupForShopBuyShell(Node* sender, TouchEventType type);
    static void closePopupForShopBuyToy(Node* sender, TouchEventType type);
    static void closePopupForShopDescriptionToy(Node* sender, TouchEventType type);
    static void closePopupForBlubbyList(Node* sender, TouchEventType type);
    static void closePopupForTreasure(Node* sender, TouchEventType type);
    static void closePopupForShopToPutItem(Node* sender, TouchEventType type);
    static void closePopupForShopToPutFood(Node* sender, TouchEventType type);
    static void closePopupForExpandionShopToTerrace(Node* sender, TouchEventType type);

    // --- unlocking the screen under a closing popup ---
    static void closePopupForTerraceScene();                // the running terrace's closePopup(); no creature selected
    static void closePopupForShopScene();                   // the running screen's popupClosed(null) (the shop's unlock)

    // --- helpers the screens share ---
    static Node* popupNodeOf(Node* layer);                  // the layer's "popup"
    static Node* findBelow(Node* layer, const char* parent, const char* name);  // name below "popup"/parent (parent null: below "popup")
    static void bindButton(Node* button, void (*handler)(Node*, TouchEventType));  // replaces the button's handler
    static void playClosingFrames(Node* sender, const char* file);  // frames 30 to 45 on the parent, then its parent's parent hidden
    static void leaveOnlyOk(Node* layer);                   // a popup with one way out: cancel hidden, OK in the middle

private:
    Node* createTextPopup(bool tv, const std::string& text, void (*cancel)(Node*, TouchEventType));
    Node* createThanksPopup(const std::string& text, void (*ok)(Node*, TouchEventType));

    engine::RefPtr<Node> currentLayer;                      // the layer made by the last createPopup
    std::string currentFile;                                // and its file
};
