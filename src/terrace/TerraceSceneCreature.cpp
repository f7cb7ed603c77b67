// Tapping a creature opens its card; stroking its picture fills the heart meter, and a full
// meter is one play: friendship rises, the play counts for this visit and the creature reacts
// by its grade, a favourite handing over its treasure once in the game.

#include "terrace/TerraceScene.h"

#include "app/ExternalAdManager.h"
#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/BlubbyDAO.h"
#include "data/MasterDAO.h"
#include "data/ParameterDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserSettingDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserTreasureDAO.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserShellDAO.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

#include <string>

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kPopupDelay = 0.1f;
constexpr int kTwin = EnumList::kBlubbyTwins;   // the twins have a picture of their own
constexpr int kStrokeSoundEvery = 35;          // counted moves between two stroking sounds
constexpr int kReviewDue = 2;                  // is_reviewed_after_play: the second play asks for a review
// Last value of the counter: completePlay() stops counting once it is reached.
// onClosePopupPlayWithBlubby() writes it as the literal 3 in its SQL text, so the two must change
// together.
constexpr int kReviewShown = 3;
constexpr const char* kTreasureLoopSound = "res/sound/se/planet_tap";

// The reaction frames of each grade, in the creature's own file.
struct Reaction {
    int from, to;
};
// Indexed by the result of heartGrade(), so there must be one entry per grade, in the order 0, 1,
// 2. A favourite, grade 2, plays frames 270 to 362.
constexpr Reaction kReactions[] = {{140, 185}, {195, 255}, {270, 362}};

int reviewCounter() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    return status->intOf(status->getDataById(1), "is_reviewed_after_play");
}

} // namespace

// --- the creature's card -----------------------------------------------------------------------

bool TerraceScene::voiced(int blubbyTag) {
    BlubbyDAO* blubby = BlubbyDAO::getInstance();
    return blubby->intOf(blubby->getDataById(EnumList::blubbyId(blubbyTag)), "voice_type") != 0;
}

// Uses the same twin test as characterNode(): the file's timeline is played on the node that
// method returns, so a further special picture has to be added to both, and to the visibility
// switch in tapBlubby().
const char* TerraceScene::characterFile(int blubbyTag) {
    return blubbyTag == kTwin ? "pop_normal_happy_twin.csb" : "pop_normal_happy.csb";
}

std::string TerraceScene::creaturePicture(int blubbyTag) {
    BlubbyDAO* blubby = BlubbyDAO::getInstance();
    return "thumb_blubby" + blubby->valueOf(blubby->getDataById(EnumList::blubbyId(blubbyTag)), "file_path") + ".png";
}

// Tests the higher threshold first, and both are inclusive. With thresholds of 10 and 30, for
// example, 9 points give 0, 10 give 1, 29 still give 1 and 30 give 2. The result picks both the
// heart on the card and the reaction frames.
int TerraceScene::heartGrade(int friendPoints) {
    const ParameterDAO::ParamsStruct& params = ParameterDAO::getInstance()->params;
    if (friendPoints >= params.friendPointFavorite) return 2;
    if (friendPoints >= params.friendPointFriend) return 1;
    return 0;
}

// Null when the card or the wanted picture is not found; the stroking code checks for that before
// it animates.
Node* TerraceScene::characterNode(int blubbyTag) const {
    Node* panel = Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), nullptr, "Panel");
    if (!panel) return nullptr;
    return panel->findDescendant(blubbyTag == kTwin ? "pop_normal_happy_twin" : "pop_normal_happy");
}

void TerraceScene::setNameOnPopup(const std::string& text) {
    WidgetUtils::setText(Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), "Panel", "name_text"), text);
}

void TerraceScene::setCameNumOnPopup(int num) {
    WidgetUtils::setText(Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), "Panel", "number_002"), std::to_string(num));
}

void TerraceScene::setFriendlyOnPopup(int num) {
    WidgetUtils::setText(Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), "Panel", "number_001"), std::to_string(num));
}

void TerraceScene::setHeartMeter() {
    WidgetUtils::setPercent(Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), "Panel", "love_bar"), static_cast<float>(heartValue));
}

