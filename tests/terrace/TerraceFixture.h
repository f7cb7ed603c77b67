/*
 * Sets up a terrace that tests drive by hand, in two layers: free functions that join scene files
 * together as JSON strings, and a fixture that writes them to a temporary folder and runs the game
 * on it. The constructor opens the store and imports the master data before it writes the files,
 * since the toy files are named from the toy table. A test then sets the player's state, calls
 * enter(), and sends touches and frames; game time moves only when the runner is stepped. Store,
 * services, file paths, audio and runner are shared by the whole process, so the destructor ends
 * the scene and uninstalls what was installed.
 */
#pragma once
// A terrace to play with in tests: a fresh store with the shipped master data, and a resource
// folder of small scene files holding exactly the nodes and frame ranges the terrace uses.
//
//     TerraceFixture t;                       // store started, master imported, files written
//     t.placeToy(3, 2004, {1005, 0, 0, 0, 0});
//     TerraceScene* terrace = t.enter();      // the terrace running, one frame stepped
//     t.tapNode(terrace->findDescendant("foodPanel"));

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
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserShellDAO.h"
#include "support/GameStore.h"
#include "support/MasterDocument.h"
#include "support/Pictures.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/TerraceScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace terracetest {

// A button of a fixture file: a tappable rectangle.
inline std::string button(const std::string& name, float x, float y, float w = 100, float h = 60) {
    // Names go into the JSON unescaped, so a quote or backslash in one would break the file.
    // std::to_string writes six decimals, so a width of 100 appears as 100.000000, which JSON
    // accepts.
    return R"({"type":"Button","name":")" + name + R"(","size":[)" + std::to_string(w) + "," + std::to_string(h) +
           R"(],"position":[)" + std::to_string(x) + "," + std::to_string(y) + "]}";
}
// Starts at "0", so a different number read by a test was set by the game. The font is the one
// fnt() describes and has glyphs for digits and the infinity sign only.
inline std::string label(const std::string& name, float x, float y) {
    return R"({"type":"BitmapFontLabel","name":")" + name + R"(","font":"fonts/digits.fnt","text":"0","position":[)" +
           std::to_string(x) + "," + std::to_string(y) + "]}";
}
inline std::string text(const std::string& name, float x, float y) {
    return R"({"type":"Text","name":")" + name + R"(","fontSize":20,"position":[)" + std::to_string(x) + "," +
           std::to_string(y) + "]}";
}
// extra is pasted behind the position and must bring its own leading comma, as in
// ,"visible":false.
inline std::string sprite(const std::string& name, float x, float y, const std::string& extra = "") {
    return R"({"type":"Sprite","name":")" + name + R"(","picture":"img/dot.png","position":[)" + std::to_string(x) + "," +
           std::to_string(y) + "]" + extra + "}";
}
inline std::string image(const std::string& name, float x, float y, float w = 80, float h = 80) {
    return R"({"type":"ImageView","name":")" + name + R"(","picture":"img/dot.png","size":[)" + std::to_string(w) + "," +
           std::to_string(h) + R"(],"position":[)" + std::to_string(x) + "," + std::to_string(y) + "]}";
}
inline std::string bar(const std::string& name, float x, float y) {
    return R"({"type":"LoadingBar","name":")" + name + R"(","picture":"img/bar.png","position":[)" + std::to_string(x) +
           "," + std::to_string(y) + "]}";
}
// children is a list of objects joined by commas, with none at the end; an empty string gives an
// empty array. The position comes last in the parameters, because many panels stay at 0,0.
inline std::string panel(const std::string& name, float w, float h, const std::string& children, float x = 0, float y = 0) {
    return R"({"type":"Layout","name":")" + name + R"(","size":[)" + std::to_string(w) + "," + std::to_string(h) +
           R"(],"position":[)" + std::to_string(x) + "," + std::to_string(y) + R"(],"children":[)" + children + "]}";
}
// extra follows the name directly, so it too starts with a comma. Size, position, anchor and
// visibility are passed this way, since a group has none of its own.
inline std::string group(const std::string& name, const std::string& children, const std::string& extra = "") {
    return R"({"type":"Node","name":")" + name + R"(")" + extra + R"(,"children":[)" + children + "]}";
}
// A timeline that animates nothing visible but runs to lastFrame (callbacks fire at its ends).
inline std::string timeline(int lastFrame, const std::string& node) {
    // Both keys hold the value 0: the track is there to give the timeline its length, and the node
    // does not turn.
    return R"({"lastFrame":)" + std::to_string(lastFrame) + R"(,"tracks":[{"node":")" + node +
           R"(","property":"rotation","keys":[{"frame":0,"value":0},{"frame":)" + std::to_string(lastFrame) +
           R"(,"value":0}]}]})";
}
// A popup file: the root "popup" with its "Panel" of the given children.
inline std::string popupFile(const std::string& panelChildren, int lastFrame = 50, const std::string& rootChildren = "") {
    // rootChildren become siblings of the Panel, not its children. Their comma is added only when
    // there are some, because a trailing comma is not valid JSON.
    return R"({"root":{"type":"Node","size":[600,800],"children":[)" + panel("Panel", 560, 700, panelChildren, 20, 50) +
           (rootChildren.empty() ? "" : "," + rootChildren) + R"(]},"timeline":)" + timeline(lastFrame, "Panel") + "}";
}

} // namespace terracetest

