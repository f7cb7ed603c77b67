/*
 * Layout and advertising steps for list screens, plus a cache of row heights. The list is first
 * cut to what the window shows. The header then goes over it with a touch-catching panel beneath.
 */
#include "shop/ListScreen.h"

#include "app/BaseScene.h"
#include "app/ExternalAdManager.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

void ListScreen::fitList(Node* scene, engine::ScrollList* list, float topEdge, int listZ) {
    if (!scene || !list) return;
    const Size win = engine::SceneRunner::shared().getWinSize();
    const Size size = scene->getContentSize();
    const float scale = scene->getScaleY();
    // Window pixels are turned back into scene units: a scene 1600 high at scale 0.5 in a window
    // 700 high overhangs by 100 pixels, so the list loses 200 units. A taller window gives a
    // negative value and the list grows.
    const float below = scale > 0 ? (size.height * scale - win.height) / scale : 0.0f;
    list->setContentSize(Size(list->getContentSize().width, list->getContentSize().height - below));
    list->setAnchorPoint(Vec2(0.5f, 1.0f));
    list->setPosition(size.width * 0.5f, topEdge);
    list->setLocalZOrder(listZ);
}

void ListScreen::keepHeaderOverList(Node* scene, Node* header, int headerZ) {
    if (!scene || !header) return;
    if (header->getParent() != scene) {
        // The extra reference keeps the header alive between its two parents.
        header->retain();
        header->removeFromParent(false);
        scene->addChild(header, headerZ);
        header->release();
    } else {
        header->setLocalZOrder(headerZ);
    }
    engine::Layout* guard = engine::Layout::create();
    guard->setContentSize(header->getContentSize());
    guard->setPosition(0, header->getPositionY());
    guard->setTouchEnabled(true);
    guard->setSwallowTouches(true);
    scene->addChild(guard, headerZ - 1);
}

void ListScreen::showAds(Node* header) {
    ExternalAdManager* ads = ExternalAdManager::getInstance();
    ads->showNendBanner();
    ads->showInerstitial();
    if (header) ads->addKabeAdEvent(header, "wall");
}

void ListScreen::trackFinger(const engine::Touch* touch, bool cameDown, float& deltaX, float& deltaY) {
    const Vec2 location = touch->getLocation();
    const Vec2 start = touch->getStartLocation();
    // Zeroed on touch down so the last drag cannot count against a new tap. A finger going from x
    // 300 to 260 gives +40.
    deltaX = cameDown ? 0.0f : start.x - location.x;
    deltaY = cameDown ? 0.0f : start.y - location.y;
}

float RowHeights::of(const std::string& file) {
    const auto known = known_.find(file);
    return known != known_.end() ? known->second : of(file, BaseScene::getCsbNode(file, Vec2()));
}

float RowHeights::of(const std::string& file, const Node* fresh) {
    // Nothing is stored for a failed load, so a later call tries the file again.
    if (!fresh) return 0.0f;
    return known_[file] = fresh->getContentSize().height * fresh->getScaleY();
}
