// The camera's shots and what is done with them: the framed shot, the screen shot and the whole
// terrace; keeping a picture in the gallery, filing a framed shot in the album, sharing.
//
// A shot hides the camera's own nodes, waits for its picture, and then either opens its popup or,
// when no picture came, puts the screen back as it was before the shot.

#include "camera/CameraScene.h"

#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "app/NativeEntries.h"
#include "sharing/ShareUtil.h"
#include "data/ParameterDAO.h"
#include "data/UserPhotoDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/SceneRunner.h"
#include "engine/core/Sprite.h"
#include "engine/device/Clock.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "platform/CommonNativeBridge.h"
#include "simulation/DataManager.h"
#include "terrace/Popup.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/WidgetUtils.h"

#include <cmath>
#include <sys/stat.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Takes three kinds of picture: a crop of the screen inside the camera frame, the whole screen,
// and the full terrace drawn off-screen. Each run hides or bypasses the live nodes, asks for a
// file and goes on in a callback, which either fills that shot's popup or goes through
// restoreAfterFailure. A good shot leaves its traces in shared fields: captureKind,
// lastCapturePath, and photoSprite or savePath. The save, album and share handlers work from those
// fields, so they describe the latest successful shot. Buttons are switched off at a tap and come
// back on through a failure branch or the saved-image event.
constexpr const char* kShooting = "摄影中";
constexpr const char* kFramedFile = "screenshot.png";
constexpr const char* kShareCard = "res/img/frame_character.png";
constexpr float kPhotoShare = 0.9f;      // the photo is this share of its white frame's width
constexpr float kPhotoRaise = 25.0f;     // and sits this far above the frame's middle
// The white frame lies one step above the photo, so it is drawn over the photo's edges.
constexpr int kPhotoZ = 1005, kPhotoFrameZ = 1006;
constexpr float kWideShrink = 0.98f;
// Half of what kWideShrink takes away: 1 - 0.98 is 0.02, and half of that is about 0.01.
constexpr float kWideShift = 0.01999998f * 0.5f;

// File names are appended straight to this path, so the code relies on it ending in a separator.
std::string writable() { return engine::FileUtils::shared().getWritablePath(); }

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

// Pictures are named by the clock's second; two in one second get "_1", "_2", ... so none is
// written over.
std::string CameraScene::newPictureName() {
    // Returns the bare file name, without the folder; callers that need a full path put writable()
    // in front. The name is free when asked for but is not reserved, so take it just before the
    // file is written.
    const std::string stem = std::to_string(engine::Clock::now());
    std::string name = stem + ".png";
    for (int n = 1; exists(writable() + name); ++n) name = stem + "_" + std::to_string(n) + ".png";
    return name;
}

// The common way out for all three shots when no picture can be shown. Some callers have already
// taken the indicator down, so removeIndicator may run twice for one shot. maskClip may be null.
void CameraScene::restoreAfterFailure() {
    showObject();
    initFrame();
    if (maskClip) maskClip->setVisible(false);
    setTouchEnabled4HeaderButton(true);
    setSaveButtonsEnabled(true);
    CommonNativeBridge::removeIndicator();
}

// --- the framed shot ----------------------------------------------------------------------------

