#pragma once
// The scene switcher: builds the screen of a scene id, reports its screen name and replaces the
// running scene with a half-second fade through black. Ids without a row (0, 1, 6, unknown
// ones) build nothing and change nothing.
//
// What each id builds is one row of a table. The screens live above this layer, so the table is
// the game's (game/ScreenTable.cpp), handed in at start-up; adding a screen is its class plus one
// row there:
//
//     {EnumList::kSceneShop, "ShopScene", &ShopScene::createScene},
//     // an id with a tutorial form: until the progress reaches kTutorialAlbumEnd, id 7 opens that
//     {EnumList::kSceneAlbum, "AlbumScene", &AlbumScene::createScene,
//      {EnumList::kTutorialAlbumEnd, "TutorialAlbumScene", &TutorialAlbumScene::createScene}},
//
// A screen needs nothing else for the switch: the listeners it added with itself as the owner go
// with it (engine/events/EventDispatcher.h), so nothing has to be removed before asking for one.

#include "base/EnumList.h"

#include <functional>
#include <string>
#include <vector>

namespace engine { class Scene; }

class SceneManager {
public:
    using Factory = std::function<engine::Scene*()>;   // a new scene holding the screen (its createScene)

    // The form an id takes while a tutorial is not finished yet.
    struct TutorialVariant {
        EnumList::tFinishTutorial finishedAt = EnumList::tFinishTutorial(0);  // from this progress on: the screen itself
        std::string screenName;                        // reported while the tutorial runs
        Factory create;                                // empty: the id has no tutorial form
    };

    // One row of the table.
    struct Screen {
        EnumList::tSceneManager id;
        std::string screenName;                        // reported with the switch (Google Analytics screen view)
        Factory create;
        TutorialVariant tutorial = {};
    };

    // --- the table (the game's start-up installs it) ---
    static void setScreens(std::vector<Screen> table); // replaces the table; an id given twice keeps its first row
    static const std::vector<Screen>& screens();       // the installed table, in the order given

    // --- switching ---
    static void switchManager(EnumList::tSceneManager id);    // build, report, fade

    // The scene of an id and its screen name, without switching; null (name "") for ids that build none.
    static engine::Scene* createScene(EnumList::tSceneManager id, std::string& screenName);

    static constexpr float kFadeSeconds = 0.5f;
};
