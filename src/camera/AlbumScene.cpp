// The album of one creature: building the screen, reading and showing the photos, page turns.
// Editing (best shot, swap, delete) is in AlbumSceneEditing.cpp.

#include "camera/AlbumScene.h"

#include "app/BaseScene.h"
#include "app/PhotoPath.h"
#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "base/MyUtility.h"
#include "data/BlubbyDAO.h"
#include "data/Transaction.h"
#include "data/UserPhotoDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "simulation/DataManager.h"
#include "terrace/WidgetUtils.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kListenerPriority = -1;          // before the photo panels and the buttons
constexpr float kPictureScale = 0.8f;          // a photo in its slot
constexpr const char* kListFile = "album_list.csb";
// Shown in a reused slot when its photo has no usable path, so that the picture of the page before
// does not stay visible there.
constexpr const char* kEmptyPicture = "img/transparent_image.png";

// Frames of "album_list.csb" played on the two lists during a turn.
struct TurnFrames {
    // The out frames play on the list being left, the in frames on the list arriving; the turn
    // counts as finished when the in frames end.
    int outFrom, outTo, inFrom, inTo;
};
constexpr TurnFrames kNextFrames{130, 145, 80, 110};
constexpr TurnFrames kPrevFrames{180, 195, 30, 60};

// The zero is fixed text, so the name fits one-digit slots; addPhoto passes 1 to 6.
std::string slotName(int n) { return "contents_0" + std::to_string(n); }
std::string labelName(int n) { return "label_" + std::to_string(n); }

// Read afresh at each use, not stored in the album. The selection must be set before the
// constructor counts the photos and must not change while the album is open, or an edit would look
// for its records under another creature.
int selectedCreature() { return DataManager::getInstance()->selectedBlubbyId; }

} // namespace

// --- creation -----------------------------------------------------------------------------------

engine::Scene* AlbumScene::createScene() { return engine::Scene::createWith(create()); }

AlbumScene* AlbumScene::create() { return engine::initialized(new AlbumScene()); }

AlbumScene::AlbumScene() {
    // A first count from the database. getAllPhoto replaces it with the length of photoFiles,
    // except when it returns early for an unfinished tutorial; onEnter derives pageCount from
    // whichever number stands.
    photoCount = UserPhotoDAO::getInstance()->countDataByCondition({"blubby_id"}, {std::to_string(selectedCreature())});
}

AlbumScene::~AlbumScene() = default;

bool AlbumScene::init() {
    if (!Layer::init()) return false;
    setName("AlbumScene");
    addTouchListener();
    dragImage = nullptr;
    heldPhotoIndex = -1;
    lastPageTurnTime = 0;
    // Must run before onEnter, which computes the pages from photoCount and fills the slots from
    // photoFiles.
    getAllPhoto();
    return true;
}

void AlbumScene::addTouchListener() {
    // A second call replaces the listener instead of adding another. With two registered, the
    // second would find the hold already ended and could take the same release for a swipe.
    if (touchListener_) engine::SceneRunner::shared().events().removeListener(touchListener_);
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(false);   // the photo panels and buttons get the touch after the album
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCanceled(t, e); };
    engine::SceneRunner::shared().events().addListenerWithFixedPriority(touchListener_, kListenerPriority, this);   // goes with the album
}

// --- building the screen ------------------------------------------------------------------------

void AlbumScene::onEnter() {
    Layer::onEnter();
    if (built_) return;   // entered again (after a fade): built already
    built_ = true;

    static_assert(kRootTag == 1, "the album's file is its sceneBackground, tag 1");
    Node* root = BaseScene::addSceneBackground(this, "album.csb");
    if (!root) return;
    // Only the nodes the album tags itself are found by tag.
    for (Node* child : root->getChildren()) child->setTag(-1);
    // addPhoto tags the slots with photo positions, and the editing code finds them with
    // getChildByTag. A label that kept tag 3 from the layout file could be returned in place of
    // the slot of photo 3.
    if (Node* list = root->getChildByName("album_list_0"))
        for (Node* child : list->getChildren()) child->setTag(-1);
    if (Node* control = root->getChildByName("album_control"))
        for (Node* child : control->getChildren()) child->setTag(-1);

    addBackButton();
    addPrevPageButton();
    addNextPageButton();
    createBanner();
    if (!MyUtility::is4InchDisplay()) placeLists();

    currentPage = 1;
    // Rounds up: 12 photos give 2 + 0 = 2 pages, 13 give 2 + 1 = 3, and no photos give 0, which
    // setPageNum displays as one page.
    pageCount = photoCount / kPhotosPerPage + (photoCount % kPhotosPerPage ? 1 : 0);
    addPhoto(0, false);
    setPageNum(currentPage);
    setAlbumName();
    setTrashPicture(false);
    if (Node* second = pageList(true)) second->setVisible(false);
}

