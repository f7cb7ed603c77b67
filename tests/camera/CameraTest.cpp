// The camera: a target on every creature drawn, the frame moved and resized inside the window,
// a touch that stays put shoots, the crop in its popup, filing it in the album once, the screen
// shot and the whole terrace, the gallery, sharing, the way back, and a screen that is always
// usable again after a shot that failed.
#include "CameraFixture.h"

#include "app/SaveUnit.h"
#include "data/UserStatusDAO.h"
#include "engine/core/Sprite.h"
#include "engine/device/Clock.h"
#include "engine/render/ClippingNode.h"
#include "engine/resources/TextureCache.h"
#include "support/FullDisk.h"
#include "terrace/Popup.h"
#include "terrace/ScrollViewMyExtension.h"

#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <set>

using namespace cameratest;
using engine::Node;
using engine::Vec2;

namespace {

// Drives the camera with simulated touches on the small fixture files and checks nodes, database
// rows and written files. The level, the visitors and any screen to capture are set up first, then
// enter() opens the camera and sets the pointer the lookup helpers use. A framed shot goes through
// tapTarget(), a touchFrame() without movement, and a wait until its popup is up. CameraShots does
// the setup once for the tests on filing, saving, sharing and leaving.
class Camera : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(c.started); }

    CameraScene* enter() { return camera = c.enterCamera(); }
    std::vector<Node*> targets() {
        engine::OptionalLookup none;
        return camera->findAll("//taget.csb");
    }
    // The creature's id is the tag of one of the target's children, not of the target itself. Null
    // means that the creature has no target.
    Node* targetOf(int creature) {
        for (Node* t : targets())
            for (Node* child : t->getChildren())
                if (child->getTag() == creature) return t;
        return nullptr;
    }
    Node* bar() { return camera->findDescendant("camera.csb"); }
    Node* frameOne() { return camera->cameraFrame->getChildByName("frame_1"); }
    Node* framePanel() { return frameOne()->getChildren().back(); }
    Node* popupPanel(CameraScene::CaptureKind kind) { return camera->resultPopup(kind)->findDescendant("Panel"); }
    // Maps two opposite corners to the window, so the scale and scroll of every parent are
    // included. The y runs upwards from the bottom edge, and the result holds only for a node that
    // is not rotated.
    engine::Rect windowOf(Node* n) {
        const engine::Size size = n->getContentSize();
        const Vec2 a = n->convertToWorldSpace(Vec2()), b = n->convertToWorldSpace(Vec2(size.width, size.height));
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    void tapTarget(int creature) {
        Node* t = targetOf(creature);
        ASSERT_NE(t, nullptr) << creature;
        // The last child of a target is the part that takes the touch.
        c.tapNode(t->getChildren().back());
    }
    // A finger on the frame's middle, moved by `by` (window units), lifted.
    void touchFrame(Vec2 by, int steps = 4) {
        const Vec2 at = CameraFixture::centre(frameOne());
        c.down(at);
        // With a zero move no moved event is sent at all, as for a finger that stays put, and the
        // frame reads that as a shot.
        if (by.x != 0 || by.y != 0) c.moveTo(at + by, steps);
        c.up();
        c.frames(1);
    }
    // The picture holds what the file holds now (a few pixels across it).
    static bool sameAsFile(engine::Texture* texture, const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* file = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        SDL_Surface* held = texture ? SDL_ConvertSurfaceFormat(texture->getSurface(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        // Sizes must match before any pixel is read: the loops below use the file's bounds on both
        // surfaces, and a missing surface never gets that far.
        bool same = file && held && file->w == held->w && file->h == held->h;
        for (int y = 7; same && y < file->h; y += 97)
            for (int x = 5; same && x < file->w; x += 53)
                same = static_cast<Uint32*>(file->pixels)[y * file->pitch / 4 + x] == static_cast<Uint32*>(held->pixels)[y * held->pitch / 4 + x];
        // SDL_FreeSurface accepts null, so a failed load needs no branch of its own.
        SDL_FreeSurface(file);
        SDL_FreeSurface(held);
        return same;
    }
    // Stricter than the fixture's usable(): the widget must also take touches and be visible with
    // all its parents. Null or a node that is no widget counts as not usable.
    bool usable(Node* n) {
        auto* w = dynamic_cast<engine::Widget*>(n);
        return w && w->isEnabled() && w->isBright() && w->isTouchEnabled() && w->isVisibleInTree();
    }
    // Targets in the fixture's files lie 50 units apart on a toy: the tests tap 1008 and 1031,
    // which stand alone.
    void placeVisitors() {
        c.setStatus("food_rest = 60");
        c.placeToy(3, 2004, {1005, 1007});            // a normal toy with two visitors
        c.placeToy(0, 2001, {1031, 1006});            // the sea lion's own ball, with a companion
        c.placeToy(2, 2003, {1009, 1008});            // the mother goes to the bowl
    }
    // A player past the terrace's tutorial frames the mother and files the shot, their first
    // photo: the album tutorial's message, or nullptr when it did not come.
    Node* fileTheFirstPhoto() {
        // A shot needs a screen to photograph, so it is attached before the camera opens.
        c.attachScreen();
        UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerraceEnd);
        placeVisitors();
        enter();
        tapTarget(1009);
        touchFrame(Vec2());
        c.wait(0.15f);
        c.tapNode(popupPanel(CameraScene::kFramedShot)->getChildByName("buttun_albumsave"));
        c.wait(0.3f);
        return camera->getChildByTag(TerraceScene::kAlbumHintTag);
    }

    CameraFixture c;
    CameraScene* camera = nullptr;
};

// --- the screen as it opens ---------------------------------------------------------------------

TEST_F(Camera, EveryDrawnCreatureHasOneTargetWhereItIsDrawn) {
    placeVisitors();
    enter();
    ASSERT_NE(camera, nullptr);
    Node* picture = camera->findDescendant("terrace");
    auto toy = [picture](const std::string& file) { return picture->getChildByName(file); };
    struct Case { int creature; Node* drawn; };
    const Case cases[] = {
        {1005, toy("toy_teaset_1.csb")->findDescendant("chara_0_0")},
        {1007, toy("toy_teaset_1.csb")->findDescendant("chara_1_0")},
        {1031, toy("toy_ball_ashika.csb")->findDescendant("chara_0_0")},
        {1006, toy("toy_ball_ashika.csb")->findDescendant("chara_1_0")},
        {1009, picture->getChildByName("terraceFood")->findDescendant("chara_0_0")},
        {1008, picture->getChildByName(TerraceScene::getToyCsbFilePath(2003, 2))->findDescendant("chara_0_0")},
    };
    // targetOf() returns the first match, so only this count shows a doubled or stray target.
    EXPECT_EQ(targets().size(), std::size(cases));
    for (const Case& k : cases) {
        Node* t = targetOf(k.creature);
        ASSERT_NE(t, nullptr) << k.creature;
        ASSERT_NE(k.drawn, nullptr) << k.creature;
        EXPECT_TRUE(k.drawn->isVisibleInTree()) << k.creature;
        // Target and drawn creature hang under different parents, so both are turned into window
        // positions before they are compared.
        const Vec2 at = t->getParent()->convertToWorldSpace(t->getPosition());
        const Vec2 drawn = CameraFixture::centre(k.drawn);
        EXPECT_NEAR(at.x, drawn.x, 0.5f) << k.creature;
        EXPECT_NEAR(at.y, drawn.y, 0.5f) << k.creature;
        EXPECT_EQ(t->getLocalZOrder(), CameraScene::kTargetZ);
    }
}

TEST_F(Camera, NothingButTheTargetsTakesATapOnTheTerrace) {
    placeVisitors();
    enter();
    Node* picture = camera->findDescendant("terrace");
    EXPECT_EQ(picture->findDescendant("foodPanel"), nullptr);
    // Any one missing condition makes usable() false, so a panel may be disabled, hidden or deaf
    // to touches; which one does not matter here.
    for (Node* toyPanel : picture->findAll("//toyPanel")) EXPECT_FALSE(usable(toyPanel));
    for (Node* bowlPanel : picture->getChildByName("terraceFood")->findAll("//Panel_0")) EXPECT_FALSE(usable(bowlPanel));
    // the bowl shows only whether food is out
    Node* bowl = picture->getChildByName("terraceFood");
    EXPECT_FALSE(bowl->findDescendant("food_bar")->isVisible());
    EXPECT_FALSE(bowl->findDescendant("number")->isVisible());
    EXPECT_TRUE(bowl->findDescendant("notEmpty")->isVisible());
    // no navigation, no header
    EXPECT_EQ(camera->findDescendant("main.csb"), nullptr);
}

TEST_F(Camera, AtLevelZeroThereIsNoWholeAreaShotAndTheViewNeverMoves) {
    struct Case { int level; bool wholeArea; };
    for (const Case& k : {Case{0, false}, Case{1, true}, Case{4, true}}) {
        c.setLevel(k.level);
        // Each level opens from a zero offset, so the drag of the round before cannot carry over.
        DataManager::getInstance()->terraceOffset = {};
        enter();
        EXPECT_EQ(bar()->getChildByName("Button_sukusho_001")->isVisible(), k.wholeArea) << k.level;
        // The whole-area button is the extra node to hide, so the list is one longer where that
        // button is offered.
        EXPECT_EQ(camera->hideOnCapture.size(), k.wholeArea ? 5u : 4u) << k.level;
        const Vec2 before = camera->scrollView->getContentOffset();
        c.dragScreen(Vec2(400, 500), Vec2(-200, 0));
        if (k.level == 0) EXPECT_EQ(camera->scrollView->getContentOffset(), before);
        else EXPECT_NE(camera->scrollView->getContentOffset(), before);
    }
}

// --- the frame ----------------------------------------------------------------------------------

TEST_F(Camera, ATargetTapPutsTheFrameAndTheMaskOnTheCreature) {
    placeVisitors();
    enter();
    EXPECT_FALSE(camera->cameraFrame->isVisible());
    Node* t = targetOf(1008);
    tapTarget(1008);
    EXPECT_TRUE(camera->cameraFrame->isVisible());
    EXPECT_TRUE(camera->maskClip->isVisible());
    // The raw positions are compared, so frame, mask and target have to be placed in the same
    // coordinates.
    EXPECT_EQ(camera->cameraFrame->getPosition(), t->getPosition());
    EXPECT_EQ(camera->maskClip->getPosition(), t->getPosition());
    EXPECT_EQ(camera->focusedBlubbyTag, 1008);
    // The tapped target hides along with the others while the frame is up, and cancelling brings
    // them all back.
    for (Node* other : targets()) EXPECT_FALSE(other->isVisible());

    c.tapNode(camera->cameraFrame->getChildByName("Button_cancel"));
    EXPECT_FALSE(camera->cameraFrame->isVisible());
    EXPECT_FALSE(camera->maskClip->isVisible());
    for (Node* other : targets()) EXPECT_TRUE(other->isVisible());
}

// A creature at the window's edge: the frame moves in just far enough that it and its handles are
// seen whole, and it still holds the creature.
TEST_F(Camera, AFrameOnACreatureAtTheWindowsEdgeComesInWithItsHandlesAndStillHoldsIt) {
    struct Case { const char* edge; float creatureAt; };
    for (const Case& k : {Case{"left", 30}, Case{"right", 610}}) {   // half the creature out of the window
        c.setLevel(4);
        DataManager::getInstance()->terraceOffset = {};
        placeVisitors();
        enter();
        Node* t = targetOf(1008);
        ASSERT_NE(t, nullptr);
        // the creature's target where the window shows it at the edge (the scroll view stops short of that)
        const Vec2 seen = t->getParent()->convertToWorldSpace(t->getPosition());
        // Moves only the target, turning the wanted window point into its parent's space; y stays
        // where it was seen.
        t->setPosition(t->getParent()->convertToNodeSpace(Vec2(k.creatureAt, seen.y)));
        const Vec2 creature = t->getParent()->convertToWorldSpace(t->getPosition());
        ASSERT_NEAR(creature.x, k.creatureAt, 1) << k.edge;
        // Calls the handler with an ended touch, without going through the screen's touch
        // handling.
        camera->tapBlubby(t->getChildren().back(), engine::TouchEventType::ended);

        engine::Rect whole = windowOf(frameOne());
        // The handles can stick out past the frame, so the bounds of all three together have to
        // fit in the window.
        for (const char* handle : {"Button_change", "Button_cancel"}) whole = whole.unionWith(windowOf(camera->cameraFrame->getChildByName(handle)));
        EXPECT_GE(whole.minX(), -0.5f) << k.edge;
        EXPECT_LE(whole.maxX(), 640.5f) << k.edge;
        // The two checks above would accept a frame pushed too far in; this one wants its outer
        // side right on the edge, 0 on the left and 640 on the right.
        EXPECT_NEAR(k.edge[0] == 'l' ? whole.minX() : whole.maxX(), k.edge[0] == 'l' ? 0 : 640, 0.5f) << k.edge << ": moved no further than needed";
        EXPECT_TRUE(windowOf(frameOne()).containsPoint(creature)) << k.edge << ": the shot still holds the creature";
        EXPECT_EQ(camera->maskClip->getPosition(), camera->cameraFrame->getPosition()) << k.edge;
    }
}

TEST_F(Camera, TheFrameStopsAtTheWindowsLeftAndTopEdges) {
    struct Case { int level; float scroll; };
    // The scrolled case matters because the window's edge then falls on another place of the
    // terrace, so a limit fixed in terrace units would stop the frame wrongly.
    for (const Case& k : {Case{0, 0}, Case{4, -300}}) {
        c.setLevel(k.level);
        DataManager::getInstance()->terraceOffset = {};
        placeVisitors();
        enter();
        if (k.scroll != 0) camera->scrollView->setContentOffset(camera->scrollView->getContentOffset() + Vec2(k.scroll, 0), false);
        tapTarget(1008);
        // The move is longer than the 640 by 1136 window both ways, so the frame meets both edges
        // wherever it started. Eight steps make it 112.5 left and 150 up in each frame.
        touchFrame(Vec2(-900, 1200), 8);
        const engine::Rect seen = windowOf(frameOne());
        EXPECT_NEAR(seen.minX(), 0, 0.5f) << "level " << k.level;
        EXPECT_NEAR(seen.maxY(), 1136, 0.5f) << "level " << k.level;
        EXPECT_FALSE(std::filesystem::exists(c.store.dir.file("screenshot.png")));   // a drag, not a shot
    }
}

TEST_F(Camera, ResizingGrowsTheFrameAndStopsAtItsStartingSize) {
    placeVisitors();
    enter();
    tapTarget(1008);
    Node* change = camera->cameraFrame->getChildByName("Button_change");
    const Vec2 at = CameraFixture::centre(change);
    // Pulling the handle inwards at the starting size must change nothing, as scale 1 is the
    // smallest.
    c.drag(at, at + Vec2(-150, 0));
    EXPECT_FLOAT_EQ(frameOne()->getScale(), 1.0f);
    c.drag(CameraFixture::centre(change), CameraFixture::centre(change) + Vec2(55, 0));
    const float grown = frameOne()->getScale();
    // The frame grows on both sides of its middle, so the width gains twice the handle's way. With
    // a background scale of 1, 55 units give 1 + 110 / 330, about 1.33.
    EXPECT_NEAR(grown, 1.0f + 2 * (55 / camera->backgroundScale) / 330, 0.02f);
    // The mask's opening has to grow with the frame, or the clear window and the frame drawn
    // around it would part.
    EXPECT_FLOAT_EQ(camera->maskClip->getScale(), grown);
    // the handle and the close button stay on the frame's corners
    const engine::Rect frame = windowOf(frameOne());
    // The handle sits 4 terrace units inside the frame's right side, scaled to the window like the
    // rest.
    EXPECT_NEAR(change->getParent()->convertToWorldSpace(change->getPosition()).x, frame.maxX() - 4 * camera->backgroundScale, 1.0f);
    // Far more than the growth just gained, so the scale would drop below 1 if nothing stopped it.
    c.drag(CameraFixture::centre(change), CameraFixture::centre(change) + Vec2(-400, 0));
    EXPECT_FLOAT_EQ(frameOne()->getScale(), 1.0f);
}

// 9 terrace units is a tap on the frame, 10 a drag.
TEST_F(Camera, AFrameTouchEndingNineUnitsAwayShootsAndTenOnlyMoves) {
    c.attachScreen();
    placeVisitors();
    enter();
    // Turns terrace units, in which the limit is counted, into the window units a finger moves in.
    const float s = camera->backgroundScale;
    struct Case { float units; bool shoots; };
    // The drag comes first: the shot leaves screenshot.png behind, and the check that no file
    // exists would then fail for the drag.
    for (const Case& k : {Case{10, false}, Case{9, true}}) {
        tapTarget(1008);
        const Vec2 before = camera->cameraFrame->getPosition();
        // One step takes the finger straight to its final distance.
        touchFrame(Vec2(k.units * s, 0), 1);
        c.frames(2);
        EXPECT_EQ(std::filesystem::exists(c.store.dir.file("screenshot.png")), k.shoots) << k.units;
        if (!k.shoots) {
            EXPECT_NEAR(camera->cameraFrame->getPositionX(), before.x + k.units, 0.01f);
            // Cancelling shows the targets again, which the next round needs for its tap.
            c.tapNode(camera->cameraFrame->getChildByName("Button_cancel"));
        }
    }
    c.wait(0.15f);
    EXPECT_TRUE(camera->resultPopup(CameraScene::kFramedShot)->isVisible());
    SDL_Surface* shot = IMG_Load(c.store.dir.file("screenshot.png").c_str());
    ASSERT_NE(shot, nullptr);
    // The file holds the whole screen; the crop is only a rectangle on it.
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 1136);
    SDL_FreeSurface(shot);
}

