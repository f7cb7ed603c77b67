// Editing the album with a finger: holding a photo, dragging its copy, and on release marking
// the best shot, swapping two photos or deleting one on the trash can. Each edit writes
// `userPhoto` first, in one transaction; memory and screen follow only when it was committed.

#include "camera/AlbumScene.h"

#include "app/BaseScene.h"
#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "data/Transaction.h"
#include "data/UserPhotoDAO.h"
#include "engine/base/Log.h"
#include "engine/core/SceneRunner.h"
#include "engine/core/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/math/Rect.h"
#include "simulation/DataManager.h"

using engine::Node;
using engine::Vec2;

namespace {

// 204 of 255 is 80 percent, so the slots under the dragged copy show through.
constexpr uint8_t kDragOpacity = 204;
// Same value as the slot pictures' scale in AlbumScene.cpp; change both together, or the copy
// differs in size from the photo it was taken from.
constexpr float kPictureScale = 0.8f;

int selectedCreature() { return DataManager::getInstance()->selectedBlubbyId; }

// The node's content rectangle as the player sees it on the window.
engine::Rect windowRect(Node* node) {
    const engine::Size size = node->getContentSize();
    // Converting two opposite corners takes in the scales of all parents. The minimum and the
    // absolute difference keep the rectangle valid if the corners come out reversed: (300, 100)
    // and (200, 180) give origin (200, 100) and size 100 by 80.
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

} // namespace

// --- the album's own listener (runs before the photo panels) ------------------------------------

bool AlbumScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Runs before the panel's began event, so the start time and location are fresh when tapPhoto
    // sets heldPhotoIndex.
    touchDeltaX = touchDeltaY = 0;
    lastTouchLocation = touch->getLocation();
    lastTouchStartLocation = touch->getStartLocation();
    touchStartTime = getSec();
    return true;
}

void AlbumScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // Start minus current, so a move to the left is positive: from x = 400 to 250 gives 150, which
    // onTouchEnded reads as a swipe to the next page.
    touchDeltaX = touch->getStartLocation().x - touch->getLocation().x;
    touchDeltaY = touch->getStartLocation().y - touch->getLocation().y;
    lastTouchLocation = touch->getLocation();
    lastTouchStartLocation = touch->getStartLocation();
}

// Every release ends the hold, also one during a page turn: no later swipe moves or deletes
// the photo that was held.
void AlbumScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Brings the deltas and location up to the release point, which the swipe test and editPhoto
    // both read.
    onTouchMoved(touch, event);
    if (dragImage) {
        dragImage->removeFromParent();
        dragImage = nullptr;
        setTrashPicture(false);
    }
    if (!pageTurning) {
        // Without a held photo a long move is a swipe; with one, the same move is a drag and goes
        // to editPhoto, so dropping a photo far away does not also turn the page.
        if (heldPhotoIndex < 0) {
            if (touchDeltaX > kSwipe) onTouchNextPageButton(nullptr, TouchEventType::ended);
            else if (touchDeltaX < -kSwipe) onTouchPrevPageButton(nullptr, TouchEventType::ended);
        } else {
            editPhoto();
        }
    }
    // Must follow editPhoto, which needs heldPhotoIndex both to know the photo and to let addPhoto
    // keep the held panel; that panel has yet to receive its own ended event.
    endHold();
}

void AlbumScene::onTouchCanceled(engine::Touch* touch, engine::Event* event) { endHold(); }

// May run twice for one release or with nothing held: a null dragImage skips the removal and the
// trash picture.
void AlbumScene::endHold() {
    heldPhotoIndex = -1;
    if (dragImage) {
        dragImage->removeFromParent();
        dragImage = nullptr;
        setTrashPicture(false);
    }
}

// --- a photo's panel ----------------------------------------------------------------------------

