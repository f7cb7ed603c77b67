/*
 * Passes the game's ad requests to the native ad plug-ins, with keys and ids read from the
 * platform settings. allLoad creates the banner and interstitial views that the show and hide
 * methods then act on, so it has to run first. The offer wall needs no such preparation here and
 * is opened directly, or from a button wired by addKabeAdEvent.
 */
#include "app/ExternalAdManager.h"

#include "app/BaseScene.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/UserStatusDAO.h"
#include "engine/ui/Widget.h"
#include "platform/ApppAppPlayPlugin.h"
#include "platform/JavaNames.h"
#include "platform/NendModule.h"
#include "platform/PlatformSettings.h"

using platform::PlatformSettings;

ExternalAdManager* ExternalAdManager::getInstance() {
    static ExternalAdManager* instance = new ExternalAdManager();
    return instance;
}

void ExternalAdManager::allLoad() {
    NendModule::createNADViewBottom(PlatformSettings::get("nend_banner_key"), PlatformSettings::get("nend_banner_spot"));
    NendModule::createNADInterstitial(PlatformSettings::get("nend_interstitial_key"),
                                      PlatformSettings::get("nend_interstitial_spot"));
    NendModule::setInterstitialOrientationPortrait();
    allHide();
}

void ExternalAdManager::allHide() {
    NendModule::hideNADView();
    NendModule::dismissNADInterstitialView();
}

void ExternalAdManager::showNendBanner() { NendModule::showNADView(); }

void ExternalAdManager::showInerstitial() {
    // Before that tutorial stage is finished the call does nothing.
    if (UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialTerraceEnd)) NendModule::showNADInterstitialView();
}

void ExternalAdManager::showKabeAd() {
    ApppAppPlayPlugin::show(platform::JavaNames::appActivityDotted(), PlatformSettings::get("amoad_wall_id"),
                            PlatformSettings::get("amoad_wall_key"), "UIInterfaceOrientationPortrait");
}

void ExternalAdManager::addKabeAdEvent(engine::Node* node, const std::string& name) {
    // A null node makes the search cover the running scene. The cast gives null both for a missing
    // node and for one that is not a widget, and then no listener is added.
    auto* button = dynamic_cast<engine::Widget*>(BaseScene::findNodeByName(name, node));
    if (!button) return;
    // The captured pointer stays valid for as long as the button lives, since the instance is
    // never deleted.
    button->addTouchEventListener([this](engine::Node*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::ended) return;
        SoundManager::getInstance()->playSE(SoundManager::kTap);
        showKabeAd();
    });
}
