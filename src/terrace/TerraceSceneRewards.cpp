// The presents the terrace hands out for a rewarded video and for a review, with the video
// button's countdown in the header and the thanks popups that pay the presents.

#include "terrace/TerraceScene.h"

#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/Settings.h"
#include "data/ParameterDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/JavaNames.h"
#include "platform/NativeLauncher.h"
#include "platform/PlatformSettings.h"
#include "simulation/DataManager.h"
#include "simulation/UserShellDAO.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

#include <string>

using engine::Node;

namespace {

constexpr float kPopupDelay = 0.1f;             // popups open just after the tap's own effect
constexpr float kThanksDelay = 0.5f;            // the thanks popup after the player is back
constexpr float kRecheckSeconds = 1.0f;         // while a passed interval waits for its present
constexpr float kRetrySeconds = 60.0f;          // after the offer's reset could not be saved
constexpr const char* kCountdownKey = "movieCountdown";
constexpr const char* kReviewAddressSetting = "review_address";
constexpr const char* kReviewAddressDefault = "https://play.google.com/store/apps/details?id=com.zururiva.game";

void tap() { SoundManager::getInstance()->playSE(SoundManager::kTap); }
std::string setting(const char* name) { return platform::PlatformSettings::get(name); }

// The header shows the totals a paid present has just changed.
void refreshShellCounts(TerraceScene* terrace) {
    // Reads the row afresh, so it has to be called after the present is paid, not before.
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const Row row = status->getDataById(1);
    terrace->setNomalShellNum(status->intOf(row, "normal_shell"));
    terrace->setGoldShellNum(status->intOf(row, "gold_shell"));
}

} // namespace

// --- the video button in the header ----------------------------------------------------------

void TerraceScene::showMovieButton() {
    Node* video = header() ? header()->findDescendant("ProjectNode_1") : nullptr;
    if (!video) return;
    // These two lists are mirrored in hideMovieButton: one pair shows while a video is on offer,
    // the other during the countdown. A node added to one method belongs in the other as well.
    for (const char* name : {"mov_play", "mov_pop_0"})
        if (Node* n = video->findDescendant(name)) n->setVisible(true);
    for (const char* name : {"mov_count", "BitmapFontLabel_3"})
        if (Node* n = video->findDescendant(name)) n->setVisible(false);
    playCsbAnimation("tv_icon.csb", video, true, 0);
    WidgetUtils::setTouchable(video->findDescendant("button"), true);
}

void TerraceScene::hideMovieButton() {
    Node* video = header() ? header()->findDescendant("ProjectNode_1") : nullptr;
    if (!video) return;
    endCsbAnimation("tv_icon.csb", video);
    for (const char* name : {"mov_play", "mov_pop_0"})
        if (Node* n = video->findDescendant(name)) n->setVisible(false);
    for (const char* name : {"mov_count", "BitmapFontLabel_3"})
        if (Node* n = video->findDescendant(name)) n->setVisible(true);
    // Without this the button could still start a video while the countdown runs.
    WidgetUtils::setTouchable(video->findDescendant("button"), false);
}

// One check at a time, under one key: every call replaces the check waiting before it.
void TerraceScene::updataMovieTime() {
    const long long now = engine::Clock::now();
    const long long interval = static_cast<long long>(ParameterDAO::getInstance()->params.intervalVideoAd) * 60;
    UserShellDAO* shells = UserShellDAO::getInstance();
    const int state = shells->isGotShowMoviePresentShell();
    unschedule(kCountdownKey);
    if (now - lastShowMovieTime >= interval && state == 2) {
        if (UserStatusDAO::getInstance()->updateData("is_showed_movie = 0", "id=1") == 0) {
            showMovieButton();
            return;
        }
        // Not saved: the countdown stays and the check comes back in a minute. The player is
        // told once, not at every try.
        if (!movieResetRefused_) {
            movieResetRefused_ = true;
            SaveUnit::tellNotSaved();
        }
        scheduleOnce([this](float) { updataMovieTime(); }, kRetrySeconds, kCountdownKey);
        return;
    }
    Node* label = header() ? header()->findDescendant("BitmapFontLabel_3") : nullptr;
    const long long left = interval + lastShowMovieTime - now;
    if (left <= 0) {
        // The time is up but the last present still waits to be collected.
        WidgetUtils::setText(label, "0");
        scheduleOnce([this](float) { updataMovieTime(); }, kRecheckSeconds, kCountdownKey);
        return;
    }
    const long long minutes = left / 60 + (left % 60 != 0 ? 1 : 0);
    WidgetUtils::setText(label, std::to_string(minutes));
    scheduleOnce([this](float) { updataMovieTime(); }, static_cast<float>(left % 60), kCountdownKey);
}

// --- watching a video ------------------------------------------------------------------------

