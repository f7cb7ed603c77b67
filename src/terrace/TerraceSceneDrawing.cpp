// Drawing what stands on the terrace: the toy of each place, the food bowl and the visitors.
// Everything is a child of the background sprite "terrace" unless a parent is given.

#include "terrace/TerraceScene.h"

#include "base/EnumList.h"
#include "data/BlubbyDAO.h"
#include "data/FoodDAO.h"
#include "data/ToyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scheduling/Call.h"
#include "engine/scheduling/Delay.h"
#include "engine/scheduling/RepeatForever.h"
#include "engine/scheduling/Sequence.h"
#include "engine/ui/Layout.h"
#include "simulation/DataManager.h"
#include "terrace/WidgetUtils.h"

#include <algorithm>

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kMother = EnumList::kBlubbyMother;   // the mother creature eats at the bowl
constexpr int kTwins = EnumList::kBlubbyTwins;     // the twins show both halves of their spot
constexpr float kBlinkSeconds = 0.5f;       // the mother's two frames alternate this fast
const Vec2 kFoodPanelOffset(-150.0f, -70.0f);   // the bowl's tap area, in the bowl's space
// Covers a part's own picture before a creature's frame is added to it as a child, so the two do
// not show through each other.
constexpr const char* kTransparent = "img/transparent_image.png";

// Looks the toy up by its tag, not by its row id. The result can be empty when the master data has
// no such toy, so callers that draw test it with hasRow first.
Row toyRow(int toyTag) {
    return ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {std::to_string(toyTag)});
}

bool hasRow(const Row& row) {
    // The first record is tested as well as the row, because a non-empty result whose first record
    // is empty has no values to read.
    return !row.empty() && !row[0].empty();
}

bool hasCreatureRow(int tag) {
    // The tag is turned into the table's id first; the two are different numbers.
    return BlubbyDAO::getInstance()->countDataByCondition({"id"}, {std::to_string(EnumList::blubbyId(tag))}) > 0;
}

// The tag, place and slot of a creature, the key of its panel.
std::string blubbyKey(int tag, int place, int slot) {
    // Tag 1031 in place 4, slot 0 gives "1031,4,0", so two panels with the same creature tag still
    // have different names.
    return std::to_string(tag) + "," + std::to_string(place) + "," + std::to_string(slot);
}

// A toy file named by the master data; refused when it could leave the resource roots.
bool isLoadableFile(const std::string& file) {
    // An empty result from the path check means the name was refused, and a caller then skips the
    // drawing or the sheet.
    return !file.empty() && !engine::FileUtils::shared().fullPathForUntrustedName(file).empty();
}

} // namespace

// Has to run before createBlubby, which looks up the toy nodes made here and reads the child
// visibility that addToy records. The old records are dropped first because addToy fills them
// again for the toys now out.
void TerraceScene::createToys(Node* parent) {
    toyChildVisibility.clear();
    const auto& field = DataManager::getInstance()->fieldData;
    for (int place = 0; place < static_cast<int>(field.size()); ++place)
        if (field[place].toy_tag != 0) addToy(field[place].toy_tag, place, parent);
}

// Draws one toy with no visitors. The steps before addChild only choose the position and the file,
// so an early return leaves the terrace unchanged.
void TerraceScene::addToy(const int& toyTag, int place, Node* parent) {
    ToyDAO* toys = ToyDAO::getInstance();
    const Row row = toyRow(toyTag);
    if (!hasRow(row)) return;   // a toy newer master data dropped is not drawn
    Vec2 spot;
    // A toy of size 2 covers a pair of places. It is skipped at the pair's second place, so the
    // pair gets one drawing, at the position both places share.
    if (toys->intOf(row, "size") == 2) {
        if (isNotNeedPutToy(place)) return;
        spot = getTerraceBigPosition(place);
    } else {
        spot = getTerracePosition(place);
    }

    const std::string file = getToyCsbFilePath(toyTag, place);
    if (!isLoadableFile(file)) return;
    // The spot is a fraction of the picture, so it is scaled by the background's size to get the
    // node's position.
    Node* toy = getCsbNode(file, Vec2(backgroundWidth * spot.x, backgroundHeight * spot.y));
    if (!toy) return;
    toy->setScale(1.0f);
    if (!parent) parent = background();
    if (!parent) return;
    // Toys lower on the picture get a higher order and cover those behind. Place 0 at y 0.6517
    // gives 34, place 5 at y 0.2468 gives 75.
    parent->addChild(toy, static_cast<int>((1.0f - spot.y) * 100));

    // Each child's visibility is noted before the loop changes it, in child order, so that
    // addBlubby can put it back by index when a visitor arrives.
    std::vector<bool> visibility;
    for (Node* child : toy->getChildren()) {
        visibility.push_back(child->isVisible());
        if (child->getName() == "thumbnail") {
            child->setVisible(true);
            if (Node* panel = child->findDescendant("Panel_thumbnall")) {
                // addSpecialBlubby later finds this panel under the name "toyPanel" and reads the
                // toy's tag from it, so name and tag must both be set here.
                panel->setTag(toyTag);
                panel->setName("toyPanel");
                bindToyPanel(panel, toyTag);
            }
        } else {
            child->setVisible(false);
        }
    }
    toyChildVisibility[toyTag] = visibility;
}

