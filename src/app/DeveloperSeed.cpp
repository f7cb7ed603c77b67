#include "app/DeveloperSeed.h"

#include "base/EnumList.h"
#include "data/ToyDAO.h"
#include "data/Transaction.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserToyDAO.h"
#include "simulation/DataManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool requested = false;

struct Toy {
    int id;
    int price;
};

// Toys a new player can afford and put on the first places: normal size, paid in normal shells.
std::vector<Toy> cheapToys() {
    ToyDAO* toys = ToyDAO::getInstance();
    std::vector<Toy> out;
    for (const auto& row : toys->cachedRows()) {
        if (toys->intOf(row, "size") != 1 || toys->intOf(row, "price_kind") != 0) continue;
        out.push_back({toys->intOf(row, "id"), toys->intOf(row, "price")});
    }
    std::stable_sort(out.begin(), out.end(), [](const Toy& a, const Toy& b) { return a.price < b.price; });
    if (out.size() > static_cast<size_t>(DeveloperSeed::kToys)) out.resize(DeveloperSeed::kToys);
    return out;
}

} // namespace

bool DeveloperSeed::apply() {
    const std::vector<Toy> toys = cheapToys();
    if (toys.empty()) {
        std::fprintf(stderr, "developer seed: no master data yet, nothing seeded\n");
        return false;
    }
    // Bought in the shop, then put on places 0, 1, 2 (normal places at every expansion level).
    DataManager* data = DataManager::getInstance();
    int place = 0;
    Transaction seed;
    (void)UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialAlbumEnd);   // a failure refuses the seed
    for (const Toy& toy : toys) {
        if (UserToyDAO::getInstance()->isPurchasableToy(toy.id)) (void)UserToyDAO::getInstance()->purchaseToy(toy.id);
        data->fieldData[place].toy_tag = EnumList::toyTag(toy.id);
        data->initializeBlubbyFieldData(place);
        ++place;
    }
    (void)data->copyField2DB();
    UserFoodDAO* food = UserFoodDAO::getInstance();
    (void)food->purchaseFood(kFoodId);
    (void)food->setNewFood(EnumList::foodTag(kFoodId));
    // A write that failed refuses the whole seed; the field data goes back to what the file holds.
    if (seed.commit() != 0) {
        data->copyDB2Field();
        std::fprintf(stderr, "developer seed: the game data could not be written, nothing seeded\n");
        return false;
    }
    std::printf("developer seed: tutorials done, %d toys placed, food %d served\n", place, EnumList::foodTag(kFoodId));
    return true;
}

void DeveloperSeed::requestAtStart() { requested = true; }

bool DeveloperSeed::takeRequest() {
    const bool was = requested;
    requested = false;
    return was;
}
