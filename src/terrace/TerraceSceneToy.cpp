// Taking a toy back from the terrace: tapping its thumbnail offers the removal; confirming it
// turns every visitor on the toy into a shell gift naming the toy and empties its places.

#include "terrace/TerraceScene.h"

#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "data/ToyDAO.h"
#include "engine/base/Log.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/EventDispatcher.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserShellDAO.h"
#include "terrace/Popup.h"
#include "terrace/RemoveToyPopup.h"
#include "terrace/ScrollViewMyExtension.h"

#include <string>
#include <vector>

using engine::Node;

void TerraceScene::tapToy(Node* sender, TouchEventType type) {
    if (type == TouchEventType::moved) {
        // A drag that starts on a toy still scrolls the terrace: the finger being delivered goes
        // on to the view as well.
        engine::EventDispatcher& events = engine::SceneRunner::shared().events();
        if (scrollView && events.deliveringTouch()) scrollView->onTouchMoved(events.deliveringTouch(), events.deliveringEvent());
        return;
    }
    if (type != TouchEventType::ended || !isTap() || !sender) return;
    DataManager::getInstance()->selectedToyId = sender->getTag();
    scheduleOnce([this](float) {
        if (!removeToyPopup) return;
        removeToyPopup->show();
        playCsbAnimation("popup_common.csb", removeToyPopup->getChildByName("popup"), 0, 15, false, nullptr);
        SoundManager::getInstance()->playSE(SoundManager::kPopup);
    }, 0.1f, "openPopup13");
}

// The gifts and the emptied places reach the file together with the field rows: a game
// stopped half-way must neither pay the visitors twice nor lose the toy's place. The toy leaves
// the screen only once the file holds it.
void TerraceScene::removeToy(int toyTag) {
    UserFieldDAO* places = UserFieldDAO::getInstance();
    SaveUnit save;
    std::vector<DataManager::_fieldStruct>& field = save.field();
    for (int place = 0; place < DataManager::kPlaceCount; ++place) {
        DataManager::_fieldStruct& spot = field[static_cast<size_t>(place)];
        if (spot.toy_tag != toyTag) continue;
        spot.toy_tag = 0;
        const int stay = places->intOf(places->getDataById(place + 1), "stay_minute");
        for (int32_t& creature : spot.blubby_ids) {
            if (creature != 0) UserShellDAO::getInstance()->insertOnePresentShell(toyTag, creature, stay);
            creature = 0;
        }
        places->writePlace(place, spot);
    }
    if (!save.commit()) return;   // nothing reached the file: the toy stays

    ToyDAO* toys = ToyDAO::getInstance();
    const std::string file = toys->valueOf(toys->getDataByCondition({"toy_tag"}, {std::to_string(toyTag)}), "file_path") + ".csb";
    Node* terrace = background();
    for (int i = 0; i < 2 && terrace; ++i) {
        engine::OptionalLookup bigToysHaveOneNode;
        if (Node* node = terrace->getChildByName(file)) node->removeFromParent();
    }
}