// Sets the visibility of all three hearts, not just the new one, so a rise in grade during a play
// also hides the heart shown before.
void TerraceScene::setHeartColor(int friendPoints) {
    const char* hearts[] = {"heart_001", "heart_002", "heart_003"};
    const int grade = heartGrade(friendPoints);
    for (int g = 0; g < 3; ++g)
        if (Node* heart = Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), "Panel", hearts[g])) heart->setVisible(g == grade);
}

void TerraceScene::tapBlubby(Node* sender, TouchEventType type) {
    // The isTap() test keeps a drag that starts on a creature, meant to scroll the terrace, from
    // opening its card.
    if (type != TouchEventType::ended || !isTap() || !sender) return;
    Node* layer = popupByTag(kPlayWithBlubbyPopup);
    if (!layer) return;
    const int tag = sender->getTag();
    DataManager* manager = DataManager::getInstance();
    // The tapped panel's name is the key of this visit's play: completePlay() saves under it and
    // reads the creature's tag from its leading digits. The name must therefore begin with the
    // tag, or be empty for the album tutorial.
    manager->playingBlubbyKey = sender->getName();
    SoundManager::getInstance()->playSE(voiced(tag) ? SoundManager::kCall1A : SoundManager::kCall1B);

    Node* panel = Popup::findBelow(layer, nullptr, "Panel");
    Node* normal = panel->findDescendant("pop_normal_happy");
    Node* twin = panel->findDescendant("pop_normal_happy_twin");
    // The card holds both pictures and is reused for every creature, so each opening sets both.
    // Only the common picture gets a new texture; the twins' node is shown as it is.
    if (normal) normal->setVisible(tag != kTwin);
    if (twin) twin->setVisible(tag == kTwin);
    if (tag != kTwin && normal) WidgetUtils::showUntrustedPicture(normal->findDescendant("normal_happy"), creaturePicture(tag));
    Node* character = characterNode(tag);
    if (Node* area = character ? character->getChildByName("Panel") : nullptr) {
        // playWithBlubby() learns which creature is being stroked from this tag alone, so it has
        // to be renewed at each opening of the shared card.
        area->setTag(tag);
        WidgetUtils::setTouchable(area, true);
        WidgetUtils::bind(area, [this](Node* s, TouchEventType t) { playWithBlubby(s, t); });
    }

    UserBlubbyDAO* users = UserBlubbyDAO::getInstance();
    const Row user = users->getDataByCondition({"blubby_id"}, {std::to_string(tag)});
    const int friendPoints = users->intOf(user, "friend_point");
    BlubbyDAO* blubby = BlubbyDAO::getInstance();
    setNameOnPopup(blubby->valueOf(blubby->getDataById(EnumList::blubbyId(tag)), "name"));
    setCameNumOnPopup(users->intOf(user, "meet_num"));
    setFriendlyOnPopup(friendPoints);
    setHeartColor(friendPoints);

    // The texts, heart and meter are set right away while the card itself appears after the delay,
    // so it is already filled in when it becomes visible.
    scheduleOnce([this, layer, tag](float) {
        layer->setVisible(true);
        playCsbAnimation("popup_character.csb", Popup::popupNodeOf(layer), 0, 20, false, nullptr);
        playCsbAnimation(characterFile(tag), characterNode(tag), 0, 80, true, nullptr);
    }, kPopupDelay, "openPopup4");

    if (!sender->getName().empty()) {
        // A creature already played with starts at 100, where strokeCreature() neither raises the
        // meter nor reports a completed play. It still reacts to the finger, but cannot be
        // rewarded again on this visit.
        heartValue = UserFieldDAO::getInstance()->isPlayedWithOneBlubby(sender->getName()) ? 100 : 0;
    } else {
        // Opened for the album tutorial: the player is to go on to the album, not close it.
        WidgetUtils::setTouchable(Popup::findBelow(layer, "Panel", "button_close"), false);
        // A full meter also keeps completePlay() from running with the empty key of this opening.
        heartValue = 100;
    }
    setHeartMeter();
    displayPopup();
    manager->selectedBlubbyId = tag;
}

// --- stroking ----------------------------------------------------------------------------------

