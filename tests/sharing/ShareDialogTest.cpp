// The share dialog: the service's title, the picture just written, the text field the player
// edits, and sending it to the app (here the desktop host's outbox), which reports the share.
#include "ShareFixture.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "sharing/PopupShareAlert.h"
#include "sharing/ShareUtil.h"
#include "simulation/UserShellDAO.h"

using namespace sharetest;
using engine::Node;

namespace {

// Opens share dialogs in the fixture's scene, lets time pass, taps buttons by name and then checks
// the text field, the calls the host recorded, the outbox and the stored share state. A dialog has
// two owners: the scene keeps its tree, while the handle returned on opening keeps the object that
// answers the buttons. The tests therefore hold on to the handle for as long as the dialog should
// work, even where they never read it. A closed dialog's tree stays in the scene, hidden, and the
// helpers look at the last tree there.
class ShareDialog : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a fixture
    // that did not start.
    void SetUp() override { ASSERT_TRUE(t.started); }

    // The dialog's tree last added to the screen.
    Node* dialog() const {
        // Several children can match, because closed dialogs are only hidden. The last match wins,
        // and without one the result is null.
        Node* last = nullptr;
        for (Node* child : t.scene->getChildren())
            if (child->getChildByName("alert_panel")) last = child;
        return last;
    }
    // Needs a dialog's tree in the scene, as the result of dialog() is used unchecked.
    Node* part(const char* name) const { return dialog()->getChildByName("alert_panel")->findDescendant(name); }
    std::string title() const { return dynamic_cast<engine::Text*>(part("alert_title"))->getString(); }
    // Aims at the middle of the button in world coordinates: a button of 200 by 80 is tapped at
    // its local point (100, 40). Visibility is not looked at, which lets tests tap the place of a
    // hidden button.
    void tap(const char* name) {
        Node* button = part(name);
        const engine::Size size = button->getContentSize();
        t.runner().tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        t.frames(1);
    }
    std::string picture(const std::string& name, int w, int h) {
        const std::string path = t.store.dir.file(name);
        testsupport::writePng(path, w, h, 200, 80, 40);
        return path;
    }

    // googletest builds a new ShareDialog for each test, so calls, outbox and stored state do not
    // pass from one to another.
    ShareFixture t;
};

} // namespace

TEST_F(ShareDialog, TwitterSendsTheTextAsThePlayerLeftItWithThePicture) {
    // The phone's way: the posting app reports the share once the player is back, so the
    // moment before the report can be seen.
    setenv("ZURURIVA_DESKTOP_TRIPS", "phone", 1);
    const std::string path = picture("screenshotForShare.png", 64, 48);
    // Has to stay in scope to the end: letting go of it takes the dialog away, as a later test
    // shows.
    const auto held = ShareUtil::twitter("abc", path, t.scene);
    Node* tree = dialog();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getLocalZOrder(), ShareUtil::kDialogZ);
    EXPECT_FALSE(tree->isVisible()) << "hidden until it animates in";
    EXPECT_EQ(title(), "Twitter");
    EXPECT_EQ(t.host->textField().text(), "abc\n\n");
    EXPECT_FALSE(part("alert_text")->isVisible()) << "the native field takes its place";

    // The opening is checked at two moments: after 0.1 seconds the tree shows without the field,
    // and by 0.4 seconds the field is there too.
    t.wait(0.1f);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(t.host->textField().visible()) << "the field waits for the end of the opening";
    EXPECT_EQ(t.calls("hideNADView").size(), 1u);
    t.wait(0.3f);
    EXPECT_TRUE(t.host->textField().visible());

    t.host->textField().type("海边 🐚");
    tap("alert_button_send");
    tap("alert_button_send");   // a second tap while the first is on its way
    EXPECT_EQ(t.calls("sendTweet").size(), 1u);
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(part("alert_button_send"))->isEnabled());
    EXPECT_FALSE(t.host->textField().visible());
    EXPECT_FALSE(t.host->textField().keyboardOpen());
    // One sound for two taps shows that the second did not reach the button's handler.
    EXPECT_EQ(t.effects("common_btn"), 1);

    EXPECT_EQ(UserShellDAO::getInstance()->isGotSharePresentShell(), 0) << "not shared before the app reports it";
    // This is where the app reports the share: the flag read just above is still 0 and turns to 1
    // afterwards.
    t.comeBack();
    t.wait(0.5f);
    EXPECT_FALSE(tree->isVisible()) << "closed by its clip, left hidden in the screen";
    EXPECT_EQ(t.calls("showNADView").size(), 1u);
    const auto files = t.outbox();
    // A share leaves two files, first the picture byte for byte, then the text with what the
    // player typed after the two line breaks.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(ShareFixture::contents(files[0]), ShareFixture::contents(path));
    EXPECT_EQ(ShareFixture::contents(files[1]), "abc\n\n海边 🐚");
    EXPECT_EQ(UserShellDAO::getInstance()->isGotSharePresentShell(), 1);
    // The share also has to be in the database, not just in the object's memory.
    EXPECT_EQ(t.store.query("select is_shared_today from userStatus where id = 1")[0][0], "1");
    // The variable belongs to the whole process, so tests that run later would see it as well.
    unsetenv("ZURURIVA_DESKTOP_TRIPS");
}

