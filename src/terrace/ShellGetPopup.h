#pragma once
// The shell list: one frame per gift waiting in `userShell`, two to a row, each with the
// creature, the toy or food it used, the shells and a button to take that gift, and one button
// to take them all. Taking gifts moves their shells into the player's counts and refreshes the
// terrace's header.

#include "data/Row.h"
#include "terrace/CommonPopup.h"

#include <vector>

namespace engine { class ScrollList; }

class ShellGetPopup : public CommonPopup {
public:
    static constexpr float kMinInnerHeight = 900.0f;   // the list is never shorter than this

    static ShellGetPopup* create();                    // null on failure
    bool init() override;                              // "popup_shellget.csb", the gifts listed

    void addPresentFrame();                            // rebuilds the list from `gifts`
    Node* addFrame(int row);                           // one "popup_shellget_frame.csb" row, halves hidden
    void setShellInfo(Node* half, const int& blubbyTag, const int& toyOrFoodTag, const int& shellNum,
                      const int& shellType, const int& index);  // fills one half of a row
    void updateUserShellNum();                         // the running terrace's header counts
    void tapGetShellButton(Node* sender, TouchEventType type);     // takes the gift of the button's index
    void tapGetAllShellButton(Node* sender, TouchEventType type);  // takes every gift, hides the balloon
    void close(Node* sender, TouchEventType type) override;        // balloon by what is left; interstitial when none

    float innerHeight = kMinInnerHeight;               // height of the list's inner area
    engine::ScrollList* scrollList = nullptr;          // "scroll_back"
    std::vector<Row> gifts;                            // the `userShell` rows listed

private:
    ShellGetPopup() = default;
    void stopHeaderBalloon(bool keepAnimating);        // the header's balloon animating, or hidden
};
