/*
 * Forwards the game's Nend banner and interstitial requests unchanged to the current plug-in host,
 * with no checks or state of its own.
 */
#include "platform/NendModule.h"

#include "platform/PlatformServices.h"

using platform::PlatformServices;

void NendModule::createNADViewBottom(const std::string& key, const std::string& spotId) {
    // The host is fetched anew for each call and not kept, because PlatformServices can replace or
    // free it between calls.
    PlatformServices::plugins().nendCreateBannerBottom(key, spotId);
}

void NendModule::createNADInterstitial(const std::string& key, const std::string& spotId) {
    PlatformServices::plugins().nendCreateInterstitial(key, spotId);
}

void NendModule::setInterstitialOrientationPortrait() { PlatformServices::plugins().nendSetInterstitialPortrait(); }

void NendModule::showNADView() { PlatformServices::plugins().nendShowBanner(); }

void NendModule::hideNADView() { PlatformServices::plugins().nendHideBanner(); }

void NendModule::showNADInterstitialView() { PlatformServices::plugins().nendShowInterstitial(); }

void NendModule::dismissNADInterstitialView() { PlatformServices::plugins().nendDismissInterstitial(); }