TEST_F(ShareDialog, FacebookStartsEmptyAndSendsOnlyWhatThePlayerTyped) {
    const auto held = ShareUtil::facebook("never sent", picture("screenshotForShare.png", 32, 32), t.scene);
    EXPECT_EQ(title(), "Facebook");
    EXPECT_EQ(t.host->textField().text(), "");
    t.wait(0.5f);
    tap("alert_button_send");
    ASSERT_EQ(t.calls("onShareFacebook").size(), 1u);
    EXPECT_EQ(t.calls("sendTweet").size(), 0u);
    // The message passed on opening must not slip into the call, though the dialog was given it.
    EXPECT_EQ(t.calls("onShareFacebook")[0].find("never sent"), std::string::npos);
    t.comeBack();
    EXPECT_EQ(t.outbox().size(), 2u);
    EXPECT_EQ(UserShellDAO::getInstance()->isGotSharePresentShell(), 1);
}

TEST_F(ShareDialog, CancelSendsNothingAndTheClosedDialogsButtonsReachNothing) {
    // Built by hand instead of through ShareUtil. The message and the picture are set before
    // showWithFilename, and the tree is added to the scene here.
    engine::RefPtr<PopupShareAlert> held = PopupShareAlert::create(ShareUtil::kDialogFile);   // as its screen holds it
    ASSERT_NE(held, nullptr);
    held->setShareMessage("abc");
    held->setShareImageFilePath(picture("card.png", 16, 16));
    held->showWithFilename(ShareUtil::kDialogFile, PopupShareAlert::kTwitter);
    t.scene->addChild(held->getCsb(), ShareUtil::kDialogZ);
    t.wait(0.5f);
    // A reference on itself would make this 2 and keep the dialog alive after its screen lets go.
    EXPECT_EQ(held->referenceCount(), 1) << "only its holder keeps it: it takes no reference on itself";

    tap("alert_button_cancel");
    EXPECT_FALSE(t.host->textField().visible());
    EXPECT_EQ(t.calls("deleteKeyboard").size(), 1u);
    t.wait(0.5f);
    tap("alert_button_cancel");   // the hidden tree's buttons reach nothing
    EXPECT_EQ(t.calls("deleteKeyboard").size(), 1u);
    EXPECT_TRUE(t.outbox().empty());
    EXPECT_EQ(t.calls("sendTweet").size(), 0u);
}

// Its screen lets go of an open dialog (the screen is left meanwhile, or opens another): the text
// field and the keyboard go with it, and nothing of its tree (the opening, the buttons) reaches it.
TEST_F(ShareDialog, ADialogLetGoWhileOpenTakesItsFieldAwayAndItsTreeReachesNothing) {
    for (const float letGoAfter : {0.0f, 0.5f}) {   // before its opening has run, and once it shows
        auto held = ShareUtil::twitter("abc", picture("p.png", 8, 8), t.scene);
        ASSERT_NE(held, nullptr);
        t.wait(letGoAfter);
        // Fetched before the handle goes. The scene still owns the tree, so the pointer stays good
        // until removeFromParent.
        Node* tree = dialog();
        held = nullptr;
        // Long enough for the opening to have run, so a step of it that still reached the dialog
        // would show the field or the tree.
        t.wait(0.5f);
        EXPECT_FALSE(t.host->textField().visible()) << letGoAfter;
        EXPECT_FALSE(tree->isVisible()) << letGoAfter;
        tap("alert_button_send");
        EXPECT_EQ(t.calls("sendTweet").size(), 0u) << letGoAfter;
        tree->removeFromParent();
    }
}

