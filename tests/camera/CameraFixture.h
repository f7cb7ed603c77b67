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
#include "camera/CameraScene.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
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

class CameraFixture : public terracetest::TerraceFixture {
public:
    CameraFixture() = default;
    ~CameraFixture() {
        if (canvas) {
            engine::ScreenCapture::shared().setScreen(nullptr);
            runner().setCanvas(nullptr);
        }
    }

    // --- a screen to capture (headless, one pixel per design unit) ---
    void attachScreen() {
        surface = engine::OffscreenSurface::create(640, 1136);
        canvas = std::make_unique<engine::SdlCanvas>(surface->renderer());
        canvas->setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
        canvas->setSceneDrawnHandler([](engine::SdlCanvas& c) { engine::ScreenCapture::shared().frameDrawn(c); });
        engine::ScreenCapture::shared().setScreen(canvas.get());
        runner().setCanvas(canvas.get());
    }

    // --- the camera ---
    CameraScene* enterCamera() {
        runner().runWithScene(CameraScene::createScene());
        frames(1);
        return runningCamera();
    }
    static CameraScene* runningCamera() { return running<CameraScene>(); }
    // "name:..." of every call the desktop host logged by that name
    std::vector<std::string> calls(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& line : host->log().lines())
            if (line.find("\"call\":\"" + name + "\"") != std::string::npos) out.push_back(line);
        return out;
    }

    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::SdlCanvas> canvas;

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
    static AlbumScene* runningAlbum() { return running<AlbumScene>(); }
    // The running scene's screen of that class, or null.
    template <class Screen>
    static Screen* running() {
        engine::Scene* scene = runner().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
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
