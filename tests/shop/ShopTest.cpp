// The shop: its list as a new player sees it, tapping and dragging, buying toys and food,
// exchanging shells and buying the terrace's expansion levels.
#include "ShopFixture.h"

#include "../simulation/KillTest.h"
#include "app/SaveUnit.h"
#include "support/FullDisk.h"
#include "support/ReaderLock.h"

#include "data/ExpandionDAO.h"
#include "data/FoodDAO.h"
#include "data/ToyDAO.h"
#include "data/UserFoodDAO.h"
#include "engine/ui/Text.h"
#include "terrace/ScrollViewMyExtension.h"

using namespace shoptest;

namespace {

// Plays the shop by touch and compares three views of the same state: the header's balances, the
// popups that are visible and the rows in the player's database. A test usually enters the shop,
// taps a panel, waits for the popup to open, presses its button and then checks all three.
// Balances and levels are often written straight into the database; the shop is then entered again
// so that it is built from the new values. Each test has its own fixture, and SetUp ends the test
// early if the game's store did not start.
class Shop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.game.started); }
    // Reads the height from the layout file itself, so the expected list length follows the
    // layouts when they change. A file that cannot be loaded counts as 0.
    float height(const char* file) {
        Node* n = BaseScene::getCsbNode(file, Vec2());
        return n ? n->getContentSize().height : 0;
    }
    std::string text(Node* node) {
        auto* t = dynamic_cast<engine::Text*>(node);
        return t ? t->getString() : "(no text)";
    }
    ShopFixture s;
};

} // namespace

TEST_F(Shop, FromTheTerraceANewPlayerSeesEveryToyFoodAndExchangeAtTheTop) {
    ShopScene* shop = s.enterShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(s.screenName(), "ShopScene");
    EXPECT_EQ(s.normalShown(), "600");
    EXPECT_EQ(s.goldShown(), "60");

    int toyRows = 0, foodRows = 0;
    Node* lastToyRow = nullptr;
    for (Node* row : s.scroll()->getChildren()) {
        if (row->getName() == "shopToy") {
            ++toyRows;
            // Y grows upwards, so the row with the smallest y is the lowest on the screen. The
            // order of the children is not relied on.
            if (!lastToyRow || row->getPositionY() < lastToyRow->getPositionY()) lastToyRow = row;
        }
        foodRows += row->getName() == "shopFood";
    }
    // Three cells to a row: 28 toys fill nine rows (27) and leave one toy for the tenth, whose
    // other two cells must look empty.
    EXPECT_EQ(toyRows, 10);
    EXPECT_EQ(foodRows, 2) << "the foods on sale and the exchanges";
    ASSERT_NE(lastToyRow, nullptr);
    EXPECT_TRUE(lastToyRow->getChildByName("contents_0")->findDescendant("useFrame") != nullptr) << "toy 28";
    for (const char* empty : {"contents_1", "contents_2"})
        for (const char* part : {"item_nomal_frame", "item_gold_frame", "number_001", "Text", "mark_zumi", "sample_img"})
            EXPECT_FALSE(lastToyRow->getChildByName(empty)->findDescendant(part)->isVisible()) << empty << "/" << part;

    const float expected = 10 * height("shop_item_toy_frame.csb") + 2 * height("shop_item_food_frame.csb") +
                           height("shop_header_food.csb") + height("shop_header_item.csb") + height("shop_header_exchange.csb");
    EXPECT_FLOAT_EQ(s.scroll()->getInnerContainerSize().height, expected);
    // The container's y is measured from the bottom of the view. When the list is at its top, the
    // container's upper edge meets the view's, so y is the view's height minus the content's: a
    // view of 800 with 3000 of content would give -2200.
    EXPECT_FLOAT_EQ(s.scroll()->getInnerContainer()->getPositionY(), s.scroll()->getContentSize().height - expected)
        << "at its top";
}