void CameraScene::captureFrame() {
    SoundManager::getInstance()->playSE(SoundManager::kCamera);
    hiddenObject();
    engine::ScreenCapture::shared().capture(kFramedFile, [this](bool saved, const std::string& path) {
        // From here on each path has to bring the hidden nodes back and take down the indicator:
        // the failures through restoreAfterFailure, the good shot by its own calls at the end.
        if (!saved) {
            restoreAfterFailure();
            return;
        }
        Node* layer = popups_[kFramedShot];
        Node* panel = Popup::findBelow(layer, nullptr, "Panel");
        Node* matte = panel ? panel->getChildByName("frame_character_12") : nullptr;
        Node* one = frameOne();
        Node* picture = background();
        // Everything the crop and the popup depend on is checked before the popup is changed, so a
        // failure leaves the previous photo in its panel.
        if (!panel || !matte || !one || !picture || !cameraFrame) {
            restoreAfterFailure();
            return;
        }
        {
            engine::OptionalLookup firstShot;   // no photo before the first shot
            panel->removeChildByName("photo");
        }
        Node* file = panel->getChildByName("buttun_albumsave");
        WidgetUtils::bind(file, [this](Node* n, TouchEventType t) { saveFrame(n, t); });
        // An earlier successful saveFrame leaves this button off, so each new shot has to switch
        // it on again.
        setButton(file, true);
        showResultLater(kFramedShot);

        // The crop: the frame's window on the captured screen (one pixel per design unit).
        engine::TextureCache::shared().removeTextureForKey(path);
        // Framed shots share one file name. Without dropping the cached texture first, this call
        // could hand back the previous shot instead of the new file.
        engine::Texture* texture = engine::TextureCache::shared().addImage(path);
        const Size win = engine::SceneRunner::shared().getWinSize();
        const float x = std::floor(picture->getPositionX() + cameraFrame->getPositionX() + scrollView->getContentOffset().x);
        // Node positions count up from the bottom while the crop counts down from the top, so y is
        // flipped, in the background's unscaled units. With a window 1136 high, a scale of 2 and
        // the frame at y 200, this gives 568 - 200 = 368.
        const float y = win.height / backgroundScale - cameraFrame->getPositionY();
        const float w = one->getContentSize().width * one->getScaleX();
        const float h = one->getContentSize().height * one->getScaleY();
        const float s = backgroundScale;
        // x and y are the window's centre, so half its size is taken off, and s turns units into
        // pixels. Going on with y 368, h 200 and s 2, the crop starts (368 - 100) * 2 = 536 pixels
        // from the top and is 400 high. If the texture did not load, an empty sprite stands in and
        // the popup still opens.
        engine::Sprite* photo = texture ? engine::Sprite::createWithTexture(texture, engine::Rect((x - w / 2) * s, (y - h / 2) * s, w * s, h * s))
                                        : engine::Sprite::create();
        photo->setName("photo");
        const float width = photo->getContentSize().width;
        // A frame 400 wide and a crop 600 wide give 0.9 * 400 / 600 = 0.6, so the photo shows 360
        // wide. An empty sprite has width 0 and keeps its scale, which avoids dividing by zero.
        if (width > 0) photo->setScale(kPhotoShare * matte->getContentSize().width / width);
        matte->setLocalZOrder(kPhotoFrameZ);
        photo->setPosition(matte->getPosition() + Vec2(0, kPhotoRaise));
        panel->addChild(photo, kPhotoZ);

        showObject();
        initFrame();
        // photoSprite is what renderPhoto and the share card work from. savePath is left alone,
        // because a framed shot is kept through renderPhoto rather than through tapSave.
        photoSprite = photo;
        lastCapturePath = path;
        captureKind = kFramedShot;
        CommonNativeBridge::removeIndicator();
        if (maskClip) maskClip->setVisible(false);
    }, this);
}

// The crop as its own picture, the size it shows in the popup.
void CameraScene::renderPhoto(const std::function<void(bool, const std::string&)>& done) {
    // Draws a copy, so the sprite in the popup keeps its own anchor and position. The result is
    // reported through done, with false and an empty path when there is no photo or no render
    // target.
    engine::RefPtr<engine::Sprite> copy;
    if (photoSprite && photoSprite->getSpriteFrame()) {
        copy = engine::Sprite::createWithSpriteFrame(photoSprite->getSpriteFrame());
        copy->setScale(photoSprite->getScale());
        copy->setAnchorPoint(Vec2(0, 0));
        copy->setPosition(0, 0);
    }
    // A 600 by 500 crop at scale 0.6 becomes a 360 by 300 picture; fractions are cut off when the
    // target is made.
    const Size size = copy ? copy->getContentSize() * copy->getScale() : Size();
    engine::RefPtr<engine::RenderTarget> target(copy ? engine::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height))
                                                     : nullptr);
    if (!target) {
        done(false, "");
        return;
    }
    target->clear();
    target->draw(copy.get());
    // When saveToFile turns the request down, done is called here, so that callers waiting to
    // switch a button back on still hear of it.
    if (!target->saveToFile(newPictureName(), done, this)) done(false, "");
}