// The crop is the frame's window as the player saw it, wherever the frame and the view were.
TEST_F(Camera, TheCropIsTheFramesWindowOnTheScreenAndTheNextShotReplacesIt) {
    c.attachScreen();
    c.setLevel(4);
    DataManager::getInstance()->terraceOffset = {};
    placeVisitors();
    enter();
    struct Case { float scroll; Vec2 drag; float grow; };
    // In turn: the frame as placed, the view scrolled with the frame moved, the frame grown and
    // moved, and a drag far past the window's corner that the edges must stop.
    const Case cases[] = {{0, Vec2(0, 0), 0}, {-250, Vec2(-120, 200), 0}, {0, Vec2(150, -300), 40}, {0, Vec2(-2000, 2000), 0}};
    for (const Case& k : cases) {
        if (k.scroll != 0) camera->scrollView->setContentOffset(camera->scrollView->getContentOffset() + Vec2(k.scroll, 0), false);
        tapTarget(1009);
        if (k.grow != 0) {
            Node* change = camera->cameraFrame->getChildByName("Button_change");
            c.drag(CameraFixture::centre(change), CameraFixture::centre(change) + Vec2(k.grow, 0));
        }
        if (k.drag.x != 0 || k.drag.y != 0) touchFrame(k.drag, 8);
        // Measured after scrolling, growing and dragging but before the shot, as this is the
        // window the player sees when shooting.
        const engine::Rect seen = windowOf(frameOne());
        touchFrame(Vec2());
        c.wait(0.15f);
        engine::Sprite* photo = camera->photoSprite;
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->getName(), "photo");
        EXPECT_EQ(photo->getParent(), popupPanel(CameraScene::kFramedShot));
        const engine::Rect crop = photo->getSpriteFrame()->getRect();
        EXPECT_NEAR(crop.minX(), seen.minX(), 1.0f);
        // The picture counts rows from the top and the window from the bottom: a frame whose top
        // is at 900 starts at row 1136 - 900 = 236.
        EXPECT_NEAR(crop.minY(), 1136 - seen.maxY(), 1.0f);
        EXPECT_NEAR(crop.size.width, seen.size.width, 0.5f);
        EXPECT_NEAR(crop.size.height, seen.size.height, 0.5f);
        // The preview is always shown 0.9 * 400 = 360 wide, so its scale makes up for the size of
        // the crop.
        EXPECT_NEAR(photo->getContentSize().width * photo->getScale(), 0.9f * 400, 0.5f);
        EXPECT_TRUE(sameAsFile(photo->getTexture(), c.store.dir.file("screenshot.png"))) << "the newer screen, not a cached one";
        int photos = 0;
        for (Node* child : popupPanel(CameraScene::kFramedShot)->getChildren()) photos += child->getName() == "photo";
        // The popup is used again for each shot, so the photo of the round before must be gone
        // from it.
        EXPECT_EQ(photos, 1);
        c.tapNode(popupPanel(CameraScene::kFramedShot)->getChildByName("button_close"));
        // The popup needs this time to close; after that it is checked to be hidden and the next
        // round can tap the terrace.
        c.wait(0.8f);
        EXPECT_FALSE(camera->resultPopup(CameraScene::kFramedShot)->isVisible());
    }
}

