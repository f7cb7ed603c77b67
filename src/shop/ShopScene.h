#pragma once
// The shop (scene 5): a header with the two shell balances and a back button, two tabs and one
// scrolling list "scroll". The item tab ("tab_toy") lists, from the top, the two shell
// exchanges, the foods on sale and every toy (rows "shopFood" and "shopToy"); the expansion tab
// ("tab_branch") shows the next terrace expansion ("shopExpansion"). Tapping an item opens its
// purchase popup; buying pays from the player's status row and records the item.
//
// Children of the layer, by tag: 1 the scene file "shop.csb" ("sceneBackground", z 1), 3 to 9
// the popups (z 5): 3 food, 4 exchange, 5 toy, 6 toy description, 7 "go and place it",
// 8 "go and feed", 9 "expansion done". Item panels are named "panel" and tagged with the item:
// 2001.. toys, 3002.. foods, 5001 and 5002 the exchanges.
//
// A purchase writes whole or not at all, and the screen shows only what the file holds: when
// the re-check before buying fails nothing is written and the popup just closes; when the
// write fails the player is told so and the screen stays as it was.
//
// The shop tutorial derives from this class: the operations marked virtual are its hooks.

#include "data/Row.h"
#include "engine/core/Layer.h"
#include "engine/base/RefPtr.h"
#include "engine/events/TouchListener.h"
#include "engine/math/Vec2.h"
#include "engine/ui/TouchEventType.h"
#include "shop/ListScreen.h"
#include "terrace/PopupOwner.h"

#include <string>

namespace engine { class Event; class Scene; class ScrollList; class Touch; }

class ShopScene : public engine::Layer, public PopupOwner {
public:
    using Node = engine::Node;
    using TouchEventType = engine::TouchEventType;

    // --- tags, z-orders, the popups' kinds ---
    static constexpr int kSceneTag = 1;                // "sceneBackground"
    static constexpr int kPopupZ = 5;
    enum popupType : int { kFoodPopup = 0, kExchangePopup = 1, kToyPopup = 2, kToyDescriptionPopup = 3 };
    enum PopupTag : int {
        kBuyFoodTag = 3, kBuyShellTag = 4, kBuyToyTag = 5, kDescriptionToyTag = 6,
        kToPutItemTag = 7, kToPutFoodTag = 8, kExpansionDoneTag = 9,
    };
    static constexpr int kExchangeTag = 5001;          // the first exchange's panel; the second is 5002
    static constexpr float kTapSlop = 10.0f;           // a finger that moved this far is dragging

    static engine::Scene* createScene();               // a new scene holding one initialised shop
    static ShopScene* create();                        // the layer alone
    bool init() override;                              // the -1 touch listener, owned by the screen
    void onEnter() override;                           // builds the screen (the entry steps, in order)
    ~ShopScene() override;

    // --- virtual operations, in slot order (the shop tutorial overrides several) ---
    virtual void settingScrollView();                  // the item tab's inner size, list at its top
    virtual void addObject();                          // toys, expansion frame, foods, exchanges
    virtual void addToy();                             // the "shopToy" rows and the toy header
    virtual void tapToy(Node* sender, TouchEventType type);        // a toy panel: buy or description popup
    virtual void tapFood(Node* sender, TouchEventType type);       // a food panel: the food popup
    virtual void tapShell(Node* sender, TouchEventType type);      // an exchange panel: the exchange popup
    virtual void tapTabExpansion(Node* sender, TouchEventType type);  // "tab_branch": the expansion tab
    virtual void buyItem(Node* sender, TouchEventType type);       // every buy button and "expansion_button"
    virtual void onTouchBackButton(Node* sender, TouchEventType type);  // "Button_1": the terrace
    virtual void toPutScene(Node* sender, TouchEventType type);    // popup 7 OK: placing the toy just bought
    virtual void createPopup();                        // popups 3 to 9 from the factory, buttons bound
    virtual void onTouchCanceled(engine::Touch* touch, engine::Event* event);  // does nothing

