#pragma once
// The settings screen (scene 11): switches for the music, the sound effects and the
// notifications, each written to the player's settings at once and in effect at once; buttons
// back to the terrace, to the credits, to the rules and licence pages (addresses from the
// settings `rules_address` and `license_address`) and to the offer wall.
//
// Its file "setting.csb" is the child "sceneBackground" (z 1, tag 1); the banner backing z 2.

#include "engine/core/Layer.h"
#include "engine/ui/TouchEventType.h"

namespace engine { class Node; class Scene; }

class SettingScene : public engine::Layer {
public:
    using Node = engine::Node;
    using TouchEventType = engine::TouchEventType;

    static constexpr const char* kRulesAddressSetting = "rules_address";
    static constexpr const char* kRulesAddressDefault = "https://zururiva.invalid/rules";
    static constexpr const char* kLicenseAddressSetting = "license_address";
    static constexpr const char* kLicenseAddressDefault = "https://zururiva.invalid/licenses";

    static engine::Scene* createScene();   // a new scene holding one settings screen
    static SettingScene* create();
    bool init() override;                  // the layer's own initialisation, named "SettingScene"
    void onEnter() override;               // the file, its buttons and switches, the banner, the wall

    // --- wiring of "setting.csb" ---
    void addBackButton();                  // "Button_back"
    void addCreditButton();                // "Button_credit"
    void addRuleButton();                  // "Button_rule"
    void addLicenseButton();               // "Button_license"
    void addBGMButton();                   // "CheckBox_BGM", checked while the music is on
    void addSEButton();                    // "CheckBox_SE", checked while the effects are on
    void addNotificationButton();          // "CheckBox_PUSH", checked while notifications are on
    void createBanner();                   // "banner_back.csb" at the bottom, z 2

    // --- handlers (ended only; each plays the tap first) ---
    void onTouchBackButton(Node* sender, TouchEventType type);          // the terrace
    void onTouchCreditButton(Node* sender, TouchEventType type);        // the credits
    void onTouchRuleButton(Node* sender, TouchEventType type);          // the rules page in the browser
    void onTouchLicenseButton(Node* sender, TouchEventType type);       // the licence page in the browser
    void onTouchBGMButton(Node* sender, TouchEventType type);           // music off and stopped, or on and playing
    void onTouchSEButton(Node* sender, TouchEventType type);            // effects off or on (this tap still sounds)
    void onTouchNotificationButton(Node* sender, TouchEventType type);  // notifications off (the food reminder cancelled) or on

private:
    SettingScene() = default;
    Node* sceneNode() const;               // "sceneBackground"
    void wire(const char* name, void (SettingScene::*handler)(Node*, TouchEventType));
    static bool wasOn(Node* sender);       // a switch's state before the tap that just toggled it
};
