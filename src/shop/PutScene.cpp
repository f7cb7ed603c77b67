#include "shop/PutScene.h"

#include "app/BaseScene.h"
#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/ToyDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/resources/FileUtils.h"
#include "engine/ui/Layout.h"
#include "shop/ListScreen.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserShellDAO.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/WidgetUtils.h"

#include <cmath>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kListenerPriority = -1;
constexpr float kHeaderWidth = 960.0f;            // the bar is laid out 960 wide
constexpr int kTablePlaces[] = {9, 12};

Row toyRow(int toyTag) { return ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {std::to_string(toyTag)}); }

bool isBig(int toyTag) { return ToyDAO::getInstance()->intOf(toyRow(toyTag), "size") == 2; }

const char* markerFile(EnumList::point kind) {
    switch (kind) {
    case EnumList::kPointNormal: return "point_normal.csb";
    case EnumList::kPointBig: return "point_big.csb";
    default: return "point_off.csb";
    }
}

bool samePlace(const DataManager::_fieldStruct& a, const DataManager::_fieldStruct& b) {
    return a.toy_tag == b.toy_tag && a.blubby_ids == b.blubby_ids && a.is_played == b.is_played;
}

} // namespace

// --- creation ---------------------------------------------------------------------------------

engine::Scene* PutScene::createScene() { return engine::Scene::createWith(create()); }

PutScene* PutScene::create() { return engine::initialized(new PutScene()); }

PutScene::~PutScene() = default;

bool PutScene::init() {
    if (!initLayer()) return false;   // of the terrace's steps only the engine's: no music, navigation or balloon here
    setName("PutScene");
    setupTouchListener(kListenerPriority);   // the screen's own callbacks, through the terrace's helper
    createPutButton();
    return true;
}

void PutScene::onEnter() {
    enterStage();   // of the terrace's entry only its drawing of the background and the toys
    createBackground();
    createToys(nullptr);
    createPlaces();
    createBanner();
}

void PutScene::createPutButton() {
    const Size win = engine::SceneRunner::shared().getWinSize();
    Node* bar = getCsbNode("camera_header.csb", Vec2());
    if (!bar) return;
    const float scale = win.width / kHeaderWidth;
    bar->setScale(scale);
    bar->setPosition(0, win.height - scale * bar->getContentSize().height);
    addChild(bar, kHeaderZ);
    WidgetUtils::bind(bar->getChildByName("Button_back"), [this](Node* s, TouchEventType t) { onTouchReturnButton(s, t); });
    for (const char* name : {"Button_sukusho_001", "Button_sukusho_002"})
        if (Node* button = bar->getChildByName(name)) button->setVisible(false);
}

void PutScene::createBanner() { BaseScene::addBanner(this, kBannerZ); }

// --- toys as still pictures -------------------------------------------------------------------

void PutScene::addToy(const int& toyTag, int place, Node* parent) {
    const Row row = toyRow(toyTag);
    if (SQLiteDAO::isMissing(row)) return;   // a toy newer master data dropped is not drawn
    Vec2 spot;
    if (ToyDAO::getInstance()->intOf(row, "size") == 2) {
        if (isNotNeedPutToy(place)) return;   // the pair is drawn once, through its first place
        spot = getTerraceBigPosition(place);
    } else {
        spot = getTerracePosition(place);
    }
    const std::string file = getToyCsbFilePath(toyTag, place);
    if (file.empty() || engine::FileUtils::shared().fullPathForUntrustedName(file).empty()) return;
    Node* toy = getCsbNode(file, Vec2(backgroundWidth * spot.x, backgroundHeight * spot.y));
    if (!parent) parent = background();
    if (!toy || !parent) return;
    toy->setName(file);
    toy->setScale(1.0f);
    parent->addChild(toy, static_cast<int>((1.0f - spot.y) * 100));
    for (Node* child : toy->getChildren()) {
        const bool still = child->getName() == "thumbnail";
        child->setVisible(still);
        if (still)
            if (Node* panel = child->findDescendant("Panel_thumbnall")) panel->setVisible(false);
    }
}

