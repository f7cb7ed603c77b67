/*
 * Shows the player's toys three to a row and acts on a tapped one according to whether it stands
 * on the terrace. Entering the screen loads the scene, fits the list, fills it and then sizes its
 * scrolling area. A tap on a toy not yet placed hands its tag to the placing screen through
 * DataManager. A tap on a placed toy opens a popup instead, whose OK button takes the toy back.
 * DataManager's fieldData decides which of the two happens, and the mark in the toy's cell follows
 * it.
 */
#include "shop/PutSelectScene.h"

#include "app/BaseScene.h"
#include "app/ExternalAdManager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserToyDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"
#include "shop/ListScreen.h"
#include "simulation/DataManager.h"
#include "terrace/CommonPopup.h"
#include "terrace/WidgetUtils.h"

#include <cmath>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kListenerPriority = -1;
constexpr int kHeaderZ = 3;
constexpr int kListZ = 2;
constexpr float kListGap = 10.0f;           // above the first row and below the last
constexpr float kListGapBelowHeader = 11.0f;
constexpr float kBigToyScale = 0.6f;        // big toys have bigger pictures
constexpr float kPopupDelay = 0.1f;
constexpr const char* kRowFile = "put_item_frame.csb";
constexpr const char* kPopupFile = "popup_common.csb";

// Rounds up, so a last row that is partly filled still counts: 6 toys give 2 rows, 7 give 3, none
// give 0.
int rowsFor(int toys) { return (toys + 2) / 3; }

} // namespace

// --- creation ---------------------------------------------------------------------------------

engine::Scene* PutSelectScene::createScene() { return engine::Scene::createWith(create()); }

PutSelectScene* PutSelectScene::create() { return engine::initialized(new PutSelectScene()); }

PutSelectScene::PutSelectScene() = default;

PutSelectScene::~PutSelectScene() = default;

bool PutSelectScene::init() {
    if (!initLayer()) return false;   // of the terrace's steps only the engine's: no music, navigation or balloon here
    setName("PutSelectScene");
    setupTouchListener(kListenerPriority);   // the screen's own callbacks, through the terrace's helper
    return true;
}

// The order matters: fitList settles the list's height before addToys reads it to place the rows,
// and settingScrollView reuses the row height addToys has measured. Without the scene tree nothing
// further is built, the popup included.
void PutSelectScene::onEnter() {
    enterStage();   // the engine's entry step: none of the terrace's drawing
    Node* scene = BaseScene::addSceneBackground(this, "put.csb");
    if (!scene) return;
    Node* head = top();
    // With the header at y 1500 the list hangs from 1489; without a header it hangs from 11 below
    // the scene's top.
    ListScreen::fitList(scene, list(), (head ? head->getPositionY() : scene->getContentSize().height) - kListGapBelowHeader,
                        kListZ);
    if (head) head->setLocalZOrder(kHeaderZ);

    addToys();
    createBanner();
    ListScreen::keepHeaderOverList(scene, head, kHeaderZ);
    settingScrollView(UserToyDAO::getInstance()->countAllData());
    addBackButton();
    createPopup();
    ListScreen::showAds(head ? head->getChildByName("shop_heder") : nullptr);
}

void PutSelectScene::createBanner() { BaseScene::addBanner(this, kBannerZ); }

void PutSelectScene::addBackButton() {
    Node* header = top() ? top()->getChildByName("shop_heder") : nullptr;
    WidgetUtils::bind(header ? header->getChildByName("Button_1") : nullptr,
                      [this](Node* s, TouchEventType t) { onTouchBackButton(s, t); });
}

// --- the list ---------------------------------------------------------------------------------

std::string PutSelectScene::getFrameFilePath(int column) { return "item_" + std::to_string(column % 3); }

// Reads the field data in memory, not the file. A big toy fills two places, and the first match is
// enough. Empty places hold 0, so the answer means something only for a real toy tag.
bool PutSelectScene::isPlaced(int toyTag) {
    for (const DataManager::_fieldStruct& place : DataManager::getInstance()->fieldData)
        if (place.toy_tag == toyTag) return true;
    return false;
}

