// The album of one creature: pages of six, the best shot by a tap, swapping by a drop on
// another photo, deleting on the trash can, page turns by button, swipe and edge drag, and the
// file always holding what the screen shows.
#include "CameraFixture.h"

#include "../simulation/KillTest.h"

#include "app/AppDelegate.h"
#include "data/BlubbyDAO.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <filesystem>

using namespace cameratest;
using engine::Vec2;

namespace {

// An album's id is the creature's data id plus 1000, as the title test below works it out, so this
// is the creature with data id 5.
constexpr int kCreature = 1005;

// Each test adds its photos first and then calls enter(), because the album reads the records when
// it opens. The album pointer is null until then, and the helpers that look up slots, buttons or
// the trash go through it. It is not cleared when the scene is left, so a test that leaves the
// album asks runningAlbum() instead.
class Album : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a fixture that did not start.
    void SetUp() override { ASSERT_TRUE(c.started); }

    AlbumScene* enter() { return album = c.enterAlbum(kCreature); }
    // The number is a place on the page shown, 0 to 5, not the photo's index in the album. On page
    // two, slotAt(2) is photo 8.
    Vec2 slotAt(int n) { return CameraFixture::centre(CameraFixture::slot(album, n)); }
    Vec2 trash() { return CameraFixture::centre(album->albumRoot()->getChildByName("button_trash")); }
    bool bestShown(int n) { return CameraFixture::slot(album, n)->getChildByName("best")->isVisible(); }
    void tapButton(const char* path) { c.tapNode(album->albumRoot()->findNode(path)); }
    // Long enough for a page turn to end, but shorter than the 0.7 s an edge drag must wait
    // between turns.
    void finishTurn() { c.wait(0.6f); }

    CameraFixture c;
    AlbumScene* album = nullptr;
};

// An empty album still counts as one page, so the text is "1/1" and never "1/0". pageList(true) is
// the second list, which is visible only while a page turns.
TEST_F(Album, NoPhotosShowOneEmptyPageWithBothButtonsDimmed) {
    enter();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(CameraFixture::pageText(album), "1/1");
    EXPECT_FALSE(CameraFixture::usable(album->albumRoot()->findNode("album_control/button_prev")));
    EXPECT_FALSE(CameraFixture::usable(album->albumRoot()->findNode("album_control/button_next")));
    for (int n = 0; n < 6; ++n) EXPECT_FALSE(CameraFixture::slot(album, n)->isVisible()) << "slot " << n;
    EXPECT_FALSE(album->pageList(true)->isVisible());
}

// Seven is the smallest number that needs a second page, so page two holds a single photo and its
// other five slots must be hidden again after the turn.
TEST_F(Album, SevenPhotosMakeTwoPagesAndTheButtonsTurnThem) {
    c.addPhotos(kCreature, 7);
    c.addPhoto(1006, "other.png");   // another creature's photo is not in this album
    enter();
    EXPECT_EQ(CameraFixture::pageText(album), "1/2");
    EXPECT_FALSE(CameraFixture::usable(album->albumRoot()->findNode("album_control/button_prev")));
    EXPECT_TRUE(CameraFixture::usable(album->albumRoot()->findNode("album_control/button_next")));
    for (int n = 0; n < 6; ++n) EXPECT_TRUE(CameraFixture::slot(album, n)->isVisible());

    tapButton("album_control/button_next");
    EXPECT_TRUE(album->pageTurning);
    EXPECT_TRUE(album->pageList(true)->isVisible());
    finishTurn();
    EXPECT_FALSE(album->pageTurning);
    EXPECT_FALSE(album->pageList(true)->isVisible());
    EXPECT_EQ(CameraFixture::pageText(album), "2/2");
    EXPECT_TRUE(CameraFixture::slot(album, 0)->isVisible());
    // A slot's tag is the photo's index in the whole album: slot 0 of page two is 1 * 6 + 0 = 6.
    EXPECT_EQ(CameraFixture::slot(album, 0)->getTag(), 6);
    for (int n = 1; n < 6; ++n) EXPECT_FALSE(CameraFixture::slot(album, n)->isVisible()) << "slot " << n;
    EXPECT_TRUE(CameraFixture::usable(album->albumRoot()->findNode("album_control/button_prev")));
    EXPECT_FALSE(CameraFixture::usable(album->albumRoot()->findNode("album_control/button_next")));

    tapButton("album_control/button_prev");
    finishTurn();
    EXPECT_EQ(CameraFixture::pageText(album), "1/2");
}