// On a shorter screen the page controls sit higher and the lists shrink into the space left.
void AlbumScene::placeLists() {
    Node* root = albumRoot();
    Node* control = root ? root->getChildByName("album_control") : nullptr;
    Node* back = root ? root->getChildByName("button_back") : nullptr;
    if (!control || !back) return;
    // The height is a window position, while setPosition expects the coordinates of the parent,
    // here the root, hence the conversion.
    control->setPosition(root->convertToNodeSpace(Vec2(0, 150 * root->getScale())));
    // The gap for the lists runs from c, the top of the page controls, up to b, the bottom of the
    // back button. The sums take the button as anchored at its middle and the controls at their
    // lower edge.
    const float b = back->getPositionY() - back->getContentSize().height * 0.5f;
    const float c = control->getPositionY() + control->getContentSize().height;
    for (bool second : {false, true}) {
        if (Node* list = pageList(second)) {
            list->setScale(0.8f);
            // 0.5 * 1.15 = 0.575 puts the list a little above the middle of the gap: with c = 200
            // and b = 800 the middle is 500 and the list goes to 545.
            list->setPositionY(c + (b - c) * 0.5f * 1.15f);
        }
    }
}

void AlbumScene::addBackButton() {
    Node* root = albumRoot();
    WidgetUtils::bind(root ? root->getChildByName("button_back") : nullptr,
                      [this](Node* s, TouchEventType t) { onTouchBackButton(s, t); });
}

void AlbumScene::addPrevPageButton() {
    Node* root = albumRoot();
    WidgetUtils::bind(root ? root->findNode("album_control/button_prev") : nullptr,
                      [this](Node* s, TouchEventType t) { onTouchPrevPageButton(s, t); });
}

void AlbumScene::addNextPageButton() {
    Node* root = albumRoot();
    WidgetUtils::bind(root ? root->findNode("album_control/button_next") : nullptr,
                      [this](Node* s, TouchEventType t) { onTouchNextPageButton(s, t); });
}

void AlbumScene::createBanner() { BaseScene::addBanner(this, kBannerZ, kBannerTag); }

Node* AlbumScene::albumRoot() const {
    engine::OptionalLookup beforeEntry;   // null until the screen is built
    return getChildByTag(kRootTag);
}

// The two lists do not change roles after a turn: the first is refilled with the new page and the
// second hidden again. The editing code can therefore work on the first list alone.
Node* AlbumScene::pageList(bool second) const {
    Node* root = albumRoot();
    return root ? root->getChildByName(second ? "album_list_1" : "album_list_0") : nullptr;
}

// --- reading the photos -------------------------------------------------------------------------

// Records are read by sequence, then by id, so that none is dropped: a gap, a duplicate sequence
// or one beyond the count still shows. When the positions do not match the stored sequences,
// they are written back in one transaction.
void AlbumScene::getAllPhoto() {
    // On this path photoFiles and photoIds are left as they are and photoCount keeps the
    // constructor's count, so the count and the list length may differ.
    if (!UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialAlbumEnd)) return;  // the tutorial brings its own
    UserPhotoDAO* photos = UserPhotoDAO::getInstance();
    std::vector<Row> rows = photos->getMultiDataByCondition({"blubby_id"}, {std::to_string(selectedCreature())});
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& r) { return SQLiteDAO::isMissing(r); }), rows.end());
    struct Record {
        int sequence, id;
        std::string name;
    };
    std::vector<Record> records;
    for (const Row& r : rows) records.push_back({photos->intOf(r, "sequence"), photos->intOf(r, "id"), photos->valueOf(r, "file_path")});
    // Sequences 0, 2, 2 with ids 4, 9, 7 come out as ids 4, 7, 9. Position 1 then holds sequence
    // 2, so the loop below asks for renumbering to 0, 1, 2.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.id < b.id;
    });

    photoFiles.clear();
    photoIds.clear();
    bool renumber = false;
    for (size_t k = 0; k < records.size(); ++k) {
        photoFiles.push_back(records[k].name);
        // Pushed in step with photoFiles: the same index in both vectors must mean the same
        // record, since edits show the name but write by the id.
        photoIds.push_back(records[k].id);
        renumber = renumber || records[k].sequence != static_cast<int>(k);
    }
    photoCount = static_cast<int>(photoFiles.size());
    if (!renumber) return;
    // Opened before updatePhotoNameList starts its own transaction, so that a failed write in
    // there makes this commit fail too.
    SaveUnit save;
    updatePhotoNameList();
    if (!save.commit()) return;   // the player has been told; the album shows them in order all the same
}

