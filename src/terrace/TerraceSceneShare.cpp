// Sharing from the terrace: a card of what the player looks at (the creature's card, or the
// treasure just received) is drawn off-screen into "screenshotForShare.png" and handed to the
// share dialog.

#include "terrace/TerraceScene.h"

#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/BlubbyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/ui/Layout.h"
#include "sharing/ShareUtil.h"
#include "simulation/DataManager.h"
#include "terrace/WidgetUtils.h"

#include <string>

using engine::Node;

namespace {


// Draws a picture of the creature or of a new treasure and passes it on for sharing. The two
// button handlers differ only in the service number they leave in shareTarget before calling
// share. There a fresh copy of the popup's layout is loaded instead of using the one on screen,
// filled from the database and stripped of its controls, so the visible popup is not disturbed.
// Each branch also prepares a render target of matching size and origin, and shareCard hands both
// over together. A missing layout or target ends the attempt before that.
void hide(Node* root, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Node* n = root ? root->findDescendant(name) : nullptr) n->setVisible(false);
}

} // namespace

void TerraceScene::onTouchTweetButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    Node* arrow = optionalChild(kAlbumArrowTag);
    // While the tutorial's arrow points at the album button, sharing is held back.
    if (arrow && arrow->isVisible()) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // Set before the call, since share reads it at its end: 0 from the Twitter button, 1 from the
    // Facebook button.
    shareTarget = 0;
    share();
}

void TerraceScene::onTouchFacebookButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    Node* arrow = optionalChild(kAlbumArrowTag);
    if (arrow && arrow->isVisible()) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    shareTarget = 1;
    share();
}

void TerraceScene::share() {
    const int tag = DataManager::getInstance()->selectedBlubbyId;
    BlubbyDAO* blubby = BlubbyDAO::getInstance();
    // The master row goes by blubbyId, while the treasure and the player's rows below are found by
    // the raw tag.
    const Row master = blubby->getDataById(EnumList::blubbyId(tag));
    const std::string picture = "thumb_blubby" + blubby->valueOf(master, "file_path") + ".png";

    // Neither object joins the scene tree, so these references keep them alive. They are released
    // when share returns, and shareCard receives bare pointers.
    engine::RefPtr<Node> card;
    engine::RefPtr<engine::RenderTarget> target;
    Node* treasurePopup = popupByTag(kGetTreasurePopup);
    // The treasure popup is attached from the start, so its visibility and not its presence
    // decides the branch.
    if (treasurePopup && treasurePopup->isVisible()) {
        // The treasure just received, as it looks when its popup has finished opening.
        card = engine::SceneFileLoader::load("popup_treasure_get.csb");
        if (!card) return;
        const bool big = EnumList::isBigBlubby(tag);
        WidgetUtils::showUntrustedPicture(card->findDescendant(big ? "chara_big" : "chara_nomal"), picture);
        // The layout has a slot for each size of creature; the unused one gets a transparent
        // picture so that nothing shows there.
        WidgetUtils::showPicture(card->findDescendant(big ? "chara_nomal" : "chara_big"), "img/transparent_image.png");
        TreasureDAO* treasures = TreasureDAO::getInstance();
        const Row treasure = treasures->getDataByCondition({"blubby_tag"}, {std::to_string(tag)});
        WidgetUtils::showUntrustedPicture(card->findDescendant("treasure_thumb"), treasures->valueOf(treasure, "file_path"));
        WidgetUtils::setText(card->findDescendant("treasure_name"), treasures->valueOf(treasure, "name"));
        WidgetUtils::setText(card->findDescendant("treasure_description"), treasures->valueOf(treasure, "description"));
        pauseCsbAnimation("popup_treasure_get.csb", card.get(), false, 210);
        // Comes after the animation is set to its frame, so that nothing the animation applies can
        // bring these parts back.
        hide(card.get(), {"button_close", "button_facebook", "button_twitter", "panel_0"});
        // The backdrop is made solid at full opacity, 255, to leave no see-through area behind the
        // card. The cast gives null for a missing node or another type, and the step is then
        // skipped.
        if (auto* panel = dynamic_cast<engine::Layout*>(card->findDescendant("panel"))) {
            panel->setBackgroundColorType(engine::Layout::Background::solid);
            panel->setBackgroundColorOpacity(255);
            panel->setVisible(true);
        }
        const engine::Size size = card->getContentSize();
        target = engine::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!target) return;
        target->setOrigin(card->getPosition());
    } else {
        // The creature's card without its buttons and meter, with the game's logo.
        card = engine::SceneFileLoader::load("popup_character.csb");
        // One test covers both a layout that failed to load and one without the panel.
        Node* panel = card ? card->findDescendant("Panel") : nullptr;
        if (!panel) return;
        hide(panel, {"button_album", "button_facebook", "button_twitter", "button_picture", "button_close", "love_bar",
                     "love_bar_back", "love_bar_frame", "love_heart"});
        if (Node* logo = panel->findDescendant("logo")) logo->setVisible(true);
        Node* character = panel->findDescendant("pop_normal_happy");
        WidgetUtils::showUntrustedPicture(character ? character->findDescendant("normal_happy") : nullptr, picture);
        UserBlubbyDAO* users = UserBlubbyDAO::getInstance();
        const Row user = users->getDataByCondition({"blubby_id"}, {std::to_string(tag)});
        const int friendPoints = users->intOf(user, "friend_point");
        WidgetUtils::setText(panel->findDescendant("name_text"), blubby->valueOf(master, "name"));
        WidgetUtils::setText(panel->findDescendant("number_002"), std::to_string(users->intOf(user, "meet_num")));
        WidgetUtils::setText(panel->findDescendant("number_001"), std::to_string(friendPoints));
        const char* hearts[] = {"heart_001", "heart_002", "heart_003"};
        // Shows the one heart that matches the grade and hides the others: grade 1 leaves only
        // heart_002 visible.
        for (int grade = 0; grade < 3; ++grade)
            if (Node* heart = panel->findDescendant(hearts[grade])) heart->setVisible(grade == heartGrade(friendPoints));
        // The size comes from the panel's parent, but the origin below is the panel's own corner
        // in world coordinates, so the picture begins where the panel does.
        const engine::Size size = panel->getParent()->getContentSize();
        target = engine::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!target) return;
        target->setOrigin(panel->convertToWorldSpace(engine::Vec2()));
    }

    shareCard(target.get(), card.get(), shareTarget);
}

void TerraceScene::shareCard(engine::RenderTarget* target, Node* card, int service) {
    ShareUtil::shareCard(target, card, service, this, shareAlert);
}