// The cases sit on both sides of the known range: 1001 and 1031 are its first and last creature,
// 1000 and 1032 lie just outside it, and -1 stands for no creature at all. The expected name is
// read through the DAO, so a renamed creature does not break the test.
TEST_F(Album, ATitleNamesTheCreatureOrSaysVav) {
    struct Case { int creature; bool named; };
    for (const Case& k : {Case{1001, true}, Case{1031, true}, Case{1000, false}, Case{1032, false}, Case{-1, false}}) {
        album = c.enterAlbum(k.creature);
        const std::string title = CameraFixture::textOf(album->albumRoot()->getChildByName("nameText"));
        if (k.named) EXPECT_EQ(title, BlubbyDAO::getInstance()->valueOf(BlubbyDAO::getInstance()->getDataById(k.creature - 1000), "name"));
        else EXPECT_EQ(title, "vav") << k.creature;
    }
}

// A release sooner than 0.7 s and within 30 units of the start is a tap.
TEST_F(Album, AQuickCloseReleaseTogglesTheBestShotAndNothingElseDoes) {
    c.addPhotos(kCreature, 3);
    enter();
    struct Case { float seconds; int frames; float moved; bool tap; };
    // The cases sit on the two limits. A move of 30 is still a tap and 31 is not; 42 frames at 60
    // a second make 0.7 s, which is already too long; and -31 shows that the distance counts
    // whatever the direction.
    const Case cases[] = {
        {0.69f, 0, 0, true}, {0.69f, 0, 30, true}, {0.69f, 0, 31, false}, {0, 42, 0, false}, {0.2f, 0, -31, false},
    };
    for (const Case& k : cases) {
        // Read anew for each case. A tap case clears its mark again with a second tap, so every
        // case starts from an album without a best shot.
        const std::vector<std::string> before = c.records(kCreature);
        const Vec2 at = slotAt(1);
        c.down(at);
        // The move goes straight to the runner so that only the time set by the case passes. The
        // fixture's finger has to be moved by hand to match, or the release would come at the old
        // place.
        c.runner().touchMoved(1, at + Vec2(k.moved, 0));
        c.finger = at + Vec2(k.moved, 0);
        // One step of 0.69 s lands exactly below the limit, which a whole number of frames would
        // not.
        if (k.frames) c.frames(k.frames);
        else c.runner().step(k.seconds);
        c.up();
        c.frames(1);
        if (k.tap) {
            // A record reads file:sequence:best, so photo1 keeps its place and only its mark
            // changes.
            EXPECT_EQ(c.records(kCreature)[1], "photo1.png:1:1") << k.seconds << " s, " << k.moved;
            EXPECT_TRUE(bestShown(1));
            // and a second tap clears it again
            c.tapNode(CameraFixture::slot(album, 1)->getChildByName("Panel"));
            EXPECT_EQ(c.records(kCreature)[1], "photo1.png:1:0");
            EXPECT_FALSE(bestShown(1));
        } else {
            EXPECT_EQ(c.records(kCreature), before) << k.seconds << " s / " << k.frames << " frames, " << k.moved;
        }
        // -1 means that no photo is held. It must be back after a tap and after a release that was
        // none, or the next touch would start with a photo in hand.
        EXPECT_EQ(album->heldPhotoIndex, -1);
    }
}

// An album has at most one best shot: marking photo 0 must clear photo 2 in the same edit.
TEST_F(Album, TappingAnotherPhotoMovesTheBestShot) {
    c.addPhotos(kCreature, 3);
    enter();
    c.tapNode(CameraFixture::slot(album, 2)->getChildByName("Panel"));
    c.tapNode(CameraFixture::slot(album, 0)->getChildByName("Panel"));
    EXPECT_EQ(c.records(kCreature), (std::vector<std::string>{"photo0.png:0:1", "photo1.png:1:0", "photo2.png:2:0"}));
    EXPECT_TRUE(bestShown(0));
    EXPECT_FALSE(bestShown(2));
}

