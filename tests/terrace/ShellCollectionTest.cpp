// Shell collection: the balloon opens the list of gifts; one gift or all of them go into the counts.
#include "TerraceFixture.h"

#include "data/BlubbyDAO.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "terrace/Popup.h"
#include "terrace/ShellGetPopup.h"

using namespace terracetest;
using engine::Node;

namespace {

// terrace stays null until a test body calls t.enter(), and the helpers below all go through it,
// so they work only after that call. Gifts and status are put in the store first, because the
// header and the list are filled from it when the terrace starts.
class ShellCollection : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a store
    // that did not open or master data that was not imported.
    void SetUp() override { ASSERT_TRUE(t.started); }
    Node* header() { return terrace->getChildByTag(3)->getChildByName("header"); }
    // Reads the number as the header shows it, not as the database holds it: number_001 is the
    // count of normal shells, number_002 that of gold ones.
    std::string count(const char* name) { return dynamic_cast<engine::BitmapFontLabel*>(header()->findDescendant(name))->getString(); }
    ShellGetPopup* list() { return terrace->shellGetPopup; }
    std::vector<Node*> rows() { return list()->scrollList->getChildren(); }
    // The wait steps 26 frames (0.4 * 60 + 2), so that the list has opened before a test taps
    // inside it.
    void openList() {
        t.tapNode(header()->findDescendant("button_balloon"));
        t.wait(0.4f);
    }
    TerraceFixture t;
    TerraceScene* terrace = nullptr;
};

} // namespace

TEST_F(ShellCollection, RowsHoldTwoGiftsAndTheListIsAtLeast900High) {
    // Two gifts share a row and a row is 200 high, so 11 gifts need 6 rows and 1200. Below 900 the
    // floor wins: 5 gifts make 3 rows, which would be only 600.
    const struct { int gifts; size_t rows; float height; } cases[] = {{0, 0, 900}, {5, 3, 900}, {8, 4, 900}, {10, 5, 1000}, {11, 6, 1200}};
    for (const auto& c : cases) {
        // The expected rows count this case's own gifts, so none may be left over from the case
        // before.
        ASSERT_EQ(UserShellDAO::getInstance()->getAllShell(), 0);
        // The first gift carries 0 shells and still has to take its place: without it, 5 gifts
        // would fill 2 rows instead of 3.
        for (int i = 0; i < c.gifts; ++i) t.addGift(1001 + i, i, 0, 2001);
        terrace = t.enter();
        EXPECT_EQ(rows().size(), c.rows) << c.gifts << " gifts";
        EXPECT_FLOAT_EQ(list()->innerHeight, c.height) << c.gifts << " gifts";
        EXPECT_FLOAT_EQ(list()->scrollList->getInnerContainerSize().height, c.height);
        EXPECT_EQ(Popup::findBelow(list(), "Panel", "empty_text")->isVisible(), c.gifts == 0) << c.gifts << " gifts: the line saying none wait";
        // Row tags count from 0, so with 5 gifts the last row has tag 2. It holds one gift, and
        // its right half must be hidden, not left showing the file's placeholders.
        if (c.gifts % 2 == 1) {
            Node* last = list()->scrollList->getChildByTag(static_cast<int>(c.rows) - 1);
            EXPECT_TRUE(last->getChildByName("contents_0")->isVisible());
            EXPECT_FALSE(last->getChildByName("contents_1")->isVisible());
        }
    }
}

TEST_F(ShellCollection, AGiftShowsItsCreatureToyOrFoodAndShellKind) {
    t.addGift(1002, 5, 1, 2024);   // a big-picture toy
    t.addGift(1003, 2, 0, 3002);   // a food
    t.addGift(1099, 4, 0, 2001);   // a creature newer master data dropped
    terrace = t.enter();
    Node* row = list()->scrollList->getChildByTag(0);
    Node* toyHalf = row->getChildByName("contents_0");
    EXPECT_EQ(dynamic_cast<engine::Text*>(toyHalf->findDescendant("name_text"))->getString(), "圆圆");
    EXPECT_EQ(dynamic_cast<engine::BitmapFontLabel*>(toyHalf->findDescendant("number"))->getString(), "5");
    EXPECT_TRUE(toyHalf->findDescendant("shell_gold")->isVisible());
    EXPECT_FALSE(toyHalf->findDescendant("shell_normal")->isVisible());
    // The big-picture toy is shrunk to 0.6 to fit its half, while the food below keeps its full
    // size.
    EXPECT_FLOAT_EQ(toyHalf->findDescendant("toy")->getScale(), 0.6f);
    Node* foodHalf = row->getChildByName("contents_1");
    EXPECT_TRUE(foodHalf->findDescendant("shell_normal")->isVisible());
    EXPECT_FLOAT_EQ(foodHalf->findDescendant("toy")->getScale(), 1.0f);
    EXPECT_TRUE(foodHalf->findDescendant("toy")->isVisible());
    // The third gift starts the second row, hence tag 1 and the left half.
    Node* unknown = list()->scrollList->getChildByTag(1)->getChildByName("contents_0");
    EXPECT_EQ(dynamic_cast<engine::Text*>(unknown->findDescendant("name_text"))->getString(), "");
    EXPECT_FALSE(unknown->findDescendant("chara")->isVisible());
    // and it can still be taken
    list()->show();
    t.tapNode(unknown->findDescendant("button_get"));
    // Only the tapped gift leaves the ledger; the two before it stay, in the order they were
    // added.
    EXPECT_EQ(t.store.query("select blubby_id from userShell order by id"), (std::vector<std::vector<std::string>>{{"1002"}, {"1003"}}));
}

