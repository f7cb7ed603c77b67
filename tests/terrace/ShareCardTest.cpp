// Sharing from the terrace: the creature's card (or the treasure just received) is drawn into
// "screenshotForShare.png" and opened in the share dialog; a finished share earns the share
// present, collected through its thanks popup on the next visit.
#include "PlayFixture.h"

#include "../sharing/ShareFixture.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Text.h"
#include "sharing/ShareUtil.h"

#include <SDL.h>
#include <SDL_image.h>

using namespace terracetest;
using engine::Node;

namespace {

// The tests tap a share button, let frames pass so the card gets written, and then inspect the
// picture file, the dialog on the terrace and what the host received. The dialog's layout and the
// button sound are put in place before p.enter().
class ShareCard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.t.started);
        p.t.write("common_share_alert.csb", sharetest::dialogFile());
        p.t.write("res/common_share_alert.csb", sharetest::dialogFile());
        p.t.write("res/sound/se/common_btn.mp3", "");
        p.enter();
    }
    std::string cardPath() const { return p.t.store.dir.file("screenshotForShare.png"); }
    // The layout name alone is not enough, so the z order must match as well. The last matching
    // child wins, and the result is null when no dialog is open, so onDialog() and title() may be
    // called only while one is.
    Node* dialog() const {
        Node* last = nullptr;
        for (Node* child : p.terrace->getChildren())
            if (child->findDescendant("alert_panel") && child->getLocalZOrder() == ShareUtil::kDialogZ) last = child;
        return last;
    }
    Node* onDialog(const char* name) const { return dialog()->getChildByName("alert_panel")->findDescendant(name); }
    std::string title() const { return dynamic_cast<engine::Text*>(onDialog("alert_title"))->getString(); }
    void send() {
        p.t.wait(0.5f);
        p.t.tapNode(onDialog("alert_button_send"));
        // Sending ends when the host is back and its queued callbacks have run. The cap is 200
        // rounds of 0.05, or 10 seconds of host time.
        for (int i = 0; i < 200 && (p.t.host->away() || !engine::MainThreadQueue::shared().empty()); ++i) {
            p.t.host->update(0.05);
            p.t.frames(1);
        }
    }
    // The card's size and whether its lower left corner is covered.
    struct Picture { int w = 0, h = 0; bool cornerCovered = false; bool alpha = false; };
    Picture picture() const {
        Picture out;
        SDL_Surface* raw = IMG_Load(cardPath().c_str());
        if (!raw) return out;
        // Read before the conversion, because ARGB8888 has an alpha channel whatever the file
        // held.
        out.alpha = SDL_ISPIXELFORMAT_ALPHA(raw->format->format);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        out.w = s->w;
        out.h = s->h;
        SDL_LockSurface(s);
        // Rows are stored from the top, so the last row is the bottom one and its first pixel is
        // the left corner. The pitch is in bytes, hence the step through Uint8: for a card 800
        // high it skips 799 rows.
        const Uint32 value = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (s->h - 1) * s->pitch);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        // Only a fully opaque pixel counts as covered.
        out.cornerCovered = a == 255;
        return out;
    }
    // What the outbox holds in its file of that extension.
    std::string outbox(const std::string& extension) const {
        std::error_code ec;
        // With the error code a missing outbox gives an empty loop instead of an exception, so the
        // result is an empty string. The extension includes its dot, and the first match is taken,
        // which suits one share per test.
        for (const auto& entry : std::filesystem::directory_iterator(p.t.store.dir.file("outbox"), ec))
            if (entry.path().extension() == extension) return sharetest::ShareFixture::contents(entry.path());
        return "";
    }
    int gold() { return std::stoi(p.t.store.query("select gold_shell from userStatus")[0][0]); }
    PlayFixture p;
};

} // namespace

TEST_F(ShareCard, TheCreaturesCardGoesToTwitterAndThePresentFollows) {
    p.open("1005,3,0");
    p.t.tapNode(p.onCard("button_twitter"));
    p.t.frames(2);
    const Picture card = picture();
    EXPECT_EQ(card.w, 600);
    EXPECT_EQ(card.h, 800);
    EXPECT_TRUE(card.alpha);
    EXPECT_FALSE(card.cornerCovered) << "the creature's card is drawn on nothing";
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(title(), "Twitter");
    const std::string text = ParameterDAO::getInstance()->params.twitter_text;
    EXPECT_EQ(p.t.host->textField().text(), text + "\n\n");

    // The edited text must reach the outbox, not the text the dialog was filled with.
    p.t.host->textField().setText(text + "\n\nhi");
    send();
    EXPECT_EQ(outbox(".txt"), text + "\n\nhi");
    EXPECT_FALSE(outbox(".png").empty());
    EXPECT_EQ(p.t.store.query("select is_shared_today from userStatus")[0][0], "1");

    // The share has only set is_shared_today to 1 so far. The gold comes with the OK tap on the
    // next visit, which moves it to 2.
    const int before = gold();
    p.enter();
    p.t.wait(0.6f);
    Node* thanks = p.terrace->getChildByTag(TerraceScene::kDidSharePopup);
    ASSERT_TRUE(thanks->isVisible());
    p.t.tapNode(Popup::findBelow(thanks, "Panel", "button_ok"));
    EXPECT_EQ(gold(), before + ParameterDAO::getInstance()->params.presentShellShare);
    EXPECT_EQ(p.t.store.query("select is_shared_today from userStatus")[0][0], "2");
}

TEST_F(ShareCard, FacebookStartsEmptyAndTheTreasureCardWinsOverTheCreaturesCard) {
    p.open("1005,3,0");
    p.treasurePopup()->setVisible(true);   // received just now, over the creature's card
    p.t.tapNode(p.treasurePopup()->findDescendant("button_facebook"));
    p.t.frames(2);
    // The corner tells the two cards apart: it is transparent on the creature's card and opaque on
    // the treasure's.
    EXPECT_TRUE(picture().cornerCovered) << "the treasure card has a solid background";
    EXPECT_EQ(title(), "Facebook");
    EXPECT_EQ(p.t.host->textField().text(), "");
    send();
    EXPECT_EQ(p.calls("onShareFacebook"), 1);
}

TEST_F(ShareCard, NothingIsSharedWhileTheAlbumArrowShows) {
    p.open("1005,3,0");
    Node* arrow = Node::create();
    // A bare node is enough, since the terrace finds the arrow by its tag.
    p.terrace->addChild(arrow, 100000, TerraceScene::kAlbumArrowTag);
    p.t.tapNode(p.onCard("button_twitter"));
    p.t.frames(2);
    EXPECT_FALSE(std::filesystem::exists(cardPath()));
    EXPECT_EQ(dialog(), nullptr);
}

// The story: the player left the terrace in the frame the card was written, and the finished
// picture opened a dialog on a terrace that was gone.
TEST_F(ShareCard, ACardFinishedAfterTheTerraceWentOpensNothing) {
    p.open("1005,3,0");
    // The handler is called directly, with no frame run in between, so the scene is replaced while
    // the card is still pending.
    p.terrace->onTouchTweetButton(nullptr, engine::TouchEventType::ended);
    p.t.runner().replaceScene(engine::Scene::create());
    p.t.frames(3);
    // The file proves that the capture did finish. The dialog is checked through the host's calls
    // because p.terrace may no longer be used after the scene change.
    EXPECT_TRUE(std::filesystem::exists(cardPath()));
    EXPECT_EQ(p.calls("initTextField"), 0);
}
