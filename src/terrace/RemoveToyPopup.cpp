/*
 * Fills the common popup with the toy removal question and binds its two buttons; OK takes the
 * selected toy off the terrace, and both buttons close the popup.
 */
#include "terrace/RemoveToyPopup.h"

#include "app/BaseScene.h"
#include "app/SoundManager.h"
#include "data/ParameterDAO.h"
#include "simulation/DataManager.h"
#include "terrace/TerraceScene.h"
#include "terrace/WidgetUtils.h"

using engine::Node;
using engine::TouchEventType;

RemoveToyPopup* RemoveToyPopup::create() { return engine::initialized(new RemoveToyPopup()); }

void RemoveToyPopup::setEvent() {
    Node* popup = getChildByName("popup");
    if (!popup) return;
    WidgetUtils::setText(popup->findDescendant("text"), ParameterDAO::getInstance()->params.remove_toy_in_terrace_alert_text);
    WidgetUtils::bind(popup->findDescendant("button_cancell"), [this](Node*, TouchEventType type) {
        if (type != TouchEventType::ended) return;
        closeAfterFrames();
        SoundManager::getInstance()->playSE(SoundManager::kTap);
    });
    WidgetUtils::bind(popup->findDescendant("button_ok"), [this](Node*, TouchEventType type) {
        if (type != TouchEventType::ended) return;
        // The popup has to be a direct child of the terrace: under another parent, OK closes it
        // without removing a toy. The selected toy is read at the tap, not when the buttons are
        // bound.
        if (auto* terrace = dynamic_cast<TerraceScene*>(getParent()))
            terrace->removeToy(DataManager::getInstance()->selectedToyId);
        closeAfterFrames();
        SoundManager::getInstance()->playSE(SoundManager::kTap);
    });
}

void RemoveToyPopup::closeAfterFrames() {
    // The popup is hidden only after frame 45, so the closing animation stays visible.
    BaseScene::playCsbAnimation(csbFile, getChildByName("popup"), 30, 45, false, [this] { hidden(); });
}