void TerraceScene::playWithBlubby(Node* sender, TouchEventType type) {
    if (!sender) return;
    Node* arrow = optionalChild(kAlbumArrowTag);
    Node* treasure = popupByTag(kGetTreasurePopup);
    // This comes before the switch, so lifting the finger is ignored too. That matters after a
    // completed play: while the touch blocker is up, the ended branch would otherwise stop the
    // reaction and return the creature to its idle loop.
    if ((arrow && arrow->isVisible()) || (treasure && treasure->isVisible()) || (touchBlocker && touchBlocker->isVisible()))
        return;
    const int tag = sender->getTag();
    Node* character = characterNode(tag);
    if (!character) return;

    switch (type) {
    case TouchEventType::began:
        // Only the state of one stroke is reset here. heartValue is left alone, so the meter keeps
        // its level when the finger is lifted and put down again while the card is open.
        rubAnimationStarted = false;
        rubCount = 0;
        strokeRefused_ = false;
        SoundManager::getInstance()->playSE(voiced(tag) ? SoundManager::kCall1A : SoundManager::kCall1B);
        return;
    case TouchEventType::moved:
        if (strokeCreature(sender)) completePlay();
        return;
    case TouchEventType::ended:
    case TouchEventType::cancelled:
        character->stopAllActions();
        playCsbAnimation(characterFile(tag), character, 0, 80, true, nullptr);
        // Cleared directly, without relying on the rub animation's own end callback, since that
        // animation has just been stopped.
        rubAnimationStarted = false;
        rubCount = 0;
        return;
    }
}

// One move of a stroke: inside the creature's picture it counts, plays the stroking sound now
// and then and raises the meter (one point a move up to 50, then every other move); true when
// the meter would go from 99 to 100, which the caller turns into the completed play.
bool TerraceScene::strokeCreature(Node* sender) {
    const int tag = sender->getTag();
    Node* character = characterNode(tag);
    if (!character) return false;
    // The creature's picture as the finger sees it, in world space.
    const engine::Rect box = sender->getBoundingBox();
    // The bounding box is in the parent's coordinates while the finger is compared in world space,
    // hence the conversion of the origin.
    const Vec2 origin = sender->getParent() ? sender->getParent()->convertToWorldSpace(box.origin) : box.origin;
    Node* panel = Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), nullptr, "Panel");
    const float scale = (panel ? panel->getScale() : 1.0f) * sender->getScale();
    const engine::Rect area(origin.x, origin.y, box.size.width * scale, box.size.height * scale);
    // A move outside the picture, or after a refused save, leaves rubCount untouched, so it
    // affects neither the sound nor the every-other-move rule.
    if (strokeRefused_ || !area.containsPoint(lastTouchLocation)) return false;

    rubCount += 1;
    if (rubCount % kStrokeSoundEvery == 0) SoundManager::getInstance()->playSE(SoundManager::kStroke);
    // One unbroken stroke from an empty meter reaches 51 on move 51 and 52 on move 52, then gains
    // a point on each even move: 53 on move 54, 99 on move 146. Move 148 completes the play.
    const bool advances = heartValue <= 50 || rubCount % 2 == 0;
    if (advances) {
        if (heartValue <= 98) {
            heartValue += 1;
            setHeartMeter();
        } else if (heartValue == 99) {
            // The meter is left at 99 here; showCompletedPlay() sets 100 only once the play is
            // saved. After a refused save a new stroke starts with rubCount 0, so its second
            // counted move tries again.
            return true;
        }
    }
    // Moves arrive much faster than frames 90 to 131 play, so the flag lets the animation finish
    // before a later move starts it again.
    if (!rubAnimationStarted) {
        playCsbAnimation(characterFile(tag), character, 90, 131, false, [this] { rubAnimationStarted = false; });
        rubAnimationStarted = true;
    }
    return false;
}

// The card after a completed play: the full meter, the new friendship with its heart, the
// creature's happy call. Returns the friend points shown.
int TerraceScene::showCompletedPlay(int blubbyTag) {
    heartValue = 100;
    setHeartMeter();
    UserBlubbyDAO* users = UserBlubbyDAO::getInstance();
    // Read again from the database after the commit, so the card and the grade derived from it
    // show the points as saved, including this play.
    const int friendPoints = users->intOf(users->getDataByCondition({"blubby_id"}, {std::to_string(blubbyTag)}), "friend_point");
    setFriendlyOnPopup(friendPoints);
    setHeartColor(friendPoints);
    SoundManager::getInstance()->playSE(voiced(blubbyTag) ? SoundManager::kCall2A : SoundManager::kCall2B);
    return friendPoints;
}