// The records are listed in the order the photos were added, so a swap shows as changed sequence
// numbers: photo0 goes from 0 to 3 and photo3 from 3 to 0. photoFiles is in the order shown, so
// there the names themselves change places. The best mark belongs to the photo and moves to slot 3
// with it.
TEST_F(Album, DroppingAPhotoOnAnotherSwapsThemAndTheBestMarkFollowsItsPicture) {
    c.addPhotos(kCreature, 5);
    ASSERT_EQ(UserPhotoDAO::getInstance()->setBestShot(kCreature, 0), 0);
    enter();
    c.drag(slotAt(0), slotAt(3));
    EXPECT_EQ(c.records(kCreature),
              (std::vector<std::string>{"photo0.png:3:1", "photo1.png:1:0", "photo2.png:2:0", "photo3.png:0:0", "photo4.png:4:0"}));
    EXPECT_EQ(album->photoFiles[0], "photo3.png");
    EXPECT_EQ(album->photoFiles[3], "photo0.png");
    EXPECT_TRUE(bestShown(3));
    EXPECT_FALSE(bestShown(0));
    EXPECT_EQ(album->dragImage, nullptr);
    EXPECT_EQ(album->heldPhotoIndex, -1);
}

TEST_F(Album, TheDragCopyFollowsTheFingerAndTheTrashOpens) {
    c.addPhotos(kCreature, 2);
    enter();
    c.down(slotAt(0));
    c.moveTo(Vec2(300, 900));
    ASSERT_NE(album->dragImage, nullptr);
    EXPECT_EQ(album->dragImage->getPosition(), Vec2(300, 900));
    // 204 of 255 is 80 percent, so the page stays visible through the copy.
    EXPECT_EQ(album->dragImage->getOpacity(), 204);
    EXPECT_EQ(album->dragImage->getLocalZOrder(), AlbumScene::kDragZ);
    // The can shows gomi0.png while a photo is dragged and gomi1.png at rest. The pictures are
    // compared as textures, which relies on the cache giving the same texture for the same path.
    auto* trash = dynamic_cast<engine::ImageView*>(album->albumRoot()->getChildByName("button_trash"));
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(trash->getPicture()->getTexture(), engine::TextureCache::shared().addImage("res/img/gomi0.png"));
    c.up();
    c.frames(1);
    EXPECT_EQ(album->dragImage, nullptr);
    EXPECT_EQ(trash->getPicture()->getTexture(), engine::TextureCache::shared().addImage("res/img/gomi1.png"));
    EXPECT_EQ(c.records(kCreature), (std::vector<std::string>{"photo0.png:0:0", "photo1.png:1:0"}));   // a drop on nothing
}

// The sequences close up behind the deleted photo: photo2 goes from 2 to 1 and photo3 from 3 to 2,
// still marked as best. The picture file stays on disk, since only the record is removed.
TEST_F(Album, TheTrashDeletesTheRecordKeepsThePictureAndRenumbers) {
    c.addPhotos(kCreature, 4);
    ASSERT_EQ(UserPhotoDAO::getInstance()->setBestShot(kCreature, 3), 0);
    enter();
    c.drag(slotAt(1), trash());
    EXPECT_EQ(c.records(kCreature), (std::vector<std::string>{"photo0.png:0:0", "photo2.png:1:0", "photo3.png:2:1"}));
    EXPECT_TRUE(std::filesystem::exists(c.store.dir.file("photo1.png")));
    EXPECT_EQ(album->photoCount, 3);
    EXPECT_FALSE(CameraFixture::slot(album, 3)->isVisible());
    EXPECT_TRUE(bestShown(2));
}

// The page on screen stops existing with this delete. The current page has to fall back to 1 along
// with the page count, or the album would show a page past its end.
TEST_F(Album, DeletingTheOnlyPhotoOfPageTwoReturnsToOnePage) {
    c.addPhotos(kCreature, 7);
    enter();
    tapButton("album_control/button_next");
    finishTurn();
    // On page two, slot 0 is the seventh photo, index 6.
    c.drag(slotAt(0), trash());
    EXPECT_EQ(c.records(kCreature).size(), 6u);
    EXPECT_EQ(album->pageCount, 1);
    EXPECT_EQ(album->currentPage, 1);
    EXPECT_EQ(CameraFixture::pageText(album), "1/1");
    for (int n = 0; n < 6; ++n) EXPECT_TRUE(CameraFixture::slot(album, n)->isVisible());
}

TEST_F(Album, ASwipeLongerThanAHundredTurnsThePage) {
    c.addPhotos(kCreature, 13);
    enter();
    struct Case { float by; const char* page; };
    // Each swipe starts on the page the one before it left. A move of exactly 100 does nothing in
    // either direction, and the last case swipes back from page one, which stays there and does
    // not wrap round to page three.
    for (const Case& k : {Case{100, "1/3"}, Case{101, "2/3"}, Case{-100, "2/3"}, Case{-101, "1/3"}, Case{-101, "1/3"}}) {
        c.swipe(k.by);
        finishTurn();
        EXPECT_EQ(CameraFixture::pageText(album), k.page) << "swipe by " << k.by;
    }
}