// Adds the visitors to toys that already stand on the terrace. The bowl must be out by then too,
// since the mother is drawn on it and addFood hides her on a new bowl.
void TerraceScene::createBlubby(Node* parent) {
    // The flag records that the mother is at the bowl during this pass. Without the reset a redraw
    // would not show her on the new bowl.
    isFoodBlubbyDrawn = false;
    ToyDAO* toys = ToyDAO::getInstance();
    const auto field = DataManager::getInstance()->fieldData;
    for (int place = 0; place < static_cast<int>(field.size()); ++place) {
        const DataManager::_fieldStruct& spot = field[place];
        if (spot.toy_tag == 0) continue;
        // A toy whose slots are all 0 keeps the thumbnail view that addToy gave it.
        if (std::all_of(spot.blubby_ids.begin(), spot.blubby_ids.end(), [](int t) { return t == 0; })) continue;
        const Row row = toyRow(spot.toy_tag);
        if (!hasRow(row)) continue;
        // Repeats addToy's choice of place: a small toy counts at its own place, a larger one only
        // at the first place of its pair, where its node is.
        if (toys->intOf(row, "size") == 1 || !isNotNeedPutToy(place))
            addBlubby(spot.toy_tag, std::vector<int>(spot.blubby_ids.begin(), spot.blubby_ids.end()), place, parent);
    }
}

// Switches a toy from its thumbnail to the view with visitors, then fills the spots slot by slot.
// The node is searched by file name, and that name depends on the creature in slot 0 of the field
// data, so the toy must have been created from the same field data.
void TerraceScene::addBlubby(const int& toyTag, const std::vector<int>& blubbyTags, const int& place, Node* parent) {
    const std::string file = getToyCsbFilePath(toyTag, place);
    Node* toyNode = findNodeByName(file, parent ? parent : this);
    if (!toyNode) return;

    // A toy with no record gets an empty list here, and its remaining children are then shown by
    // default. The indexes match only while the children keep the order they had in addToy.
    const std::vector<bool>& loaded = toyChildVisibility[toyTag];
    const auto& children = toyNode->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        const std::string& name = child->getName();
        // The thumbnail and the creature spots start hidden, and a spot is shown again only once a
        // creature takes it. Other children return to the visibility they were loaded with.
        if (name == "thumbnail") child->setVisible(false);
        else if (name.size() > 5 && name.find("chara_") != std::string::npos) child->setVisible(false);
        else child->setVisible(i < loaded.size() ? loaded[i] : true);
    }

    // The file was chosen by the first creature: it alone gets the special drawing, on the
    // file's "chara_0"; the others stand on the spots after it.
    const bool specialFile = !blubbyTags.empty() && blubbyTags[0] != kMother && isSpecialBlubby(blubbyTags[0], toyTag);
    // The smallest of three limits, so the loop stays inside the tag list. With an
    // exist_blubby_num of 1, tags after the first are not looked at.
    const int spots = std::min(ToyDAO::getInstance()->intOf(toyRow(toyTag), "exist_blubby_num"),
                               static_cast<int>(std::min<size_t>(blubbyTags.size(), DataManager::kSlotCount)));
    // Here k numbers the file's spots while s numbers the field's slots. Empty slots and the
    // mother use no spot: slots holding 0, A, mother, B put A on "chara_0" and B on "chara_1".
    // With a special first creature the count starts at 1.
    int k = specialFile ? 1 : 0;
    for (int s = 0; s < spots; ++s) {
        const int t = blubbyTags[s];
        if (t == 0 || !hasCreatureRow(t)) continue;   // a creature newer master data dropped is not drawn
        // The mother is sent on from whichever slot she is in, another creature only from slot 0
        // of a special file.
        if (t == kMother || (s == 0 && specialFile)) {
            addSpecialBlubby(t, toyNode, place, s, parent);
            continue;
        }
        Node* spot = toyNode->findDescendant("chara_" + std::to_string(k));
        if (!spot) continue;   // the file has fewer spots than the toy's row says
        spot->setVisible(true);
        // On the terrace itself the animation plays. In a picture with its own parent it is held
        // at the frame the running animation of the same file has reached, so both show the same
        // pose.
        if (!parent) playCsbAnimation(file, toyNode, true, 0);
        else pauseCsbAnimation(file, toyNode, true, currentFrameOf(file));

        // Frame names repeat from sheet to sheet: each creature's sprites are made right after
        // its own sheet is loaded.
        const std::string plist = getPlistPath(toyTag, t);
        const std::string texture = getBlubbyImagePath(toyTag, t);
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        // If either file of the new sheet is refused, the cleared cache offers no frames of an
        // earlier creature by mistake, and the parts stay transparent.
        frames.removeSpriteFrames();
        if (isLoadableFile(plist) && isLoadableFile(texture)) frames.addSpriteFramesWithFile(plist, texture);
        const std::vector<std::string> names = getAnimationImagesPath(toyTag, t);
        for (size_t j = 0; j < names.size(); ++j) {
            // Name j belongs to part j of spot k, such as "chara_1_0" for the first part of the
            // second spot. This relies on getAnimationImagesPath returning the names in part
            // order.
            Node* part = toyNode->findDescendant("chara_" + std::to_string(k) + "_" + std::to_string(j));
            if (!part) continue;
            WidgetUtils::showPicture(part, kTransparent);
            if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(names[j] + ".png")) {
                // With the anchor at its lower left corner, the frame starts at the part's origin
                // instead of being centred on it.
                sprite->setAnchorPoint(Vec2(0, 0));
                part->addChild(sprite);
            }
        }

        // The panel is found by spot number but bound with the slot number, because a tap must
        // lead back to the slot in the field data. The two differ as soon as an earlier slot is
        // empty.
        if (Node* panel = spot->findDescendant("Panel_" + std::to_string(k))) bindBlubbyPanel(panel, t, place, s);
        ++k;
    }
}