void CameraScene::tapSaveForChara(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    setButton(sender, false);
    renderPhoto([this, sender](bool saved, const std::string& path) {
        // On success the button stays off here. The listener set up in addSavedImageEvent calls
        // setSaveButtonsEnabled(true) once the result of saveImage arrives.
        if (saved) CommonNativeBridge::saveImage(path);
        else setButton(sender, true);
    });
}

// Disabled at the tap, so a second tap files nothing more; enabled again only if the filing failed.
void CameraScene::saveFrame(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    setButton(sender, false);
    // The drawing starts 0.1 seconds after the tap instead of inside the touch handler. The button
    // is already off by then, which covers the gap.
    scheduleOnce([this, sender](float) {
        renderPhoto([this, sender](bool saved, const std::string& path) {
            if (saved) fileInAlbum(path);
            else setButton(sender, true);
        });
    }, 0.1f, "saveFrame");
}

void CameraScene::fileInAlbum(const std::string& fullPath) {
    const std::string folder = writable();
    // The album gets the name relative to the writable folder: with the folder "/data/files/",
    // "/data/files/17.png" is filed as "17.png". A path outside the folder is kept whole.
    const std::string name = fullPath.compare(0, folder.size(), folder) == 0 ? fullPath.substr(folder.size()) : fullPath;
    // Any result other than 0 means the photo was not filed. The button comes back on for another
    // try and the tutorial step below is not reached.
    if (UserPhotoDAO::getInstance()->saveImage(focusedBlubbyTag, name) != 0) {
        setButton(Popup::findBelow(popups_[kFramedShot], "Panel", "buttun_albumsave"), true);
        SaveUnit::tellNotSaved();
        return;
    }
    if (UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialToAlbum)) return;
    showTutorialMessage(ParameterDAO::getInstance()->params.for_album_tutorial_text1, 0.35f);
    // The catalogue's onEnter reads this id and, when it is above 0, opens that creature's card,
    // which is how the tutorial leads from the camera to the album.
    DataManager::getInstance()->selectedBlubbyId = focusedBlubbyTag;
}

// --- the screen shot ----------------------------------------------------------------------------

void CameraScene::onTouchScreenShotButton(Node* sender, TouchEventType type) {
    // The indicator goes up at the press, before the shot starts at the release. A finished tap
    // leaves it up for AfterCaptured to remove.
    if (type == TouchEventType::began) CommonNativeBridge::showIndicator(kShooting);
    else if (type == TouchEventType::cancelled) CommonNativeBridge::removeIndicator();   // let go off the button
    else if (engine::isEnded(type)) TakeScreenShot();
}

void CameraScene::TakeScreenShot() {
    hiddenObject();
    hiddenFocus();
    const std::string name = newPictureName();
    // Drops any texture cached under this path, so the popup cannot show an older picture of the
    // same name.
    engine::TextureCache::shared().removeTextureForKey(writable() + name);
    engine::ScreenCapture::shared().capture(name, [this](bool saved, const std::string& path) { AfterCaptured(saved, path); }, this);
}

void CameraScene::AfterCaptured(bool succeeded, const std::string& path) {
    CommonNativeBridge::removeIndicator();
    if (!succeeded) {
        restoreAfterFailure();
        return;
    }
    // Played after the capture, once it is known to have worked; the framed shot plays it
    // beforehand.
    SoundManager::getInstance()->playSE(SoundManager::kCamera);
    if (maskClip) maskClip->setVisible(false);
    engine::TextureCache::shared().removeTextureForKey(path);
    WidgetUtils::showPicture(Popup::findBelow(popups_[kScreenShot], "Panel", "sample_img"), path);
    showResultLater(kScreenShot);
    showObject();
    initFrame();
    lastCapturePath = path;
    // tapSave reads savePath and the share buttons read lastCapturePath, so both are set to the
    // new file.
    savePath = path;
    captureKind = kScreenShot;
}