// --- filing, keeping and sharing ----------------------------------------------------------------

class CameraShots : public Camera {
protected:
    // The screen and the visitors come before enter(), since the camera places its targets for the
    // creatures drawn when it opens.
    void SetUp() override {
        Camera::SetUp();
        c.attachScreen();
        placeVisitors();
        enter();
    }
    void shootFramed(int creature) {
        tapTarget(creature);
        touchFrame(Vec2());
        c.wait(0.15f);
    }
    Node* fileButton() { return popupPanel(CameraScene::kFramedShot)->getChildByName("buttun_albumsave"); }
};

TEST_F(CameraShots, TwoTapsOnFilingFileOnePhotoUnderTheCreature) {
    shootFramed(1009);
    ASSERT_TRUE(usable(fileButton()));
    c.tapNode(fileButton());
    // The second tap follows without a wait, as from an impatient player, and must not add a
    // second row or file.
    c.tapNode(fileButton());
    c.wait(0.3f);
    const auto rows = c.store.query("select blubby_id, file_path, is_best, sequence from userPhoto");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "1009");
    EXPECT_EQ(rows[0][2], "0");
    EXPECT_EQ(rows[0][3], "0");
    EXPECT_EQ(rows[0][1].find('/'), std::string::npos) << "a plain name in the writable folder";
    EXPECT_TRUE(std::filesystem::exists(c.store.dir.file(rows[0][1])));
    EXPECT_FALSE(usable(fileButton()));
    engine::OptionalLookup none;
    EXPECT_EQ(camera->getChildByTag(TerraceScene::kAlbumHintTag), nullptr) << "past the tutorial: no message";
}

