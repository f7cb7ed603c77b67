// A full disk at the moment the player acts: nothing of the action reaches the file, and the
// game shows exactly what the file holds (the field data in memory, the header's shell counts,
// the drawn terrace) and tells the player in the message box.
//
// Story: feeding with a full disk refilled the bowl on screen and sent the mother away in
// memory while the file kept the old food and the mother; the next catch-up worked from a
// terrace that had never been saved.

#include "PlayFixture.h"

#include "base/MyUtility.h"
#include "app/SaveUnit.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "support/FullDisk.h"
#include "terrace/RemoveToyPopup.h"
#include "terrace/ShellGetPopup.h"

#include <algorithm>
#include <functional>
#include <sstream>

using namespace terracetest;
using engine::Node;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Parts that blink in turn while an animation runs (a creature's two frames, the balloon's two
// halves): which one shows says when the picture was taken, not what the player has.
bool animationFrame(const std::string& name) {
    if (name.rfind("button_shell_balloon_", 0) == 0) return true;
    // "chara_" digits "_" digits
    const std::string prefix = "chara_";
    if (name.rfind(prefix, 0) != 0) return false;
    const size_t underscore = name.find('_', prefix.size());
    auto digits = [&](size_t from, size_t to) {
        return to > from && std::all_of(name.begin() + static_cast<long>(from), name.begin() + static_cast<long>(to),
                                        [](char c) { return c >= '0' && c <= '9'; });
    };
    return underscore != std::string::npos && digits(prefix.size(), underscore) && digits(underscore + 1, name.size());
}

// What a player sees of the terrace and its header: every node's name, tag and visibility,
// and the texts and levels shown, in drawing order.
void describe(Node* node, const std::string& path, std::ostringstream& out) {
    if (!node) return;
    const std::string here = path + "/" + node->getName() + "@" + std::to_string(node->getTag());
    out << here;
    if (!animationFrame(node->getName())) out << (node->isVisible() ? " shown" : " hidden");
    if (auto* text = dynamic_cast<engine::Text*>(node)) out << " text=" << text->getString();
    if (auto* label = dynamic_cast<engine::BitmapFontLabel*>(node)) out << " label=" << label->getString();
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(node)) out << " percent=" << bar->getPercent();
    out << "\n";
    for (Node* child : node->getChildren()) describe(child, here, out);
}

std::string seen(TerraceScene* terrace) {
    std::ostringstream out;
    describe(terrace->scrollView, "", out);
    describe(terrace->getChildByTag(3)->getChildByName("header"), "", out);
    return out.str();
}

// The field data as text, one place a row: from memory, and as the file holds it.
Rows fieldInMemory() {
    Rows rows;
    for (const auto& spot : DataManager::getInstance()->fieldData) {
        rows.push_back({std::to_string(spot.toy_tag), MyUtility::parseVecInt2Str({spot.blubby_ids.begin(), spot.blubby_ids.end()}),
                        MyUtility::parseVecInt2Str({spot.is_played.begin(), spot.is_played.end()})});
    }
    return rows;
}

struct Case {
    const char* name;                              // of the test
    const char* action;
    std::vector<int> visitors;                     // on the toy of place 3
    std::function<void(PlayFixture&)> upTo;        // the player's moves up to the one that writes
    std::function<void(PlayFixture&)> act;         // that one, made while the disk is full
    std::function<void(PlayFixture&)> alsoSeen = nullptr;   // what else the player sees of it (none: nothing)
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.action; }

class SaveOnAFullDisk : public ::testing::Test {
protected:
    static Rows fieldInFile(const PlayFixture& p) {
        return p.t.store.query("select toy_tag, blubby_ids, is_played from userField order by position_index");
    }
    static std::string header(TerraceScene* terrace, const char* name) {
        return dynamic_cast<engine::BitmapFontLabel*>(terrace->getChildByTag(3)->getChildByName("header")->findDescendant(name))->getString();
    }
};

} // namespace

// One full-disk run per player action (each in a process of its own, as the game's singletons ask).
class FullDiskAction : public SaveOnAFullDisk, public ::testing::WithParamInterface<Case> {};