void TerraceScene::tappedMovieButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    scheduleOnce([this](float) {
        Node* layer = popupByTag(kMoviePopup);
        if (!layer) return;
        layer->setVisible(true);
        playCsbAnimation("popup_common_tv.csb", Popup::popupNodeOf(layer), 0, 15, false, nullptr);
    }, kPopupDelay, "openPopup8");
}

void TerraceScene::showMovie(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    Node* layer = popupByTag(kMoviePopup);
    // The popup closes while the request is under way; neither waits for the other.
    if (layer) playCsbAnimation("popup_common_tv.csb", Popup::popupNodeOf(layer), 30, 45, false, [layer] { layer->setVisible(false); });
    // Only asks for a video. The answer comes back to this scene as triggerSuccess or
    // triggerFailure, so the scene has to outlive the request.
    ApppPlayVideoAdSDKPlugin::loadTrigger(setting("amoad_trigger_id1"), setting("amoad_trigger_id2"), this);
}

void TerraceScene::triggerSuccess(const char* a, const char* b, const char* c) {
    // A std::string must not be built from a null pointer, hence the empty strings. The copies
    // also outlast the plugin's own buffers.
    videoTriggerInfo = {a ? a : "", b ? b : "", c ? c : ""};
    // The music stops only now that there is a video to play; a request that fails leaves it
    // running.
    SoundManager::getInstance()->stopBackgroundMusic();
    // Registered before the click that opens the video, so that its closing or failing is reported
    // to this scene.
    ApppPlayVideoAdSDKPlugin::setLPEventDelegate(this);
    ApppPlayVideoAdSDKPlugin::onTriggerClick(platform::JavaNames::appActivityDotted(), videoTriggerInfo[1], videoTriggerInfo[2],
                                             setting("amoad_label_ios"), setting("amoad_label_android"),
                                             setting("amoad_trigger_id3"), setting("amoad_trigger_id4"), this);
    // Stays up until the video is watched, closed or failed; each of those three paths clears it.
    DataManager::getInstance()->isMoviePlaying = true;
}

void TerraceScene::triggerFailure(const char* a, const char* b) {}

// The plugin's word that the video counts as watched. This is the only path that starts the
// waiting interval.
void TerraceScene::conversion(const char* a, const char* b, const char* c) {
    conversionInfo = {a ? a : "", b ? b : "", c ? c : ""};
    showedFullMovie();
}

void TerraceScene::conversionError(const char* message) {}

void TerraceScene::showedFullMovie() {
    const long long now = engine::Clock::now();
    DataManager::getInstance()->isMoviePlaying = false;   // the video is over, saved or not
    if (UserStatusDAO::getInstance()->updateData(
            "last_show_movie_time=" + std::to_string(now) + ", is_showed_movie=1", "id=1") != 0) {
        SaveUnit::tellNotSaved();   // no present waits: the offer stays as it was
        return;
    }
    lastShowMovieTime = static_cast<int>(now);
    hideMovieButton();
    updataMovieTime();
}

// The video's page closed, watched or not: the player is back on the terrace. A video closed
// early no longer counts as playing, so the next return to the game runs the catch-up again.
void TerraceScene::closeVideoLP() {
    // The frame loop comes first, because the delayed call below can fire only while frames run.
    engine::SceneRunner::shared().startFrameLoop();
    DataManager::getInstance()->isMoviePlaying = false;
    scheduleOnce([this](float) {
        ApppPlayVideoAdSDKPlugin::prepareAdDelegate(this);
        // Opens after an unfinished video as well; whether anything is paid is settled by the
        // state check in didMovie.
        showPresentShowMoviePopup();
        SoundManager::getInstance()->playBGM();
    }, kThanksDelay, "movieFeverDelay");
}

// A failed video leaves nothing to thank for; the music stopped for it comes back.
void TerraceScene::failVideoLP() {
    // The time of the last video is left alone, so a failure costs the player no waiting.
    engine::SceneRunner::shared().startFrameLoop();
    DataManager::getInstance()->isMoviePlaying = false;
    SoundManager::getInstance()->playBGM();
}

void TerraceScene::didMovie(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    if (Node* layer = popupByTag(kDidMoviePopup))
        playCsbAnimation("popup_common.csb", Popup::popupNodeOf(layer), 30, 45, false, [this, layer] {
            layer->setVisible(false);
            closePopup();
        });
    UserShellDAO* shells = UserShellDAO::getInstance();
    // The popup closes in any case, but only a waiting present is paid. A video closed early stops
    // here.
    if (shells->isGotShowMoviePresentShell() != 1) return;
    // Needed for a present left from an earlier visit, which is paid without showedFullMovie
    // having run on this scene.
    hideMovieButton();
    // Payment comes before the two calls below: the countdown reads the present's state and the
    // header reads the new totals.
    shells->getShowMoviePresentShell();
    updataMovieTime();
    refreshShellCounts(this);
}