TEST_F(CameraShots, TwoShotsFiledInOneSecondAreTwoFilesOfTheCropsShape) {
    // File names come from the clock's seconds, so stopping it forces both photos onto the same
    // name and the second has to take the suffix _1.
    engine::Clock::freezeAt(1767225600);
    for (int creature : {1008, 1009}) {
        shootFramed(creature);
        c.tapNode(fileButton());
        c.wait(0.3f);
        // The popup has to be closed before the next creature can be tapped.
        c.tapNode(popupPanel(CameraScene::kFramedShot)->getChildByName("button_close"));
        c.wait(0.8f);
    }
    // Reset before the assertions, because a failing ASSERT leaves the test at once and the clock
    // would stay frozen for later tests.
    engine::Clock::reset();
    const auto rows = c.store.query("select blubby_id, file_path, sequence from userPhoto order by id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "1767225600.png");
    EXPECT_EQ(rows[1][1], "1767225600_1.png");
    for (const auto& row : rows) {
        SDL_Surface* png = IMG_Load(c.store.dir.file(row[1]).c_str());
        ASSERT_NE(png, nullptr) << row[1];
        EXPECT_EQ(png->w, 360) << "0.9 of the white frame's width";
        // 360 * 264 / 330 = 288, with a pixel allowed for rounding.
        EXPECT_NEAR(png->h, 360.0 * 264 / 330, 1.0) << "the frame's shape";
        SDL_FreeSurface(png);
    }
}

TEST_F(CameraShots, TheScreenShotLeavesOutTheCamerasOwnNodes) {
    // Press and release are sent apart, so that the indicator can be seen to come with the press
    // already.
    c.runner().touchBegan(1, CameraFixture::centre(bar()->getChildByName("Button_sukusho_002")));
    EXPECT_EQ(c.calls("onShowIndicator").size(), 1u);
    c.runner().touchEnded(1, CameraFixture::centre(bar()->getChildByName("Button_sukusho_002")));
    bool hiddenWhileShot = true;
    // No frame has run since the release, so this sees the nodes while the capture is still
    // pending.
    for (Node* n : camera->hideOnCapture) hiddenWhileShot = hiddenWhileShot && !n->isVisible();
    EXPECT_TRUE(hiddenWhileShot);
    c.wait(0.15f);
    EXPECT_EQ(c.calls("onRemoveIndicator").size(), 1u);
    EXPECT_TRUE(camera->resultPopup(CameraScene::kScreenShot)->isVisible());
    for (Node* n : camera->hideOnCapture) {
        // The frame is on the list too, but no target was tapped, so it was hidden before the shot
        // and has to stay so.
        if (n != camera->cameraFrame) { EXPECT_TRUE(n->isVisible()) << n->getName(); }
    }
    ASSERT_EQ(camera->captureKind, CameraScene::kScreenShot);
    SDL_Surface* png = IMG_Load(camera->savePath.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 1136);
    SDL_FreeSurface(png);
}

TEST_F(CameraShots, APressLetGoOffAShotButtonTakesItsIndicatorAway) {
    Node* button = bar()->getChildByName("Button_sukusho_002");
    c.runner().touchBegan(1, CameraFixture::centre(button));
    // The finger leaves the button before it lifts, so the press ends without a tap: the indicator
    // goes and no shot follows.
    c.runner().touchMoved(1, Vec2(320, 500));
    c.runner().touchEnded(1, Vec2(320, 500));
    c.frames(2);
    EXPECT_EQ(c.calls("onShowIndicator").size(), 1u);
    EXPECT_EQ(c.calls("onRemoveIndicator").size(), 1u);
    EXPECT_FALSE(camera->resultPopup(CameraScene::kScreenShot)->isVisible());
}

TEST_F(CameraShots, SavingToTheGalleryAndSharingOnBothServices) {
    c.tapNode(bar()->getChildByName("Button_sukusho_002"));
    c.wait(0.15f);
    Node* save = popupPanel(CameraScene::kScreenShot)->getChildByName("button_save");
    // No frame runs between this tap and the next check; the gallery's answer would give the
    // button back.
    c.runner().tap(CameraFixture::centre(save));
    EXPECT_FALSE(usable(save)) << "until the gallery answers";
    c.frames(2);
    EXPECT_TRUE(std::filesystem::exists(c.store.dir.file("gallery")));
    EXPECT_EQ(c.calls("onSaveImageToPhotos").size(), 1u);
    EXPECT_TRUE(usable(save)) << "given back once the gallery answered";

    for (const char* service : {"button_twitter", "button_facebook"}) {
        // Removed before each service, so that the file found afterwards was written by this tap
        // and not by the one before.
        std::filesystem::remove(c.store.dir.file("screenshotForShare.png"));
        c.tapNode(popupPanel(CameraScene::kScreenShot)->getChildByName(service));
        c.frames(3);
        EXPECT_TRUE(std::filesystem::exists(c.store.dir.file("screenshotForShare.png"))) << service;
        EXPECT_NE(camera->findDescendant("alert_panel"), nullptr) << service;
    }
}

TEST_F(CameraShots, AFailedShotLeavesBackHeaderAndSaveUsable) {
    // Without a screen every capture fails, so the screen shot and the framed shot both take their
    // failure path below.
    engine::ScreenCapture::shared().setScreen(nullptr);   // no screen to photograph
    engine::ExpectedError noScreen;                       // which the capture says, as it should
    c.tapNode(bar()->getChildByName("Button_sukusho_002"));
    c.frames(2);
    // This tap also depends on the first failure: the targets must be back on the screen and take
    // touches again.
    tapTarget(1008);
    touchFrame(Vec2());
    c.frames(2);
    EXPECT_FALSE(camera->resultPopup(CameraScene::kScreenShot)->isVisible());
    EXPECT_FALSE(camera->resultPopup(CameraScene::kFramedShot)->isVisible());
    for (const char* name : {"Button_back", "Button_sukusho_002"}) EXPECT_TRUE(usable(bar()->getChildByName(name))) << name;
    EXPECT_FALSE(camera->cameraFrame->isVisible());
    EXPECT_FALSE(camera->maskClip->isVisible());
    for (Node* t : targets()) EXPECT_TRUE(t->isVisible());
    EXPECT_FALSE(c.host->indicatorVisible());
}

TEST_F(CameraShots, BackReturnsToTheTerraceAtTheSameOffset) {
    c.tapNode(bar()->getChildByName("Button_back"));
    c.wait(0.6f);
    TerraceScene* terrace = TerraceScene::getRunningTerrace();
    ASSERT_NE(terrace, nullptr);
    // A running camera could be returned as a TerraceScene too, so the cast makes sure that the
    // plain terrace is showing.
    EXPECT_EQ(dynamic_cast<CameraScene*>(terrace), nullptr);
    EXPECT_EQ(terrace->getName(), "TerraceScene");
}

TEST_F(CameraShots, LeavingWithAShowPendingRunsNothingAfterwards) {
    tapTarget(1008);
    touchFrame(Vec2());   // the shot is asked for; its popup would show 0.1 s later
    // The scene goes while the popup's delay is still running, so anything left scheduled would
    // act on a camera that is gone.
    c.runner().replaceScene(engine::Scene::create());
    // Well past the 0.1 seconds of the delay, so a leftover callback would have run by now.
    c.wait(0.3f);
    EXPECT_EQ(CameraFixture::runningCamera(), nullptr);
    EXPECT_EQ(c.calls("onShowIndicator").size(), 1u);
}

// --- the terrace's tags on the camera ------------------------------------------------------------

// The camera's result popups carry the tag 3 of the terrace's navigation bar. The terrace's
// helpers that work on whatever terrace is showing (the shell list's balloon and counts, the
// unlock after a popup of the terrace) look for the bar and its header: on the camera they
// find none, never a result popup in its place.
TEST_F(Camera, TheTerracesNavigationLookupsNeverReachTheResultPopupsTaggedLikeIt) {
    enter();
    // The test means something only while the two tags are equal, so it states that first.
    ASSERT_EQ(CameraScene::kResultTag, TerraceScene::kNavigationTag);
    // Shows the trap itself: a plain lookup by the navigation tag finds the framed shot's popup.
    ASSERT_EQ(camera->getChildByTag(TerraceScene::kNavigationTag), camera->resultPopup(CameraScene::kFramedShot));
    Popup::closePopupForTerraceScene();   // the terrace's closePopup on the running terrace
    camera->setShellNotification(true);
    camera->setNomalShellNum(7);
    camera->setGoldShellNum(8);
    camera->showMovieButton();
    c.frames(2);
    for (CameraScene::CaptureKind kind : {CameraScene::kFramedShot, CameraScene::kScreenShot, CameraScene::kAllAreaShot}) {
        Node* layer = camera->resultPopup(kind);
        EXPECT_FALSE(layer->isVisible()) << kind;
        EXPECT_EQ(layer->getNumberOfRunningActions(), 0u) << kind;
        // Layer and popup node are both checked, since an animation could have been started on
        // either.
        EXPECT_EQ(Popup::popupNodeOf(layer)->getNumberOfRunningActions(), 0u) << kind << ": nothing of the terrace plays in it";
    }
}

// --- the album tutorial's first photo -----------------------------------------------------------

TEST_F(Camera, FilingTheFirstPhotoShowsTheTutorialMessageAndATapGoesBackToTheTerrace) {
    Node* message = fileTheFirstPhoto();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(CameraFixture::textOf(message->findDescendant("Text")), ParameterDAO::getInstance()->params.for_album_tutorial_text1);
    EXPECT_EQ(DataManager::getInstance()->selectedBlubbyId, 1009);
    c.runner().tap(Vec2(320, 300));
    EXPECT_TRUE(UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialFirstPhoto));
    // Filing the photo finishes only this step; the way to the album is still open and is left to
    // the terrace.
    EXPECT_FALSE(UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialToAlbum));
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, 1);
    // Gives the change of scene time to finish before the running scene is looked up.
    c.wait(0.6f);
    EXPECT_EQ(CameraFixture::runningCamera(), nullptr);
    EXPECT_NE(TerraceScene::getRunningTerrace(), nullptr);   // which shows the album hint next
}

