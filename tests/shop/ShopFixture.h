#pragma once
// The shop, the toy list and the placing screen with the game's own files (the built res/) and
// the shipped master data, on a fresh data folder: a new player (600 pink and 60 gold shells,
// expansion level 0) past every tutorial, the desktop host recording every platform call, and
// a silent audio player that remembers what played.
//
//     ShopFixture s;
//     s.enterShop();                                  // the shop, entered from the terrace
//     s.tap(s.panel(2002));                           // the toy's panel in the list
//     s.tap(s.inPopup(ShopScene::kBuyToyTag, "button_buy"));

#include "../terrace/RealScreens.h"

#include "base/Settings.h"
#include "data/UserStatusDAO.h"
#include "data/UserToyDAO.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Widget.h"
#include "shop/PutScene.h"
#include "simulation/UserFieldDAO.h"
#include "shop/PutSelectScene.h"
#include "shop/ShopScene.h"
#include "terrace/Popup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace shoptest {

using engine::Node;
using engine::Vec2;

class ShopFixture : public terracetest::RealScreens {
public:

    // --- the player ---
    void setStatus(const std::string& assignment) { UserStatusDAO::getInstance()->updateData(assignment, "id = 1"); }
    void own(int toyTag) { UserToyDAO::getInstance()->insertData("toy_id", std::to_string(toyTag)); }
    // A toy on a place, in memory and in the file, with its visitors.
    void placeToy(int place, int toyTag, std::vector<int> creatures = {}) {
        creatures.resize(DataManager::kSlotCount, 0);
        auto& spot = DataManager::getInstance()->fieldData[static_cast<size_t>(place)];
        spot.toy_tag = toyTag;
        spot.blubby_ids.assign(creatures.begin(), creatures.end());
        std::string ids;
        for (int c : creatures) ids += (ids.empty() ? "" : ",") + std::to_string(c);
        UserFieldDAO::getInstance()->updateData("toy_tag = " + std::to_string(toyTag) + ", blubby_ids = '" + ids + "'",
                                                "position_index = " + std::to_string(place));
    }

    // --- screens ---
    // The terrace, then its shop button, as a player gets there.
    ShopScene* enterShop() {
        game.enter();
        tapButton("button_shop");
        wait(1.0f);
        return shop();
    }
    ShopScene* shop() const { return dynamic_cast<ShopScene*>(screen()); }
    PutSelectScene* putSelect() const { return dynamic_cast<PutSelectScene*>(screen()); }
    PutScene* put() const { return dynamic_cast<PutScene*>(screen()); }
    // --- what is on the screen ---
    Node* list() const {
        Node* background = screen() ? screen()->getChildByTag(1) : nullptr;
        return background ? background->getChildByName("scroll") : nullptr;
    }
    engine::ScrollList* scroll() const { return dynamic_cast<engine::ScrollList*>(list()); }
    // The first visible node of that name and tag anywhere on the screen (a script's "NAME@TAG").
    Node* tagged(const std::string& name, int tag) const {
        Node* found = nullptr;
        visit(screen(), [&](Node* n) {
            if (!found && n->getTag() == tag && (name.empty() || n->getName() == name) && n->isVisibleInTree()) found = n;
        });
        return found;
    }
    Node* panel(int itemTag) const { return tagged("panel", itemTag); }
    // Scrolls the list until the node's middle is in the middle of the list, as a finger would.
    Node* bringIntoView(Node* node) {
        engine::ScrollList* view = scroll();
        if (!node || !view) return node;
        const engine::Size size = node->getContentSize();
        const float y = node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)).y;
        const float middle = view->convertToWorldSpace(Vec2(0, view->getContentSize().height * 0.5f)).y;
        view->scrollBy(Vec2(0, middle - y));
        frames(1);
        return node;
    }
    Node* popup(int tag) const { return screen() ? screen()->getChildByTag(tag) : nullptr; }
    Node* inPopup(int tag, const std::string& name) const {
        Node* node = Popup::popupNodeOf(popup(tag));
        return node ? node->findDescendant(name) : nullptr;
    }
    std::string labelText(Node* node) const {
        auto* label = dynamic_cast<engine::BitmapFontLabel*>(node);
        return label ? label->getString() : "(no label)";
    }
    Node* inTop(const std::string& path) const {   // the header and the tabs
        Node* background = screen() ? screen()->getChildByTag(1) : nullptr;
        Node* top = background ? background->findDescendant("top") : nullptr;
        return top ? top->findNode(path) : nullptr;
    }
    Node* headerLabel(const char* name) const { return inTop(std::string("shop_heder/") + name); }
    std::string normalShown() const { return labelText(headerLabel("number_001")); }
    std::string goldShown() const { return labelText(headerLabel("number_002")); }
    static bool isRed(Node* label) { return label && label->getColor() == engine::Color3B(246, 92, 92); }
    static bool isBrown(Node* label) { return label && label->getColor() == engine::Color3B(137, 70, 20); }
    static bool enabled(Node* node) {
        auto* widget = dynamic_cast<engine::Widget*>(node);
        return widget && widget->isTouchEnabled() && widget->isBright();
    }

    // --- fingers ---
    // Down on the node's middle, moved by `drag` in `steps` steps, lifted; one frame after.
    void tap(Node* node, Vec2 drag = Vec2(), int steps = 1) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const Vec2 at = node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
        runner().touchBegan(1, at);
        for (int i = 1; i <= steps && (drag.x != 0 || drag.y != 0); ++i) {
            runner().touchMoved(1, at + drag * (float(i) / steps));
            frames(1);
        }
        runner().touchEnded(1, at + drag);
        frames(1);
    }
    void tapButton(const std::string& name) {
        Node* found = nullptr;
        visit(screen(), [&](Node* n) {
            if (!found && n->getName() == name && n->isVisibleInTree()) found = n;
        });
        tap(found);
    }
    void drag(Vec2 from, Vec2 by, int steps = 10) {
        runner().touchBegan(2, from);
        for (int i = 1; i <= steps; ++i) {
            runner().touchMoved(2, from + by * (float(i) / steps));
            frames(1);
        }
        runner().touchEnded(2, from + by);
        frames(1);
    }

private:
    template <class F>
    static void visit(Node* node, F&& f) {
        if (!node) return;
        for (Node* child : node->getTreeChildren()) {
            f(child);
            visit(child, f);
        }
    }
};

} // namespace shoptest
