// The catalogue's lifecycle, its two lists and tabs, and the finger.

#include "catalogue/BlubbyListScene.h"

#include "app/BaseScene.h"
#include "app/ExternalAdManager.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "catalogue/LeaveScreen.h"
#include "data/BlubbyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserTreasureDAO.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"
#include "simulation/DataManager.h"
#include "terrace/WidgetUtils.h"

#include <cmath>

using engine::Node;
using engine::Vec2;

namespace {

// Runs the catalogue screen, where creature rows and treasure rows live in one scroll list and the
// tabs choose which are visible. The master counts read at construction decide the number of rows,
// the scroll height and the percentages. On entry the list is first fitted to the window, then
// both sets of rows are built, then the header, tabs and popups are wired, because row placement
// reads the final list height. Cells carry tags that tell the tap handlers what to open. A
// separate touch listener measures the finger's travel, which pages an open creature card and
// tells a tap from a drag.
constexpr int kListenerPriority = -1;     // after the scroll views' own, before every widget
constexpr int kSwallowPanelZ = 10;        // above the list and the strip
constexpr int kHeaderZ = 11;              // "picture_top", above its panel
constexpr const char* kBlubbyRow = "picture_character_frame.csb";
constexpr const char* kTreasureRow = "picture_treasure_frame.csb";

void tap() { SoundManager::getInstance()->playSE(SoundManager::kTap); }

// A row's height in the list: its content height times its vertical scale.
float rowHeight(const char* file) {
    // The row is loaded just to be measured and is released on return. A content height of 200 at
    // scale 1.5 gives 300; a row file that cannot be loaded gives 0.
    engine::RefPtr<Node> row(BaseScene::getCsbNode(file, Vec2()));
    return row ? row->getContentSize().height * row->getScaleY() : 0.0f;
}

// Rows run from the top of the list: stacked from the bottom of the content when they are
// taller than the list, else hung from its top edge.
void placeRow(Node* row, int i, int rows, float height, float listHeight) {
    // Ten rows of 300 in a list 800 high overflow it: row 0 sits at y 2700 and row 9 at 0. Two
    // such rows fit, so their top edges hang at 800 and 500. Rows that fill the list exactly take
    // the second branch.
    if (listHeight < height * rows) {
        row->setAnchorPoint(Vec2(0, 0));
        row->setPosition(0, height * (rows - 1 - i));
    } else {
        row->setAnchorPoint(Vec2(0, 1));
        row->setPosition(0, listHeight - height * i);
    }
}

// A transparent tap area over a cell's frame, tagged with what it opens.
engine::Layout* addPanel(Node* frame, int tag, std::function<void(Node*, engine::TouchEventType)> handler) {
    // Needs a frame that is not null; both callers check first. The panel is the frame's child, so
    // it moves and hides together with its row.
    engine::Layout* panel = engine::Layout::create();
    panel->setName("panel");
    panel->setContentSize(frame->getContentSize());
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(0, 0);
    panel->setTouchEnabled(true);
    panel->addTouchEventListener(std::move(handler));
    frame->addChild(panel, 0, tag);
    return panel;
}

} // namespace

// --- creation ---------------------------------------------------------------------------------

engine::Scene* BlubbyListScene::createScene() { return engine::Scene::createWith(create()); }

BlubbyListScene* BlubbyListScene::create() { return engine::initialized(new BlubbyListScene()); }

BlubbyListScene::BlubbyListScene() {
    // Read once, before any row is built. Row counts, list heights, percentages and the last page
    // of a swipe all use these two numbers, so they have to stay the same while the screen lives.
    blubbyCount = BlubbyDAO::getInstance()->countAllData();
    treasureCount = TreasureDAO::getInstance()->countAllData();
}

bool BlubbyListScene::init() {
    if (!Layer::init()) return false;
    setName("BlubbyListScene");
    touchListener_ = engine::TouchListener::create();
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // Listens beside the widgets, not through one, so the finger is followed wherever on the
    // screen it goes down.
    engine::SceneRunner::shared().events().addListenerWithFixedPriority(touchListener_, kListenerPriority, this);
    return true;
}