TEST_F(ShareDialog, TwoSharesInARowShowTheSecondPicture) {
    // Both shares use the same path with different contents, so a picture remembered by file name
    // would show up as the old one, 40 wide instead of 90.
    const std::string path = t.store.dir.file("screenshotForShare.png");
    testsupport::writePng(path, 40, 30);
    auto held = ShareUtil::twitter("a", path, t.scene);
    t.wait(0.5f);
    tap("alert_button_cancel");
    t.wait(0.5f);

    testsupport::writePng(path, 90, 70);
    // The assignment also lets go of the first dialog. Its hidden tree is still in the scene, and
    // part() finds the newer one.
    held = ShareUtil::twitter("b", path, t.scene);
    auto* shown = dynamic_cast<engine::ImageView*>(part("alert_screenshot"));
    ASSERT_NE(shown->getPicture(), nullptr);
    EXPECT_EQ(shown->getPicture()->getOriginalSize().width, 90);
    t.wait(0.5f);
    tap("alert_button_send");
    t.comeBack();
    const auto files = t.outbox();
    // The first share was cancelled, so both files come from the second.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(ShareFixture::contents(files[0]), ShareFixture::contents(path));
}

TEST_F(ShareDialog, TallScreensMoveTheDialogAndTheFieldLiesOverItsTextArea) {
    struct Case {
        float height, down;
    };
    // The shift does not simply grow with the height: 1184 and 2392 both move by 156, and 1334
    // stays. For 1920 the expected position is 300 - 187.2 = 112.8.
    for (const Case& c : {Case{1136, 0}, Case{1920, 187.2f}, Case{1776, 156}, Case{2392, 156}, Case{1184, 156}, Case{1334, 0}}) {
        // The size is set before the dialog opens, and the position is checked without letting
        // time pass.
        t.runner().setDesignSize(engine::Size(640, c.height));
        const auto held = ShareUtil::twitter("x", picture("p.png", 8, 8), t.scene);
        Node* tree = dialog();
        EXPECT_FLOAT_EQ(tree->getPositionY(), 300 - c.down) << c.height;
        // Where the player sees the text area, the app's field is (placed from the window's top).
        Node* text = part("alert_text");
        const engine::Size size = text->getContentSize();
        const engine::Vec2 lowerLeft = text->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 upperRight = text->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const auto& field = t.host->textField();
        EXPECT_NEAR(field.x(), lowerLeft.x, 0.01) << c.height;
        // The scene counts upwards from the bottom and the field downwards from the top, so the
        // upper edge is turned round: at height 1136 an edge at 700 lies 436 from the top.
        EXPECT_NEAR(field.yFromTop(), c.height - upperRight.y, 0.01) << c.height;
        EXPECT_NEAR(field.width(), upperRight.x - lowerLeft.x, 0.01) << c.height;
        EXPECT_NEAR(field.height(), upperRight.y - lowerLeft.y, 0.01) << c.height;
        EXPECT_GT(field.yFromTop(), 0) << c.height;
        EXPECT_LT(field.yFromTop() + field.height(), c.height) << c.height;
        // Takes this round's tree out, so the next size starts without it.
        tree->removeFromParent();
    }
}

TEST_F(ShareDialog, NoDialogFileMeansNothingHappens) {
    // Both places that can hold the dialog file are emptied, and the loader's cache is cleared
    // after that, since a copy loaded earlier could still open.
    std::filesystem::remove(t.store.dir.file("common_share_alert.csb"));
    std::filesystem::remove(t.store.dir.file("res/common_share_alert.csb"));
    engine::SceneFileLoader::clearCache();
    const size_t children = t.scene->getChildrenCount();
    {
        engine::OptionalLookup missing;
        EXPECT_EQ(ShareUtil::twitter("abc", picture("p.png", 8, 8), t.scene), nullptr);
        EXPECT_EQ(ShareUtil::facebook("abc", picture("p.png", 8, 8), t.scene), nullptr);
    }
    t.wait(0.5f);
    // Compared after half a second, so that something added late would be noticed too.
    EXPECT_EQ(t.scene->getChildrenCount(), children);
    EXPECT_TRUE(t.calls("initTextField").empty());
}