// Refills the six existing slots rather than creating new ones, so whatever the previous page left
// (picture, tag, panel, best mark) has to be overwritten here. It does not touch currentPage,
// which lets turnPage fill the second list in advance.
void AlbumScene::addPhoto(int start, bool secondList) {
    Node* list = pageList(secondList);
    if (!list) return;
    const int best = UserPhotoDAO::getInstance()->getBestShotIndex(selectedCreature());
    for (int i = start; i < start + kPhotosPerPage; ++i) {
        // Slot names count from 1 on every page: with start 6, position 8 goes into "contents_03".
        const int n = i - start + 1;
        Node* slot = list->getChildByName(slotName(n));
        Node* label = list->getChildByName(labelName(n));
        if (!slot) continue;
        // Both limits are needed: after the early return in getAllPhoto, photoCount can be larger
        // than photoFiles, and indexing by the count alone would read past the end.
        const bool shown = i < photoCount && i < static_cast<int>(photoFiles.size());
        slot->setVisible(shown);
        if (label) label->setVisible(shown);
        if (!shown) continue;
        // The tag is the position in photoFiles, not the slot number. tapPhoto takes it as the
        // held photo, and editPhoto and setBestShot look slots up by it.
        slot->setTag(i);

        // A picture that is refused or gone leaves the slot empty; it still takes taps and drops.
        if (Node* picture = slot->getChildByName("album_contents_dummy_1")) {
            const std::string path = PhotoPath::resolve(photoFiles[i]);
            WidgetUtils::showPicture(picture, path.empty() ? kEmptyPicture : path);
            picture->setScale(kPictureScale);
        }

        // The panel of a finger still down stays, so that its release still arrives.
        std::vector<Node*> old;
        // Collected first and removed afterwards, because removing a child changes the list being
        // walked. If photo 2 is held while page 2 is filled in, its panel stays beside the new one
        // tagged 8; the next fill after the hold has ended removes it, as heldPhotoIndex is then
        // -1 and matches no panel.
        for (Node* child : slot->getChildren())
            if (child->getName() == "Panel" && child->getTag() != heldPhotoIndex) old.push_back(child);
        for (Node* panel : old) slot->removeChild(panel);
        engine::Layout* panel = engine::Layout::create();
        Node* frame = slot->getChildByName("album_frame_1");
        if (frame) panel->setContentSize(frame->getContentSize());
        panel->setName("Panel");
        panel->setTag(i);
        panel->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel->setPosition(slot->getContentSize().width * 0.5f, slot->getContentSize().height * 0.5f);
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([this](Node* s, TouchEventType t) { tapPhoto(s, t); });
        slot->addChild(panel);

        Node* mark = slot->getChildByName("best");
        // The best mark and the ordinary frame are alternatives: one is hidden whenever the other
        // is shown. setBestShot keeps the same rule when it changes the marks without a refill.
        if (mark) mark->setVisible(i == best);
        if (frame) frame->setVisible(i != best);
    }
}

// The argument drives the counter and the buttons, but the photos are filled from currentPage, so
// callers update currentPage first and pass that.
void AlbumScene::setPageNum(int page) {
    Node* root = albumRoot();
    if (!root) return;
    WidgetUtils::setText(root->findNode("album_control/text_page"),
                         std::to_string(page) + "/" + std::to_string(pageCount == 0 ? 1 : pageCount));
    auto setButton = [](Node* node, bool on) {
        if (auto* button = dynamic_cast<engine::Widget*>(node)) {
            button->setEnabled(on);
            button->setBright(on);
        }
    };
    setButton(root->findNode("album_control/button_prev"), !(page == 1 || pageCount == 0));
    setButton(root->findNode("album_control/button_next"), !(page == pageCount || pageCount == 0));
    // Restarts the wait for edge turns, so a photo still held at the edge gives the new page its
    // full 0.7 seconds before the next turn.
    lastPageTurnTime = getSec();
    addPhoto((currentPage - 1) * kPhotosPerPage, false);
}