TEST_F(Shop, ADragFromAPanelScrollsLikeOneBetweenPanelsAndNothingOpens) {
    s.enterShop();
    engine::ScrollList* list = s.scroll();
    Node* exchange = s.panel(ShopScene::kExchangeTag);
    ASSERT_NE(exchange, nullptr);
    const engine::Size size = exchange->getContentSize();
    const Vec2 onPanel = exchange->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    // From the panel's middle, half its height leads to its upper edge, and 12 points more into
    // the gap. Both drags therefore start close together but on different nodes.
    const Vec2 between(320, onPanel.y + size.height * 0.5f + 12);   // the gap above the cards

    const float start = list->getInnerContainer()->getPositionY();
    s.drag(between, Vec2(0, 200));
    const float byGap = list->getInnerContainer()->getPositionY() - start;
    // Puts the list back where the first drag began, so both distances are measured from the same
    // start.
    list->jumpToTop();
    s.drag(onPanel, Vec2(0, 200));
    const float byPanel = list->getInnerContainer()->getPositionY() - start;
    // The finger travels 200 points; the list may fall up to 50 short of it. This also keeps the
    // equality below from passing with two drags that moved nothing.
    EXPECT_GT(byGap, 150.0f);
    EXPECT_FLOAT_EQ(byPanel, byGap) << "the list scrolls once, not twice";
    for (int tag : {3, 4, 5, 6}) EXPECT_FALSE(s.popup(tag)->isVisible()) << tag;

    list->jumpToTop();
    s.frames(1);
    s.tap(s.panel(ShopScene::kExchangeTag), Vec2(10, 0));
    s.wait(0.3f);
    EXPECT_FALSE(s.popup(ShopScene::kBuyShellTag)->isVisible()) << "a tap that moved 10 points is a drag";
}

TEST_F(Shop, BuyingAToyPaysRecordsMarksAndOffersToPlaceIt) {
    s.enterShop();
    // The panel's node is kept, because the purchase is expected to change the mark on this very
    // cell without the shop being entered again.
    Node* ball = s.bringIntoView(s.panel(2002));
    s.tap(ball);
    Node* popup = s.popup(ShopScene::kBuyToyTag);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(s.popup(ShopScene::kDescriptionToyTag)->isVisible());
    // Opening the popup already shows the balance as it would be after the purchase, 600 - 200 =
    // 400. The database is written only when the buy button is pressed.
    EXPECT_EQ(s.normalShown(), "400") << "the preview";
    EXPECT_TRUE(s.inPopup(ShopScene::kBuyToyTag, "nomal_shell")->isVisible());
    EXPECT_FALSE(s.inPopup(ShopScene::kBuyToyTag, "gold_shell")->isVisible());
    EXPECT_EQ(s.labelText(s.inPopup(ShopScene::kBuyToyTag, "BitmapFontLabel_1")), "200");
    s.wait(0.4f);

    s.tap(s.inPopup(ShopScene::kBuyToyTag, "button_buy"));
    EXPECT_EQ(s.value("select normal_shell from userStatus where id = 1"), "400");
    EXPECT_EQ(s.value("select toy_id from userToy"), "2002");
    EXPECT_EQ(s.normalShown(), "400");
    EXPECT_EQ(s.played("se_10_register"), 1);
    // The panel lies two levels below its cell, and the mark is a child of the cell, hence the two
    // steps up.
    EXPECT_TRUE(ball->getParent()->getParent()->getChildByName("mark_zumi")->isVisible());
    EXPECT_EQ(DataManager::getInstance()->selectedToyId, 2002);
    Node* toPut = s.popup(ShopScene::kToPutItemTag);
    EXPECT_FALSE(toPut->isVisible()) << "not before 0.1 s";
    s.wait(0.1f);
    EXPECT_TRUE(toPut->isVisible());
    s.wait(0.3f);
    EXPECT_FALSE(popup->isVisible()) << "the purchase popup has closed";

    s.tap(s.inPopup(ShopScene::kToPutItemTag, "button_ok"));
    s.wait(1.0f);
    EXPECT_EQ(s.screenName(), "PutScene");

    // Owned now: its panel opens the description.
    s.enterShop();
    s.tap(s.bringIntoView(s.panel(2002)));
    EXPECT_TRUE(s.popup(ShopScene::kDescriptionToyTag)->isVisible());
    EXPECT_FALSE(s.popup(ShopScene::kBuyToyTag)->isVisible());
}