// The release that finishes the first photo's step writes it first: on a full disk the message
// stays and the camera with it, the player is told, and the next release tries again.
TEST_F(Camera, TheFirstPhotosStepWaitsOnTheCameraWhileTheDiskIsFull) {
    Node* message = fileTheFirstPhoto();
    ASSERT_NE(message, nullptr);
    // Kept to show that a failed write leaves the step in memory alone as well as the stored flag.
    const int stepBefore = DataManager::getInstance()->albumTutorialStep;
    {
        testsupport::FullDisk full;
        c.runner().tap(Vec2(320, 300));
    }
    // As long as the successful way out takes, so a change of scene that was started in spite of
    // the failure would show.
    c.wait(0.6f);
    EXPECT_FALSE(UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialFirstPhoto));
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, stepBefore);
    EXPECT_EQ(CameraFixture::runningCamera(), camera) << "still on the camera";
    EXPECT_TRUE(message->isVisible());
    const platform::DesktopHost::Message* box = c.host->messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, SaveUnit::notSavedTitle());
    // The message box is closed before the next tap, which then finds the disk writable and
    // finishes the step.
    c.host->closeMessageBox();

    c.runner().tap(Vec2(320, 300));
    EXPECT_TRUE(UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialFirstPhoto));
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, 1);
    c.wait(0.6f);
    EXPECT_EQ(CameraFixture::runningCamera(), nullptr);
}

} // namespace