// The order matters: the list's size comes before the rows, and the header is moved before
// anything looks it up through pictureTop(). Without a scene node nothing further is set up.
void BlubbyListScene::onEnter() {
    Layer::onEnter();
    Node* scene = BaseScene::addSceneBackground(this, "picture.csb");
    if (!scene) return;
    // The list keeps its top edge and loses the part of the scaled book below the window.
    if (Node* list = scrollView()) {
        const engine::Size win = engine::SceneRunner::shared().getWinSize();
        const float scale = scene->getScaleY();
        const engine::Size content = scene->getContentSize();
        // The top edge has to be worked out before the size and anchor change. At y 100 with
        // height 800 and anchor 0.5 it is 100 + 400 = 500.
        const float top = list->getPositionY() + list->getContentSize().height * (1.0f - list->getAnchorPoint().y);
        // The overhang is measured in window units and divided by the scale to get the list's own
        // units. A book 1000 high at scale 1.5 in a window 1200 high overhangs by 300, which is
        // 200 list units, so a list of 800 becomes 600.
        const float height = list->getContentSize().height - (content.height * scale - win.height) / scale;
        list->setContentSize(engine::Size(list->getContentSize().width, height));
        // With the anchor on the top edge, the position set next is the top edge itself, and the
        // lost height comes off the bottom.
        list->setAnchorPoint(Vec2(0.5f, 1.0f));
        list->setPosition(content.width / 2, top);
    }
    // placeRow hangs short lists from the list's top edge, so both lists are filled after the
    // height is final.
    addBlubby();
    addTreasure();
    createBanner();

    // Touches on the header and the strip under it never reach the list.
    Node* top = scene->findNode("picture_top");
    Node* strip = scene->getChildByName("Image_2");
    if (top && strip) {
        engine::Layout* swallow = engine::Layout::create();
        swallow->setContentSize(engine::Size(top->getContentSize().width,
                                             top->getContentSize().height + strip->getContentSize().height));
        swallow->setAnchorPoint(Vec2(0, 0));
        // Starts at the strip's bottom edge, taking its position as its centre: a strip at y 900
        // and 40 high gives 880. The height set above reaches from there over strip and header
        // together.
        swallow->setPosition(0, strip->getPositionY() - strip->getContentSize().height / 2);
        swallow->setTouchEnabled(true);
        swallow->setSwallowTouches(true);
        scene->addChild(swallow, kSwallowPanelZ);
        // Removing the header from its parent can drop its last reference; this one keeps it alive
        // until addChild takes it again.
        engine::RefPtr<Node> keep(top);
        top->removeFromParent();
        // One step above the swallowing panel, so the header's own buttons still get their
        // touches. As a direct child of the scene it is also where pictureTop() looks.
        scene->addChild(top, kHeaderZ);
    }
    createPopup();
    addBackButton();
    settingScrollView(0);
    if (Node* header = pictureTop()) {
        WidgetUtils::bind(header->getChildByName("tab_toy"), [this](Node* s, TouchEventType t) { tapTabBlubby(s, t); });
        WidgetUtils::bind(header->getChildByName("tab_branch"), [this](Node* s, TouchEventType t) { tapTabPresent(s, t); });
        // The first tab is marked by hand, matching the creature rows that addTreasure left
        // visible and the scroll height set for mode 0.
        changeTabImage(header->getChildByName("tab_toy"));
    }
    tabMode = 0;

    // Back from the album: the card the player left opens again.
    const int selected = DataManager::getInstance()->selectedBlubbyId;
    // Replays a finished tap on that creature's panel, so the card opens the same way as by hand.
    // This comes after createPopup and addBlubby. The camera also sets this id after filing a
    // photo during the tutorial.
    if (selected > 0) tapBlubby(findBlubbyPanel(selected), TouchEventType::ended);

    ExternalAdManager* ads = ExternalAdManager::getInstance();
    ads->showNendBanner();
    ads->showInerstitial();
    if (Node* header = pictureTop()) ads->addKabeAdEvent(header->getChildByName("picture_header"), "wall");
}

void BlubbyListScene::createBanner() { BaseScene::addBanner(this, 2); }

void BlubbyListScene::addBackButton() {
    Node* header = pictureTop();
    WidgetUtils::bind(header ? header->findNode("picture_header/Button_1") : nullptr,
                      [this](Node* s, TouchEventType t) { onTouchBackButton(s, t); });
}

void BlubbyListScene::onTouchBackButton(Node* sender, TouchEventType type) {
    if (engine::isEnded(type)) leaveFor(EnumList::kSceneTerrace);
}

