#pragma once
// The placing screen (scene 8): the terrace as it stands, its toys as still pictures, and a
// marker on every place where the toy in DataManager::selectedToyId may go. Which places exist
// depends on the expansion level and on the toy's size (a big toy takes a pair of places that
// share one position, and gets one marker for the pair); a toy that may not stand on a table
// gets closed markers on the table places 9 and 12.
//
// Tapping a marker puts the toy there: the creatures playing at the places it disturbs leave
// their gifts, the toy's old place (when it is moved) empties, and the new layout and the gifts
// reach the file together before the terrace opens again; if that write fails, nothing changes.
//
// Markers are children of the background sprite "terrace" (z 1003) named "Point" + x + y
// (six decimals each); each holds a 200 x 200 tap panel tagged with its place. The bar at the
// top is "camera_header.csb" (z 1004) with its back button.
//
// Built on the terrace (its background, toys and positions); none of the terrace's own entry
// runs. The placing tutorial derives from this class.

#include "terrace/TerraceScene.h"

#include "base/EnumList.h"
#include "simulation/DataManager.h"

#include <string>
#include <vector>

class PutScene : public TerraceScene {
public:
    static constexpr int kMarkerZ = 1003;
    static constexpr int kHeaderZ = 1004;
    static constexpr int kBannerZ = 11;
    static constexpr float kMarkerPanelSize = 200.0f;

    static engine::Scene* createScene();                   // a plain scene holding one placing screen
    static PutScene* create();
    bool init() override;                                  // the -1 listener, createPutButton()
    void onEnter() override;                               // background, toys, markers, banner
    ~PutScene() override;

    // --- drawing (replacing the terrace's) ---
    void addToy(const int& toyTag, int place, Node* parent) override;  // a toy as its still thumbnail

    // --- markers ---
    void createPlaces();                                   // a marker on every allowed place, in place order
    static bool addPointJudge(int place, EnumList::point kind);  // the level allows that kind on the place
    void addPoint(int place, EnumList::point kind);        // one marker (none twice on one position)
    static std::string pointName(const engine::Vec2& at);  // "Point" + x + y, six decimals each

    // --- taps ---
    virtual void tapPlace(Node* sender, TouchEventType type);   // a marker: the toy goes there
    void onTouchReturnButton(Node* sender, TouchEventType type);  // "Button_back": the toy list

    // --- the rest of the screen ---
    void createPutButton();                                // "camera_header.csb" across the top
    void createBanner();                                   // "banner_back.csb" at the bottom, z 11

protected:
    PutScene() = default;
    bool placeToy(int place);                              // the field change and its write; false when not written
    std::vector<Node*> toyNodesAt(const std::vector<int>& places) const;  // the nodes drawn for the toys there now
};