    // --- the list ---
    void addFood();                                    // the "shopFood" rows of the foods on sale, their header
    void addShell();                                   // the exchange row (also "shopFood") and its header
    void addExpansion();                               // "shopExpansion", hidden until its tab shows
    void updateExpansion();                            // fills the frame from the next level's row
    void markingBuyItem();                             // the owned mark on the toy panel tagged selectedTag
    static void getFrameFilePath(int column, int priceKind, std::string& visibleFrame, std::string& hiddenFrame,
                                 std::string& contentsName);  // the names of a cell's parts

    // --- taps without slots of their own ---
    void tapExpansion(Node* sender, TouchEventType type);   // "expansion_button": buyItem
    void tapRule(Node* sender, TouchEventType type);        // the legal-notice page in the browser
    void tapTabItem(Node* sender, TouchEventType type);     // "tab_toy": the item tab
    void changeTabImage(Node* button);                      // that tab selected, the other tappable

    // --- popups ---
    void displayPopup(int type);                       // a popupType shown, frames 0-20, pop-up sound
    void closePopup(int type);                         // frames 30-45, then hidden; tap sound
    // A factory popup closed through its own handler (the description's buttons): the list, the
    // header's back button, both tabs and every item cell touchable again.
    void popupClosed(Node* popupLayer) override;

    // --- header balances ---
    void setNomalShellNum(int num);                    // "number_001", brown
    void setGoldShellNum(int num);                     // "number_002", brown
    void updateShellNum();                             // both from status row 1

    // --- the rest of the screen ---
    void createBanner();                               // "banner_back.csb" at the bottom, z 4
    void addBackButton();                              // "Button_1" -> onTouchBackButton
    void toTerraceScene(Node* sender, TouchEventType type);         // popup 9 OK: the terrace
    void toTerraceSceneFeeding(Node* sender, TouchEventType type);  // popup 8 OK: the terrace's food choice

    // --- members ---
    int toyCount = 0;                                  // rows of the toy table
    int foodCount = 0;                                 // rows of the food table minus one: the foods on sale
    int tabMode = 0;                                   // 0 item tab, 1 expansion tab
    int selectedTag = 0;                               // the panel tapped last; on the expansion tab the next level's id
    float touchDeltaX = 0, touchDeltaY = 0;            // start minus current position of the finger in progress

protected:
    ShopScene();
    bool initLayer();                                  // init()'s first step, the engine's own; the shop tutorial runs only this one
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool isTap() const;                                // moved less than 10 points on each axis
    bool tapCounts(Node* sender, TouchEventType type) const;  // an item panel's ended phase that is a tap
    Node* sceneNode() const;                           // "sceneBackground"
    engine::ScrollList* scrollView() const;            // its "scroll"
    Node* top() const;                                 // the header and tabs
    Node* popupLayer(int tag) const;                   // a popup added by createPopup
    Node* popupPanel(int tag) const;                   // its "popup"/"Panel"
    void showPreview(int priceKind, int price);        // the paying balance after the price (red below 0)
    void fillToyPurchasePopup(Node* panel, const Row& toy);  // the buy popup's shell kind, name, description, price
    void showPopupLater(int tag, bool popSound);       // after 0.1 s: a "popup_common.csb" popup opens
    void leaveFor(int sceneId);                        // the scene switch (the screen's listeners go with it)
    float rowHeight(const std::string& file);          // a row file's height (content height x scale), measured once

    // The purchase branches of buyItem, each after the re-check.
    void buyToy(int tag);
    void buyFood(int tag);
    void buyExchange(int tag);
    void buyExpansion();

private:
    engine::RefPtr<engine::TouchListener> touchListener_;   // fixed priority -1, owned by the layer, claims every finger
    RowHeights rowHeights_;
};