void BlubbyListScene::leaveFor(int sceneId) {
    // A card about to open or a page about to turn would run in a screen that is going.
    unscheduleAllCallbacks();
    // Both cards are handled, open or not; one that is missing or has no popup is passed over.
    for (int tag : {kBlubbyCardTag, kTreasureCardTag})
        if (Node* popup = card(tag) ? card(tag)->getChildByName("popup") : nullptr) popup->stopAllActions();
    if (Node* panel = cardPanel(kBlubbyCardTag)) panel->stopAllActions();
    // The page turn was just stopped along with the panel's actions, so its flag is cleared here
    // by hand.
    turning_ = false;
    catalogue::leaveScreenFor(static_cast<EnumList::tSceneManager>(sceneId));
}

// --- lookups ----------------------------------------------------------------------------------

Node* BlubbyListScene::sceneNode() const { return getChildByTag(1); }

// Null when the scene did not load or holds no such node, so callers test the result before using
// it.
Node* BlubbyListScene::scrollView() const { return sceneNode() ? sceneNode()->getChildByName("scroll") : nullptr; }

Node* BlubbyListScene::pictureTop() const { return sceneNode() ? sceneNode()->getChildByName("picture_top") : nullptr; }

// Whole-number division rounds down: 1 of 3 reads 33%, and 199 of 200 reads 99%, so 100% appears
// only when nothing is missing.
std::string BlubbyListScene::percentText(int part, int whole) {
    // An empty master table is nothing collected yet, not a division by zero.
    return std::to_string(whole > 0 ? part * 100 / whole : 0) + "%";
}

// --- the creature list ------------------------------------------------------------------------

void BlubbyListScene::getFrameFilePath(int row, int column, std::string& frame, std::string& newMark, std::string& name,
                                       std::string& picture, std::string& lock) {
    // Gives the names of a cell's child nodes inside a row, not file paths. Column 0 is the "001"
    // cell and any other column the "002" cell.
    const std::string n = column == 0 ? "001" : "002";
    frame = "picture_frame_" + n;
    newMark = column == 0 ? "new_1" : "new_2";
    name = "name_text_" + n;
    picture = "chara_" + n;
    lock = "chara_lock_" + n;
}

void BlubbyListScene::addBlubby() {
    // Counted afresh while the cells are filled, then used for the percentage here and again at
    // each return to this tab.
    metCount = 0;
    Node* list = scrollView();
    if (!list) return;
    // Two cells a row, rounded up: 7 creatures need 4 rows.
    const int rows = (blubbyCount + 1) / 2;
    const float height = rowHeight(kBlubbyRow);
    const float listHeight = list->getContentSize().height;
    BlubbyDAO* blubbies = BlubbyDAO::getInstance();
    UserBlubbyDAO* users = UserBlubbyDAO::getInstance();
    const std::vector<Row> masters = blubbies->cachedRows();   // a copy: the card's write refreshes the cache
    for (int i = 0; i < rows; ++i) {
        Node* row = BaseScene::getCsbNode(kBlubbyRow, Vec2());
        if (!row) return;
        row->setName("blubbyList");
        placeRow(row, i, rows, height, listHeight);
        list->addChild(row);
        for (int j = 0; j < 2; ++j) {
            // The cell's index in the master table: row 2, column 1 is entry 5.
            const int k = 2 * i + j;
            std::string frameName, newName, nameName, pictureName, lockName;
            getFrameFilePath(i, j, frameName, newName, nameName, pictureName, lockName);
            Node* frame = row->getChildByName(frameName);
            Node* mark = row->getChildByName(newName);
            Node* label = row->getChildByName(nameName);
            Node* picture = row->getChildByName(pictureName);
            Node* lock = row->getChildByName(lockName);
            // With an odd count the last row has one cell too many; all its parts are hidden and
            // it gets no tap panel.
            if (k >= blubbyCount) {
                for (Node* n : {frame, label, picture, lock, mark}) WidgetUtils::setVisible(n, false);
                continue;
            }
            // The rows are indexed by a count that came from countAllData, so the cached table and
            // that count have to agree.
            const Row& master = masters[k];
            const int tag = EnumList::blubbyTag(blubbies->intOf(master, "id"));
            WidgetUtils::setVisible(mark, false);
            const int meetings = users->intOf(users->getDataByCondition({"blubby_id"}, {std::to_string(tag)}), "meet_num");
            std::string name = "？？？";
            if (meetings != 0) {
                // Counts creatures met at least once, not the number of meetings: one met five
                // times adds 1.
                ++metCount;
                name = blubbies->valueOf(master, "name");
                WidgetUtils::setVisible(lock, false);
                WidgetUtils::showUntrustedPicture(picture, "thumb_blubby" + blubbies->valueOf(master, "file_path") + ".png");
                WidgetUtils::setVisible(picture, true);
                // The new mark stays on a creature already met until isUserShow reports its tag as
                // seen.
                WidgetUtils::setVisible(mark, !users->isUserShow(tag));
            } else {
                WidgetUtils::setVisible(lock, true);
                WidgetUtils::setVisible(picture, false);
            }
            if (!frame) continue;
            // All usable frames get one common name, so from here on the name from
            // getFrameFilePath no longer finds this node. The lookups above have to come first.
            frame->setName("useFrame");
            WidgetUtils::setText(label, name);
            // Creatures not met yet get a panel as well, so tapBlubby is also called for them and
            // has to tell the two cases apart.
            addPanel(frame, tag, [this](Node* s, TouchEventType t) { tapBlubby(s, t); });
        }
    }
    // sceneNode() cannot be null here, since scrollView() found the list beneath it.
    WidgetUtils::setText(sceneNode()->getChildByName("BitmapFontLabel_1"), percentText(metCount, blubbyCount));
}

