#include "sharing/PopupShareAlert.h"

#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneRunner.h"
#include "engine/resources/TextureCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "platform/NativeLauncher.h"
#include "platform/NendModule.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kOpenDelay = 0.01f;                         // the tree is built before it animates in
constexpr const char* kButtonSound = "res/sound/se/common_btn";

engine::Widget* widget(Node* node) { return dynamic_cast<engine::Widget*>(node); }

// Plays a named clip of the file once on the node; done runs at its last frame, or at once when
// the file has no such clip (the dialog still opens and closes, just without its animation).
void playClip(const std::string& file, Node* node, const char* clip, std::function<void()> done) {
    engine::Timeline* timeline = engine::SceneFileLoader::hasTimeline(file) ? engine::SceneFileLoader::createTimeline(file) : nullptr;
    if (!timeline || !timeline->hasClip(clip)) {
        if (done) done();
        return;
    }
    node->runAction(timeline);
    timeline->setLastFrameCallback(std::move(done));
    timeline->playClip(clip, false);
}

} // namespace

PopupShareAlert* PopupShareAlert::create(const std::string& file) {
    auto* popup = new PopupShareAlert();
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

PopupShareAlert::~PopupShareAlert() {
    if (!open_) return;
    // Let go while open (its screen left): the app's field must not stay over the next screen.
    NativeLauncher::deleteKeyboard();
    NativeLauncher::setTextFieldVisible(false);
    if (csb) csb->setVisible(false);
    unbindButtons();
}

// The dialog is never part of a scene, so its lifetime ends only when its holder lets go.
std::function<void()> PopupShareAlert::whileAlive(std::function<void()> work) { return bindToLifetime(std::move(work)); }

void PopupShareAlert::showWithFilename(const std::string&, kShareType type) { show(csb.get(), type); }

void PopupShareAlert::show() {}

float PopupShareAlert::heightOffset(float windowHeight) {
    if (windowHeight == 1920) return 187.2f;
    if (windowHeight == 1776 || windowHeight == 2392 || windowHeight == 1184) return 156.0f;
    return 0.0f;
}

Node* PopupShareAlert::panel() const {
    return csb ? csb->getChildByName("alert_panel") : nullptr;
}

Node* PopupShareAlert::below(const char* name) const {
    Node* p = panel();
    return p ? p->findDescendant(name) : nullptr;
}

void PopupShareAlert::show(Node* node, int type) {
    Node* p = panel();
    if (!node || !p) return;
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    const float f = win.width / kDesignWidth;
    type_ = type;

    node->setScale(f);
    node->setVisible(false);
    node->setPositionY(node->getPositionY() - heightOffset(win.height));
    p->setPosition(win.width * 0.5f, win.height * 0.5f);

    if (auto* title = dynamic_cast<engine::Text*>(below("alert_title")))
        title->setString(type == kTwitter ? "Twitter" : "Facebook");

    // The native field lies exactly over the dialog's own text area, which stays hidden: its
    // left edge and its top edge (the app places the field from the window's top).
    if (Node* text = p->getChildByName("alert_text")) {
        text->setVisible(false);
        const engine::Size size(text->getContentSize().width * f, text->getContentSize().height * f);
        const Vec2 lowerLeft = text->convertToWorldSpace(Vec2(0, 0));
        const Vec2 upperRight = text->convertToWorldSpace(Vec2(text->getContentSize().width, text->getContentSize().height));
        NativeLauncher::initTextField(lowerLeft.x, upperRight.y, size.width, size.height, "");
    }
    NativeLauncher::setTextFieldString(type == kTwitter ? (shareMessage + "\n\n").c_str() : "");

    // Every share rewrites the same file: the picture shown must be the one just written.
    engine::TextureCache::shared().removeTextureForKey(shareImageFilePath);
    if (auto* picture = dynamic_cast<engine::ImageView*>(below("alert_screenshot")))
        picture->loadTexture(shareImageFilePath);

    engine::Widget* sendButton = widget(below("alert_button_send"));
    engine::Widget* cancelButton = widget(below("alert_button_cancel"));
    for (engine::Widget* button : {sendButton, cancelButton}) {
        if (!button) continue;
        button->setEnabled(true);
        button->setBright(true);
    }
    // The buttons are unbound when the dialog closes or goes (see unbindButtons).
    if (sendButton)
        sendButton->addTouchEventListener([this](Node*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::ended) send();
        });
    if (cancelButton)
        cancelButton->addTouchEventListener([this](Node*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::ended) cancel();
        });

    open_ = true;
    Node* tree = node;
    auto opening = whileAlive([this, tree, f] {
        tree->setVisible(true);
        tree->setScale(f);
        playClip(csbFileName, tree, "alert_show", whileAlive([this] {
            // A dialog already sent or cancelled keeps its field away.
            if (open_) NativeLauncher::setTextFieldVisible(true);
        }));
        NendModule::hideNADView();
    });
    node->scheduleOnce([opening](float) { opening(); }, kOpenDelay, "shareAlertOpen");
}

void PopupShareAlert::send() {
    if (!open_) return;   // one post per dialog, however fast the taps come
    const std::string text = NativeLauncher::getTextFieldString();
    if (type_ == kTwitter) NativeLauncher::sendTweet(text.c_str(), shareImageFilePath.c_str());
    else NativeLauncher::onShareFacebook(text.c_str(), shareImageFilePath.c_str());
    hide(nullptr);
    closeField(below("alert_button_send"));
}

void PopupShareAlert::cancel() {
    if (!open_) return;
    hide(nullptr);
    closeField(below("alert_button_cancel"));
}

void PopupShareAlert::closeField(Node* button) {
    if (engine::Widget* w = widget(button)) w->setEnabled(false);
    NativeLauncher::deleteKeyboard();
    NativeLauncher::setTextFieldVisible(false);
    SoundManager::getInstance()->playEffect(kButtonSound);
}

void PopupShareAlert::hide(std::function<void()>) {
    open_ = false;
    if (!csb) return;
    // The opening may not have run yet (a tap within its first hundredth of a second).
    csb->unschedule("shareAlertOpen");
    playClip(csbFileName, csb.get(), "alert_hide", whileAlive([this] { finishClosing(); }));
}

void PopupShareAlert::finishClosing() {
    csb->setVisible(false);
    NendModule::showNADView();
    unbindButtons();
}

// The tree may outlive the dialog in the screen: its buttons must not reach a dialog that is gone.
void PopupShareAlert::unbindButtons() {
    for (const char* name : {"alert_button_send", "alert_button_cancel"})
        if (engine::Widget* button = widget(below(name))) {
            button->addTouchEventListener(nullptr);
            button->setEnabled(false);
        }
}