void AlbumScene::tapPhoto(Node* sender, TouchEventType type) {
    Node* slot = sender ? sender->getParent() : nullptr;
    if (!slot) return;
    switch (type) {
    case TouchEventType::began:
        SoundManager::getInstance()->playSE(SoundManager::kTap);
        // The position stays valid when the page turns under the finger, which is what allows a
        // drop on another page.
        heldPhotoIndex = slot->getTag();
        break;
    case TouchEventType::moved:
        if (heldPhotoIndex < 0) return;   // the hold ended (a cancelled touch)
        // The copy is made on the first move, so a touch that never moves creates none. That first
        // event ends at the break below; following the finger and the edge test start with the
        // next one.
        if (!dragImage) {
            auto* picture = dynamic_cast<engine::Sprite*>(slot->getChildByName("album_contents_dummy_1"));
            Node* copy = BaseScene::getCsbNode("album_contents.csb", lastTouchLocation);
            if (!copy) return;
            // The copy becomes a child of the album, not of the scaled root, so it needs the
            // root's scale to match the slots in size.
            if (Node* root = albumRoot()) copy->setScale(root->getScale());
            copy->setOpacity(kDragOpacity);
            auto* copyPicture = dynamic_cast<engine::Sprite*>(copy->getChildByName("album_contents_dummy_1"));
            if (copyPicture && picture && picture->getSpriteFrame()) {
                copyPicture->setSpriteFrame(picture->getSpriteFrame());
                const engine::Size size = picture->getContentSize();
                copyPicture->setTextureRect(engine::Rect(0, 0, size.width, size.height));
                copyPicture->setScale(kPictureScale);
            }
            addChild(copy, kDragZ);
            dragImage = copy;
            setTrashPicture(true);
            break;
        }
        dragImage->setPosition(lastTouchLocation);
        {
            const float width = engine::SceneRunner::shared().getWinSize().width;
            // In a window 640 wide the right zone starts at x = 590 and the left one ends at 50.
            // The time is stored even if the handler refuses the turn, on the last page for
            // example, so the next attempt also waits 0.7 seconds.
            if (lastTouchLocation.x >= width - kEdge && getSec() - lastPageTurnTime > kEdgeTurnSeconds) {
                lastPageTurnTime = getSec();
                onTouchNextPageButton(nullptr, TouchEventType::ended);
            }
            if (lastTouchLocation.x <= kEdge && getSec() - lastPageTurnTime > kEdgeTurnSeconds) {
                lastPageTurnTime = getSec();
                onTouchPrevPageButton(nullptr, TouchEventType::ended);
            }
        }
        break;
    case TouchEventType::ended:
        // The album's listener has a priority before the panels and has already used the index in
        // editPhoto; the other way round, a release would find no held photo.
        heldPhotoIndex = -1;
        break;
    case TouchEventType::cancelled:
        break;
    }
}

// --- on release ---------------------------------------------------------------------------------

void AlbumScene::editPhoto() {
    Node* shown = pageList(false);
    Node* root = albumRoot();
    if (!shown || !root) return;
    const int pageStart = (currentPage - 1) * kPhotosPerPage;
    Node* held = nullptr;
    {
        engine::OptionalLookup maybeOnAnotherPage;
        // Null when the photo was carried to another page: page 2 has tags 6 to 11, so held photo
        // 2 is not found. A tap needs this slot; deleting and swapping go by the index alone.
        held = shown->getChildByTag(heldPhotoIndex);
    }

    // Tested before the trash and the slots, so a short press with a little movement neither
    // deletes nor swaps.
    if (isTapGesuture()) {
        if (!held) return;
        const int tag = held->getTag();
        // A toggle: tapping the photo that is the best shot already takes the mark away.
        setBestShot(tag, UserPhotoDAO::getInstance()->getBestShotIndex(selectedCreature()) != tag);
        return;
    }

    Node* trash = root->getChildByName("button_trash");
    if (trash && windowRect(trash).containsPoint(lastTouchLocation)) {
        deletePhoto(heldPhotoIndex);
        // Computed again instead of using pageStart, because deleting the only photo of the last
        // page moves currentPage back by one.
        addPhoto((currentPage - 1) * kPhotosPerPage, false);
        return;
    }

    for (int k = 0; k < kPhotosPerPage; ++k) {
        Node* slot = shown->getChildByName("contents_0" + std::to_string(k + 1));
        // Hidden slots past the last photo are no targets, and neither is the photo's own slot
        // while its page is shown.
        if (!slot || !slot->isVisible() || pageStart + k == heldPhotoIndex) continue;
        Node* panel = slot->getChildByName("Panel");
        if (!panel) continue;
        if (!windowRect(panel).containsPoint(lastTouchLocation)) continue;
        // Copies for undoing the swap, taken before it: changePlacePhoto alters memory first and
        // the database follows.
        const std::vector<std::string> files = photoFiles;
        const std::vector<int> ids = photoIds;
        SaveUnit save;
        changePlacePhoto(heldPhotoIndex, pageStart + k);
        updatePhotoNameList();   // a write that fails inside makes the unit refuse
        if (!save.commit()) {
            photoFiles = files;   // the file kept the old order: so does the screen
            photoIds = ids;
            return;
        }
        getAllPhoto();
        addPhoto(pageStart, false);
        // At most one swap per release. A drop that hits no slot runs out of the loop and changes
        // nothing.
        return;
    }
}

