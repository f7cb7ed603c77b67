#pragma once
// The game's ads: the Nend bottom banner and interstitial, and the AMoAd offer wall. Keys and
// ids are settings.

#include <string>

namespace engine { class Node; }

class ExternalAdManager {
public:
    static ExternalAdManager* getInstance();   // created on first use, kept for the process

    void allLoad();          // logo scene: banner, interstitial (portrait), then everything hidden
    void allHide();          // banner hidden, interstitial dismissed
    void showNendBanner();   // on entering the terrace, catalogue, shop, toy choice or camera
    void showInerstitial();  // the interstitial, once the terrace tutorial has ended
    void showKabeAd();       // the offer wall
    void addKabeAdEvent(engine::Node* node, const std::string& name);  // that button below node opens the wall (tap sound first)

private:
    ExternalAdManager() = default;
};
