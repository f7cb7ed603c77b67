// Where things stand on the terrace picture, and which files draw a toy and its visitors.
// Positions are fractions of the picture's size, origin at its lower left corner.

#include "terrace/TerraceScene.h"

#include "base/EnumList.h"
#include "data/SQLiteDAO.h"
#include "data/ToyDAO.h"
#include "engine/resources/FileUtils.h"
#include "simulation/DataManager.h"

#include <algorithm>
#include <cctype>

using engine::Vec2;

namespace {

const Vec2 kOutside(-1000.0f, -1000.0f);   // far off the picture: a spot that does not exist

// The index is the place number. On a picture 1000 by 500, place 4 lies at about 781 across and
// 207 up.
const Vec2 kPlacePositions[DataManager::kPlaceCount] = {
    {0.46981555f, 0.6516701f},  {0.3903957f, 0.56951046f},  {0.43518737f, 0.41516775f},
    {0.5261596f, 0.2831255f},   {0.7811162f, 0.4148841f},   {0.7491385f, 0.24683098f},
    {0.24715784f, 0.61587197f}, {0.2875774f, 0.43946108f},  {0.2296318f, 0.28488606f},
    {0.85863787f, 0.62910306f}, {0.9283543f, 0.41126516f},  {0.90706235f, 0.26845413f},
    {0.05914569f, 0.65519124f}, {0.080434754f, 0.35036922f},
};

// A creature with a drawing of its own on one toy: the toy tag, the creature tag and the file.
struct SpecialPair {
    int toyTag;
    int blubbyTag;
    const char* file;
};
// Both tags have to match, because one creature can have different files on different toys: 1030
// has one for toy 2004 and another for 2005.
const SpecialPair kSpecialPairs[] = {
    {2001, 1031, "toy_ball_ashika.csb"},        {2002, 1012, "toy_rope_boxer.csb"},
    {2004, 1030, "toy_teaset_gentleman_1.csb"}, {2005, 1030, "toy_teaset_gentleman_0.csb"},
    {2007, 1024, "toy_juce_0_maid.csb"},        {2015, 1020, "toy_slide_legend.csb"},
    {2020, 1018, "toy_supring_prince.csb"},     {2024, 1026, "toy_sofa_2_twin.csb"},
    {2025, 1026, "toy_sofa_4_twin.csb"},        {2026, 1026, "toy_sofa_1_twin.csb"},
    {2027, 1026, "toy_sofa_3_twin.csb"},
};

// The result points into the constant table, so it stays valid and must not be freed; null means
// the pair has no drawing of its own.
const SpecialPair* findSpecialPair(int toyTag, int blubbyTag) {
    for (const SpecialPair& pair : kSpecialPairs)
        if (pair.toyTag == toyTag && pair.blubbyTag == blubbyTag) return &pair;
    return nullptr;
}

Row toyRowByTag(int toyTag) {
    return ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {std::to_string(toyTag)});
}

} // namespace

// The range check comes before the table is indexed, so a place outside it gets the far-off spot.
Vec2 TerraceScene::getTerracePosition(int place) {
    if (place < 0 || place >= DataManager::kPlaceCount) return kOutside;
    return kPlacePositions[place];
}

// Both places of a pair give the same spot, so the result does not depend on which one holds the
// toy. Places outside the four pairs have no room for a big toy.
Vec2 TerraceScene::getTerraceBigPosition(int place) {
    switch (place) {
    case 0: case 1: return Vec2(0.43038195f, 0.6380086f);
    case 2: case 7: return Vec2(0.36788195f, 0.41519952f);
    case 4: case 10: return Vec2(0.8585069f, 0.40757042f);
    case 8: case 13: return Vec2(0.15642361f, 0.3177817f);
    default: return kOutside;
    }
}

// The relation works both ways: 2 gives 7 and 7 gives 2. A place without a partner gives -1, which
// must be checked before it is used as an index.
int TerraceScene::getTerracePairBigPosition(int place) {
    switch (place) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 7;
    case 7: return 2;
    case 4: return 10;
    case 10: return 4;
    case 8: return 13;
    case 13: return 8;
    default: return -1;
    }
}

