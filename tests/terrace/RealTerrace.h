#pragma once
// The terrace with the game's own files (the res/ folder the build makes) and the shipped
// master data: a player past every tutorial, with a toy on every place, visitors on them,
// the mother at the bowl and gifts waiting.
//
//     RealTerrace game;                    // store, master data, res/ and the search paths
//     game.fillTerrace();                  // 14 toys, visitors, food, gifts
//     TerraceScene* terrace = game.enter();

#include "app/AppDelegate.h"
#include "app/ExternalAdManager.h"
#include "base/Settings.h"
#include "data/Database.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"
#include "simulation/DataManager.h"
#include "simulation/UserShellDAO.h"
#include "support/GameStore.h"
#include "support/MasterDocument.h"
#include "terrace/TerraceScene.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace terracetest {

class RealTerrace {
public:
    RealTerrace() {
        if (const char* parentDir = std::getenv("SIM_KILL_DATA_DIR")) {
            // A kill test's child works on the parent's database (see simulation/KillTest.h).
            setenv("ZURURIVA_DATA_DIR", parentDir, 1);
            Settings::getInstance().reload();
            Database::getInstance().close();
        }
        started = store.start().ok() && DataManager::getInstance()->importMasterData(testsupport::MasterDocument::shippedText());
        ParameterDAO::getInstance()->setParam();
        UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialAlbumEnd);
        host = std::make_shared<platform::DesktopHost>(store.dir.path());
        platform::PlatformServices::useDesktopHost(host);
        engine::AudioPlayer::install(std::make_unique<engine::SilentAudioPlayer>());
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(ZURURIVA_BINARY_DIR);
        files.setWritablePath(store.dir.path());
        files.setSearchPaths(AppDelegate::searchPaths());
        engine::SceneFileLoader::clearCache();
        engine::SceneRunner::shared().startFrameLoop();
    }
    ~RealTerrace() {
        engine::SceneRunner::shared().end();
        engine::SceneRunner::shared().events().removeAllListeners();
        engine::ReleasePool::shared().drain();
        platform::PlatformServices::reset();
        engine::AudioPlayer::install(nullptr);
    }

    // Fourteen toys, one on every place, as many visitors as each toy has spots, the maid and the
    // gentleman at their own toys, the mother at the bowl, a few gifts waiting.
    void fillTerrace() {
        static const int toys[DataManager::kPlaceCount] = {2001, 2002, 2003, 2005, 2006, 2009, 2004,
                                                           2010, 2011, 2007, 2013, 2014, 2015, 2016};
        auto& field = DataManager::getInstance()->fieldData;
        int creature = 1001;
        for (int place = 0; place < DataManager::kPlaceCount; ++place) {
            field[place].toy_tag = toys[place];
            const int spots = ToyDAO::getInstance()->intOf(
                ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {std::to_string(toys[place])}), "exist_blubby_num");
            for (int s = 0; s < spots && s < DataManager::kSlotCount; ++s) {
                while (creature == 1009 || creature == 1024 || creature == 1026 || creature == 1030) ++creature;   // they have places of their own
                if (creature > 1031) creature = 1001;
                field[place].blubby_ids[s] = creature++;
            }
        }
        field[9].blubby_ids[0] = 1024;    // the maid at her juice stand
        field[6].blubby_ids[0] = 1030;    // the gentleman at his tea set
        field[12].blubby_ids[0] = 1009;   // the mother comes to the bowl
        for (int i = 0; i < 5; ++i) UserShellDAO::getInstance()->setShell(1001 + i, 2 + i, i % 2, i < 3 ? 2001 + i : 3001);
        UserStatusDAO::getInstance()->updateData("food_rest = 60", "id = 1");
        UserFoodDAO::getInstance()->updateData("have_num = 3", "id = 2");
    }
    void setLevel(int level) { UserStatusDAO::getInstance()->updateData("expansion_level = " + std::to_string(level), "id = 1"); }

    TerraceScene* enter() {
        engine::SceneRunner::shared().runWithScene(TerraceScene::createScene());
        frames(2);
        return TerraceScene::getRunningTerrace();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::SceneRunner::shared().step(1.0f / 60.0f);
    }

    testsupport::GameStore store;
    std::shared_ptr<platform::DesktopHost> host;
    bool started = false;
};

} // namespace terracetest