// --- the whole terrace --------------------------------------------------------------------------

void CameraScene::onTouchAllAreaButton(Node* sender, TouchEventType type) {
    if (type == TouchEventType::began) CommonNativeBridge::showIndicator(kShooting);
    else if (type == TouchEventType::cancelled) CommonNativeBridge::removeIndicator();
    else if (engine::isEnded(type)) TakeAllAreaScreenShot();
}

// Drawn off-screen as the terrace's own drawing, into a picture of its own: nothing on the
// screen changes meanwhile.
void CameraScene::TakeAllAreaScreenShot() {
    // Header buttons are off while the picture is made; a failure switches them on again through
    // restoreAfterFailure.
    setTouchEnabled4HeaderButton(false);
    Node* picture = background();
    const Size win = engine::SceneRunner::shared().getWinSize();
    // As wide as the scaled terrace and as high as the window: a contentWidth of 1280 at scale 1.5
    // makes a picture 1920 wide.
    engine::RefPtr<engine::RenderTarget> target(engine::RenderTarget::create(static_cast<int>(contentWidth * backgroundScale),
                                                                             static_cast<int>(win.height)));
    engine::RefPtr<engine::Sprite> whole(engine::Sprite::create("img/background.jpg"));
    if (!target || !whole || !picture) {
        restoreAfterFailure();
        return;
    }
    whole->setAnchorPoint(Vec2(0, 0));
    // Cut to a whole unit before scaling: a background at x -12.7 counts as -12, which at scale
    // 1.5 puts the copy at -18.
    whole->setPosition(std::trunc(picture->getPositionX()) * backgroundScale, 0);
    // Food, toys and creatures are made on the fresh background, not on the one on screen, so the
    // single scale set on it below covers them too.
    createFood(whole.get());
    createToys(whole.get());
    createBlubby(whole.get());
    whole->setScale(backgroundScale);
    target->clear();
    target->draw(whole.get());
    const std::string name = newPictureName();
    // The callback holds its own copy of the name, since it may run after this method has
    // returned. A false result from saveToFile is handled separately below, so the screen is
    // restored in that case as well.
    const bool asked = target->saveToFile(name, [this, name](bool saved, const std::string&) {
        if (saved) AfterAllAreaCaptured(name);
        else restoreAfterFailure();
    }, this);
    if (!asked) restoreAfterFailure();
}

void CameraScene::AfterAllAreaCaptured(std::string name) {
    CommonNativeBridge::removeIndicator();
    SoundManager::getInstance()->playSE(SoundManager::kCamera);
    if (maskClip) maskClip->setVisible(false);
    // Width over height of the terrace; a height of 0 falls back to a square.
    const float r = contentHeight > 0 ? static_cast<float>(contentWidth) / static_cast<float>(contentHeight) : 1.0f;
    Node* panel = Popup::findBelow(popups_[kAllAreaShot], nullptr, "Panel");
    const std::string path = writable() + name;
    if (Node* sample = panel ? panel->getChildByName("sample_img") : nullptr) {
        sample->setVisible(true);
        // The height stays and the width follows the ratio: with r 2 and a stored height of 300,
        // 600 by 300 shrinks to 588 by 294.
        sample->setContentSize(Size(r * sampleSize_.height, sampleSize_.height) * kWideShrink);
        engine::TextureCache::shared().removeTextureForKey(path);
        WidgetUtils::showPicture(sample, path);
        // Set a second time so that this size holds whatever showPicture did to the node.
        sample->setContentSize(Size(r * sampleSize_.height, sampleSize_.height) * kWideShrink);
        // Starts from the stored position, not the node's current one, so the shift does not add
        // up over repeated shots. A stored (320, 480) becomes about (323.2, 475.2).
        const Vec2 p = samplePosition_;
        sample->setPosition(p.x + p.x * kWideShift, p.y - p.y * kWideShift);
    }
    if (Node* image = panel ? panel->getChildByName("Image_1") : nullptr) {
        // The node's own horizontal scale multiplies its content width on screen, so the width is
        // divided by it in advance. A scale of 0 counts as 1.
        const float sx = image->getScaleX() != 0 ? image->getScaleX() : 1.0f;
        image->setContentSize(Size(image1Size_.height * r / sx, image1Size_.height) * kWideShrink);
    }
    showObject();
    initFrame();
    showResultLater(kAllAreaShot);
    // Here lastCapturePath is a bare name while savePath is a full path; saveImageForShare adds
    // the folder when it finds no slash.
    lastCapturePath = name;
    savePath = path;
    captureKind = kAllAreaShot;
}