// --- the review ------------------------------------------------------------------------------

void TerraceScene::onTouchReviewButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    scheduleOnce([this](float) {
        tap();
        // Looked up as optional, since createPopup does not build this popup once the state is 2.
        Node* layer = optionalChild(kReviewPopup);
        if (!layer) return;   // the present is collected: no more requests
        layer->setVisible(true);
        playCsbAnimation("popup_common.csb", Popup::popupNodeOf(layer), 0, 15, false, nullptr);
    }, kPopupDelay, "openPopup9");
}

void TerraceScene::launchReviewPage(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    if (Node* layer = optionalChild(kReviewPopup))
        playCsbAnimation("popup_common.csb", Popup::popupNodeOf(layer), 30, 45, false, [this, layer] {
            layer->setVisible(false);
            closePopup();
        });
    UserShellDAO* shells = UserShellDAO::getInstance();
    // Only state 0 moves on, so opening the page again neither renews a waiting present nor brings
    // back a collected one. It is recorded before the browser comes to the front, as Android may
    // end a game in the background. The thanks follow when createPopup next runs.
    if (shells->isGotReviewPresentShell() == 0) shells->didReviewPresentShell();
    NativeLauncher::launchBrowser(Settings::getInstance().get(kReviewAddressSetting, kReviewAddressDefault).c_str());
}

// --- thanks for a review or a share ----------------------------------------------------------

namespace {

// The thanks popup closes and its present, when it still waits, is paid into the header.
void collectPresent(TerraceScene* terrace, int tag, bool waiting, void (UserShellDAO::*pay)()) {
    // The method that pays comes in as a member pointer, which lets review and share use the same
    // steps. The caller reads the state at each tap and passes it as waiting.
    Node* layer = terrace->getChildByTag(tag);
    if (layer)
        BaseScene::playCsbAnimation("popup_common.csb", Popup::popupNodeOf(layer), 30, 45, false, [terrace, layer] {
            layer->setVisible(false);
            terrace->closePopup();
        });
    // Closing does not depend on payment: with nothing waiting the popup still goes away and the
    // totals stay as they are.
    if (!waiting) return;
    (UserShellDAO::getInstance()->*pay)();
    refreshShellCounts(terrace);
}

} // namespace

void TerraceScene::didReview(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    collectPresent(this, kDidReviewPopup, UserShellDAO::getInstance()->isGotReviewPresentShell() == 1,
                   &UserShellDAO::getReviewPresentShell);
}

void TerraceScene::didShare(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    collectPresent(this, kDidSharePopup, UserShellDAO::getInstance()->isGotSharePresentShell() == 1,
                   &UserShellDAO::getSharePresentShell);
}

// --- wiring ----------------------------------------------------------------------------------

void TerraceScene::bindPresentButtons() {
    // Covers only popups that createPopup has already attached. The thanks popups for review and
    // share come later and are wired in showThanksPopup.
    Node* play = popupByTag(kPlayWithBlubbyPopup);
    WidgetUtils::bind(Popup::findBelow(play, "Panel", "button_twitter"), [this](Node* s, TouchEventType t) { onTouchTweetButton(s, t); });
    WidgetUtils::bind(Popup::findBelow(play, "Panel", "button_facebook"), [this](Node* s, TouchEventType t) { onTouchFacebookButton(s, t); });
    WidgetUtils::bind(Popup::findBelow(play, "Panel", "button_close"), [this](Node* s, TouchEventType t) { onClosePopupPlayWithBlubby(s, t); });
    Node* treasure = popupByTag(kGetTreasurePopup);
    // Both popups use the same two share handlers; share itself works out which card to draw from
    // what is visible.
    WidgetUtils::bind(Popup::findBelow(treasure, nullptr, "button_twitter"), [this](Node* s, TouchEventType t) { onTouchTweetButton(s, t); });
    WidgetUtils::bind(Popup::findBelow(treasure, nullptr, "button_facebook"), [this](Node* s, TouchEventType t) { onTouchFacebookButton(s, t); });
    WidgetUtils::bind(Popup::findBelow(popupByTag(kMoviePopup), "Panel", "button_ok"), [this](Node* s, TouchEventType t) { showMovie(s, t); });
    if (Node* review = optionalChild(kReviewPopup))
        WidgetUtils::bind(Popup::findBelow(review, "Panel", "button_ok"), [this](Node* s, TouchEventType t) { launchReviewPage(s, t); });
    WidgetUtils::bind(Popup::findBelow(popupByTag(kDidMoviePopup), "Panel", "button_ok"), [this](Node* s, TouchEventType t) { didMovie(s, t); });
}