// Handles two cases: the mother, drawn on the food bowl away from the toy, and a creature with its
// own file, drawn on that file's "chara_0".
void TerraceScene::addSpecialBlubby(const int& blubbyTag, Node* toyNode, const int& place, const int& slot, Node* parent) {
    Node* thumbnail = toyNode->getChildByName("thumbnail");
    Node* toyPanel = thumbnail ? thumbnail->findDescendant("toyPanel") : nullptr;
    const int toyTag = toyPanel ? toyPanel->getTag() : 0;
    auto bindPanel = [this, blubbyTag, place](Node* panel, int slotNumber) {
        if (panel) bindBlubbyPanel(panel, blubbyTag, place, slotNumber);
    };

    // Set before the bowl is searched, the flag also stands when no bowl is found. feed reads it
    // to decide whether the mother has to leave.
    if (blubbyTag == kMother && !isFoodBlubbyDrawn) {
        isFoodBlubbyDrawn = true;
        // Drawn into a picture of its own (the camera's whole terrace), the bowl is the picture's.
        Node* bowl = parent ? parent->findDescendant("terraceFood") : nullptr;
        if (!bowl && background()) bowl = background()->getChildByName("terraceFood");
        if (bowl) {
            // The bowl's tap area shrinks to its left half so the mother can be tapped too.
            if (Node* foodPanel = bowl->findDescendant("foodPanel")) {   // none where the bowl takes no taps
                engine::Size size = foodPanel->getContentSize();
                // Only the width changes: a tap area 300 wide becomes 150, with the same height
                // and position.
                size.width *= 0.5f;
                foodPanel->setContentSize(size);
            }
            if (Node* chara = bowl->findDescendant("chara_0")) {
                chara->setVisible(true);
                Node* first = chara->findDescendant("chara_0_0");
                Node* second = chara->findDescendant("chara_0_1");
                // The two frames are always set to opposite states, and either may be absent from
                // the file.
                auto showFrame = [first, second](bool firstShown) {
                    if (first) first->setVisible(firstShown);
                    if (second) second->setVisible(!firstShown);
                };
                // One round takes a second, half of it for each frame. The action runs on the node
                // that holds both frames, and feed stops it on that node.
                chara->runAction(engine::RepeatForever::create(engine::Sequence::create({
                    engine::Call::create([showFrame] { showFrame(true); }), engine::Delay::create(kBlinkSeconds),
                    engine::Call::create([showFrame] { showFrame(false); }), engine::Delay::create(kBlinkSeconds)})));
                bindPanel(chara->findDescendant("Panel_0"), slot);
            }
        }
        const auto& creatures = DataManager::getInstance()->fieldData[place].blubby_ids;
        // When the mother is the toy's only visitor, nobody is at the toy itself, so the thumbnail
        // view that addBlubby has just hidden is brought back. With another creature present the
        // children stay as addBlubby set them.
        if (std::all_of(creatures.begin(), creatures.end(), [](int t) { return t == 0 || t == kMother; }))
            for (Node* child : toyNode->getChildren()) child->setVisible(child->getName() == "thumbnail");
        return;
    }

    Node* chara = toyNode->findDescendant("chara_0");
    if (!chara) return;
    chara->setVisible(true);
    if (blubbyTag == kTwins)
        if (Node* half = chara->findDescendant("chara_0_0")) half->setVisible(true);
    const std::string file = getToyCsbFilePath(toyTag, place);
    if (!parent) playCsbAnimation(file, toyNode, true, 0);
    else pauseCsbAnimation(file, toyNode, true, currentFrameOf(file));
    // A special creature other than the mother comes here only from slot 0, so that number is
    // fixed.
    bindPanel(chara->findDescendant("Panel_0"), 0);
}