// --- keeping and sharing ------------------------------------------------------------------------

void CameraScene::tapSave(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    // Stays off until the saved-image event reports back, so a second tap does not ask for the
    // same picture again.
    setButton(sender, false);
    CommonNativeBridge::saveImage(savePath);
}

void CameraScene::addSavedImageEvent() {
    // Expects the event to carry a C string; a null event, null data or any text but "success"
    // counts as a failure.
    savedImageListener_ = engine::SceneRunner::shared().events().addCustomListener(NativeEntries::kSavedImageEvent, [this](engine::CustomEvent* e) {
        const char* result = e ? static_cast<const char*>(e->getUserData()) : nullptr;
        if (result && std::string(result) == "success") showMessage("保存成功！", "成功了！");
        else showMessage("保存失败(´・ω・｀)", "看看设定吧！");
        // Done after success and failure alike, because tapSave switched the button off in both
        // cases.
        setSaveButtonsEnabled(true);
    }, this);   // goes with the camera
}

void CameraScene::showMessage(const std::string& title, const std::string& message) {
    CommonNativeBridge::showMessageBox(title, message);
}

void CameraScene::onTouchTweetButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // The target has to be set before saveImageForShare, which passes it on to shareCard: 0 from
    // this button, 1 from the Facebook one.
    photoShareTarget = 0;
    saveImageForShare(lastCapturePath);
}

void CameraScene::onTouchFacebookButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    photoShareTarget = 1;
    saveImageForShare(lastCapturePath);
}

void CameraScene::saveImageForShare(std::string path) {
    engine::TextureCache::shared().removeTextureForKey(writable() + shareFileName);
    // A bare name such as "17.png" gets the writable folder in front; a path that already has a
    // slash is used as it is.
    if (path.empty() || path.find('/') == std::string::npos) path = writable() + path;

    engine::RefPtr<Node> card;
    if (captureKind == kFramedShot) {
        engine::Sprite* frame = engine::Sprite::create(kShareCard);
        // Without a photo or the card picture there is nothing to compose, and sharing ends before
        // shareCard is called.
        if (!frame || !photoSprite || !photoSprite->getSpriteFrame()) return;
        card = frame;
        const Size size = frame->getContentSize();
        engine::Sprite* photo = engine::Sprite::createWithSpriteFrame(photoSprite->getSpriteFrame());
        // The photo is put together anew at the card's size. For a card 640 by 800 and a crop 600
        // wide the scale is 0.96, so the photo is 576 wide and its top centre sits at (320, 776),
        // which is 24 below the card's top.
        const float scale = kPhotoShare * size.width / photo->getContentSize().width;
        photo->setScale(scale);
        photo->setAnchorPoint(Vec2(0.5f, 1.0f));
        photo->setPosition(size.width * 0.5f, size.height - kPhotoRaise * scale);
        frame->addChild(photo);
    } else {
        engine::TextureCache::shared().removeTextureForKey(path);
        // The two unframed kinds share the file itself, read afresh because its cached texture was
        // just dropped.
        card = engine::Sprite::create(path);
        if (!card) return;
    }
    card->setAnchorPoint(Vec2(0, 0));
    card->setPosition(0, 0);
    const Size size = card->getContentSize();
    // The card sits with its lower left corner at the origin, so a target of the card's own size
    // holds it whole.
    engine::RefPtr<engine::RenderTarget> target(engine::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    if (!target) return;
    shareCard(target.get(), card.get(), photoShareTarget);
}