#include "CameraFiles.h"   // the camera's and album's files, made with the helpers above

namespace terracetest {

// Works on process-wide singletons, so two of these must not be alive at once. Tests should check
// started before they rely on anything else.
class TerraceFixture {
public:
    TerraceFixture() {
        if (const char* parentDir = std::getenv("SIM_KILL_DATA_DIR")) {
            // A kill test's child works on the parent's database (see simulation/KillTest.h).
            setenv("ZURURIVA_DATA_DIR", parentDir, 1);
            // The settings are read again after the variable is set, and the open database is
            // closed, so that the store started below opens in the parent's folder.
            Settings::getInstance().reload();
            Database::getInstance().close();
        }
        // The import is tried only when the store has started. The result is kept in a flag
        // because gtest's ASSERT macros cannot be used in a constructor.
        started = store.start().ok() && DataManager::getInstance()->importMasterData(testsupport::MasterDocument::shippedText());
        ParameterDAO::getInstance()->setParam();
        UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialAlbumEnd);   // a player past every tutorial
        // Shared with PlatformServices, so a test can read from this same object which platform
        // calls the game made.
        host = std::make_shared<platform::DesktopHost>(store.dir.path());
        platform::PlatformServices::useDesktopHost(host);
        // Comes after the host is installed, so the ads are loaded through this fixture's host.
        ExternalAdManager::getInstance()->allLoad();
        res = store.dir.file("res");
        std::filesystem::create_directories(res);
        // The empty search path added below makes names resolve directly under this folder, so a
        // test sees the small files written here and not the game's own.
        engine::FileUtils::shared().setResourceRoot(res);
        engine::FileUtils::shared().setWritablePath(store.dir.path());
        engine::FileUtils::shared().setSearchPaths({""});
        // The cache outlives a fixture, while the folder is new for each one; scene files parsed
        // for an earlier test must not be handed out again.
        engine::SceneFileLoader::clearCache();
        // Needs both the imported toy table, which supplies the file names, and the res folder set
        // above.
        writeFiles();
        auto silent = std::make_unique<engine::SilentAudioPlayer>();
        // The pointer is taken before the move hands ownership to AudioPlayer. It stays valid
        // until the destructor installs nullptr.
        audio = silent.get();
        engine::AudioPlayer::install(std::move(silent));
        runner().startFrameLoop();
    }
    // The scene goes first, while the host and the audio player it may still call are in place.
    // Listeners a test registered itself are then dropped, and draining the pool frees what was
    // waiting for release. The store is a member, so its folder outlives this whole body.
    ~TerraceFixture() {
        runner().end();
        runner().events().removeAllListeners();
        engine::ReleasePool::shared().drain();
        platform::PlatformServices::reset();
        engine::AudioPlayer::install(nullptr);
    }