void AlbumScene::setAlbumName() {
    Node* root = albumRoot();
    const int n = selectedCreature();
    const std::vector<Row>& creatures = BlubbyDAO::getInstance()->cachedRows();   // the file's rows, read once
    std::string name = "vav";
    // The number from blubbyId counts from 1, so number 1 is row 0. A number beyond the rows keeps
    // the default name instead of reading past the end.
    if (n > 1000 && EnumList::blubbyId(n) <= static_cast<int>(creatures.size()))
        name = BlubbyDAO::getInstance()->valueOf(creatures[EnumList::blubbyId(n) - 1], "name");
    WidgetUtils::setText(root ? root->getChildByName("nameText") : nullptr, name);
}

void AlbumScene::setTrashPicture(bool open) {
    Node* root = albumRoot();
    WidgetUtils::showPicture(root ? root->getChildByName("button_trash") : nullptr,
                             open ? "res/img/gomi0.png" : "res/img/gomi1.png");
}

// --- page turns ---------------------------------------------------------------------------------

void AlbumScene::onTouchNextPageButton(Node* sender, TouchEventType type) {
    // Swipes and edge drags come through here as well, so these checks cover them too. With no
    // photos currentPage is 1 and pageCount 0, which also stops the turn.
    if (type != TouchEventType::ended || pageTurning || currentPage >= pageCount) return;
    turnPage(true);
}

void AlbumScene::onTouchPrevPageButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended || pageTurning || currentPage <= 1) return;
    turnPage(false);
}

// The pressed button is found by name: a swipe or an edge drag turns with no sender.
void AlbumScene::turnPage(bool next) {
    Node* root = albumRoot();
    Node* shown = pageList(false);
    Node* incoming = pageList(true);
    // Leaves before pageTurning is set; otherwise a missing list would keep the flag true with no
    // animation to clear it, blocking later turns and edits.
    if (!root || !shown || !incoming) return;
    pageTurning = true;
    SoundManager::getInstance()->playSE(SoundManager::kPage);
    auto* button = dynamic_cast<engine::Widget*>(root->findNode(next ? "album_control/button_next" : "album_control/button_prev"));
    if (button) button->setEnabled(false);

    incoming->setPosition(shown->getPosition());
    // Positions start at 0 and pages at 1: from page 2 the next page starts at 2 * 6 = 12, the
    // previous one at (2 - 2) * 6 = 0.
    addPhoto(next ? currentPage * kPhotosPerPage : (currentPage - 2) * kPhotosPerPage, true);
    incoming->setVisible(true);
    const TurnFrames& f = next ? kNextFrames : kPrevFrames;
    BaseScene::playCsbAnimation(kListFile, shown, f.outFrom, f.outTo, false, nullptr);
    // The timeline runs on the incoming list: leaving the album stops it, and this with it.
    BaseScene::playCsbAnimation(kListFile, incoming, f.inFrom, f.inTo, false, [this, next, shown, incoming] {
        BaseScene::pauseCsbAnimation(kListFile, shown, true, 0);
        // Until here currentPage still names the page being left. It has to change before
        // setPageNum, which refills the first list from it while the second is being hidden.
        currentPage += next ? 1 : -1;
        incoming->setVisible(false);
        pageTurning = false;
        setPageNum(currentPage);   // also sets both buttons for the new page
    });
}

// --- leaving ------------------------------------------------------------------------------------

void AlbumScene::onTouchBackButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // Any other stored name, an empty one included, leads to the terrace.
    const bool toCatalogue = DataManager::getInstance()->albumReturnScene == "BlubbyListScene";
    SceneManager::switchManager(toCatalogue ? EnumList::kSceneBlubbyList : EnumList::kSceneTerrace);
}

// --- gestures -----------------------------------------------------------------------------------

double AlbumScene::getSec() const { return engine::SceneRunner::shared().now(); }

bool AlbumScene::isTapGesuture() const {
    // The slop is a square on the net distance, not on the path: (30, 30) still passes, (31, 0)
    // does not, and a finger that wandered off and came back in time counts as a tap. The time
    // runs up to this call, so it has to be asked at the release.
    return getSec() - touchStartTime < kTapSeconds && std::fabs(touchDeltaX) <= kTapSlop && std::fabs(touchDeltaY) <= kTapSlop;
}