bool TerraceScene::isNotNeedPutToy(const int& place) { return DataManager::isSecondPlaceOfPair(place); }

Vec2 TerraceScene::getFoodPosition() {
    return Vec2(0.40868345f, 0.24295774f);
}

// The creature in slot 0 alone decides on a special file: toy 2001 with 1031 there gives
// "toy_ball_ashika.csb", while 1031 in a later slot leaves the toy's usual file. The answer can
// therefore change with the field data. It is empty when the toy has no file path.
std::string TerraceScene::getToyCsbFilePath(const int& toyTag, const int& place) {
    const auto& field = DataManager::getInstance()->fieldData;
    if (place >= 0 && place < static_cast<int>(field.size())) {
        if (const SpecialPair* pair = findSpecialPair(toyTag, field[place].blubby_ids[0])) return pair->file;
    }
    ToyDAO* toys = ToyDAO::getInstance();
    const std::string filePath = toys->valueOf(toyRowByTag(toyTag), "file_path");
    return filePath.empty() ? std::string() : filePath + ".csb";
}

// The mother counts as special on any toy because she is drawn at the bowl; addBlubby rules her
// out separately when it tests for a special file.
bool TerraceScene::isSpecialBlubby(const int& blubbyTag, const int& toyTag) {
    return blubbyTag == EnumList::kBlubbyMother || findSpecialPair(toyTag, blubbyTag) != nullptr;
}

// The creature plays no part in the result: one sheet description serves all visitors of a toy,
// and getBlubbyImagePath picks the texture for each.
std::string TerraceScene::getPlistPath(const int& toyTag, const int& blubbyTag) {
    ToyDAO* toys = ToyDAO::getInstance();
    const std::string plist = toys->valueOf(toys->getDataById(EnumList::toyId(toyTag)), "plist_path");
    return plist.empty() ? std::string() : plist + ".plist";
}

std::string TerraceScene::getBlubbyImagePath(const int& toyTag, const int& blubbyTag) {
    ToyDAO* toys = ToyDAO::getInstance();
    const std::string plist = toys->valueOf(toys->getDataById(EnumList::toyId(toyTag)), "plist_path");
    if (plist.empty()) return std::string();
    // Takes the folder before the first slash and a file numbered one below the creature's id:
    // "ball/ball" with id 5 gives "ball/4.png". A path without a slash is used whole as the
    // folder.
    return plist.substr(0, plist.find('/')) + "/" + std::to_string(EnumList::blubbyId(blubbyTag) - 1) + ".png";
}

// Lists the sheet's frame names without ".png", which addBlubby adds again when it makes the
// sprites. A refused path or a sheet without "frames" gives an empty list, and the creature's
// parts are then left alone.
std::vector<std::string> TerraceScene::getAnimationImagesPath(const int& toyTag, const int& blubbyTag) {
    std::vector<std::string> names;
    const std::string plist = getPlistPath(toyTag, blubbyTag);
    // The sheet's name comes from downloaded data: it is only read from inside the resource roots.
    const std::string path = engine::FileUtils::shared().fullPathForUntrustedName(plist);
    if (path.empty()) return names;
    const engine::ValueMap sheet = engine::FileUtils::shared().getValueMapFromFile(path);
    auto frames = sheet.find("frames");
    if (frames == sheet.end()) return names;
    for (const auto& entry : frames->second.asValueMap()) {
        const std::string& key = entry.first;
        names.push_back(key.substr(0, key.find(".png")));
    }
    if (names.size() < 2) return names;
    // Frame parts are numbered by the last character of their names (0 to 9).
    auto part = [](const std::string& name) { return name.empty() ? 0 : name.back() - '0'; };
    // The map's own order need not be the part order, and addBlubby matches names to parts by
    // index. Names ending in 2, 0 and 1 come out as 0, 1, 2; names with the same last character
    // keep their order.
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return part(a) < part(b); });
    return names;
}
