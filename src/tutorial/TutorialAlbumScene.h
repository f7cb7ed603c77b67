#pragma once
// The album tutorial (scene 7 before progress 8): the album with two sample pictures in place
// of the creature's photos, a message and a looping pointer, through the album's three
// gestures: tap a photo (the best shot), drop one on the other (a swap), drop one on the trash.
// Nothing is written to `userPhoto`. The last message's release records progress 8 and opens
// the album proper. Steps (DataManager::albumTutorialStep): 2 and 3 messages, 4 tap, 5 message,
// 6 swap, 7 message, 8 trash, 9 the last message.
//
// Children added to the album's: the message 10000004 (z 10000), the pointer "tapPoint"
// (z 100000) and the touch blocker (z 100002), shown for 0.3 s after each handled release.

#include "camera/AlbumScene.h"

namespace engine { class Layout; class Scene; }

class TutorialAlbumScene : public AlbumScene {
public:
    static constexpr int kMessageTag = 10000004;
    static constexpr int kMessageZ = 10000;
    static constexpr int kPointerZ = 100000;
    static constexpr int kBlockerZ = 100002;
    static constexpr float kBlockSeconds = 0.3f;

    static engine::Scene* createScene();
    static TutorialAlbumScene* create();
    bool init() override;                              // the album's, then the two sample pictures
    void onEnter() override;                           // the album's entry, the message, the pointer, the blocker

    // --- the album's edits, shown only ---
    void setBestShot(int index, bool on) override;     // the mark moves; step 4 -> 5
    void deletePhoto(int index) override;              // at step 8 only: the picture goes; -> 9
    void changePlacePhoto(int a, int b) override;      // the two swap; step 6 -> 7

    // --- added ---
    void createPopup();                                // the message, placed
    void setTutorialText();                            // the step's text, "" without one
    void setTutorialPopupPosition();                   // low on the screen: shown with its text, or closed
    void setTutorialTapPointAnimation();               // the pointer's range of the step, or hidden

    Node* tutorialArrow = nullptr;                     // "album_arrow.csb", named "tapPoint"
    engine::Layout* touchBlocker = nullptr;            // window-sized, swallows, hidden

protected:
    TutorialAlbumScene();
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;  // the step, then the album's release
};
