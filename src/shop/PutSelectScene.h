#pragma once
// The toy choice for placing (scene 9, the terrace's toys button): every toy the player owns,
// in rows "putToy" of three, in the order they were bought. A toy already on the terrace wears
// its mark ("mark" + tag, e.g. mark2001); tapping it offers to take it back (the popup tagged 2),
// tapping another one goes to the placing screen with it in DataManager::selectedToyId.
//
// Built on the terrace for its data and helpers, but none of the terrace's own entry runs:
// the screen is "put.csb" ("sceneBackground", z 1, tag 1) with its header and list.

#include "shop/ListScreen.h"
#include "terrace/TerraceScene.h"


class CommonPopup;
namespace engine { class ScrollList; }

class PutSelectScene : public TerraceScene {
public:
    static constexpr int kSceneTag = 1;
    static constexpr int kTakeBackPopupTag = 2;
    static constexpr int kTakeBackPopupZ = 12;
    static constexpr int kBannerZ = 11;

    static engine::Scene* createScene();                   // a plain scene holding one list
    static PutSelectScene* create();
    bool init() override;                                  // the -1 listener (not the terrace's set-up)
    void onEnter() override;                               // builds the screen
    ~PutSelectScene() override;

    // --- the list ---
    void addToys();                                        // the "putToy" rows of the owned toys
    void settingScrollView(int rowsFor);                   // inner height for that many toys, list at its top
    static std::string getFrameFilePath(int column);       // "item_" + column mod 3
    void createBanner();                                   // "banner_back.csb" at the bottom, z 11
    void addBackButton();                                  // "Button_1" -> onTouchBackButton

    // --- the take-back popup ---
    void createPopup();                                    // the CommonPopup "popup" (z 12, tag 2)
    void removeToy(int toyTag);                            // the toy leaves the terrace, its visitors leave gifts; the mark goes

    // --- taps (replacing the terrace's) ---
    void tapToy(Node* sender, TouchEventType type) override;         // a toy: take-back offer or the placing screen
    void onTouchBackButton(Node* sender, TouchEventType type);       // "Button_1": the terrace

    // --- members ---
    int tappedToyTag = 0;                                  // the toy tapped last

protected:
    PutSelectScene();
    engine::ScrollList* list() const;                      // "sceneBackground"/"scroll"
    Node* top() const;                                     // its header
    static bool isPlaced(int toyTag);                      // some place of the field data holds it
    void closeTakeBack();                                  // the closing frames, then hidden; tap sound

private:
    CommonPopup* takeBack_ = nullptr;                      // child tagged 2
    RowHeights rowHeights_;                                // of the "putToy" rows
};