TEST_F(Shop, PricesInGoldTooDearOrEqualToTheBalance) {
    struct Case { const char* story; int tag; const char* status; int popup; const char* normal; const char* gold; bool red; };
    // What the header must show while the popup is open. The tea set previews 60 - 15 = 45 gold. A
    // toy that is too dear opens its description instead and leaves the balances alone. A price of
    // 200 with 200 in hand still counts as affordable and previews 0.
    const Case cases[] = {
        {"the tea set costs 15 gold", 2004, "gold_shell = 60", ShopScene::kBuyToyTag, "600", "45", false},
        {"the big pool is too dear", 2028, "gold_shell = 60", ShopScene::kDescriptionToyTag, "600", "60", false},
        {"a price equal to the balance", 2002, "normal_shell = 200", ShopScene::kBuyToyTag, "0", "60", false},
    };
    for (const Case& c : cases) {
        s.setStatus(c.status);
        s.enterShop();
        s.tap(s.bringIntoView(s.panel(c.tag)));
        EXPECT_TRUE(s.popup(c.popup)->isVisible()) << c.story;
        const int other = c.popup == ShopScene::kBuyToyTag ? ShopScene::kDescriptionToyTag : ShopScene::kBuyToyTag;
        EXPECT_FALSE(s.popup(other)->isVisible()) << c.story;
        EXPECT_EQ(s.normalShown(), c.normal) << c.story;
        EXPECT_EQ(s.goldShown(), c.gold) << c.story;
        // A preview of exactly 0 stays brown; the exchange test shows red at -1.
        EXPECT_TRUE(ShopFixture::isBrown(s.headerLabel("number_001"))) << c.story;
        // Each case sets only one currency, so both go back to a new player's balances here. The
        // cancel steps after the loop start from these values too.
        s.setStatus("normal_shell = 600, gold_shell = 60");
    }
    // Cancel puts the balances back.
    s.enterShop();
    s.tap(s.bringIntoView(s.panel(2002)));
    EXPECT_EQ(s.normalShown(), "400");
    s.wait(0.4f);
    s.tap(s.inPopup(ShopScene::kBuyToyTag, "button_cancell"));
    EXPECT_EQ(s.normalShown(), "600");
    s.wait(0.4f);
    EXPECT_FALSE(s.popup(ShopScene::kBuyToyTag)->isVisible());
}

// The story: the balance changed between opening the popup and pressing buy (a present paid
// elsewhere, another device); the purchase must not go through half-checked.
TEST_F(Shop, AFailedRecheckWritesAndOffersNothing) {
    s.enterShop();
    // A toy other than the one being bought, so that a failed purchase which still changed the
    // selection would show up at the end.
    DataManager::getInstance()->selectedToyId = 2001;
    s.tap(s.bringIntoView(s.panel(2002)));
    s.wait(0.4f);
    // Written behind the open popup, which was opened with 600 in hand. The price is 200, so the
    // check made when the button is pressed has to read the balance again to refuse.
    s.setStatus("normal_shell = 150");
    s.tap(s.inPopup(ShopScene::kBuyToyTag, "button_buy"));
    s.wait(0.5f);
    EXPECT_EQ(s.value("select count(*) from userToy"), "0");
    EXPECT_EQ(s.value("select normal_shell from userStatus where id = 1"), "150");
    // The header must show what the database holds now, neither the preview of 400 nor the 600
    // from before.
    EXPECT_EQ(s.normalShown(), "150");
    EXPECT_FALSE(s.popup(ShopScene::kBuyToyTag)->isVisible());
    EXPECT_FALSE(s.popup(ShopScene::kToPutItemTag)->isVisible());
    EXPECT_EQ(DataManager::getInstance()->selectedToyId, 2001);
    EXPECT_FALSE(s.panel(2002)->getParent()->getParent()->getChildByName("mark_zumi")->isVisible());
}