// --- the edits ----------------------------------------------------------------------------------

void AlbumScene::setBestShot(int index, bool on) {
    Node* shown = pageList(false);
    if (!shown) return;
    Node* slot = nullptr;
    {
        engine::OptionalLookup maybeOnAnotherPage;
        // If the photo is not on the page shown, the method ends before anything is written.
        slot = shown->getChildByTag(index);
    }
    if (!slot) return;
    UserPhotoDAO* photos = UserPhotoDAO::getInstance();
    const int written = on ? photos->setBestShot(selectedCreature(), slot->getTag())
                           : photos->deleteBestShot(selectedCreature(), slot->getTag());
    // The DAO reports success as 0, so the marks on screen stay as they were for any other result.
    if (written != 0) {
        SaveUnit::tellNotSaved();
        return;
    }
    // The former best shot may sit in any slot, so all are cleared first and the chosen one is
    // marked afterwards; in reverse order its new mark would be wiped too. The prefix test passes
    // over the labels.
    for (Node* child : shown->getChildren()) {
        if (child->getName().rfind("contents_0", 0) != 0) continue;
        if (Node* mark = child->getChildByName("best")) mark->setVisible(false);
        if (Node* frame = child->getChildByName("album_frame_1")) frame->setVisible(true);
    }
    if (!on) return;
    if (Node* frame = slot->getChildByName("album_frame_1")) frame->setVisible(false);
    if (Node* mark = slot->getChildByName("best")) mark->setVisible(true);
}

void AlbumScene::changePlacePhoto(int a, int b) {
    const int n = static_cast<int>(photoFiles.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    std::swap(photoFiles[a], photoFiles[b]);
    // Name and id move together, so that position k keeps describing one record.
    if (static_cast<int>(photoIds.size()) == n) std::swap(photoIds[a], photoIds[b]);
}

// Records are renumbered by their id: two records of one name stay two photos.
bool AlbumScene::updatePhotoNameList() {
    UserPhotoDAO* photos = UserPhotoDAO::getInstance();
    const std::string creature = std::to_string(selectedCreature());
    // Sequences can repeat midway: swapping 0 and 1 gives both records 0 until the second update.
    // One transaction keeps that state from being stored.
    Transaction renumber;
    for (size_t k = 0; k < photoIds.size(); ++k) {
        if (photos->updateData("sequence = " + std::to_string(k),
                               "id = " + std::to_string(photoIds[k]) + " AND blubby_id = " + creature) != 0)
            return false;   // rolled back as the transaction ends
    }
    return renumber.commit() == 0;
}

void AlbumScene::deletePhoto(int index) {
    const int count = static_cast<int>(photoFiles.size());
    if (index < 0 || index >= count) return;
    SoundManager::getInstance()->playSE(SoundManager::kPicture);
    const std::vector<std::string> files = photoFiles;
    const std::vector<int> ids = photoIds;
    // Moves the photo to the end one step at a time, keeping the order of the others: deleting
    // index 1 of A, B, C, D gives A, C, D, B, and the last id is then the record to delete.
    for (int i = index; i <= count - 2; ++i) changePlacePhoto(i, i + 1);

    SaveUnit save;
    if (static_cast<int>(photoIds.size()) == count) {
        UserPhotoDAO::getInstance()->deleteData("id = " + std::to_string(photoIds.back()) + " AND blubby_id = " +
                                                std::to_string(selectedCreature()));
        // Removed before the renumbering, so that only the remaining records get positions; C and
        // D become 1 and 2.
        photoIds.pop_back();
        updatePhotoNameList();   // a write that fails inside makes the unit refuse
    }
    // The size test also catches the case where ids and names did not match and nothing was
    // deleted; the old order is then put back without a commit.
    if (static_cast<int>(photoIds.size()) != count - 1 || !save.commit()) {
        photoFiles = files;
        photoIds = ids;
        return;
    }
    dropLastPhotoFile();
}

void AlbumScene::dropLastPhotoFile() {
    // Expects a list that is not empty, with the deleted photo already moved to its end, as
    // deletePhoto leaves it.
    photoFiles.pop_back();
    photoCount = static_cast<int>(photoFiles.size());
    // A page vanishes when the count falls to a multiple of six: 7 photos to 6 takes pageCount
    // from 2 to 1, and a player on page 2 goes to page 1. The last photo of all leaves pageCount
    // at 1.
    if (photoCount % kPhotosPerPage == 0 && pageCount > 1) {
        --pageCount;
        if (currentPage > pageCount) --currentPage;
        setPageNum(currentPage);
    }
}
