#pragma once
// The camera and the album to play with in tests: the terrace fixture's store and files, plus
// small scene files of the camera and album screens holding exactly the nodes and frame ranges
// they use, and a finger that can be held, moved and let go with the frame clock running.
//
//     CameraFixture c;
//     c.addPhotos(1005, 7);                   // seven records (and pictures) for the creature
//     AlbumScene* album = c.enterAlbum(1005);
//     c.down(c.slotCentre(0)); c.frames(3); c.up(c.slotCentre(0));

#include "../terrace/TerraceFixture.h"

#include "camera/AlbumScene.h"
#include "data/UserPhotoDAO.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace cameratest {

using terracetest::button;
using terracetest::group;
using terracetest::image;
using terracetest::sprite;
using terracetest::text;

// One photo card: the picture, its plain frame and its best-shot frame.
inline std::string albumContents() {
    return R"({"root":{"type":"Node","size":[280,240],"anchor":[0.5,0.5],"children":[)" +
           sprite("album_contents_dummy_1", 140, 120) + "," +
           R"({"type":"Sprite","name":"album_frame_1","picture":"img/dot.png","size":[260,220],"position":[140,120]},)" +
           R"({"type":"Sprite","name":"best","picture":"img/dot.png","size":[260,220],"position":[140,120],"visible":false}]}})";
}

// One page: six cards in two columns and three rows, each with its label, and the turn's frames.
inline std::string albumList() {
    std::string children;
    const float xs[2] = {170, 470}, ys[3] = {650, 400, 150};
    for (int n = 1; n <= 6; ++n) {
        const float x = xs[(n - 1) % 2], y = ys[(n - 1) / 2];
        children += std::string(n > 1 ? "," : "") + R"({"type":"SceneFile","file":"album_contents.csb","name":"contents_0)" +
                    std::to_string(n) + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) + "]}," +
                    text("label_" + std::to_string(n), x, y - 125);
    }
    return R"({"root":{"type":"Node","size":[640,800],"children":[)" + children + R"(]},"timeline":{"lastFrame":195,"tracks":[)"
           R"({"node":"","property":"opacity","keys":[{"frame":0,"value":255},{"frame":30,"value":255},{"frame":60,"value":255},)"
           R"({"frame":80,"value":255},{"frame":110,"value":255},{"frame":130,"value":255},{"frame":145,"value":0},)"
           R"({"frame":180,"value":255},{"frame":195,"value":0}]}]}})";
}

inline std::string albumFile() {
    return R"({"root":{"type":"Node","size":[640,1136],"children":[)" + button("button_back", 80, 1080) + "," +
           text("nameText", 320, 1080) + "," +
           R"({"type":"SceneFile","file":"album_list.csb","name":"album_list_0","position":[0,200]},)"
           R"({"type":"SceneFile","file":"album_list.csb","name":"album_list_1","position":[0,200]},)" +
           group("album_control", text("text_page", 320, 50) + "," + button("button_prev", 120, 50) + "," + button("button_next", 520, 50),
                 R"(,"size":[640,100],"position":[0,100])") + "," +
           image("button_trash", 580, 1000, 100, 100) + "]}}";
}

class CameraFixture : public terracetest::TerraceFixture {
public:
    CameraFixture() {
        write("album_contents.csb", albumContents());
        write("album_list.csb", albumList());
        write("album.csb", albumFile());
        for (const char* name : {"res/img/gomi0.png", "res/img/gomi1.png"}) testsupport::writePng(res + "/" + name, 100, 100);
    }

    // --- photos on file ---
    // A record for the creature with a picture of that name in the writable folder.
    void addPhoto(int creature, const std::string& name) {
        testsupport::writePng(store.dir.file(name), 48, 36);
        EXPECT_EQ(UserPhotoDAO::getInstance()->saveImage(creature, name), 0);
    }
    void addPhotos(int creature, int count) {
        for (int i = 0; i < count; ++i) addPhoto(creature, "photo" + std::to_string(i) + ".png");
    }
    // "name:sequence:best" of the creature's records, by id.
    std::vector<std::string> records(int creature) {
        std::vector<std::string> out;
        for (const auto& row : store.query("select file_path, sequence, is_best from userPhoto where blubby_id = " +
                                           std::to_string(creature) + " order by id"))
            out.push_back(row[0] + ":" + row[1] + ":" + row[2]);
        return out;
    }

    // --- the album ---
    AlbumScene* enterAlbum(int creature, const std::string& returnTo = "TerraceScene") {
        DataManager::getInstance()->selectedBlubbyId = creature;
        DataManager::getInstance()->albumReturnScene = returnTo;
        runner().runWithScene(AlbumScene::createScene());
        frames(1);
        return runningAlbum();
    }
    static AlbumScene* runningAlbum() {
        engine::Scene* scene = runner().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* album = dynamic_cast<AlbumScene*>(child)) return album;
        return nullptr;
    }
    static engine::Node* slot(AlbumScene* album, int n, bool second = false) {
        return album->pageList(second)->getChildByName("contents_0" + std::to_string(n + 1));
    }
    static engine::Vec2 centre(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    static std::string pageText(AlbumScene* album) { return textOf(album->albumRoot()->findNode("album_control/text_page")); }
    static std::string textOf(engine::Node* node);
    static bool usable(engine::Node* node) {
        auto* w = dynamic_cast<engine::Widget*>(node);
        return w && w->isEnabled() && w->isBright();
    }

    // --- a finger held and moved with the clock running ---
    void down(engine::Vec2 at) {
        finger = at;
        runner().touchBegan(1, at);
    }
    void moveTo(engine::Vec2 to, int steps = 5) {
        const engine::Vec2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = from + (to - from) * (static_cast<float>(i) / steps);
            runner().touchMoved(1, finger);
            frames(1);
        }
    }
    void up() { runner().touchEnded(1, finger); }
    void drag(engine::Vec2 from, engine::Vec2 to) {
        down(from);
        moveTo(to);
        up();
        frames(1);
    }
    void swipe(float byX) { drag(engine::Vec2(320, 560), engine::Vec2(320 - byX, 560)); }

    engine::Vec2 finger;
};

inline std::string CameraFixture::textOf(engine::Node* node) {
    if (auto* t = dynamic_cast<engine::Text*>(node)) return t->getString();
    return "";
}

} // namespace cameratest