// The friendship, the played flag with the day's count and the review counter of one play
// land together: a game stopped half-way must not count a play it did not reward, or reward
// a play twice.
void TerraceScene::completePlay() {
    DataManager* manager = DataManager::getInstance();
    const std::string key = manager->playingBlubbyKey;
    const int tag = std::atoi(key.c_str());
    // Tells the closing of the card whether to show an interstitial. It turns false when the play
    // leaves the review counter at 2, because that closing may ask for a review instead.
    bool interstitialDue = true;
    {
        SaveUnit save;
        if (UserShellDAO::getInstance()->isGotReviewPresentShell() != 2) {
            const int counter = reviewCounter();
            if (counter != kReviewShown) {
                // The cap keeps plays from reaching 3, which only the closing of the card stores.
                // Counter 0 becomes 1 with an interstitial due; 1 becomes 2 with none; a further
                // play before the card closes leaves it at 2, again with none.
                const int next = std::min(counter + 1, kReviewDue);
                UserStatusDAO::getInstance()->updateData("is_reviewed_after_play=" + std::to_string(next), "id=1");
                if (next == kReviewDue) interstitialDue = false;
            }
        }
        UserBlubbyDAO::getInstance()->incrementFriendPoint(key);
        (void)UserFieldDAO::getInstance()->setPlayedWithOneBlubby(key, save.field());   // a failure refuses the commit
        if (!save.commit()) {   // nothing reached the file: the meter stays short of full until the finger lifts
            strokeRefused_ = true;
            return;
        }
    }
    // Set only after a successful commit, so a refused play does not bring up an interstitial when
    // the card closes.
    manager->isPlayingWithBlubby = interstitialDue;
    const int friendPoints = showCompletedPlay(tag);

    Node* character = characterNode(tag);
    // The grade comes from the new points, so the play that lifts a creature to favourite already
    // shows the favourite's reaction and goes on to the treasure.
    const int grade = heartGrade(friendPoints);
    if (character) {
        character->stopAllActions();
        // Every path that shows the blocker here relies on the reaction's end callback to hide it
        // again. The callback hides it before giveTreasure() opens its popup, whose close button
        // needs touches.
        if (touchBlocker) touchBlocker->setVisible(true);
        playCsbAnimation(characterFile(tag), character, kReactions[grade].from, kReactions[grade].to, false,
                         [this, character, tag, grade] {
                             playCsbAnimation(characterFile(tag), character, 0, 80, true, nullptr);
                             if (touchBlocker) touchBlocker->setVisible(false);
                             if (grade == 2) giveTreasure(tag);
                         });
    }
    // Once the reaction is over and the blocker gone, the same finger may still be moving. With
    // the flag set, those moves do not start the rub animation over the idle loop; the next touch
    // clears it.
    rubAnimationStarted = true;
}

// --- the treasure ------------------------------------------------------------------------------