void PutSelectScene::addToys() {
    engine::ScrollList* view = list();
    if (!view) return;
    UserToyDAO* owned = UserToyDAO::getInstance();
    ToyDAO* toys = ToyDAO::getInstance();
    const std::vector<Row> rows = owned->cachedRows();   // in the order of purchase
    const int n = static_cast<int>(rows.size());
    const int r = rowsFor(n);
    const float viewHeight = view->getContentSize().height;
    for (int i = 0; i < r; ++i) {
        Node* line = getCsbNode(kRowFile, Vec2());
        // A row file that does not load ends the filling; every row uses the same file.
        if (!line) return;
        line->setName("putToy");
        const float h = rowHeights_.of(kRowFile, line);
        // Rows that overflow the view are placed by their bottom edge, counted up from the foot of
        // the scrolling area: with 5 rows of 200, the first sits at 810 and the last at 10. Rows
        // that fit hang by their top edge from the top of the view: in a view 900 high, 3 rows of
        // 200 start at 890, 690 and 490.
        if (r * line->getContentSize().height > viewHeight) {
            line->setAnchorPoint(Vec2(0, 0));
            line->setPosition(0, h * (r - 1 - i) + kListGap);
        } else {
            line->setAnchorPoint(Vec2(0, 1));
            line->setPosition(0, viewHeight - h * i - kListGap);
        }
        view->addChild(line);
        for (int j = 0; j < 3; ++j) {
            const int k = 3 * i + j;
            Node* cell = line->getChildByName(getFrameFilePath(j));
            if (!cell) continue;
            // Spare cells of the last row are hidden: with 7 toys, row 2 shows toy 6 and hides
            // cells 7 and 8.
            if (k >= n) {
                cell->setVisible(false);
                continue;
            }
            // The owned row's toy_id is the master data's toy_tag, the same number fieldData
            // holds.
            const int tag = owned->intOf(rows[static_cast<size_t>(k)], "toy_id");
            const Row toy = toys->getDataByCondition({"toy_tag"}, {std::to_string(tag)});
            WidgetUtils::setText(cell->getChildByName("Text"), toys->valueOf(toy, "name"));
            if (Node* picture = cell->getChildByName("image")) {
                const std::string file = toys->valueOf(toy, "thumbnail");
                if (!file.empty()) WidgetUtils::showUntrustedPicture(picture, file);
                if (isBigImageToy(tag)) picture->setScale(kBigToyScale);
            }
            if (Node* mark = cell->getChildByName("mark")) {
                const bool placed = isPlaced(tag);
                mark->setVisible(placed);
                // The tag in the name lets removeToy find this one mark among all the rows.
                if (placed) mark->setName("mark" + std::to_string(tag));
            }
            engine::Layout* panel = engine::Layout::create();
            panel->setContentSize(cell->getContentSize());
            panel->setAnchorPoint(Vec2(0, 0));
            panel->setPosition(0, 0);
            panel->setTouchEnabled(true);
            // The tag is how tapToy learns which toy was touched.
            panel->setTag(tag);
            WidgetUtils::bind(panel, [this](Node* s, TouchEventType t) { tapToy(s, t); });
            cell->addChild(panel);
        }
    }
}

void PutSelectScene::settingScrollView(int rowsFor) {
    engine::ScrollList* view = list();
    if (!view) return;
    const float h = rowHeights_.of(kRowFile);   // measured by addToys when it built a row
    // The parameter is the number of toys and hides the function of the same name, hence the
    // leading colons. For 7 toys in rows 200 high the area is 3 * 200 + 10 = 610, the height that
    // the overflowing layout in addToys counts on.
    view->setInnerContainerSize(Size(engine::SceneRunner::shared().getWinSize().width, h * ::rowsFor(rowsFor) + kListGap));
    view->jumpToTop();
}

// --- choosing and taking back -----------------------------------------------------------------