    static engine::SceneRunner& runner() { return engine::SceneRunner::shared(); }

    // --- the player's state before entering ---
    void setStatus(const std::string& assignment) { UserStatusDAO::getInstance()->updateData(assignment, "id = 1"); }
    void setLevel(int level) { setStatus("expansion_level = " + std::to_string(level)); }
    // Writes into DataManager's field in memory, not into the database.
    void placeToy(int place, int toyTag, std::vector<int> creatures = {0, 0, 0, 0, 0}) {
        auto& spot = DataManager::getInstance()->fieldData[place];
        spot.toy_tag = toyTag;
        // Fits the list to the number of slots: {1005} becomes 1005 followed by zeros, where 0 is
        // an empty spot, and surplus entries are cut off.
        creatures.resize(DataManager::kSlotCount, 0);
        spot.blubby_ids = std::vector<int32_t>(creatures.begin(), creatures.end());
    }
    // type is 0 for normal shells and 1 for gold. toyOrFood takes a toy tag such as 2001 or a food
    // tag such as 3001, the source the gift is shown with.
    void addGift(int creature, int shells, int type, int toyOrFood) {
        UserShellDAO::getInstance()->setShell(creature, shells, type, toyOrFood);
    }

    // --- running the terrace ---
    TerraceScene* enter() {
        // May be called again in one test to start over with changed state; the pointer returned
        // before then belongs to the replaced terrace and must not be used.
        engine::Scene* scene = TerraceScene::createScene();
        runner().runWithScene(scene);
        frames(1);
        return TerraceScene::getRunningTerrace();
    }
    // Steps by a fixed time and not by the clock, so a test gives the same result on a slow
    // machine.
    void frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runner().step(seconds);
    }
    // The product is cut to whole frames, and two more make up for that and for work that starts a
    // frame late: 1.0 second gives 62 frames.
    void wait(float seconds) { frames(static_cast<int>(seconds * 60.0f) + 2); }

    // A finger down and up on the node's centre (after moving by `drag`).
    void tapNode(engine::Node* node, engine::Vec2 drag = engine::Vec2()) {
        // On null this ends only tapNode; the test is marked as failed but goes on with its next
        // line.
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        // Converts the centre through the parents' transforms, so the touch also lands on nodes
        // inside moved or scaled popups.
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        runner().touchBegan(1, at);
        // The whole drag arrives as one move, with no frame between finger down and finger up. A
        // plain tap sends no move at all.
        if (drag.x != 0 || drag.y != 0) runner().touchMoved(1, at + drag);
        runner().touchEnded(1, at + drag);
        // Lets the game act on the tap before the caller checks the outcome.
        frames(1);
    }
    // Moves in ten equal parts with a frame after each: 100 points become ten moves of 10. The
    // scroll view spends the first move past its threshold on arming, so during the drag its
    // content travels less than by.
    void dragScreen(engine::Vec2 from, engine::Vec2 by) {
        runner().touchBegan(1, from);
        for (int i = 1; i <= 10; ++i) {
            runner().touchMoved(1, from + by * (i / 10.0f));
            frames(1);
        }
        runner().touchEnded(1, from + by);
        frames(1);
    }

    // How often the tap effect ("se_01_tap") has played so far.
    int taps() const {
        int n = 0;
        for (const std::string& path : audio->playedEffects()) n += path.find("se_01_tap") != std::string::npos;
        return n;
    }

    // name is relative to the resource folder and may contain subfolders, which are created. An
    // existing file is overwritten, so a test can replace a scene file before it calls enter().
    std::string write(const std::string& name, const std::string& contents) const {
        const std::string path = res + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // Declared first and therefore destroyed last, after the host that was given its folder.
    testsupport::GameStore store;
    std::shared_ptr<platform::DesktopHost> host;   // banners, interstitial, browser and the call log
    engine::SilentAudioPlayer* audio = nullptr;    // remembers every effect played   // banners, interstitial, browser and the call log
    bool started = false;
    std::string res;

private:
    void writeFiles() {
        std::filesystem::create_directories(res + "/img");
        // The name ends in .jpg but the bytes are PNG, so loading it relies on the content and not
        // on the ending.
        testsupport::writePng(res + "/img/background.jpg", 2880, 1704, 120, 190, 220);
        for (const char* name : {"img/dot.png", "img/transparent_image.png", "img/bar.png"})
            testsupport::writePng(res + "/" + name, 8, 8);
        // Two naming schemes are needed: thumb_food_001 and empty_food_001 for the large pictures,
        // and thumb_food1 for the small one.
        for (int i = 1; i <= 3; ++i) {
            const std::string n = "00" + std::to_string(i);
            testsupport::writePng(res + "/img/thumb_food_" + n + ".png", 200, 140);
            testsupport::writePng(res + "/img/empty_food_" + n + ".png", 200, 140);
            testsupport::writePng(res + "/img/thumb_food" + std::to_string(i) + ".png", 20, 14);
        }
        for (int id = 1; id <= 40; ++id) {
            // Pads to three digits: 7 becomes _007 and 40 becomes _040. From 100 on this would
            // give four digits.
            const std::string n = (id < 10 ? "_00" : "_0") + std::to_string(id);
            testsupport::writePng(res + "/thumb_blubby" + n + ".png", 12, 12);
        }
        ToyDAO* toys = ToyDAO::getInstance();
        for (const Row& row : toys->cachedRows()) {
            testsupport::writePng(res + "/" + toys->valueOf(row, "thumbnail"), 16, 16);
            writeToy(toys->valueOf(row, "file_path") + ".csb", toys->intOf(row, "exist_blubby_num"));
            const std::string plist = toys->valueOf(row, "plist_path");
            // Takes the part before the first slash as the folder; a path without a slash is used
            // whole, because substr then runs to the end.
            const std::string folder = plist.substr(0, plist.find('/'));
            write(plist + ".plist", sheet(folder));
            // 40 numbered sheets, 0.png to 39.png, each 32 by 16: room for the two 16 by 16 frames
            // that sheet() describes.
            for (int c = 0; c < 40; ++c) testsupport::writePng(res + "/" + folder + "/" + std::to_string(c) + ".png", 32, 16);
        }
        // Scene files for toys shown with a particular visitor, written besides those the toy
        // table names. The 3 asked for here still gives five spots, the least writeToy makes.
        for (const char* special : {"toy_ball_ashika.csb", "toy_rope_boxer.csb", "toy_teaset_gentleman_1.csb",
                                    "toy_teaset_gentleman_0.csb", "toy_juce_0_maid.csb", "toy_slide_legend.csb",
                                    "toy_supring_prince.csb", "toy_sofa_2_twin.csb", "toy_sofa_4_twin.csb",
                                    "toy_sofa_1_twin.csb", "toy_sofa_3_twin.csb"})
            writeToy(special, 3);

        write("fonts/digits.fnt", fnt());
        write("res/sound/bgm/bgm_main_01_bpmdown.mp3", "");   // sounds are named from the resource root
        // Empty files are enough: the silent player only notes the path, and the name just has to
        // be found.
        for (const char* se : {"se_01_tap", "se_02_call1_a", "se_03_call1_b", "se_04_call2_a", "se_05_call2_b", "se_06_stroke",
                               "se_07_gift", "se_08_camera", "se_09_pop-up", "se_10_register", "se_11_set", "se_12_page", "se_13_picture"})
            write(std::string("res/sound/se/") + se + ".mp3", "");
        testsupport::writePng(res + "/fonts/digits.png", 64, 32);

        // Used twice, as a child of main.csb and as the root of main_header.csb, so the header's
        // nodes and its timeline cannot drift apart.
        const std::string header =
            group("header",
                  label("number_001", 200, 100) + "," + label("number_002", 400, 100) + "," + button("button_setting", 600, 100, 60, 60) + "," +
                      R"({"type":"Button","name":"button_balloon","size":[80,80],"position":[320,40],"children":[)" +
                      sprite("button_shell_balloon_001_0_1", 20, 20) + "," + sprite("button_shell_balloon_001_1_2", 60, 20) + "]}," +
                      button("review_button", 60, 40, 80, 60) + "," + group("ProjectNode_1", videoButton(), R"(,"size":[80,80],"position":[500,30])"),
                  R"(,"size":[640,160],"position":[320,1136],"anchor":[0.5,1])");
        const std::string navigation =
            group("navigation",
                  button("button_camera", 80, 60, 120, 100) + "," + button("button_album", 240, 60, 120, 100) + "," +
                      button("button_shop", 400, 60, 120, 100) + "," + button("button_toys", 560, 60, 120, 100),
                  R"(,"size":[640,120],"position":[0,100])");
        write("main.csb", R"({"root":{"type":"Node","size":[640,1136],"children":[)" + header + "," + navigation + "]}}");
        // The track reaches the nested sprite by a path with a slash. The sprite is hidden at
        // frame 0, shown from 5, hidden again from 20, and the timeline runs on to 35.
        write("main_header.csb", R"({"root":)" + header + R"(,"timeline":{"lastFrame":35,"tracks":[{"node":"button_balloon/button_shell_balloon_001_0_1","property":"visible","keys":[{"frame":0,"value":false},{"frame":5,"value":true},{"frame":20,"value":false}]}]}})");
        write("banner_back.csb", R"({"root":{"type":"Node","size":[640,100]}})");

        // The spelling button_cancell has to stay: nodes are looked up by name, and a corrected
        // one would not be found.
        write("popup_common.csb", popupFile(text("text", 280, 400) + "," + button("button_ok", 400, 60) + "," + button("button_cancell", 160, 60)));
        write("popup_common_tv.csb", popupFile(text("text", 280, 400) + "," + button("button_ok", 400, 60) + "," + button("button_cancell", 160, 60)));
        write("popup_food_001.csb", popupFile(bar("food_bar", 280, 500) + "," + label("number", 280, 450) + "," + text("name_text", 280, 400) + "," +
                                              sprite("food_imege", 280, 300) + "," + button("button_full", 400, 60) + "," + button("button_cancell", 160, 60)));
        // Each food has two pictures on the same spot and a stock label below. The labels run
        // number_001, number_001_0, number_001_0_0, so the suffix and not the number tells the
        // foods apart.
        write("popup_food_002.csb",
              popupFile(image("food_b_001", 100, 400) + "," + image("food_b_001_002", 100, 400) + "," + label("number_001", 100, 330) + "," +
                        image("food_b_002", 280, 400) + "," + image("food_b_002_002", 280, 400) + "," + label("number_001_0", 280, 330) + "," +
                        image("food_b_003", 460, 400) + "," + image("food_b_003_002", 460, 400) + "," + label("number_001_0_0", 460, 330) + "," +
                        button("button_shop", 400, 60) + "," + button("button_cancell", 160, 60)));
        // The single and the twin animation share one place, and the twin starts hidden. The logo
        // starts hidden as well.
        write("popup_character.csb",
              popupFile(button("button_picture", 100, 60) + "," + button("button_album", 220, 60) + "," + button("button_twitter", 340, 60) + "," +
                        button("button_facebook", 460, 60) + "," + button("button_close", 520, 640, 60, 60) + "," + text("name_text", 280, 600) + "," +
                        label("number_002", 120, 200) + "," + label("number_001", 420, 200) + "," + bar("love_bar", 280, 260) + "," +
                        sprite("love_bar_back", 280, 260) + "," + sprite("love_bar_frame", 280, 260) + "," + sprite("love_heart", 100, 260) + "," +
                        sprite("heart_001", 380, 200) + "," + sprite("heart_002", 380, 200) + "," + sprite("heart_003", 380, 200) + "," +
                        sprite("logo", 280, 100, R"(,"visible":false)") + "," +
                        group("pop_normal_happy", sprite("normal_happy", 100, 100) + "," + panel("Panel", 200, 200, ""),
                              R"(,"size":[200,200],"position":[280,420],"anchor":[0.5,0.5])") + "," +
                        group("pop_normal_happy_twin", panel("Panel", 200, 200, ""),
                              R"(,"size":[200,200],"position":[280,420],"anchor":[0.5,0.5],"visible":false)")));
        // The creature's own animation: idle 0-80, stroking 90-131, the reactions up to 362.
        for (const char* file : {"pop_normal_happy.csb", "pop_normal_happy_twin.csb"})
            write(file, R"({"root":{"type":"Node","size":[200,200],"children":[)" + panel("Panel", 200, 200, "") + R"(]},"timeline":)" +
                            timeline(362, "Panel") + "}");
        // Not made with popupFile, because the buttons here sit directly under the root, next to
        // an empty "panel" with a small p.
        write("popup_treasure_get.csb",
              R"({"root":{"type":"Node","size":[600,800],"children":[)" + button("button_close", 540, 740, 60, 60) + "," +
                  button("button_twitter", 200, 60) + "," + button("button_facebook", 400, 60) + "," + sprite("chara_nomal", 150, 500) + "," +
                  sprite("chara_big", 150, 500) + "," + sprite("treasure_thumb", 420, 500) + "," + text("treasure_name", 300, 300) + "," +
                  text("treasure_description", 300, 220) + "," + group("panel_0", sprite("sunburst", 0, 0)) + "," +
                  panel("panel", 600, 800, "") + R"(]},"timeline":)" + timeline(220, "button_close") + "}");
        write("tv_icon.csb", R"({"root":{"type":"Node","size":[80,80],"children":[)" + videoButton() + R"(]},"timeline":)" +
                                 timeline(60, "mov_play") + "}");
        // The list is empty in the file; its rows are loaded from popup_shellget_frame.csb.
        write("popup_shellget.csb",
              popupFile(R"({"type":"ScrollList","name":"scroll_back","size":[560,500],"position":[0,120]},)" + button("all_get", 280, 60) + "," +
                        button("button_close", 520, 660, 60, 60) + "," + text("empty_text", 280, 370)));
        // Both halves of a row use this text, so names such as button_get occur twice in it.
        // Search from contents_0 or contents_1, not from the row.
        const std::string half = label("number", 200, 40) + "," + text("name_text", 100, 150) + "," + sprite("chara", 60, 100) + "," +
                                 sprite("toy", 140, 100) + "," + sprite("shell_normal", 200, 100) + "," + sprite("shell_gold", 200, 100) + "," +
                                 button("button_get", 220, 160, 50, 40);
        // The height of 200 is what the list's inner height is counted in, so the shell collection
        // test depends on it.
        write("popup_shellget_frame.csb", R"({"root":{"type":"Node","size":[560,200],"children":[)" +
                                              group("contents_0", half, R"(,"size":[280,200])") + "," +
                                              group("contents_1", half, R"(,"size":[280,200],"position":[280,0])") + "]}}");
        write("tutorial_popup.csb", popupFile(text("Text", 200, 100), 145));
        write("tutorial_arrow.csb", R"({"root":{"type":"Node","size":[40,40]},"timeline":)" + timeline(30, "") + "}");
        // These come from CameraFiles.h, which is included halfway down this header because it is
        // built on the helpers above it.
        for (const auto& [name, contents] : cameraAndAlbumFiles()) write(name, contents);
        for (const char* name : {"res/img/gomi0.png", "res/img/gomi1.png"}) testsupport::writePng(res + "/" + name, 100, 100);
        testsupport::writePng(res + "/res/img/frame_character.png", 480, 460, 200, 230, 240);
        // The visitor at the bowl starts hidden, with two pictures on one spot and a tap panel
        // around them.
        write("main_food_001.csb",
              R"({"root":{"type":"Node","size":[200,140],"children":[)" + sprite("food_imege1_001", 100, 70) + "," +
                  sprite("food_imege1_002", 100, 70) + "," + bar("food_bar", 100, 10) + "," + label("number", 100, 30) + "," +
                  group("chara_0", sprite("chara_0_0", 150, 80) + "," + sprite("chara_0_1", 150, 80) + "," + panel("Panel_0", 60, 60, "", 120, 50),
                        R"(,"visible":false)") + "]}}");
    }

    // The video button's looks: the offer and the countdown.
    static std::string videoButton() {
        return sprite("mov_play", 40, 40) + "," + sprite("mov_count", 40, 40) + "," +
               group("mov_pop", sprite("mov_pop_0", 40, 70) + "," + label("BitmapFontLabel_3", 40, 70), R"(,"size":[80,30])");
    }

    // A toy file: its picture, the thumbnail with its tap area, and a spot per creature.
    void writeToy(const std::string& file, int spots) const {
        std::string children = sprite("picture", 100, 100) + "," + group("thumbnail", panel("Panel_thumbnall", 120, 120, ""), R"(,"position":[40,40])");
        // At least five spots, whatever the toy table says, so a test can fill the five slots
        // placeToy takes by default.
        for (int k = 0; k < std::max(spots, 5); ++k) {
            const std::string n = std::to_string(k);
            // Picture and tap panel of a spot belong together: for k = 2 the pictures are at x 130
            // and the panel spans 110 to 150.
            children += "," + group("chara_" + n,
                                    image("chara_" + n + "_0", 30 + 50 * k, 60, 40, 40) + "," + image("chara_" + n + "_1", 30 + 50 * k, 60, 40, 40) + "," +
                                        panel("Panel_" + n, 40, 40, "", 10 + 50 * k, 40));
        }
        write(file, R"({"root":{"type":"Node","size":[200,200],"children":[)" + children + R"(]},"timeline":)" + timeline(60, "picture") + "}");
    }

    // Two frames side by side, named after the folder: _0 starts at x 0 and _1 at x 16. The
    // texture is the 0.png that writeFiles puts in the same folder.
    static std::string sheet(const std::string& folder) {
        std::string frames;
        for (int j = 0; j < 2; ++j) {
            const std::string n = std::to_string(j);
            frames += "<key>" + folder + "_" + n + ".png</key><dict><key>frame</key><string>{{" + std::to_string(16 * j) +
                      ",0},{16,16}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{16,16}</string>"
                      "<key>rotated</key><false/></dict>";
        }
        return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" + frames +
               "</dict><key>metadata</key><dict><key>textureFileName</key><string>0.png</string></dict></dict></plist>";
    }

    static std::string fnt() {
        std::string out = "info face=\"digits\" size=16\ncommon lineHeight=16 base=13 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"digits.png\"\n";
        // The id is written in decimal, as the font format wants it, so '0' appears as 48 and the
        // infinity sign as 8734.
        auto glyph = [&](int id, int x) {
            out += "char id=" + std::to_string(id) + " x=" + std::to_string(x) + " y=0 width=6 height=12 xoffset=0 yoffset=0 xadvance=7 page=0\n";
        };
        // Glyphs are 6 wide and packed without gaps, so digit 7 starts at x 42.
        for (int d = 0; d < 10; ++d) glyph('0' + d, d * 6);
        glyph(0x221E, 60);   // the unlimited food's stock
        return out;
    }
};

} // namespace terracetest
