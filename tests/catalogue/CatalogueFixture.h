#pragma once
// The catalogue, settings and credits screens with the game's own files (the built res/) and the
// shipped master data, on the terrace's real-files fixture: a player past every tutorial, the
// desktop host recording every platform call, a silent audio player that remembers what played,
// and the browser kept closed.
//
//     CatalogueFixture c;
//     c.enter(SettingScene::createScene());
//     c.tap(c.onScreen("Button_rule"));
//     EXPECT_TRUE(c.called("onLaunchBrowser", "\"https://..."));

#include "../terrace/RealScreens.h"

#include "app/SceneManager.h"
#include "base/Settings.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserPhotoDAO.h"
#include "data/UserTreasureDAO.h"
#include "support/Pictures.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace cataloguetest {

class CatalogueFixture : public terracetest::RealScreens {
public:
    // A node of the screen's own file ("sceneBackground"), by path.
    engine::Node* onScreen(const std::string& path) const {
        engine::Node* background = screen() ? screen()->getChildByTag(1) : nullptr;
        return background ? background->findNode(path) : nullptr;
    }

    // --- fingers ---
    // Down on the node's middle, moved by `drag` in `steps` steps, lifted; one frame after.
    void tap(engine::Node* node, engine::Vec2 drag = engine::Vec2(), int steps = 1) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        runner().touchBegan(1, at);
        for (int i = 1; i <= steps && (drag.x != 0 || drag.y != 0); ++i) runner().touchMoved(1, at + drag * (float(i) / steps));
        runner().touchEnded(1, at + drag);
        frames(1);
    }
    void swipe(engine::Vec2 from, engine::Vec2 by) {
        runner().touchBegan(2, from);
        for (int i = 1; i <= 5; ++i) runner().touchMoved(2, from + by * (i / 5.0f));
        runner().touchEnded(2, from + by);
        frames(1);
    }

    // --- what happened ---
    int taps() const { return played("se_01_tap"); }
    std::string reportedScreen() const {
        std::string name;
        const std::string prefix = "\"call\":\"sendScreen\",\"args\":[\"";
        for (const auto& line : game.host->log().lines()) {
            const auto at = line.find(prefix);
            if (at != std::string::npos) name = line.substr(at + prefix.size(), line.find('"', at + prefix.size()) - at - prefix.size());
        }
        return name;
    }
    // --- the player's book before entering ---
    void meet(int tag, int meetings = 3, int friendPoints = 0, bool opened = false) {
        UserBlubbyDAO::getInstance()->updateData("meet_num = " + std::to_string(meetings) + ", friend_point = " +
                                                     std::to_string(friendPoints) + ", is_user_show = " + (opened ? "1" : "0"),
                                                 "blubby_id = " + std::to_string(tag));
    }
    void own(int treasureTag) {
        UserTreasureDAO::getInstance()->updateData("is_get = 1", "treasure_id = " + std::to_string(treasureTag));
    }
    // A photo in the writable folder, filed under the creature as its best shot.
    void bestPhoto(int tag, const std::string& name, Uint8 r = 240, Uint8 g = 180, Uint8 b = 120) {
        testsupport::writePng(game.store.dir.file(name), 320, 300, r, g, b);
        UserPhotoDAO* photos = UserPhotoDAO::getInstance();
        photos->saveImage(tag, name);
        const int sequence = photos->countDataByCondition({"blubby_id"}, {std::to_string(tag)}) - 1;
        ASSERT_EQ(photos->setBestShot(tag, sequence), 0);
    }
};

} // namespace cataloguetest