TEST_P(FullDiskAction, NothingLandsAndTheScreenShowsTheFileWithAMessage) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.action);
    PlayFixture p(c.visitors);
    ASSERT_TRUE(p.t.started);
    p.t.setStatus("food_rest = 0, normal_shell = 120, gold_shell = 7");
    p.t.addGift(1002, 4, 0, 2001);
    p.t.addGift(1003, 2, 1, 3002);
    ASSERT_EQ(DataManager::getInstance()->copyField2DB(), 0);   // memory and file agree to begin with
    p.enter();
    c.upTo(p);
    const Rows fieldBefore = fieldInMemory();
    ASSERT_EQ(p.t.host->messageBox(), nullptr);
    {
        testsupport::FullDisk full;
        c.act(p);
    }
    p.t.wait(0.5f);

    EXPECT_EQ(fieldInMemory(), fieldBefore) << "memory stays as it was";
    EXPECT_EQ(fieldInMemory(), fieldInFile(p)) << "memory holds what the file holds";
    const Rows shells = p.t.store.query("select normal_shell, gold_shell from userStatus");
    EXPECT_EQ(shells, (Rows{{"120", "7"}}));
    EXPECT_EQ(header(p.terrace, "number_001"), shells[0][0]);
    EXPECT_EQ(header(p.terrace, "number_002"), shells[0][1]);
    EXPECT_EQ(p.t.store.value("select count(*) from userShell"), "2");
    EXPECT_EQ(p.terrace->shellGetPopup->gifts.size(), 2u) << "the list still offers both gifts";

    const platform::DesktopHost::Message* message = p.t.host->messageBox();
    ASSERT_NE(message, nullptr) << "the player is told";
    EXPECT_EQ(message->title, SaveUnit::notSavedTitle());
    EXPECT_EQ(message->message, SaveUnit::notSavedMessage());
    EXPECT_EQ(message->message.find('/'), std::string::npos) << "no path for the player";

    if (c.alsoSeen) c.alsoSeen(p);

    // What the terrace shows is what a terrace drawn afresh from the file shows.
    const std::string shown = seen(p.terrace);
    DataManager::getInstance()->copyDB2Field();
    EXPECT_EQ(shown, seen(p.enter()));
}

const Case kCases[] = {
    {"Feeding", "feeding (the mother at the bowl leaves)", {1009, 0, 0, 0, 0},
     [](PlayFixture& p) {
         p.t.tapNode(p.terrace->scrollView->findDescendant("terraceFood")->getChildByName("foodPanel"));
         p.t.wait(0.2f);
         p.t.tapNode(Popup::findBelow(p.terrace->getChildByTag(5), "Panel", "button_full"));
         p.t.wait(0.2f);
     },
     [](PlayFixture& p) { p.t.tapNode(Popup::findBelow(p.terrace->getChildByTag(6), "Panel", "Food1")); }},
    {"CompletedStroke", "the completed stroke", {1005, 1006, 0, 0, 0},
     [](PlayFixture& p) {
         p.open("1005,3,0");
         p.stroke(146, true, false);   // the meter at 99: the next counted move completes the play
         ASSERT_EQ(p.terrace->heartValue, 99);
     },
     [](PlayFixture& p) { p.stroke(6, true, false); },
     [](PlayFixture& p) {
         EXPECT_EQ(p.terrace->heartValue, 99) << "the meter stays short of full";
         EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(p.onCard("love_bar"))->getPercent(), 99);
         EXPECT_EQ(dynamic_cast<engine::BitmapFontLabel*>(p.onCard("number_001"))->getString(), std::to_string(p.friendPoints(1005)));
         EXPECT_FALSE(DataManager::getInstance()->isPlayingWithBlubby) << "no interstitial for a play that did not count";
     }},
    {"ToyRemoval", "toy removal", {1009, 0, 0, 0, 0},
     [](PlayFixture& p) {
         p.t.tapNode(p.terrace->findDescendant("toy_teaset_1.csb")->findDescendant("toyPanel"));
         p.t.wait(0.2f);
     },
     [](PlayFixture& p) { p.t.tapNode(p.terrace->removeToyPopup->findDescendant("button_ok")); }},
    {"CollectingAllShells", "collecting every shell", {1005, 0, 0, 0, 0},
     [](PlayFixture& p) {
         p.t.tapNode(p.terrace->getChildByTag(3)->getChildByName("header")->findDescendant("button_balloon"));
         p.t.wait(0.4f);
     },
     [](PlayFixture& p) { p.t.tapNode(Popup::findBelow(p.terrace->shellGetPopup, "Panel", "all_get")); }},
};

INSTANTIATE_TEST_SUITE_P(EveryMultiRowWrite, FullDiskAction, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A stroke whose play could not be saved counts no further until the finger lifts; once the
// disk has room the next stroke completes the play as usual.
TEST_F(SaveOnAFullDisk, AStrokeRefusedByAFullDiskCompletesOnceThereIsRoom) {
    PlayFixture p({1005, 0, 0, 0, 0});
    ASSERT_TRUE(p.t.started);
    ASSERT_EQ(DataManager::getInstance()->copyField2DB(), 0);
    p.enter();
    p.open("1005,3,0");
    p.stroke(146, true, false);
    {
        testsupport::FullDisk full;
        p.stroke(40, true, false);
    }
    EXPECT_EQ(p.terrace->heartValue, 99);
    ASSERT_NE(p.t.host->messageBox(), nullptr);
    p.t.host->closeMessageBox();
    p.stroke(20, true, false);
    EXPECT_EQ(p.terrace->heartValue, 99) << "the same finger counts no more";
    EXPECT_EQ(p.t.host->messageBox(), nullptr) << "and asks no second time";
    p.stroke(0);
    p.stroke(2, true, false);
    EXPECT_EQ(p.terrace->heartValue, 100);
    EXPECT_EQ(p.playedFlags(), "1,0,0,0,0");
}