// --- the treasure list ------------------------------------------------------------------------

void BlubbyListScene::getFrameFilePath(int row, int column, std::string& image, std::string& background) {
    // The numbers in the node names do not follow the columns, so two tables translate them:
    // column 1 is "treasure_3" on "bg_2". Both tables must keep the same column order, or a
    // picture would be paired with another cell's background. A column outside 0 to 3 counts as 0.
    static const char* const images[] = {"treasure_0", "treasure_3", "treasure_1", "treasure_2"};
    static const char* const backgrounds[] = {"bg_3", "bg_2", "bg_1", "bg_0"};
    const int c = column < 0 || column > 3 ? 0 : column;
    image = images[c];
    background = backgrounds[c];
}

void BlubbyListScene::addTreasure() {
    foundTreasureCount = 0;
    Node* list = scrollView();
    if (!list) return;
    // Four cells a row, rounded up: 9 treasures need 3 rows, and the last row hides its three
    // spare cells.
    const int rows = (treasureCount + 3) / 4;
    const float height = rowHeight(kTreasureRow);
    const float listHeight = list->getContentSize().height;
    TreasureDAO* treasures = TreasureDAO::getInstance();
    const std::vector<Row> masters = treasures->cachedRows();
    for (int i = 0; i < rows; ++i) {
        Node* row = BaseScene::getCsbNode(kTreasureRow, Vec2());
        if (!row) return;
        row->setName("treasureList");
        placeRow(row, i, rows, height, listHeight);
        list->addChild(row);
        for (int j = 0; j < 4; ++j) {
            const int k = 4 * i + j;
            std::string imageName, backgroundName;
            getFrameFilePath(i, j, imageName, backgroundName);
            Node* background = row->getChildByName(backgroundName);
            Node* image = row->getChildByName(imageName);
            if (k >= treasureCount) {
                WidgetUtils::setVisible(background, false);
                WidgetUtils::setVisible(image, false);
                continue;
            }
            // Done before the ownership check, so owned and missing treasures carry the same frame
            // name; what sets them apart is the tap panel.
            if (background) background->setName("useFrame");
            // A treasure not owned keeps the cell as the book draws it and cannot be opened.
            if (!UserTreasureDAO::getInstance()->hasTreasure(EnumList::treasureTag(k + 1))) continue;
            ++foundTreasureCount;
            // The picture is scaled down when it could be shown; otherwise the node keeps the
            // scale from the row file.
            if (WidgetUtils::showUntrustedPicture(image, treasures->valueOf(masters[k], "file_path"))) image->setScale(0.9f);
            // A treasure's tag comes from its place in the table, counted from 1, while a
            // creature's comes from its id column. The order of the cached treasure rows therefore
            // decides which picture belongs to which tag.
            if (background) addPanel(background, EnumList::treasureTag(k + 1), [this](Node* s, TouchEventType t) { tapTreasure(s, t); });
        }
        row->setVisible(false);   // the creatures' tab shows first
    }
}

// --- the list's size and the tabs -------------------------------------------------------------