// --- markers ----------------------------------------------------------------------------------

bool PutScene::addPointJudge(int place, EnumList::point kind) {
    struct Allowed {
        int lastNormal;                 // normal toys on places 0 to this
        std::vector<int> big;           // big toys on these
    };
    static const Allowed byLevel[] = {
        {3, {0, 1}}, {5, {0, 1}}, {8, {0, 1, 2, 5}}, {11, {0, 1, 2, 5, 7, 10}}, {13, {0, 1, 2, 5, 6, 7, 10, 13}},
    };
    const int level = expansionLevel();
    if (level < 0 || level > 4) return false;
    const Allowed& allowed = byLevel[level];
    if (kind == EnumList::kPointNormal) return place >= 0 && place <= allowed.lastNormal;
    if (kind == EnumList::kPointBig)
        for (int p : allowed.big)
            if (p == place) return true;
    return false;
}

std::string PutScene::pointName(const Vec2& at) { return "Point" + std::to_string(at.x) + std::to_string(at.y); }

void PutScene::createPlaces() {
    const int toyTag = DataManager::getInstance()->selectedToyId;
    const auto kind = static_cast<EnumList::point>(6000 + ToyDAO::getInstance()->intOf(toyRow(toyTag), "size"));
    const bool onTable = ToyDAO::getInstance()->isEnableToPutOnTable(EnumList::toyId(toyTag));
    for (int place = 0; place < DataManager::kPlaceCount; ++place) {
        if (!addPointJudge(place, kind)) continue;
        bool table = false;
        for (int t : kTablePlaces) table = table || t == place;
        addPoint(place, !onTable && table ? EnumList::kPointClosed : kind);
    }
}

void PutScene::addPoint(int place, EnumList::point kind) {
    Node* terrace = background();
    if (!terrace) return;
    const Vec2 fraction = kind == EnumList::kPointBig ? getTerraceBigPosition(place) : getTerracePosition(place);
    const Vec2 at(backgroundWidth * fraction.x, backgroundHeight * fraction.y);
    const std::string name = pointName(at);
    {
        engine::OptionalLookup theFirstOfAPairHasIt;
        if (terrace->getChildByName(name)) return;   // the pair's shared position has its marker
    }
    Node* marker = getCsbNode(markerFile(kind), at);
    if (!marker) return;
    marker->setName(name);
    terrace->addChild(marker, kMarkerZ);
    playCsbAnimation(markerFile(kind), marker, true, 0);
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(Size(kMarkerPanelSize, kMarkerPanelSize));
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(0, 0);
    panel->setTouchEnabled(true);
    panel->setTag(place);
    if (kind != EnumList::kPointClosed)
        WidgetUtils::bind(panel, [this](Node* s, TouchEventType t) { tapPlace(s, t); });
    marker->addChild(panel, kMarkerZ);
}

// --- placing ----------------------------------------------------------------------------------

void PutScene::tapPlace(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended || !sender) return;
    // The terrace's slop, but a finger that moved exactly that far still taps here.
    if (std::fabs(touchDeltaX) > kTapSlop || std::fabs(touchDeltaY) > kTapSlop) return;
    const int place = sender->getTag();
    SoundManager::getInstance()->playSE(SoundManager::kSet);
    const int toyTag = DataManager::getInstance()->selectedToyId;
    const int partner = getTerracePairBigPosition(place);
    const bool big = isBig(toyTag);
    std::vector<int> covered = {place};
    if (big && partner >= 0) covered.push_back(partner);
    // What goes from the picture: the toys on the covered places, a big toy losing one of its
    // places, and the toy itself where it stood before.
    std::vector<int> cleared = covered;
    const auto& field = DataManager::getInstance()->fieldData;
    if (!big && partner >= 0 && isBig(field[static_cast<size_t>(partner)].toy_tag)) cleared.push_back(partner);
    for (int u = 0; u < DataManager::kPlaceCount; ++u)
        if (field[static_cast<size_t>(u)].toy_tag == toyTag) cleared.push_back(u);
    const std::vector<Node*> replaced = toyNodesAt(cleared);   // named by the visitors drawn on them now

    if (!placeToy(place)) return;   // nothing reached the file: the screen stays as it was

    for (Node* old : replaced) old->setVisible(false);
    if (Node* marker = sender->getParent()) marker->setVisible(false);
    for (int p : covered) addToy(toyTag, p, nullptr);
    setCurrentOffset();
    SceneManager::switchManager(EnumList::kSceneTerrace);
}

