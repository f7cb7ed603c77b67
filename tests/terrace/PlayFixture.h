#pragma once
// A terrace with a creature to play with: the test fixture's files and store, one toy on
// place 3 with its visitors, and the player's moves on the creature's card (opening it,
// stroking its picture, closing it).
//
//     PlayFixture p({1005, 0, 0, 0, 0});
//     p.open("1005,3,0");
//     p.stroke(51);
//     EXPECT_EQ(p.terrace->heartValue, 51);

#include "TerraceFixture.h"

#include "data/UserBlubbyDAO.h"
#include "data/UserTreasureDAO.h"
#include "terrace/Popup.h"

#include <string>
#include <vector>

namespace terracetest {

class PlayFixture {
public:
    static constexpr int kPlace = 3;
    static constexpr int kToy = 2004;       // two spots

    explicit PlayFixture(std::vector<int> visitors = {1005, 1006, 0, 0, 0}) {
        for (int id = 1; id <= 40; ++id) {
            const std::string n = (id < 10 ? "00" : "0") + std::to_string(id);
            testsupport::writePng(t.res + "/img/treasure_" + n + ".png", 10, 10);
        }
        t.write("res/sound/se/planet_tap.mp3", "");
        t.placeToy(kPlace, kToy, visitors);
        UserFieldDAO::getInstance()->updateData("food_tag = 3002, stay_minute = 30", "position_index = 3");
    }

    TerraceScene* enter() { return terrace = t.enter(); }

    // --- the creature's card ---
    engine::Node* card() const { return terrace->getChildByTag(TerraceScene::kPlayWithBlubbyPopup); }
    engine::Node* treasurePopup() const { return terrace->getChildByTag(TerraceScene::kGetTreasurePopup); }
    engine::Node* onCard(const char* name) const { return Popup::findBelow(card(), "Panel", name); }
    engine::Node* picture() const {
        engine::Node* normal = onCard("pop_normal_happy");
        return normal->isVisible() ? normal->getChildByName("Panel") : onCard("pop_normal_happy_twin")->getChildByName("Panel");
    }
    void open(const std::string& key) {
        t.tapNode(terrace->findDescendant(key));
        t.wait(0.5f);
    }

    // Strokes the creature's picture: a finger down, `moves` moves inside it (or outside), up.
    void stroke(int moves, bool inside = true, bool lift = true) {
        engine::Node* area = picture();
        const engine::Size size = area->getContentSize();
        const engine::Vec2 centre = area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        const engine::Vec2 at = inside ? centre : engine::Vec2(centre.x + size.width * 2, centre.y);
        if (!down_) {
            t.runner().touchBegan(1, centre);
            down_ = true;
        }
        for (int i = 0; i < moves; ++i) {
            t.runner().touchMoved(1, at + engine::Vec2(i % 2 ? 2.0f : -2.0f, 0));
            if (i % 10 == 9) t.frames(1);
        }
        if (lift) {
            t.runner().touchEnded(1, at);
            down_ = false;
        }
        t.frames(1);
    }
    // Strokes until the meter is full, then lets the creature react.
    void playToTheEnd() {
        stroke(150);
        t.wait(2.0f);
    }
    void close() {
        t.tapNode(onCard("button_close"));
        t.wait(1.0f);
    }

    // --- what the store and the host saw ---
    int friendPoints(int tag) const { return std::stoi(t.store.query("select friend_point from userBlubby where blubby_id = " + std::to_string(tag))[0][0]); }
    std::string playedFlags() const { return t.store.query("select is_played from userField where position_index = 3")[0][0]; }
    int calls(const std::string& name) const {
        int n = 0;
        for (const std::string& line : t.host->log().lines()) n += line.find("\"call\":\"" + name + "\"") != std::string::npos;
        return n;
    }
    int effects(const std::string& name) const {
        int n = 0;
        for (const std::string& path : t.audio->playedEffects()) n += path.find(name) != std::string::npos;
        return n;
    }

    TerraceFixture t;
    TerraceScene* terrace = nullptr;

private:
    bool down_ = false;
};

} // namespace terracetest