void TerraceScene::giveTreasure(int blubbyTag) {
    // Called after each completed play with a favourite, so it does its own checking: it returns
    // for a creature without a treasure and for one whose treasure is already owned.
    TreasureDAO* treasures = TreasureDAO::getInstance();
    const Row treasure = treasures->getDataByCondition({"blubby_tag"}, {std::to_string(blubbyTag)});
    if (SQLiteDAO::isMissing(treasure)) return;
    const int id = treasures->intOf(treasure, "id");
    UserTreasureDAO* owned = UserTreasureDAO::getInstance();
    if (owned->valueOf(owned->getDataById(id), "is_get") != "0") return;
    // Recorded before anything is shown, so leaving during the animation does not lose the
    // treasure or hand it out again.
    owned->updateData("is_get = 1", "id = " + std::to_string(id));

    Node* layer = popupByTag(kGetTreasurePopup);
    Node* popup = Popup::popupNodeOf(layer);
    if (!popup) return;
    const bool big = EnumList::isBigBlubby(blubbyTag);
    WidgetUtils::showUntrustedPicture(popup->findDescendant(big ? "chara_big" : "chara_nomal"), creaturePicture(blubbyTag));
    // The popup has two picture nodes and is reused, so the one not needed is blanked; otherwise
    // an earlier creature could still be seen in it.
    WidgetUtils::showPicture(popup->findDescendant(big ? "chara_nomal" : "chara_big"), "img/transparent_image.png");
    WidgetUtils::showUntrustedPicture(popup->findDescendant("treasure_thumb"), treasures->valueOf(treasure, "file_path"));
    WidgetUtils::setText(popup->findDescendant("treasure_name"), treasures->valueOf(treasure, "name"));
    WidgetUtils::setText(popup->findDescendant("treasure_description"), treasures->valueOf(treasure, "description"));

    layer->setVisible(true);
    // Three stages, each started by the end of the one before: frames 0 to 145 open the popup, 145
    // to 179 play with the gift sound, then 180 to 210 repeat until it is closed.
    playCsbAnimation("popup_treasure_get.csb", popup, 0, 145, false, [this, popup] {
        SoundManager::getInstance()->playSE(SoundManager::kGift);
        playCsbAnimation("popup_treasure_get.csb", popup, 145, 179, false, [this, popup] {
            playCsbAnimation("popup_treasure_get.csb", popup, 180, 210, true, nullptr);
            // The sound setting is checked here because the loop goes through playEffect(), which
            // returns the id that closeTreasurePopup() needs to stop it.
            if (UserSettingDAO::getInstance()->getSEMode() != 0) {
                treasureSoundId = static_cast<unsigned>(SoundManager::getInstance()->playEffect(kTreasureLoopSound, true));
            }
        });
    });
    WidgetUtils::bind(popup->findDescendant("button_close"), [this](Node* s, TouchEventType t) { closeTreasurePopup(s, t); });
}

void TerraceScene::closeTreasurePopup(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    // Zero means no loop is playing, as when sound effects are off or the popup is closed before
    // its last stage. Resetting the id keeps a second tap from stopping a sound by an old id.
    if (treasureSoundId != 0) {
        SoundManager::getInstance()->stopEffect(static_cast<int>(treasureSoundId));
        treasureSoundId = 0;
    }
    Node* layer = popupByTag(kGetTreasurePopup);
    Node* popup = Popup::popupNodeOf(layer);
    if (!popup) return;
    // The repeating frames must stop before the closing frames run on the same node.
    popup->stopAllActions();
    playCsbAnimation("popup_treasure_get.csb", popup, 211, 220, false, [layer] { layer->setVisible(false); });
    SoundManager::getInstance()->playSE(SoundManager::kTap);
}

// --- closing the card --------------------------------------------------------------------------

void TerraceScene::onClosePopupPlayWithBlubby(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    // The terrace is unlocked at once, before the closing frames and even if the card's layer is
    // not found, so it cannot stay locked.
    closePopup();
    Node* layer = popupByTag(kPlayWithBlubbyPopup);
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    if (!layer) return;
    playCsbAnimation("popup_character.csb", Popup::popupNodeOf(layer), 30, 45, false, [this, layer] {
        layer->setVisible(false);
        DataManager* manager = DataManager::getInstance();
        // One closing shows either the interstitial or the review request, not both. Clearing the
        // flag means that opening and closing the card again without a new play brings no further
        // interstitial.
        if (manager->isPlayingWithBlubby) {
            ExternalAdManager::getInstance()->showInerstitial();
            manager->isPlayingWithBlubby = false;
            return;
        }
        if (UserShellDAO::getInstance()->isGotReviewPresentShell() == 2) return;
        if (reviewCounter() == kReviewDue) {
            // Stored before the request and whether or not it is made, so this path asks at most
            // once. The button's handler is reused with a null sender and must go on accepting
            // one.
            UserStatusDAO::getInstance()->updateData("is_reviewed_after_play=3", "id=1");
            if (MasterDAO::getInstance()->isNeedDiplayAd()) onTouchReviewButton(nullptr, TouchEventType::ended);
        }
    });
}