// Held at the right edge, the photo turns one page at most every 0.7 s and drops on the page it reaches.
TEST_F(Album, AnEdgeDragTurnsOncePerSevenTenthsAndTheDropCrossesPages) {
    c.addPhotos(kCreature, 13);
    enter();
    c.frames(50);   // the page has been shown for longer than 0.7 s
    c.down(slotAt(1));
    // An x of 620 is close enough to the right edge to start the turn while the photo is still
    // held.
    c.moveTo(Vec2(620, 560));
    EXPECT_TRUE(album->pageTurning);
    c.frames(35);   // the turn ends; its end counts as the last page shown, so no second turn yet
    c.moveTo(Vec2(625, 560), 2);
    EXPECT_FALSE(album->pageTurning);
    EXPECT_EQ(album->currentPage, 2);
    // The slot is now one of page two, so the drop lands on index 6 + 2 = 8 and the photo picked
    // up at index 1 changes places with photo 8.
    c.moveTo(slotAt(2));
    c.up();
    c.frames(1);
    EXPECT_EQ(album->currentPage, 2);
    std::vector<std::string> r = c.records(kCreature);
    EXPECT_EQ(r[1], "photo1.png:8:0");
    EXPECT_EQ(r[8], "photo8.png:1:0");
    EXPECT_EQ(album->photoFiles[8], "photo1.png");
}

// The story: a photo let go while the page turned stayed held, and a later swipe over the
// trash deleted it.
TEST_F(Album, AReleaseDuringATurnEndsTheHoldAndALaterSwipeDeletesNothing) {
    c.addPhotos(kCreature, 13);
    enter();
    c.frames(50);
    c.down(slotAt(0));
    c.moveTo(Vec2(630, 560));
    ASSERT_TRUE(album->pageTurning);
    // The move takes a single frame, so the release still falls inside the turn. With more frames
    // the turn could end first and the case would not be tested.
    c.moveTo(Vec2(400, 100), 1);   // let go off the panel while the page still turns
    c.up();
    c.frames(1);
    EXPECT_EQ(album->heldPhotoIndex, -1);
    EXPECT_EQ(album->dragImage, nullptr);
    finishTurn();
    // Taken after the turn has ended, so the comparison covers the later swipe alone.
    const std::vector<std::string> before = c.records(kCreature);
    c.drag(Vec2(320, 500), trash());
    EXPECT_EQ(c.records(kCreature), before);

    c.down(slotAt(0));             // a cancelled touch ends the hold too
    c.runner().touchCancelled(1);
    EXPECT_EQ(album->heldPhotoIndex, -1);
}

// The sequences 0, 1, 1, 7, 9 hold a duplicate and gaps. Opening the album keeps their order and
// writes 0 to 4.
TEST_F(Album, UntidyRecordsAllShowAndAreRenumberedOnce) {
    auto& photos = *UserPhotoDAO::getInstance();
    for (const char* name : {"it's.png", "dup.png", "dup.png", "gap.png", "last.png"}) testsupport::writePng(c.store.dir.file(name), 20, 20);
    // The doubled quote is SQL's way to write one quote inside a string, so the stored name is
    // it's.png. The album has to quote it again when it writes the new sequence.
    ASSERT_EQ(photos.insertData("blubby_id,file_path,is_best,sequence", "1005,'it''s.png',0,0"), 0);
    // Two rows alike in every given value: renumbering by file name would give both the same
    // sequence, so it has to tell the rows apart by something else.
    ASSERT_EQ(photos.insertData("blubby_id,file_path,is_best,sequence", "1005,'dup.png',0,1"), 0);
    ASSERT_EQ(photos.insertData("blubby_id,file_path,is_best,sequence", "1005,'dup.png',0,1"), 0);
    ASSERT_EQ(photos.insertData("blubby_id,file_path,is_best,sequence", "1005,'gap.png',0,7"), 0);
    ASSERT_EQ(photos.insertData("blubby_id,file_path,is_best,sequence", "1005,'missing.png',0,9"), 0);
    // The same file name under another creature must keep its sequence of 1, so the renumbering
    // may touch this album's rows only.
    ASSERT_EQ(photos.insertData("blubby_id,file_path,is_best,sequence", "1006,'dup.png',0,1"), 0);
    enter();
    EXPECT_EQ(album->photoFiles, (std::vector<std::string>{"it's.png", "dup.png", "dup.png", "gap.png", "missing.png"}));
    EXPECT_EQ(c.records(kCreature),
              (std::vector<std::string>{"it's.png:0:0", "dup.png:1:0", "dup.png:2:0", "gap.png:3:0", "missing.png:4:0"}));
    EXPECT_EQ(c.records(1006), (std::vector<std::string>{"dup.png:1:0"}));
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(CameraFixture::slot(album, n)->isVisible()) << "slot " << n;

    // the photo whose picture is gone still moves
    c.drag(slotAt(4), slotAt(0));
    EXPECT_EQ(c.records(kCreature)[4], "missing.png:0:0");
}