void BlubbyListScene::settingScrollView(int mode) {
    // Mode 0 sizes the list for creatures, any other mode for treasures. The row counts must match
    // those in addBlubby and addTreasure, because placeRow put the first row at the top of exactly
    // that height: 7 creatures at 300 a row make 1200.
    auto* list = dynamic_cast<engine::ScrollList*>(scrollView());
    if (!list) return;
    const float height = mode == 0 ? rowHeight(kBlubbyRow) * ((blubbyCount + 1) / 2)
                                   : rowHeight(kTreasureRow) * ((treasureCount + 3) / 4);
    list->setInnerContainerSize(engine::Size(engine::SceneRunner::shared().getWinSize().width, height));
    // Follows the resize, so a tab opens at its first row instead of at the offset left by the
    // other one.
    list->jumpToTop();
}

void BlubbyListScene::changeTabImage(Node* button) {
    Node* header = pictureTop();
    if (!header) return;
    // Both tabs are reset first, so the method need not know which one was current. A null button
    // leaves both of them bright and touchable.
    for (const char* name : {"tab_toy", "tab_branch"}) {
        if (auto* tab = dynamic_cast<engine::Widget*>(header->getChildByName(name))) {
            tab->setBright(true);
            tab->setTouchEnabled(true);
        }
    }
    if (auto* current = dynamic_cast<engine::Widget*>(button)) {
        current->setBright(false);
        // The current tab takes no touches, so tapping it again does not replay the sound or throw
        // the list back to its top.
        current->setTouchEnabled(false);
    }
}

void BlubbyListScene::tapTabBlubby(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    // Rows are not rebuilt on a change of tab. They are told apart by the names given when they
    // were built, and any other child of the list is left as it is.
    if (Node* list = scrollView())
        for (Node* row : list->getChildren()) {
            if (row->getName() == "blubbyList") row->setVisible(true);
            if (row->getName() == "treasureList") row->setVisible(false);
        }
    WidgetUtils::setText(sceneNode()->getChildByName("BitmapFontLabel_1"), percentText(metCount, blubbyCount));
    // Both sets of rows share one scroll area, so its height has to change along with the visible
    // rows.
    settingScrollView(0);
    changeTabImage(sender);
    tabMode = 0;
}

void BlubbyListScene::tapTabPresent(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    if (Node* list = scrollView())
        for (Node* row : list->getChildren()) {
            if (row->getName() == "blubbyList") row->setVisible(false);
            if (row->getName() == "treasureList") row->setVisible(true);
        }
    // Uses the count addTreasure made on entry; the database is not asked again here.
    WidgetUtils::setText(sceneNode()->getChildByName("BitmapFontLabel_1"), percentText(foundTreasureCount, treasureCount));
    settingScrollView(1);
    changeTabImage(sender);
    tabMode = 1;
}

// --- the finger -------------------------------------------------------------------------------

bool BlubbyListScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Cleared at each touch, so the distance of an earlier swipe cannot make the next tap look
    // like a drag.
    touchDeltaX = touchDeltaY = 0;
    lastTouch = touch->getLocation();
    lastTouchStart = touch->getStartLocation();
    // Accepts every touch, wherever it lands, so that its moves and its end are reported here too.
    return true;
}

void BlubbyListScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    lastTouch = touch->getLocation();
    lastTouchStart = touch->getStartLocation();
    // Start minus current, so a finger moving left gives a positive number: from x 400 to x 250 is
    // 150.
    touchDeltaX = lastTouchStart.x - lastTouch.x;
    touchDeltaY = lastTouchStart.y - lastTouch.y;
}

void BlubbyListScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Takes in the final position first, since the finger may have travelled on since the last
    // move event.
    onTouchMoved(touch, event);
    // A sideways swipe over the open creature card pages it.
    Node* blubbyCard = card(kBlubbyCardTag);
    if (!blubbyCard || !blubbyCard->isVisible()) return;
    const int selected = DataManager::getInstance()->selectedBlubbyId;
    // Leftward travel of at least kSwipe goes to the next creature, rightward travel to the
    // previous one. At the first and last tags the swipe does nothing, so the pages do not wrap
    // around. Vertical travel plays no part.
    if (touchDeltaX >= kSwipe && selected < EnumList::blubbyTag(blubbyCount)) turnPage(1);
    else if (touchDeltaX <= -kSwipe && selected > EnumList::kBlubbyFirst) turnPage(-1);
}

// Both directions must stay under kTapSlop; travel of exactly that much is already a drag. The
// listener comes before the widgets, so a widget's handler that asks gets the distance of the
// current touch.
bool BlubbyListScene::isTap() const { return std::fabs(touchDeltaX) < kTapSlop && std::fabs(touchDeltaY) < kTapSlop; }