TEST_F(Shop, BuyingFoodAddsItsServingsAndLeadsToFeeding) {
    s.enterShop();
    s.tap(s.panel(3002));
    ASSERT_TRUE(s.popup(ShopScene::kBuyFoodTag)->isVisible());
    // The popup shows the servings owned before and after the purchase: 0 and then 3. The price is
    // 100 pink shells, so 600 becomes 500 below.
    EXPECT_EQ(s.labelText(s.inPopup(ShopScene::kBuyFoodTag, "number_001")), "0");
    EXPECT_EQ(s.labelText(s.inPopup(ShopScene::kBuyFoodTag, "number_002")), "3");
    s.wait(0.4f);
    s.tap(s.inPopup(ShopScene::kBuyFoodTag, "button_buy"));
    EXPECT_EQ(s.value("select normal_shell from userStatus where id = 1"), "500");
    EXPECT_EQ(s.value("select have_num from userFood where id = 2"), "3");
    s.wait(0.1f);
    ASSERT_TRUE(s.popup(ShopScene::kToPutFoodTag)->isVisible());
    s.tap(s.inPopup(ShopScene::kToPutFoodTag, "button_ok"));
    s.wait(1.0f);
    EXPECT_EQ(s.screenName(), "TerraceScene");
    EXPECT_TRUE(s.screen()->getChildByTag(TerraceScene::kFeed2Popup)->isVisible()) << "the food choice";

    s.enterShop();
    s.tap(s.panel(3003));
    EXPECT_EQ(s.labelText(s.inPopup(ShopScene::kBuyFoodTag, "number_002")), "1");
    s.wait(0.4f);
    s.tap(s.inPopup(ShopScene::kBuyFoodTag, "button_buy"));
    // This food is paid in the other currency: 60 - 10 = 50 gold shells for one serving.
    EXPECT_EQ(s.value("select gold_shell from userStatus where id = 1"), "50");
    EXPECT_EQ(s.value("select have_num from userFood where id = 3"), "1");
}

TEST_F(Shop, ExchangesTurnOneShellIntoTheOther) {
    struct Case { const char* story; const char* status; int tag; bool allowed; const char* normalAfter; const char* goldAfter; const char* preview; };
    // The first case pays 500 pink for 10 gold, 60 + 10 = 70. With 499 the preview is 499 - 500 =
    // -1 and nothing may change. The third pays 5 gold for 250 pink, 100 + 250 = 350. Two of the
    // cases end at exactly 0, the edge of what is allowed.
    const Case cases[] = {
        {"500 pink into 10 gold", "normal_shell = 500, gold_shell = 60", 5001, true, "0", "70", "0"},
        {"499 pink are not enough", "normal_shell = 499, gold_shell = 60", 5001, false, "499", "60", "-1"},
        {"5 gold into 250 pink", "normal_shell = 100, gold_shell = 5", 5002, true, "350", "0", "0"},
    };
    for (const Case& c : cases) {
        s.setStatus(c.status);
        s.enterShop();
        s.tap(s.panel(c.tag));
        // Unlike a toy that is too dear, an exchange the player cannot afford still opens its
        // popup; the red balance and the disabled button say no.
        ASSERT_TRUE(s.popup(ShopScene::kBuyShellTag)->isVisible()) << c.story;
        Node* paying = s.headerLabel(c.tag == 5001 ? "number_001" : "number_002");
        EXPECT_EQ(s.labelText(paying), c.preview) << c.story;
        EXPECT_EQ(ShopFixture::isRed(paying), !c.allowed) << c.story;
        Node* buy = s.inPopup(ShopScene::kBuyShellTag, "button_buy");
        EXPECT_EQ(ShopFixture::enabled(buy), c.allowed) << c.story;
        if (c.tag == 5002) {
            EXPECT_EQ(s.labelText(s.inPopup(ShopScene::kBuyShellTag, "number_001")), "100") << c.story;
            EXPECT_EQ(s.labelText(s.inPopup(ShopScene::kBuyShellTag, "number_002")), "350") << c.story;
        }
        s.wait(0.4f);
        // Pressed in the refused case as well: the disabled button must leave both balances as
        // they were.
        s.tap(buy);
        EXPECT_EQ(s.value("select normal_shell from userStatus where id = 1"), c.normalAfter) << c.story;
        EXPECT_EQ(s.value("select gold_shell from userStatus where id = 1"), c.goldAfter) << c.story;
    }
}

