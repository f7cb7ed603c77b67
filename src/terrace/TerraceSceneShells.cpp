// The header's shell counts and balloon, and opening the shell list.

#include "terrace/TerraceScene.h"

#include "app/SoundManager.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/ShellGetPopup.h"
#include "terrace/WidgetUtils.h"

using engine::Node;

namespace {
// Keeps the header's two shell counts and its balloon current and opens the shell list from the
// balloon. The list popup is created once and shown again on each tap. Calls made without a header
// change nothing.
constexpr const char* kHeaderFile = "main_header.csb";
} // namespace

void TerraceScene::createShellNotificationBtn() {
    if (Node* head = header())
        WidgetUtils::bind(head->findDescendant("button_balloon"),
                          [this](Node* s, TouchEventType t) { tapShellNotification(s, t); });
    shellGetPopup = ShellGetPopup::create();
    if (shellGetPopup) addChild(shellGetPopup, kPopupZ);
}

void TerraceScene::setShellNotification(bool on) {
    Node* head = header();
    if (!head) return;
    // Ends the loop of an earlier call, which would otherwise run on beneath the new animation.
    head->stopAllActions();
    if (on) {
        playCsbAnimation(kHeaderFile, head, 5, 35, true, nullptr);
    } else {
        // Playing from 0 to 0 puts the header back in its first frame; the balloon's parts are
        // hidden once that is done.
        playCsbAnimation(kHeaderFile, head, 0, 0, false, [head] {
            for (const char* part : {"button_shell_balloon_001_0_1", "button_shell_balloon_001_1_2"})
                if (Node* node = head->findDescendant(part)) node->setVisible(false);
        });
    }
    if (Node* balloon = head->findDescendant("button_balloon")) balloon->setVisible(on);
}

void TerraceScene::tapShellNotification(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended || !shellGetPopup) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    shellGetPopup->show();
    if (Node* popup = shellGetPopup->getChildByName("popup"))
        playCsbAnimation("popup_shellget.csb", popup, 0, 20, false, nullptr);
    // Keeps drags on the list from scrolling the terrace; the view stays off until other code
    // enables it.
    if (scrollView) scrollView->setTouchEnabled(false);
}

void TerraceScene::setNomalShellNum(int num) {
    if (Node* head = header()) WidgetUtils::setText(head->findDescendant("number_001"), std::to_string(num));
}

void TerraceScene::setGoldShellNum(int num) {
    if (Node* head = header()) WidgetUtils::setText(head->findDescendant("number_002"), std::to_string(num));
}
