#pragma once
// The album: the photos filed under one creature (the data manager's `selectedBlubbyId`), six
// to a page. The player pages through them (buttons, a swipe, or holding a photo at the
// screen's edge), taps a photo to make it the creature's best shot, drops a photo on another
// to swap them, and drops it on the trash can to delete its record (the picture file stays).
// Every change is written to `userPhoto` at once; the screen changes only once the file has it.
//
//     SceneManager::switchManager(EnumList::kSceneAlbum);   // scene 7, after selectedBlubbyId is set
//
// Layout, from "album.csb" (the album root, tag 1): "album_list_0" the page shown and
// "album_list_1" the incoming page of a turn (each "contents_01" ... "contents_06" with
// "album_contents_dummy_1", "album_frame_1", "best" and the tap area "Panel", plus "label_1"
// ... "label_6"), "album_control" ("text_page", "button_prev", "button_next"), "button_back",
// "button_trash", "nameText". The drag copy is "album_contents.csb" (z 100), the banner backing
// "banner_back.csb" (z 2, tag 2); "album_list.csb" holds the page-turn frames.
//
// A photo's position in `photoFiles` is its `sequence` and its slot: page p shows positions
// (p - 1) * 6 ... (p - 1) * 6 + 5. Picture files are found through PhotoPath.
//
// The album tutorial derives from this screen: it replaces the four virtual operations, the
// release (onTouchEnded), init and onEnter, and may set up its own listener (addTouchListener).

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/events/TouchListener.h"
#include "engine/math/Vec2.h"
#include "engine/ui/TouchEventType.h"

#include <string>
#include <vector>

namespace engine { class Event; class Node; class Scene; class Touch; }

class AlbumScene : public engine::Layer {
public:
    using Node = engine::Node;
    using TouchEventType = engine::TouchEventType;

    // --- tags, z-orders and timings ---
    static constexpr int kRootTag = 1;               // "album.csb", z 1
    static constexpr int kBannerTag = 2;             // "banner_back.csb", z 2
    static constexpr int kBannerZ = 2;
    static constexpr int kDragZ = 100;               // the drag copy
    static constexpr int kPhotosPerPage = 6;
    static constexpr double kTapSeconds = 0.7;       // a release sooner than this ...
    static constexpr float kTapSlop = 30.0f;         // ... and this close to the start is a tap
    static constexpr float kSwipe = 100.0f;          // a release farther than this along x turns the page
    static constexpr float kEdge = 50.0f;            // a photo held this close to a side turns the page
    static constexpr double kEdgeTurnSeconds = 0.7;  // at most one such turn this often

    static engine::Scene* createScene();             // a new scene holding one album
    static AlbumScene* create();                     // the layer alone
    bool init() override;                            // listener at -1, no photo held, getAllPhoto()
    void onEnter() override;                         // builds the screen (once)
    ~AlbumScene() override;                          // its listener goes with it (it is the owner)

    // --- the photos ---
    void getAllPhoto();                              // photoFiles from `userPhoto`, by sequence then id (repairs gaps)
    void addPhoto(int start, bool secondList);       // fills the six slots of "album_list_0" (or _1) from position start
    void setPageNum(int page);                       // the counter, the page buttons, "album_list_0" for currentPage
    void setAlbumName();                             // "nameText": the creature's name, or "vav"

    // --- editing (the album tutorial replaces these four) ---
    virtual void setBestShot(int index, bool on);    // the photo at index becomes (or stops being) the best shot
    virtual void deletePhoto(int index);             // its record goes (the file stays), the rest renumbered
    virtual void changePlacePhoto(int a, int b);     // swaps two positions in memory (updatePhotoNameList writes)
    virtual void onTouchCanceled(engine::Touch* touch, engine::Event* event);  // ends the hold
    bool updatePhotoNameList();                      // every record's sequence = its position, in one transaction
    void editPhoto();                                // on release of a held photo: best shot, trash or swap

    // --- handlers (ended unless said; page turns also run from swipes and edge drags with a null sender) ---
    void tapPhoto(Node* sender, TouchEventType type);            // a slot's "Panel": hold, drag copy, edge turns
    void onTouchPrevPageButton(Node* sender, TouchEventType type);  // "button_prev": the page before
    void onTouchNextPageButton(Node* sender, TouchEventType type);  // "button_next": the page after
    void onTouchBackButton(Node* sender, TouchEventType type);      // "button_back": catalogue or terrace

    // --- gestures ---
    double getSec() const;                           // the game's frame clock, seconds
    bool isTapGesuture() const;                      // released within 0.7 s and 30 units of the start

    // --- parts built at entry ---
    void addBackButton();                            // "button_back" -> onTouchBackButton
    void addPrevPageButton();                        // "album_control/button_prev" -> onTouchPrevPageButton
    void addNextPageButton();                        // "album_control/button_next" -> onTouchNextPageButton
    void createBanner();                             // "banner_back.csb" at the origin, window wide, z 2, tag 2

    // --- nodes (null before entry) ---
    Node* albumRoot() const;                         // "album.csb"
    Node* pageList(bool second) const;               // "album_list_0" or "album_list_1"

    // --- members ---
    int photoCount = 0;                              // photos shown: counted at construction, then photoFiles' length
    int pageCount = 0;                               // photoCount / 6 rounded up (0 without photos)
    int currentPage = 1;                             // page shown, from 1
    bool pageTurning = false;                        // a page-turn animation runs
    std::vector<std::string> photoFiles;             // file names by position
    int heldPhotoIndex = -1;                         // position of the photo the finger went down on; -1 none
    Node* dragImage = nullptr;                       // the copy following the finger; null when none
    float touchDeltaX = 0, touchDeltaY = 0;          // start minus current position of the finger
    engine::Vec2 lastTouchLocation;                  // where the finger is (values: the touch itself is freed)
    engine::Vec2 lastTouchStartLocation;             // where it came down
    double lastPageTurnTime = 0;                     // when a page was last shown
    double touchStartTime = 0;                       // when the finger came down

protected:
    AlbumScene();
    void addTouchListener();                         // the fixed-priority (-1) listener of the touch callbacks
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);  // deltas zeroed, start time
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);  // deltas
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);  // swipe or editPhoto; ends the hold
    void endHold();                                  // no photo held, the drag copy gone, the trash shut
    void turnPage(bool next);                        // the turn animation, then setPageNum
    void setTrashPicture(bool open);                 // "res/img/gomi0.png" open, "gomi1" shut
    void placeLists();                               // the shorter screens' layout
    void dropLastPhotoFile();                        // the last of photoFiles goes; the count and pages follow

    std::vector<int> photoIds;                       // the record id of each position in photoFiles
    engine::RefPtr<engine::TouchListener> touchListener_;
    bool built_ = false;
};
