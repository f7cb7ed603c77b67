// The settings screen: the three switches read from and written to the player's settings at once
// and taking effect at once, the pages opened from the configured addresses, the offer wall, and
// the way to the credits and back.
#include "CatalogueFixture.h"

#include "app/SoundManager.h"
#include "catalogue/CreditScene.h"
#include "catalogue/SettingScene.h"
#include "data/UserSettingDAO.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollList.h"

using namespace cataloguetest;
using engine::Node;

namespace {

// Each test gets its own CatalogueFixture, which is why the tests can compare tap and effect
// counts with fixed numbers.
class SettingsScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(c.game.started); }
    // Writes the switches through the DAO, without a tap, so a state can be in place before the
    // screen is built.
    void setModes(int bgm, int se, int push) {
        UserSettingDAO* s = UserSettingDAO::getInstance();
        s->setBGMMode(bgm);
        s->setSEMode(se);
        s->setNotificationMode(push);
    }
    // The name must belong to a CheckBox on the current screen, because the result of the cast is
    // used directly.
    bool checked(const char* box) { return dynamic_cast<engine::CheckBox*>(c.onScreen(box))->isSelected(); }
    // Reads the column with plain SQL instead of asking the DAO or the box, so it shows what
    // really reached the database.
    std::string stored(const char* column) { return c.value(std::string("select ") + column + " from userSetting where id = 1"); }
    CatalogueFixture c;
};

} // namespace

TEST_F(SettingsScreen, TheBoxesShowTheStoredSwitches) {
    // The two middle rows hold opposite values for BGM and SE, so a box showing the other one's
    // switch would fail.
    const struct { int bgm, se, push; } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 1}, {0, 0, 0}};
    for (const auto& m : cases) {
        setModes(m.bgm, m.se, m.push);
        // A new scene is entered in every round, after the modes are stored, so the boxes have to
        // take their state from that row.
        c.enter(SettingScene::createScene());
        EXPECT_EQ(c.screenName(), "SettingScene");
        EXPECT_EQ(checked("CheckBox_BGM"), m.bgm != 0) << m.bgm << m.se << m.push;
        EXPECT_EQ(checked("CheckBox_SE"), m.se != 0) << m.bgm << m.se << m.push;
        EXPECT_EQ(checked("CheckBox_PUSH"), m.push != 0) << m.bgm << m.se << m.push;
    }
}

TEST_F(SettingsScreen, EachSwitchIsWrittenAtOnceAndTakesEffectAtOnce) {
    SoundManager::getInstance()->playBGM();
    c.enter(SettingScene::createScene());
    struct Step { const char* box; const char* column; const char* after; };
    // Each box is tapped twice, off and then on, so the steps rely on all three switches being on
    // at the start and leave them on.
    const Step steps[] = {
        {"CheckBox_BGM", "bgm_mode", "0"}, {"CheckBox_BGM", "bgm_mode", "1"},
        {"CheckBox_PUSH", "push_mode", "0"}, {"CheckBox_PUSH", "push_mode", "1"},
        {"CheckBox_SE", "se_mode", "0"}, {"CheckBox_SE", "se_mode", "1"},
    };
    for (const auto& s : steps) {
        c.tap(c.onScreen(s.box));
        EXPECT_EQ(stored(s.column), s.after) << s.box;
        EXPECT_EQ(checked(s.box), std::string(s.after) == "1") << s.box;
        // Music is the one switch whose effect shows directly in the audio state here; the other
        // two have tests of their own below.
        if (std::string(s.box) == "CheckBox_BGM") {
            EXPECT_EQ(c.audio->isBackgroundMusicPlaying(), std::string(s.after) == "1");
        }
    }
    EXPECT_NE(c.audio->backgroundMusicPath().find("bgm_main_01_bpmdown"), std::string::npos);
}

TEST_F(SettingsScreen, MusicSwitchedOffStaysOffOnTheNextVisitUntilSwitchedOn) {
    SoundManager::getInstance()->playBGM();
    c.enter(SettingScene::createScene());
    c.tap(c.onScreen("CheckBox_BGM"));
    // The second scene is built while the stored switch is 0, so entering it must neither tick the
    // box nor restart the music.
    c.enter(SettingScene::createScene());
    EXPECT_FALSE(checked("CheckBox_BGM"));
    EXPECT_FALSE(c.audio->isBackgroundMusicPlaying());
    c.tap(c.onScreen("CheckBox_BGM"));
    EXPECT_TRUE(c.audio->isBackgroundMusicPlaying());
}