TEST_F(Album, BackGoesWhereTheAlbumWasOpenedFrom) {
    struct Case { const char* from; const char* to; };
    for (const Case& k : {Case{"TerraceScene", "TerraceScene"}, Case{"BlubbyListScene", "BlubbyListScene"}}) {
        album = c.enterAlbum(kCreature, k.from);
        tapButton("button_back");
        // The screen it goes back to is built from the game's own files.
        auto& files = engine::FileUtils::shared();
        // The scene gone back to is built during the wait below, so the root and the search paths
        // must point at the game's files before it. Both are set back afterwards, because the next
        // case opens an album from the fixture's own files.
        files.setResourceRoot(ZURURIVA_BINARY_DIR);
        files.setSearchPaths(AppDelegate::searchPaths());
        c.wait(0.6f);
        files.setResourceRoot(c.res);
        files.setSearchPaths({""});
        engine::Scene* scene = c.runner().getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_EQ(scene->getChildren()[0]->getName(), k.to);
        EXPECT_EQ(CameraFixture::runningAlbum(), nullptr);
    }
}

TEST_F(Album, LeavingDuringATurnRunsNothingOfItAfterwards) {
    c.addPhotos(kCreature, 7);
    enter();
    tapButton("album_control/button_next");
    ASSERT_TRUE(album->pageTurning);
    // Replacing the scene leaves the album pointer behind, so it must not be used from here on.
    // The wait runs past the moment the turn would have ended, when a callback left behind would
    // reach into a scene that is gone.
    c.runner().replaceScene(engine::Scene::create());
    c.wait(0.6f);   // the album is gone; its turn's end must not run
    EXPECT_EQ(CameraFixture::runningAlbum(), nullptr);
}

// --- kill tests: the file holds the album before or after an edit, never a mix ----------------

class AlbumKill : public Album {
protected:
    void SetUp() override {
        Album::SetUp();
        // The test runs again in the child on the parent's data. Adding the photos there as well
        // would put a second set of eight in the album.
        if (simtest::KillTest::inChild()) return;   // the parent's rows are there already
        c.addPhotos(kCreature, 8);
        ASSERT_EQ(UserPhotoDAO::getInstance()->setBestShot(kCreature, 2), 0);
    }
    // The child opens the album and makes the edit, dying at one of its writes.
    void check(const std::function<void()>& edit) {
        // The same test body runs in both processes: the child makes the edit and the parent
        // checks what is left. The child is armed before the album opens, so writes made while
        // opening count as places to die too.
        if (simtest::KillTest::inChild()) {
            simtest::KillTest::armChild();
            enter();
            edit();
            return;
        }
        simtest::KillTest kill(c.store, {"userPhoto"});
        kill.checkEveryCut();
    }
};

// A swap changes the sequence of two photos. Cut between them, it would leave both at the same
// place.
TEST_F(AlbumKill, ASwap) {
    check([this] { c.drag(slotAt(0), slotAt(5)); });
}

// Removing photo 1 also renumbers the six photos after it, so a cut halfway would leave a gap or a
// half-shifted order.
TEST_F(AlbumKill, ADelete) {
    check([this] { c.drag(slotAt(1), trash()); });
}

// SetUp marked photo 2, so this tap clears one mark and sets another. A cut between the two would
// leave no best shot, or two.
TEST_F(AlbumKill, ABestShotMove) {
    check([this] { c.tapNode(CameraFixture::slot(album, 4)->getChildByName("Panel")); });
}

TEST_F(AlbumKill, TheReadsRepair) {
    // Sequences 0 to 7 become 10 to 3, so the order is reversed and every row needs a new number
    // when the album opens. Only the parent does this: done again in the child, 10 - (10 - s)
    // would give the tidy numbers back and leave nothing to repair.
    if (!simtest::KillTest::inChild()) UserPhotoDAO::getInstance()->updateData("sequence = 10 - sequence", "blubby_id = 1005");
    check([] {});   // opening the album renumbers them
}

} // namespace
