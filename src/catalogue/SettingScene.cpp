/*
 * Builds the settings screen on entering: each button and check box of the layout is connected to
 * its handler by name, and the boxes take their first state from the stored settings. A tap on a
 * box writes the opposite of its former state to the store and, for music and notifications, acts
 * on it straight away. The other buttons switch the scene or open a page in the browser.
 */
#include "catalogue/SettingScene.h"

#include "app/BaseScene.h"
#include "base/Settings.h"
#include "app/SoundManager.h"
#include "catalogue/LeaveScreen.h"
#include "data/UserSettingDAO.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/CheckBox.h"
#include "platform/CommonNativeBridge.h"
#include "app/ExternalAdManager.h"
#include "platform/NativeLauncher.h"
#include "terrace/WidgetUtils.h"

using engine::Node;

namespace {

void tap() { SoundManager::getInstance()->playSE(SoundManager::kTap); }

// The nodes come from the layout by name, so one that is missing or no check box is passed over.
void setChecked(Node* node, bool on) {
    if (auto* box = dynamic_cast<engine::CheckBox*>(node)) box->setSelected(on);
}

} // namespace

engine::Scene* SettingScene::createScene() { return engine::Scene::createWith(create()); }

SettingScene* SettingScene::create() { return engine::initialized(new SettingScene()); }

bool SettingScene::init() {
    if (!Layer::init()) return false;
    setName("SettingScene");
    return true;
}

void SettingScene::onEnter() {
    Layer::onEnter();
    // Everything below needs this node: the switch methods use sceneNode() without a check, so
    // they may run only once the background has been added.
    if (!BaseScene::addSceneBackground(this, "setting.csb")) return;
    addBackButton();
    addCreditButton();
    addRuleButton();
    addLicenseButton();
    addBGMButton();
    addSEButton();
    addNotificationButton();
    createBanner();
    ExternalAdManager::getInstance()->addKabeAdEvent(sceneNode(), "Button_wall");
}

Node* SettingScene::sceneNode() const { return getChildByTag(1); }

// Connects a named child of the layout to a member function. The lambda keeps the member pointer
// and calls it on this screen, so one helper serves handlers that differ only in their target.
void SettingScene::wire(const char* name, void (SettingScene::*handler)(Node*, TouchEventType)) {
    Node* node = sceneNode() ? sceneNode()->getChildByName(name) : nullptr;
    WidgetUtils::setTouchable(node, true);
    WidgetUtils::bind(node, [this, handler](Node* sender, TouchEventType type) { (this->*handler)(sender, type); });
}

void SettingScene::addBackButton() { wire("Button_back", &SettingScene::onTouchBackButton); }
void SettingScene::addCreditButton() { wire("Button_credit", &SettingScene::onTouchCreditButton); }
void SettingScene::addRuleButton() { wire("Button_rule", &SettingScene::onTouchRuleButton); }
void SettingScene::addLicenseButton() { wire("Button_license", &SettingScene::onTouchLicenseButton); }

void SettingScene::addBGMButton() {
    wire("CheckBox_BGM", &SettingScene::onTouchBGMButton);
    // Any stored mode other than 0 counts as on.
    setChecked(sceneNode()->getChildByName("CheckBox_BGM"), UserSettingDAO::getInstance()->getBGMMode() != 0);
}

void SettingScene::addSEButton() {
    wire("CheckBox_SE", &SettingScene::onTouchSEButton);
    setChecked(sceneNode()->getChildByName("CheckBox_SE"), UserSettingDAO::getInstance()->getSEMode() != 0);
}

void SettingScene::addNotificationButton() {
    wire("CheckBox_PUSH", &SettingScene::onTouchNotificationButton);
    setChecked(sceneNode()->getChildByName("CheckBox_PUSH"), UserSettingDAO::getInstance()->getNotificationMode() != 0);
}

void SettingScene::createBanner() { BaseScene::addBanner(this, 2); }

// --- buttons ----------------------------------------------------------------------------------

void SettingScene::onTouchBackButton(Node* sender, TouchEventType type) {
    if (engine::isEnded(type)) catalogue::leaveScreenFor(EnumList::kSceneTerrace);
}

void SettingScene::onTouchCreditButton(Node* sender, TouchEventType type) {
    if (engine::isEnded(type)) catalogue::leaveScreenFor(EnumList::kSceneCredit);
}

// The pages' addresses are settings only: nothing the player or the master data can change.
void SettingScene::onTouchRuleButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    // The default address applies when the setting is absent. The text behind c_str() lives at
    // least until the end of this statement, so the pointer must not be kept for later.
    NativeLauncher::launchBrowser(Settings::getInstance().get(kRulesAddressSetting, kRulesAddressDefault).c_str());
}

void SettingScene::onTouchLicenseButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    NativeLauncher::launchBrowser(Settings::getInstance().get(kLicenseAddressSetting, kLicenseAddressDefault).c_str());
}

// --- switches: the tap first (so switching effects off still sounds), then the state before it -------

bool SettingScene::wasOn(Node* sender) {
    // The box has already toggled when it reports the end of its tap.
    auto* box = dynamic_cast<engine::CheckBox*>(sender);
    // Reads the state backwards: a box that was checked is unchecked by the time it reports, so
    // isSelected() is false and the answer is true. A sender that is no check box gives false and
    // is treated as having been off.
    return box && !box->isSelected();
}

void SettingScene::onTouchBGMButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    UserSettingDAO* settings = UserSettingDAO::getInstance();
    if (wasOn(sender)) {
        settings->setBGMMode(0);
        SoundManager::getInstance()->stopBackgroundMusic();
    } else {
        settings->setBGMMode(1);
        SoundManager::getInstance()->playBGM();
    }
}

void SettingScene::onTouchSEButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    // Stores the opposite of the former state: a box that was on writes 0, one that was off writes
    // 1.
    UserSettingDAO::getInstance()->setSEMode(wasOn(sender) ? 0 : 1);
}

void SettingScene::onTouchNotificationButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    if (wasOn(sender)) {
        UserSettingDAO::getInstance()->setNotificationMode(0);
        // Switching off also withdraws the food reminder that may already be planned, since the
        // stored mode alone would not recall it. Switching on only stores the mode and plans
        // nothing here.
        CommonNativeBridge::cancelLocalNotification(CommonNativeBridge::kTagFood);
    } else {
        UserSettingDAO::getInstance()->setNotificationMode(1);
    }
}