TEST_F(SettingsScreen, EffectsOffTheTapOfTheSwitchSoundsAndNothingLaterDoes) {
    c.enter(SettingScene::createScene());
    c.tap(c.onScreen("CheckBox_SE"));                 // on -> off: this tap is heard
    EXPECT_EQ(c.taps(), 1);
    // Three sounds are asked for while effects are off, two by taps and one directly from
    // SoundManager, and the count must stay at 1.
    c.tap(c.onScreen("Button_rule"));
    c.tap(c.onScreen("CheckBox_PUSH"));
    SoundManager::getInstance()->playEffect("res/sound/se/common_btn");   // the share dialog's buttons
    EXPECT_EQ(c.audio->playedEffects().size(), 1u);
    // The switch's own tap follows the setting from before the tap: heard when turning off, silent
    // when turning on. The count therefore runs 1, 1 and then 2 with the next button.
    c.tap(c.onScreen("CheckBox_SE"));                 // off -> on: silent
    EXPECT_EQ(c.audio->playedEffects().size(), 1u);
    c.tap(c.onScreen("Button_rule"));                 // and heard again after
    EXPECT_EQ(c.taps(), 2);
}

TEST_F(SettingsScreen, NotificationsOffCancelsTheFoodReminderAndOnCancelsNothing) {
    c.enter(SettingScene::createScene());
    c.tap(c.onScreen("CheckBox_PUSH"));
    // The bracket closes the logged argument list, so the number before it is the last argument: 2
    // must be cancelled and 1 left alone.
    EXPECT_TRUE(c.called("cancelLocalNotification", "2]"));
    EXPECT_FALSE(c.called("cancelLocalNotification", "1]"));
    // Comparing the whole log's length shows that switching on makes no logged host call at all,
    // not merely no cancel.
    const size_t calls = c.game.host->log().lines().size();
    c.tap(c.onScreen("CheckBox_PUSH"));
    EXPECT_EQ(c.game.host->log().lines().size(), calls);
    EXPECT_EQ(stored("push_mode"), "1");
}

TEST_F(SettingsScreen, RulesAndLicenceOpenTheConfiguredAddressesAndTheScreenStays) {
    struct Case { const char* button; const char* variable; const char* address; };
    const Case cases[] = {
        {"Button_rule", "ZURURIVA_RULES_ADDRESS", "https://rules.example.test/how-to-play"},
        {"Button_license", "ZURURIVA_LICENSE_ADDRESS", "https://rules.example.test/licences"},
    };
    for (const auto& k : cases) {
        setenv(k.variable, k.address, 1);
        Settings::getInstance().reload();
        c.enter(SettingScene::createScene());
        // The scenes of both rounds share one tap count, so each round compares with the count
        // just before its own tap.
        const int before = c.taps();
        c.tap(c.onScreen(k.button));
        // Removed once the tap is done, so the reload after the loop finds neither variable set
        // and falls back to the default address.
        unsetenv(k.variable);
        // The quotes and the bracket enclose the address, so a longer or shortened one would not
        // match.
        EXPECT_TRUE(c.called("onLaunchBrowser", std::string("\"") + k.address + "\"]")) << k.button;
        EXPECT_EQ(c.taps(), before + 1) << k.button;
        // The same wait lets the scene change finish in the credits test, so a wrongly started
        // change would show here.
        c.wait(1.0f);
        EXPECT_EQ(c.screenName(), "SettingScene") << k.button;
    }
    // with nothing configured, the game's own pages
    Settings::getInstance().reload();
    // No scene is entered again here: the tap goes to the one left open by the last round.
    c.tap(c.onScreen("Button_rule"));
    EXPECT_TRUE(c.called("onLaunchBrowser", std::string("\"") + SettingScene::kRulesAddressDefault + "\"]"));
}

TEST_F(SettingsScreen, TheWallButtonOpensTheOfferWall) {
    c.enter(SettingScene::createScene());
    c.tap(c.onScreen("Button_wall"));
    EXPECT_TRUE(c.called("ApppAppPlayPlugin::show"));
    EXPECT_EQ(c.taps(), 1);
}

TEST_F(SettingsScreen, CreditsAndBackToTheSettingsAndTheTerrace) {
    c.enter(SettingScene::createScene());
    c.tap(c.onScreen("Button_credit"));
    c.wait(1.0f);
    ASSERT_EQ(c.screenName(), "CreditScene");
    EXPECT_EQ(c.reportedScreen(), "CreditScene");
    // the whole list scrolls, from its first line
    auto* list = dynamic_cast<engine::ScrollList*>(c.onScreen("credit_list"));
    // Fatal on purpose, since the next lines use the pointer.
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
    // The position is that of the inner container's lower edge. With a view 400 high and 1000 of
    // content it is 400 - 1000 = -600, which puts the upper edge at 400, level with the top of the
    // view.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), list->getContentSize().height - list->getInnerContainerSize().height);

    c.tap(c.onScreen("Button_back"));
    c.wait(1.0f);
    EXPECT_EQ(c.screenName(), "SettingScene");
    c.tap(c.onScreen("Button_back"));
    c.wait(1.0f);
    EXPECT_EQ(c.screenName(), "TerraceScene");
    // One sound for each of the three buttons: credit, back and back again.
    EXPECT_EQ(c.taps(), 3);
}
