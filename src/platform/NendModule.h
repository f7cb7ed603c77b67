#pragma once
// Nend's bottom banner and interstitial, as the game calls them.

#include <string>

class NendModule {
public:
    static void createNADViewBottom(const std::string& key, const std::string& spotId);    // the bottom banner
    static void createNADInterstitial(const std::string& key, const std::string& spotId);  // the interstitial
    static void setInterstitialOrientationPortrait();                                      // portrait only
    static void showNADView();                                                             // banner shown
    static void hideNADView();                                                             // banner hidden
    static void showNADInterstitialView();                                                 // interstitial shown
    static void dismissNADInterstitialView();                                              // interstitial dismissed
};
