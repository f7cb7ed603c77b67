// The album tutorial: two sample pictures, three gestures, nothing written.

#include "tutorial/TutorialAlbumScene.h"

#include "app/BaseScene.h"
#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/ParameterDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "simulation/DataManager.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

#include <vector>

using engine::Node;
using engine::Vec2;

namespace {

// Runs a scripted lesson over the album, driven by one step number that DataManager holds. The
// constructor sets it to 2; releases in onTouchEnded move it past the message steps, and
// setBestShot, changePlacePhoto and deletePhoto move it past the gesture steps 4, 6 and 8. After
// each move the message and the pointer are set again from the step, so the step has to change
// before those calls. The photo edits touch only the list in memory and the nodes on screen.
constexpr const char* kMessageFile = "tutorial_popup.csb";
constexpr const char* kPointerFile = "album_arrow.csb";
constexpr const char* kSamples[] = {"res/img/album_tutorial_1.png", "res/img/album_tutorial_2.png"};
constexpr float kMessageHeight = 0.35f;

// Returns a reference, so `++step()` and `step() = 5` write straight into DataManager.
int& step() { return DataManager::getInstance()->albumTutorialStep; }

// A null result means the step has no message, and setTutorialPopupPosition then closes the popup.
// The gesture steps 4, 6 and 8 come out that way.
const std::string* textOf(int s) {
    const ParameterDAO::ParamsStruct& p = ParameterDAO::getInstance()->params;
    switch (s) {
    case 2: return &p.album_tutorial_text1;
    case 3: return &p.album_tutorial_text2;
    case 5: return &p.album_tutorial_text3;
    case 7: return &p.album_tutorial_text4;
    case 9: return &p.album_tutorial_text5;
    default: return nullptr;
    }
}

// The pointer's frames at the steps that wait for a gesture.
struct Gesture {
    int step, from, to;
};
// Each row is a step and the frame range that loops during it: step 6 loops frames 0 to 60. A step
// without a row hides the pointer.
constexpr Gesture kGestures[] = {{4, 155, 220}, {6, 0, 60}, {8, 70, 145}};

// A range started on a node replaces what ran there (timelines stack).
void playOn(Node* node, const std::string& file, int from, int to, bool loop, std::function<void()> done) {
    if (!node) return;
    node->stopAllActions();
    BaseScene::playCsbAnimation(file, node, from, to, loop, std::move(done));
}

} // namespace

engine::Scene* TutorialAlbumScene::createScene() { return engine::Scene::createWith(create()); }

TutorialAlbumScene* TutorialAlbumScene::create() { return engine::initialized(new TutorialAlbumScene()); }

// Every visit starts the tutorial again.
TutorialAlbumScene::TutorialAlbumScene() {
    // The step is outside the scene and keeps its value between visits, so it has to be set back
    // here. photoCount must match the number of entries in kSamples.
    step() = 2;
    photoCount = 2;
}

bool TutorialAlbumScene::init() {
    if (!AlbumScene::init()) return false;   // the creature's photos are not read before progress 8
    setName("TutorialAlbumScene");
    // Comes after the album's init so that the samples replace whatever list that left. The ids
    // are emptied too, so no sample is paired with the id of a real photo.
    photoFiles.assign(std::begin(kSamples), std::end(kSamples));
    photoIds.clear();
    return true;
}

void TutorialAlbumScene::onEnter() {
    // Read before the album's entry runs. When built_ is already true, the method stops after that
    // entry and adds no second message, pointer or blocker.
    const bool first = !built_;
    AlbumScene::onEnter();
    if (!first) return;
    createPopup();

    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    tutorialArrow = BaseScene::getCsbNode(kPointerFile, Vec2());
    if (tutorialArrow) {
        const float width = tutorialArrow->getContentSize().width;
        // Fits the pointer's file to the window's width: 640 wide in a window of 960 gives a scale
        // of 1.5. A width of zero keeps the scale at 1 instead of dividing by it.
        tutorialArrow->setScale(width > 0 ? win.width / width : 1.0f);
        tutorialArrow->setName("tapPoint");
        tutorialArrow->setAnchorPoint(Vec2(0, 1));
        tutorialArrow->setPosition(0, win.height);
        // The children to drop are collected first, because removing them inside the first loop
        // would change the list it is walking.
        std::vector<Node*> others;
        for (Node* child : tutorialArrow->getChildren())
            if (child->getName() != "Image_32") others.push_back(child);
        for (Node* child : others) tutorialArrow->removeChild(child);
        addChild(tutorialArrow, kPointerZ);
    }

    touchBlocker = engine::Layout::create();
    touchBlocker->setContentSize(win);
    touchBlocker->setTouchEnabled(true);
    touchBlocker->setSwallowTouches(true);
    touchBlocker->setVisible(false);
    touchBlocker->setName("albumTouchBlocker");
    addChild(touchBlocker, kBlockerZ);

    setTutorialText();
    setTutorialTapPointAnimation();
}

// --- the message and the pointer ----------------------------------------------------------------

void TutorialAlbumScene::createPopup() {
    addChild(Popup::create()->createPopupForTutorialPopup(), kMessageZ, kMessageTag);
    setTutorialPopupPosition();
}

void TutorialAlbumScene::setTutorialText() {
    const std::string* text = textOf(step());
    WidgetUtils::setText(Popup::findBelow(getChildByTag(kMessageTag), "Panel", "Text"), text ? *text : std::string());
}