TEST_F(ShellCollection, PictureNamesFromDownloadedDataStayInsideTheResources) {
    BlubbyDAO::getInstance()->updateData("file_path = '/../../../etc/passwd'", "id = 1");
    ToyDAO::getInstance()->updateData("thumbnail = 'https://example.com/x.png'", "toy_tag = 2001");
    t.addGift(1001, 2, 0, 2001);
    engine::ExpectedError refused;   // each name is refused, and said so
    terrace = t.enter();
    Node* half = list()->scrollList->getChildByTag(0)->getChildByName("contents_0");
    // A refused name leaves its sprite hidden, not showing the dot picture that the scene file
    // gave it.
    EXPECT_FALSE(half->findDescendant("chara")->isVisible());
    EXPECT_FALSE(half->findDescendant("toy")->isVisible());
}

TEST_F(ShellCollection, TakingOneGiftPaysItAndUpdatesTheHeader) {
    t.setStatus("normal_shell = 10, gold_shell = 1");
    t.addGift(1001, 3, 0, 2001);
    t.addGift(1002, 5, 1, 2001);
    terrace = t.enter();
    openList();
    EXPECT_TRUE(list()->isVisible());
    EXPECT_FALSE(terrace->scrollView->isTouchEnabled());
    t.tapNode(list()->scrollList->getChildByTag(0)->getChildByName("contents_1")->findDescendant("button_get"));
    // The right half of row 0 is the second gift: 5 gold shells on top of 1 make 6, and the 10
    // normal shells stay as they were.
    EXPECT_EQ(count("number_002"), "6");
    EXPECT_EQ(count("number_001"), "10");
    EXPECT_EQ(t.store.query("select blubby_id from userShell"), (std::vector<std::vector<std::string>>{{"1001"}}));
    // The popup's own vector and the rows drawn from it must both shrink along with the table.
    EXPECT_EQ(list()->gifts.size(), 1u);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(ShellCollection, TakingAllEmptiesTheLedgerAndHidesTheBalloon) {
    t.setStatus("normal_shell = 0, gold_shell = 0");
    t.addGift(1001, 2, 0, 2001);
    t.addGift(1002, 3, 0, 2001);
    t.addGift(1003, 1, 1, 3001);
    terrace = t.enter();
    openList();
    t.tapNode(Popup::findBelow(list(), "Panel", "all_get"));
    // The gift's type picks the count, not whether it came from a toy or a food: 2 + 3 normal
    // shells make 5, and the food gift adds 1 gold.
    EXPECT_EQ(count("number_001"), "5");
    EXPECT_EQ(count("number_002"), "1");
    EXPECT_TRUE(t.store.query("select id from userShell").empty());
    // Taking everything at once hides the balloon while the list is still open; taking the last
    // gift by its own button, as in the next test, leaves it until the list closes.
    EXPECT_FALSE(header()->findDescendant("button_balloon")->isVisible());
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(Popup::findBelow(list(), "Panel", "empty_text")->isVisible()) << "the emptied list says so";
}

TEST_F(ShellCollection, ClosingWithNoneLeftHidesTheBalloonAndShowsTheInterstitial) {
    // Level 0 never scrolls, so the check that closing turns scrolling back on needs a higher
    // level.
    t.setLevel(2);
    t.addGift(1001, 2, 0, 2001);
    terrace = t.enter();
    openList();
    t.tapNode(list()->scrollList->getChildByTag(0)->getChildByName("contents_0")->findDescendant("button_get"));
    EXPECT_TRUE(header()->findDescendant("button_balloon")->isVisible());   // until the list closes
    // Counts the calls in the host's log; the comparison yields 0 or 1 for a line and is added to
    // n.
    auto asked = [this] {
        int n = 0;
        for (const auto& line : t.host->log().lines()) n += line.find("\"call\":\"showNADInterstitialView\"") != std::string::npos;
        return n;
    };
    // Taken after the gift is collected, so the difference below covers the closing alone.
    const int before = asked();
    t.tapNode(Popup::findBelow(list(), "Panel", "button_close"));
    t.wait(1.0f);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_FALSE(header()->findDescendant("button_balloon")->isVisible());
    EXPECT_EQ(asked(), before + 1);
    EXPECT_TRUE(terrace->scrollView->isTouchEnabled());
}

// Closing by itself must not hide the balloon: as long as a gift waits, the player needs it to get
// back to the list.
TEST_F(ShellCollection, ClosingWithGiftsLeftKeepsTheBalloon) {
    t.addGift(1001, 2, 0, 2001);
    terrace = t.enter();
    openList();
    t.tapNode(Popup::findBelow(list(), "Panel", "button_close"));
    t.wait(1.0f);
    EXPECT_TRUE(header()->findDescendant("button_balloon")->isVisible());
    EXPECT_FALSE(terrace->scrollView->isTouchEnabled());   // level 0 never scrolls
}
