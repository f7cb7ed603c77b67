#pragma once
// The game's shared enumerations: tags of creatures and toys, tutorial progress, scene ids and
// the kinds of place markers on the placing screen.

namespace EnumList {

// The one step between a creature's master id and its tag.
constexpr int blubbyTag(int id) { return id + 1000; }    // tag of the creature with that master id
constexpr int blubbyId(int tag) { return tag - 1000; }   // master id of the creature with that tag

// Creature tags are 1000 + master id; the values named here are the ones the game treats specially.
enum tBlubby : int {
    kBlubbyNone = 0,
    kBlubbyFirst = 1001,    // the first creature of the master; the catalogue counts from it
    kBlubbyMother = 1009,   // comes to the food bowl, leaves early, never chosen twice in one run
    kBlubbyTwins = 1026,    // drawn as a pair
    kBlubbyCarried = 1029,  // carried by another creature
};

// The creatures shown with the big portrait ("chara_big") when their treasure is received.
constexpr int kBigBlubbies[] = {1012, 1024, kBlubbyTwins, 1031};
constexpr bool isBigBlubby(int tag) {
    for (int big : kBigBlubbies)
        if (big == tag) return true;
    return false;
}

// Toy tags are 2000 + toy id (`toy_tag`), food tags 3000 + food id (`food_tag`), treasure
// numbers 4000 + treasure id (`treasure_id` of `userTreasure`).
constexpr int toyTag(int id) { return id + 2000; }     // tag of the toy with that master id
constexpr int toyId(int tag) { return tag - 2000; }    // master id of the toy with that tag
constexpr bool isToyTag(int tag) { return tag >= 2000 && tag <= 2999; }
constexpr int foodTag(int id) { return id + 3000; }    // tag of the food with that master id
constexpr int foodId(int tag) { return tag - 3000; }   // master id of the food with that tag
constexpr bool isFoodTag(int tag) { return tag >= 3000 && tag <= 3999; }
constexpr int treasureTag(int id) { return id + 4000; }   // a treasure's number: 4000 + master id
constexpr int treasureId(int tag) { return tag - 4000; }

// The game has exactly these three foods.
enum tFood : int {
    kFood1 = 3001,   // never runs out, never brings the mother
    kFood2 = 3002,
    kFood3 = 3003,
};

enum tToy : int {
    kToyNone = 0,
    kToyFirst = 2001,
};

// Tutorial progress stored in `tutorial_flag` of `userStatus`, always compared with "at least".
enum tFinishTutorial : int {
    kTutorialNone = 0,
    kTutorialTerrace1 = 1,      // set by the terrace tutorial
    kTutorialTerrace2 = 2,      // set by the terrace tutorial
    kTutorialShop = 3,          // set by the shop tutorial
    kTutorialPut = 4,           // set by the placement tutorial
    kTutorialTerraceEnd = 5,    // the terrace tutorial has ended
    kTutorialFirstPhoto = 6,    // the camera took the first photo
    kTutorialToAlbum = 7,       // on the way from the terrace to the album
    kTutorialAlbumEnd = 8,      // the album tutorial has ended
};

// Scene ids passed to SceneManager::switchManager (0, 1 and 6 build no scene).
enum tSceneManager : int {
    kSceneTerrace = 2,          // TerraceScene, or TutorialTerraceScene before progress 5
    kSceneCamera = 3,
    kSceneBlubbyList = 4,
    kSceneShop = 5,
    kSceneAlbum = 7,            // AlbumScene, or TutorialAlbumScene before progress 8
    kScenePut = 8,              // choice of the place
    kScenePutSelect = 9,        // choice of the toy
    kSceneBgCalc = 10,          // the catch-up
    kSceneSetting = 11,
    kSceneTutorialTerrace = 12,
    kSceneTutorialShop = 13,
    kSceneTutorialPut = 14,
    kSceneCredit = 15,
};

// Kind of a place marker on the placing screen.
enum point : int {
    kPointNormal = 6001,
    kPointBig = 6002,
    kPointClosed = 6003,
};

} // namespace EnumList