TEST_F(Shop, ExpansionLevelsAreBoughtOneAtATimeWithGoldShells) {
    s.enterShop();
    Node* frame = s.scroll()->getChildByName("shopExpansion");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    s.tap(s.inTop("tab_branch"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(s.labelText(frame->getChildByName("number")), "100");
    EXPECT_EQ(text(frame->getChildByName("name")), ExpandionDAO::getInstance()->getOneDataById(1, "name"));
    // The first level costs 100 gold shells and a new player has 60, so the button is shown but
    // cannot be pressed.
    EXPECT_FALSE(ShopFixture::enabled(frame->getChildByName("expansion_button"))) << "60 gold shells";
    EXPECT_FALSE(frame->getChildByName("iOS_button")->isVisible());

    s.setStatus("gold_shell = 100");
    s.enterShop();
    s.tap(s.inTop("tab_branch"));
    // Entering the shop again makes a new screen, so the frame has to be looked up anew; the
    // earlier pointer belongs to the screen that was left.
    frame = s.scroll()->getChildByName("shopExpansion");
    s.tap(frame->getChildByName("expansion_button"));
    EXPECT_EQ(s.value("select expansion_level from userStatus where id = 1"), "1");
    EXPECT_EQ(s.value("select gold_shell from userStatus where id = 1"), "0");
    EXPECT_EQ(s.goldShown(), "0");
    EXPECT_EQ(s.labelText(frame->getChildByName("number")), "100") << "level 2 next";
    s.wait(0.1f);
    ASSERT_TRUE(s.popup(ShopScene::kExpansionDoneTag)->isVisible());
    s.tap(s.inPopup(ShopScene::kExpansionDoneTag, "button_ok"));
    s.wait(1.0f);
    ASSERT_EQ(s.screenName(), "TerraceScene");
    auto* terrace = dynamic_cast<TerraceScene*>(s.screen());
    EXPECT_TRUE(terrace->scrollView->isTouchEnabled()) << "the terrace drags from level 1 on";

    // Sets up the last purchase directly: level 4 costs 500, which leaves exactly 0.
    s.setStatus("expansion_level = 3, gold_shell = 500");
    s.enterShop();
    s.tap(s.inTop("tab_branch"));
    frame = s.scroll()->getChildByName("shopExpansion");
    s.tap(frame->getChildByName("expansion_button"));
    EXPECT_EQ(s.value("select expansion_level from userStatus where id = 1"), "4");
    EXPECT_EQ(s.value("select gold_shell from userStatus where id = 1"), "0");
    // There is no level after 4 to offer, so the price and the button go away while the name of
    // level 4 stays.
    for (const char* hidden : {"number", "expansion_shell", "expansion_line", "expansion_button"})
        EXPECT_FALSE(frame->getChildByName(hidden)->isVisible()) << hidden;
    EXPECT_EQ(text(frame->getChildByName("name")), ExpandionDAO::getInstance()->getOneDataById(4, "name"));

    // At the highest level the shop opens as well, showing that level.
    s.enterShop();
    s.tap(s.inTop("tab_branch"));
    frame = s.scroll()->getChildByName("shopExpansion");
    EXPECT_EQ(text(frame->getChildByName("name")), ExpandionDAO::getInstance()->getOneDataById(4, "name"));
    EXPECT_FALSE(frame->getChildByName("expansion_button")->isVisible());

    // The variable must be set before reload(), so that the settings can pick the address up
    // before the button is tapped.
    setenv("ZURURIVA_LEGAL_NOTICE_ADDRESS", "https://legal.example.org/notice", 1);
    Settings::getInstance().reload();
    s.tap(frame->getChildByName("Android_button"));
    unsetenv("ZURURIVA_LEGAL_NOTICE_ADDRESS");
    EXPECT_TRUE(s.called("onLaunchBrowser", "\"https://legal.example.org/notice\""));
}

TEST_F(Shop, KillWhileBuyingAToyThroughItsButton) {
    s.enterShop();
    s.tap(s.bringIntoView(s.panel(2002)));
    s.wait(0.4f);
    // The child arms itself only once the popup is open, so that entering the shop stays out of
    // the test and the press of the button is what gets cut. It returns before the checks, which
    // are the parent's part.
    if (simtest::KillTest::inChild()) {
        simtest::KillTest::armChild();
        s.tap(s.inPopup(ShopScene::kBuyToyTag, "button_buy"));
        return;
    }
    // The purchase writes to these two tables, the price to one and the toy to the other; a kill
    // must not leave one without the other.
    simtest::KillTest kill(s.game.store, {"userStatus", "userToy"});
    kill.checkEveryCut();
}

// A full disk as the player buys: nothing lands, the header, the owned marks and the counts
// shown are what the file holds, and the player is told.
TEST_F(Shop, APurchaseOnAFullDiskLandsNothingAndSaysSo) {
    struct Case { const char* what; int tag; int popupTag; };
    const Case cases[] = {{"a toy", 2002, ShopScene::kBuyToyTag}, {"a food", 3002, ShopScene::kBuyFoodTag}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.enterShop();
        s.tap(s.bringIntoView(s.panel(c.tag)));
        s.wait(0.4f);
        {
            // The disk is full only while the button is pressed. The block ends before the checks,
            // so they read the database under normal conditions.
            testsupport::FullDisk full;
            s.tap(s.inPopup(c.popupTag, "button_buy"));
        }
        s.wait(0.5f);
        const auto balances = s.game.store.query("select normal_shell, gold_shell from userStatus");
        // The same figures hold for both cases without a reset in between, because the first
        // purchase must not have landed either.
        EXPECT_EQ(balances, (std::vector<std::vector<std::string>>{{"600", "60"}}));
        EXPECT_EQ(s.normalShown(), balances[0][0]);
        EXPECT_EQ(s.goldShown(), balances[0][1]);
        EXPECT_EQ(s.value("select count(*) from userToy"), "0");
        EXPECT_EQ(s.value("select have_num from userFood where id = 2"), "0");
        if (c.tag == 2002) { EXPECT_FALSE(s.panel(2002)->getParent()->getParent()->getChildByName("mark_zumi")->isVisible()); }
        EXPECT_FALSE(s.popup(ShopScene::kToPutItemTag)->isVisible());
        EXPECT_FALSE(s.popup(ShopScene::kToPutFoodTag)->isVisible());
        const platform::DesktopHost::Message* message = s.game.host->messageBox();
        ASSERT_NE(message, nullptr) << "the player is told";
        EXPECT_EQ(message->title, SaveUnit::notSavedTitle());
        EXPECT_EQ(message->message, SaveUnit::notSavedMessage());
        // Closed so that the next case cannot pass on this one's message.
        s.game.host->closeMessageBox();
    }
}

// Story: another program reading blubby.db while the game ran made the next save fail at once,
// with the save-failed box: the store waited for no lock. A reader's quick look is waited out;
// a lock held well past the wait still ends in the box, with nothing changed.
TEST_F(Shop, APurchaseWaitsOutAReadersQuickLookButNotALongHold) {
    struct Case { const char* what; int holdMs; bool lands; };
    const Case cases[] = {{"a quick look", 100, true}, {"a hold past the wait", 1500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.enterShop();
        s.tap(s.bringIntoView(s.panel(3002)));
        s.wait(0.4f);
        // The first case really buys the food, so the second starts from 500 pink shells and 3
        // servings. That is why the rows before and after are compared rather than fixed figures.
        const auto before = s.game.store.query("select normal_shell, gold_shell, (select have_num from userFood where id = 2) from userStatus");
        {
            testsupport::ReaderLock reader(s.game.store.dbPath(), testsupport::kTestDbKey,
                                           std::chrono::milliseconds(c.holdMs));
            // Without a lock actually held, the quick look would pass without testing any wait.
            ASSERT_TRUE(reader.holding());
            s.tap(s.inPopup(ShopScene::kBuyFoodTag, "button_buy"));
        }
        s.wait(0.5f);
        const auto after = s.game.store.query("select normal_shell, gold_shell, (select have_num from userFood where id = 2) from userStatus");
        EXPECT_EQ(after != before, c.lands);
        EXPECT_EQ(s.normalShown(), after[0][0]);
        const platform::DesktopHost::Message* message = s.game.host->messageBox();
        if (c.lands) {
            EXPECT_EQ(message, nullptr);
            EXPECT_GT(std::stoi(after[0][2]), std::stoi(before[0][2])) << "the food was bought";
        } else {
            ASSERT_NE(message, nullptr) << "the player is told";
            EXPECT_EQ(message->title, SaveUnit::notSavedTitle());
            s.game.host->closeMessageBox();
        }
    }
}

// Names from downloaded master data that would leave the resource folders are refused: the
// picture stays empty and nothing else changes. A level without its master row shows blank.
TEST_F(Shop, DownloadedNamesStayInsideTheResourcesAndAMissingLevelShowsBlank) {
    // Three ways out of the resource folders: climbing up with "..", an absolute path and a web
    // address. They are written before the shop is entered, since it takes the names from these
    // rows when it builds its list.
    ToyDAO::getInstance()->updateData("thumbnail = '../../../etc/passwd'", "id = 2");
    FoodDAO::getInstance()->updateData("file_path = '/tmp/food'", "id = 2");
    ExpandionDAO::getInstance()->updateData("file_path = 'http://example.org/x.png'", "id = 1");
    {
        engine::ExpectedError refused;
        engine::OptionalLookup missingIsExpectedToo;   // "img/thumb_/tmp/food.png" stays inside, and is not there
        s.enterShop();
        EXPECT_GE(refused.count(), 3) << "each refusal is reported";
    }
    Node* ballPicture = s.panel(2002)->getParent()->getParent()->findDescendant("sample_img");
    Node* rope = s.panel(2001)->getParent()->getParent()->findDescendant("sample_img");
    EXPECT_LT(ballPicture->getContentSize().width, 10.0f) << "still the file's empty picture";
    EXPECT_GT(rope->getContentSize().width, 100.0f) << "the others show";
    Node* frame = s.scroll()->getChildByName("shopExpansion");
    EXPECT_FALSE(frame->getChildByName("back_lv1_img")->isVisible());

    // At level 3 the tab offers level 4, whose row is now gone. The 999 gold shells would cover
    // its usual price of 500, so a disabled button comes from the missing row and not from the
    // balance.
    ExpandionDAO::getInstance()->deleteData("id = 4");
    s.setStatus("expansion_level = 3, gold_shell = 999");
    {
        engine::ExpectedError refusedAgain;   // the bad names are still there
        engine::OptionalLookup missingAgain;
        s.enterShop();
    }
    s.tap(s.inTop("tab_branch"));
    frame = s.scroll()->getChildByName("shopExpansion");
    EXPECT_EQ(text(frame->getChildByName("name")), "");
    EXPECT_EQ(s.labelText(frame->getChildByName("number")), "");
    EXPECT_FALSE(ShopFixture::enabled(frame->getChildByName("expansion_button")));
}
