// Outside pages on the desktop: the legal notice, the rules, the licence, the privacy page, the
// review page, a tweet and a Facebook post open beside the game (or go to the outbox), and the
// player stays on the screen they were on; the review and share thanks come at the next entry
// to the terrace, once. Under desktop_trips = phone each of them takes the player out of the
// app and back, as on a phone. The first launch's conversion trip is made under both.

#include "HeadlessRun.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Page {
    const char* name;
    bool seeded;               // the developer seed's player (else a new player at the consent page)
    const char* reach;         // from the launch to the screen with the page's button
    const char* button;        // opens the page
    const char* stays;         // a node of that screen, there after the tap
    const char* trip;          // the reason a phone's trip is logged under
    const char* present;       // the thanks paid at the next terrace entry: "review", "share" or ""
    const char* nextEntry;     // from that screen to the next terrace entry
};

const char* const kToTheCameraResult =
    "background\nclock 1h\nforeground\nwait 3s\n"   // visitors to photograph
    "tap button_camera\nwait 1s\ntap taget.csb\nwait 1s\ntap frame_1\nwait 1s\n";

const Page kPages[] = {
    {"legal notice", true, "tap button_shop\nwait 1s\ntap tab_branch\nwait 1s\n", "Android_button", "Android_button",
     "browser", "", ""},
    {"rules", true, "tap button_setting\nwait 1s\n", "Button_rule", "CheckBox_BGM", "browser", "", ""},
    {"licence", true, "tap button_setting\nwait 1s\n", "Button_license", "CheckBox_BGM", "browser", "", ""},
    {"privacy", false, "", "button_Consent_link", "button_Consent", "browser", "", ""},
    {"review", true, "tap review_button\nwait 1s\n", "//Panel/button_ok", "button_shop", "browser", "review",
     "tap button_shop\nwait 1s\ntap Button_1\nwait 2s\n"},
    {"tweet", true, kToTheCameraResult, "button_twitter", "buttun_albumsave", "twitter", "share", ""},
    {"Facebook post", true, kToTheCameraResult, "button_facebook", "buttun_albumsave", "facebook", "share", ""},
};

void PrintTo(const Page& page, std::ostream* out) { *out << page.name; }

class OutsidePages : public testsupport::HeadlessRun, public ::testing::WithParamInterface<Page> {
protected:
    // Lines of the call log of the host's trips out, with their reasons.
    std::vector<std::string> tripsOut() const { return callLines("host.tripOut"); }
    static bool onlyTheConversion(const std::vector<std::string>& trips) {
        for (const auto& line : trips)
            if (line.find("[\"conversion\"]") == std::string::npos) return false;
        return true;
    }
    // The first launch, left at once: the conversion's trip is behind the player from here on.
    void install(const std::vector<std::string>& settings) {
        const Page& page = GetParam();
        ASSERT_EQ(play("wait 3s\n", page.seeded ? std::vector<std::string>{"--seed"} : std::vector<std::string>{}, settings), 0)
            << errors();
        const auto trips = tripsOut();
        ASSERT_EQ(trips.size(), 1u) << "the first launch's conversion trip";
        EXPECT_TRUE(onlyTheConversion(trips)) << trips[0];
    }
    std::string share() const { return std::string(GetParam().button).find("twitter") != std::string::npos ? "sendTweet" : "onShareFacebook"; }
    int gold() const { return std::atoi(store.value("select gold_shell from userStatus").c_str()); }
    std::string state(const std::string& present) const {
        return store.value(present == "review" ? "select is_reviewed from userStatus" : "select is_shared_today from userStatus");
    }
    int amount(const std::string& present) const {
        return std::atoi(store.value(present == "review" ? "select param_present_shell_review from parameter"
                                                         : "select param_present_shell_share from parameter").c_str());
    }
};

} // namespace

TEST_P(OutsidePages, OpenBesideTheGameKeepingTheScreenAndThankAtTheNextTerraceEntry) {
    const Page& page = GetParam();
    install({});
    const int goldBefore = gold();
    std::string script = std::string("wait 3s\n") + page.reach;
    if (std::string(page.button).find("button_twitter") != std::string::npos ||
        std::string(page.button).find("button_facebook") != std::string::npos)
        script += std::string("tap ") + page.button + "\nwait 1s\ntap alert_button_send\n";   // the share dialog's send
    else
        script += std::string("tap ") + page.button + "\n";
    script += std::string("wait 2s\nexpect ") + page.stays + "\n";
    const std::string present = page.present;
    if (!present.empty()) {
        script += page.nextEntry[0] ? page.nextEntry : "tap button_close\nwait 1s\ntap Button_back\nwait 2s\n";
        script += "tap //Panel/button_ok\nwait 1s\n";                     // the thanks, collected
        script += "tap button_shop\nwait 1s\ntap Button_1\nwait 2s\n";   // and the entry after: nothing more
        script += "expect button_shop\n";
    }
    ASSERT_EQ(play(script), 0) << page.name << ": " << errors();

    EXPECT_TRUE(onlyTheConversion(tripsOut())) << page.name << ": no trip out of the app";
    if (present.empty()) {
        EXPECT_EQ(callLines("onLaunchBrowser").size(), 1u) << page.name;
        EXPECT_EQ(gold(), goldBefore) << page.name;
    } else {
        if (present == "share") {
            EXPECT_EQ(callLines(share()).size(), 1u) << page.name;
        }
        EXPECT_EQ(state(present), "2") << page.name << ": the thanks collected";
        EXPECT_EQ(gold(), goldBefore + amount(present)) << page.name << ": paid once";
    }
}

TEST_P(OutsidePages, UnderPhoneTripsThePageTakesThePlayerOutAndBack) {
    const Page& page = GetParam();
    const std::vector<std::string> phone = {"ZURURIVA_DESKTOP_TRIPS=phone"};
    install(phone);
    std::string script = std::string("wait 3s\n") + page.reach + "tap " + page.button + "\n";
    if (std::string(page.trip) != "browser") script += "wait 1s\ntap alert_button_send\n";
    script += "wait 4s\ncalled host.tripBack\n";
    ASSERT_EQ(play(script, {}, phone), 0) << page.name << ": " << errors();
    const auto trips = tripsOut();
    ASSERT_EQ(trips.size(), 2u) << page.name << ": the conversion's, then the page's";
    EXPECT_NE(trips[1].find(std::string("[\"") + page.trip + "\"]"), std::string::npos) << trips[1];
}

INSTANTIATE_TEST_SUITE_P(EveryPage, OutsidePages, ::testing::ValuesIn(kPages), [](const ::testing::TestParamInfo<Page>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});