// Draws the bowl for the food marked as put out; with no such record the terrace has no bowl.
void TerraceScene::createFood(Node* parent) {
    UserFoodDAO* foods = UserFoodDAO::getInstance();
    const Row served = foods->getDataByCondition({"is_put"}, {"1"});
    if (!hasRow(served)) return;
    addFood(foods->intOf(served, "food_id"), parent);
}

void TerraceScene::addFood(int foodTag, Node* parent) {
    {
        engine::OptionalLookup firstBowl;   // at entry there is none yet
        // The old bowl goes first, so that later searches for "terraceFood" reach the new one. The
        // braces end the lookup object's life right after this call.
        removeNodeByName("terraceFood", this);
    }
    Node* bowl = makeFoodBowl(foodTag);
    Node* picture = background();
    if (!bowl || !picture) return;
    // The bowl must be attached before setFoodBar, which searches for it among the background's
    // children.
    picture->addChild(bowl, kFoodZ, kFoodTag);
    setFoodBar(UserStatusDAO::getInstance()->intOf(UserStatusDAO::getInstance()->getDataById(1), "food_rest"));
    bindFoodPanel(bowl, foodTag);
    // The mother's drawing stays hidden until addSpecialBlubby shows it.
    if (Node* chara = bowl->findDescendant("chara_0")) chara->setVisible(false);
}

// Builds the bowl without attaching it, so the caller chooses the parent. Level, tap area and the
// mother's state are also left to the caller.
Node* TerraceScene::makeFoodBowl(int foodTag) {
    FoodDAO* foods = FoodDAO::getInstance();
    const std::string filePath = foods->valueOf(foods->getDataByCondition({"id"}, {std::to_string(EnumList::foodId(foodTag))}), "file_path");
    const Vec2 spot = getFoodPosition();
    Node* bowl = getCsbNode("main_food_001.csb", Vec2(backgroundWidth * spot.x, backgroundHeight * spot.y));
    if (!bowl) return nullptr;
    bowl->setName("terraceFood");
    if (Node* full = bowl->findDescendant("food_imege1_001")) {
        // Without a file path the picture from the bowl's own file stays. The renaming below
        // happens either way, since setFoodBar and bindFoodPanel go by the new names.
        if (!filePath.empty()) WidgetUtils::showUntrustedPicture(full, "img/thumb_" + filePath + ".png");
        full->setName("notEmpty");
    }
    if (Node* empty = bowl->findDescendant("food_imege1_002")) {
        if (!filePath.empty()) WidgetUtils::showUntrustedPicture(empty, "img/empty_" + filePath + ".png");
        empty->setName("empty");
    }
    return bowl;
}

void TerraceScene::bindToyPanel(Node* panel, int toyTag) {
    WidgetUtils::setTouchable(panel, true);
    WidgetUtils::bind(panel, [this](Node* s, TouchEventType t) { tapToy(s, t); });
}

// Renames the panel to its key, so it can no longer be found as "Panel_" with a number; the search
// for it has to come before this call.
void TerraceScene::bindBlubbyPanel(Node* panel, int blubbyTag, int place, int slot) {
    WidgetUtils::setTouchable(panel, true);
    panel->setName(blubbyKey(blubbyTag, place, slot));
    panel->setTag(blubbyTag);
    WidgetUtils::bind(panel, [this](Node* sender, TouchEventType type) { tapBlubby(sender, type); });
}

void TerraceScene::bindFoodPanel(Node* bowl, int foodTag) {
    engine::Layout* panel = createPanel(bowl->findDescendant("notEmpty"), "foodPanel");
    panel->setPosition(kFoodPanelOffset);
    panel->setTag(foodTag);
    WidgetUtils::bind(panel, [this](Node* s, TouchEventType t) { tapFood(s, t); });
    // The panel hangs on the bowl and not on the "notEmpty" picture, so it does not vanish when
    // setFoodBar hides that picture.
    bowl->addChild(panel);
}

int TerraceScene::currentFrameOf(const std::string& file) const {
    // Uses find so that asking for a file with no animation adds no entry to the map; such a file,
    // or a null entry, counts as frame 0.
    auto running = animationMap.find(file);
    return running == animationMap.end() || !running->second ? 0 : running->second->getCurrentFrame();
}