void PutSelectScene::tapToy(Node* sender, TouchEventType type) {
    // Drags are the list's own: it takes a finger that moves more than 10 points from a toy.
    if (type != TouchEventType::ended || !sender) return;
    // The terrace's slop, but a finger that moved exactly that far still taps here.
    if (std::fabs(touchDeltaX) > kTapSlop || std::fabs(touchDeltaY) > kTapSlop) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // Kept in a member because the popup's OK button needs it long after this tap is over.
    tappedToyTag = sender->getTag();
    if (isPlaced(tappedToyTag)) {
        scheduleOnce([this](float) {
            // createPopup may have made no popup; the tap then does nothing more.
            if (!takeBack_) return;
            takeBack_->show();
            playCsbAnimation(kPopupFile, takeBack_->getChildByName("popup"), 0, 15, false, nullptr);
            SoundManager::getInstance()->playSE(SoundManager::kPopup);
        }, kPopupDelay, "openTakeBack");
        return;
    }
    // Set before the switch, since the placing screen reads it to choose its markers and the toy
    // to put down.
    DataManager::getInstance()->selectedToyId = tappedToyTag;
    SceneManager::switchManager(EnumList::kScenePut);
}

// One popup serves all toys: it is built once on entry, and its OK button reads tappedToyTag when
// pressed, not when bound.
void PutSelectScene::createPopup() {
    takeBack_ = CommonPopup::create();
    if (!takeBack_) return;
    takeBack_->initialize("popup", kPopupFile);
    addChild(takeBack_, kTakeBackPopupZ, kTakeBackPopupTag);
    Node* popup = takeBack_->getChildByName("popup");
    if (!popup) return;
    WidgetUtils::setText(popup->findDescendant("text"), ParameterDAO::getInstance()->params.remove_toy_alert_text);
    WidgetUtils::bind(popup->findDescendant("button_cancell"), [this](Node*, TouchEventType type) {
        if (type == TouchEventType::ended) closeTakeBack();
    });
    WidgetUtils::bind(popup->findDescendant("button_ok"), [this](Node*, TouchEventType type) {
        if (type != TouchEventType::ended) return;
        removeToy(tappedToyTag);
        closeTakeBack();
    });
}

void PutSelectScene::closeTakeBack() {
    if (!takeBack_) return;
    CommonPopup* popup = takeBack_;
    // Frames 30 to 45 are the closing part, as 0 to 15 are the opening one. The popup is hidden
    // only when they have played, or the closing would not be seen.
    playCsbAnimation(kPopupFile, popup->getChildByName("popup"), 30, 45, false, [popup] { popup->hidden(); });
    SoundManager::getInstance()->playSE(SoundManager::kTap);
}

// The terrace's removal: the visitors' gifts and the emptied places land in the file together,
// and memory follows only then. The mark goes once the toy is off the terrace.
void PutSelectScene::removeToy(int toyTag) {
    TerraceScene::removeToy(toyTag);
    if (isPlaced(toyTag)) return;   // not written: the toy is still out there
    engine::ScrollList* view = list();
    // Only the mark is hidden and the list is not rebuilt. The toy's next tap finds it unplaced
    // and leads to the placing screen.
    if (Node* mark = view ? view->findDescendant("mark" + std::to_string(toyTag)) : nullptr) mark->setVisible(false);
}

void PutSelectScene::onTouchBackButton(Node*, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    SceneManager::switchManager(EnumList::kSceneTerrace);
}

// --- lookups ----------------------------------------------------------------------------------

engine::ScrollList* PutSelectScene::list() const {
    // Looked up afresh on each call, and null while the scene tree is absent or when "scroll" is
    // not a ScrollList, so callers check the result.
    Node* scene = getChildByTag(kSceneTag);
    return scene ? dynamic_cast<engine::ScrollList*>(scene->getChildByName("scroll")) : nullptr;
}

Node* PutSelectScene::top() const {
    Node* scene = getChildByTag(kSceneTag);
    // Searches at any depth, so the header is found both before and after keepHeaderOverList moves
    // it directly under the scene.
    return scene ? scene->findDescendant("top") : nullptr;
}