// Works on the save's copy of the field data: the toy leaves its old places, a big toy on the
// partner place goes, the visitors of every emptied or covered place leave their gifts. The
// gifts and every changed place are written together; memory follows only once they landed.
bool PutScene::placeToy(int place) {
    DataManager* manager = DataManager::getInstance();
    UserFieldDAO* fields = UserFieldDAO::getInstance();
    UserShellDAO* shells = UserShellDAO::getInstance();
    const int toyTag = manager->selectedToyId;
    const bool big = isBig(toyTag);
    const int partner = getTerracePairBigPosition(place);

    SaveUnit save;
    std::vector<DataManager::_fieldStruct>& copy = save.field();
    auto sendAway = [&](int p) {
        DataManager::_fieldStruct& spot = copy[static_cast<size_t>(p)];
        const int stay = fields->intOf(fields->getDataById(p + 1), "stay_minute");
        for (int32_t& creature : spot.blubby_ids) {
            if (creature != 0) shells->insertOnePresentShell(spot.toy_tag, creature, stay);
            creature = 0;
        }
        spot.is_played.assign(DataManager::kSlotCount, 0);
    };

    for (int u = 0; u < DataManager::kPlaceCount; ++u) {   // the toy is being moved
        if (copy[static_cast<size_t>(u)].toy_tag != toyTag) continue;
        sendAway(u);
        copy[static_cast<size_t>(u)].toy_tag = 0;
    }
    if (partner >= 0 && isBig(copy[static_cast<size_t>(partner)].toy_tag)) {   // a big toy loses one of its places
        sendAway(partner);
        copy[static_cast<size_t>(partner)].toy_tag = 0;
    }
    sendAway(place);
    if (big && partner >= 0) sendAway(partner);
    copy[static_cast<size_t>(place)].toy_tag = toyTag;
    if (big && partner >= 0) copy[static_cast<size_t>(partner)].toy_tag = toyTag;

    for (int p = 0; p < DataManager::kPlaceCount; ++p) {
        const DataManager::_fieldStruct& spot = copy[static_cast<size_t>(p)];
        if (samePlace(spot, manager->fieldData[static_cast<size_t>(p)])) continue;
        fields->writePlace(p, spot);
    }
    if (!save.commit()) return false;   // the player has been told; memory and screen stay
    manager->initializeBlubbyFieldData(place);
    return true;
}

std::vector<Node*> PutScene::toyNodesAt(const std::vector<int>& places) const {
    std::vector<Node*> nodes;
    Node* terrace = background();
    if (!terrace) return nodes;
    engine::OptionalLookup emptyPlacesHaveNone;
    for (int p : places) {
        const int tag = DataManager::getInstance()->fieldData[static_cast<size_t>(p)].toy_tag;
        if (tag == 0) continue;
        if (Node* node = terrace->getChildByName(getToyCsbFilePath(tag, p))) nodes.push_back(node);
    }
    return nodes;
}

void PutScene::onTouchReturnButton(Node*, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    setCurrentOffset();
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    SceneManager::switchManager(EnumList::kScenePutSelect);
}