void TutorialAlbumScene::setTutorialPopupPosition() {
    Node* layer = getChildByTag(kMessageTag);
    Node* popup = Popup::popupNodeOf(layer);
    if (!popup) return;
    popup->setAnchorPoint(Vec2(0.5f, 0.5f));
    popup->setPositionY(kMessageHeight * engine::SceneRunner::shared().getWinSize().height);
    // A step with text plays the opening once and then loops the waiting range. One without text
    // plays the closing range, and its end clears the text and hides the layer, so the message
    // stays readable while it closes. A message that starts during the closing goes through
    // playOn, which stops the closing first.
    if (textOf(step())) {
        layer->setVisible(true);
        setTutorialText();
        playOn(popup, kMessageFile, 0, 15, false, [popup] { playOn(popup, kMessageFile, 30, 115, true, nullptr); });
        return;
    }
    playOn(popup, kMessageFile, 130, 145, false, [this, layer] {
        setTutorialText();
        layer->setVisible(false);
    });
}

void TutorialAlbumScene::setTutorialTapPointAnimation() {
    if (!tutorialArrow) return;
    // Stopped before the search, so the previous gesture's loop ends even when the new step has
    // none.
    tutorialArrow->stopAllActions();
    for (const Gesture& g : kGestures) {
        if (g.step != step()) continue;
        tutorialArrow->setVisible(true);
        BaseScene::playCsbAnimation(kPointerFile, tutorialArrow, g.from, g.to, true, nullptr);
        return;
    }
    tutorialArrow->setVisible(false);
}

// --- the release --------------------------------------------------------------------------------

void TutorialAlbumScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!touchBlocker || touchBlocker->isVisible()) return;   // too soon after the last: not even the album's part
    // Shown before the step is looked at, so one release moves the tutorial at most one message.
    // For the next 0.3 s further releases return at the check above.
    touchBlocker->setVisible(true);
    scheduleOnce([this](float) { touchBlocker->setVisible(false); }, kBlockSeconds, "albumTouchBlocker");

    // Steps 4, 6 and 8 fall to the default: a release alone does not pass them, only the matching
    // edit does.
    switch (step()) {
    case 2:
    case 3:
    case 5:
    case 7:
        SoundManager::getInstance()->playSE(SoundManager::kTap);
        ++step();
        setTutorialPopupPosition();
        setTutorialTapPointAnimation();
        break;
    case 9: {
        SoundManager::getInstance()->playSE(SoundManager::kTap);
        // The progress is written before the popup closes. On failure the step is still 9, so the
        // next release tries again.
        if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialAlbumEnd) != 0) {
            SaveUnit::tellNotSaved();   // the last message stays until the progress is in the file
            break;
        }
        Node* layer = getChildByTag(kMessageTag);
        playOn(Popup::popupNodeOf(layer), kMessageFile, 130, 145, false, [layer] {
            layer->setVisible(false);
            SceneManager::switchManager(EnumList::kSceneAlbum);   // now the album proper
        });
        break;
    }
    default:
        break;
    }
    // Runs after the switch, so the album's own handling already meets the new step: a release at
    // step 3 reaches it at step 4.
    AlbumScene::onTouchEnded(touch, event);
}

// --- the edits, shown only ----------------------------------------------------------------------

void TutorialAlbumScene::setBestShot(int index, bool on) {
    Node* shown = pageList(false);
    if (!shown) return;
    // Takes the mark off every slot of the page first, so at most one carries it afterwards. The
    // rfind at position 0 is a prefix test: "contents_01" passes, "my_contents_0" does not.
    for (Node* child : shown->getChildren()) {
        if (child->getName().rfind("contents_0", 0) != 0) continue;
        if (Node* mark = child->getChildByName("best")) mark->setVisible(false);
        if (Node* frame = child->getChildByName("album_frame_1")) frame->setVisible(true);
    }
    if (on) {
        // The slot is looked up by the photo's index as its tag. If the page has none with that
        // tag, nothing is marked and the code goes on to the step.
        engine::OptionalLookup maybeOnAnotherPage;
        if (Node* slot = shown->getChildByTag(index)) {
            if (Node* frame = slot->getChildByName("album_frame_1")) frame->setVisible(false);
            if (Node* mark = slot->getChildByName("best")) mark->setVisible(true);
        }
    }
    // The mark can move at any step, but only step 4 goes forward from here.
    if (step() != 4) return;
    step() = 5;
    setTutorialPopupPosition();
    setTutorialTapPointAnimation();
}

void TutorialAlbumScene::changePlacePhoto(int a, int b) {
    const int n = static_cast<int>(photoFiles.size());
    // Both indexes must lie inside the list: with two samples, 0 and 1 pass and 2 is refused.
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    std::swap(photoFiles[a], photoFiles[b]);
    if (step() != 6) return;
    step() = 7;
    setTutorialPopupPosition();
    setTutorialTapPointAnimation();
}

void TutorialAlbumScene::deletePhoto(int index) {
    // Once a picture is gone the step is 9, so a second deletion is refused here.
    if (step() != 8 || index < 0 || index >= static_cast<int>(photoFiles.size())) return;
    SoundManager::getInstance()->playSE(SoundManager::kPicture);
    // The move to the end is a row of swaps, not the step's swap: the step is 8 here.
    for (int i = index; i <= photoCount - 2; ++i) changePlacePhoto(i, i + 1);
    // The swaps have brought the deleted picture to the end. With two photos, index 0 takes one
    // swap, of 0 and 1, and index 1 takes none.
    dropLastPhotoFile();
    step() = 9;
    setTutorialPopupPosition();
    setTutorialTapPointAnimation();
}
