// The desktop loop plays an application the way a phone does: launch, touches, trips to the
// background and back, clock jumps and screenshots, from a script or from window events.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/host/DesktopLoop.h"
#include "engine/host/HeadlessScript.h"
#include "engine/resources/FileUtils.h"
#include "engine/ui/Layout.h"
#include "VirtualDisplay.h"
#include "WindowEvents.h"
#include "support/TempDir.h"

using engine::Color3B;
using engine::SceneRunner;

namespace {

// A scene with one button (a touchable layout) in the lower left quarter that turns green
// when tapped; every life event is written down.
class RecordingApp : public engine::ApplicationDelegate {
public:
    // Life events in the order they arrived; tests compare the whole list, so a doubled or missing
    // trip shows.
    std::vector<std::string> events;
    int taps = 0;
    // Null until the launch has run. Callbacks that run on every pass of the loop test it before
    // use, since a pass may come before the launch.
    engine::Layout* button = nullptr;

    // The button covers x 100 to 300 and y 200 to 300, so its middle is (200, 250). The tests
    // below use that point for taps, drags and pixel checks, so moving or resizing the button
    // means changing them too.
    bool didFinishLaunching() override {
        events.push_back("launch");
        engine::Scene* scene = engine::Scene::create();
        button = engine::Layout::create();
        button->setName("button");
        button->setContentSize(engine::Size(200, 100));
        button->setPosition(100, 200);
        button->setBackgroundColorType(engine::Layout::Background::solid);
        button->setBackgroundColor(Color3B(255, 0, 0));
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](engine::Node*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::ended) return;
            ++taps;
            // The change from red to green is what lets a screenshot prove that the tap arrived
            // and was drawn.
            button->setBackgroundColor(Color3B(0, 255, 0));
        });
        scene->addChild(button);
        SceneRunner::shared().runWithScene(scene);
        return true;
    }
    void didEnterBackground() override {
        events.push_back("background");
        // The frame loop stopped here is started again in willEnterForeground; the two have to
        // stay paired, or the app would remain still after its return.
        SceneRunner::shared().stopFrameLoop();
    }
    void willEnterForeground() override {
        events.push_back("foreground");
        SceneRunner::shared().startFrameLoop();
    }
};

// The application, the scene runner and the clock are shared by the whole process, so each test
// hands in its own app and undoes all three afterwards. A test creates its own loop, plays a
// script or window events through it, and then reads the app's records, the error output or the
// pictures.
class DesktopLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.useAsDataDir();   // the writable folder and the program's name, as the game's start-up hands them in
        engine::Application::shared().setDelegate(&app);
    }
    void TearDown() override {
        // This runs before the fixture's members are destroyed, so app is still alive while the
        // runner shuts down a scene whose button callback points to it. The clock is put back
        // because scripts shift it for the whole process.
        SceneRunner::shared().end();
        engine::Application::shared().reset();
        engine::Clock::reset();
    }
    // A text that does not parse marks the test as failed and prints the parser's message, but the
    // steps are still returned and the test goes on.
    std::vector<engine::ScriptStep> script(const std::string& text) {
        std::vector<engine::ScriptStep> steps;
        std::string error;
        EXPECT_TRUE(engine::HeadlessScript::parse(text, steps, error)) << error;
        return steps;
    }
    // Returns null when the picture cannot be loaded. Otherwise the caller owns the surface and
    // must free it. The conversion gives four bytes a pixel, which at() relies on.
    SDL_Surface* shot(const std::string& name) {
        SDL_Surface* png = IMG_Load((dir.path() + "/shots/" + name + ".png").c_str());
        if (!png) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(png);
        return argb;
    }
    static Uint32 at(SDL_Surface* s, int x, int worldY) {
        // World y counts up from the bottom and surface rows count down from the top: for a height
        // of 1136, y 250 is row 885. Rows are stepped by the pitch, which is in bytes, and the
        // mask drops the alpha so that the result compares as 0xRRGGBB.
        return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (s->h - 1 - worldY) * s->pitch + x * 4) & 0xffffff;
    }

    testsupport::TempDir dir;
    RecordingApp app;
};

} // namespace

TEST_F(DesktopLoopTest, ScriptTapsTripsMovesTheClockAndPhotographs) {
    // The offset is compared as a difference, so the test does not depend on where the clock stood
    // at the start.
    long long before = engine::Clock::offsetSeconds();
    engine::DesktopLoop loop;
    // The clock is moved while the app is in the background, and the last tap comes after the
    // return, so it also shows that the app takes fingers again. Its point (150, 250) lies inside
    // the button's 100 to 300 by 200 to 300.
    int rc = loop.runScript(script("shot before\n"
                                   "tap button\n"
                                   "wait 2f\n"
                                   "shot after\n"
                                   "background\n"
                                   "clock 5h\n"
                                   "wait 1s\n"  // frames do nothing while the app is away
                                   "foreground\n"
                                   "tap 150 250\n"),
                            dir.path() + "/shots");
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(app.events, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_EQ(app.taps, 2) << "by name, then by position";
    EXPECT_EQ(engine::Clock::offsetSeconds() - before, 5 * 3600);

    SDL_Surface* a = shot("before");
    SDL_Surface* b = shot("after");
    // A missing picture has to stop the test here, because the lines below read through both
    // pointers.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->w, 640);
    EXPECT_EQ(a->h, 1136);
    EXPECT_EQ(at(a, 200, 250), 0xff0000u) << "the button before the tap";
    EXPECT_EQ(at(b, 200, 250), 0x00ff00u) << "and after it";
    // The button starts at x 100, so x 50 shows the empty scene, which is black.
    EXPECT_EQ(at(b, 50, 250), 0x000000u) << "beside the button";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST_F(DesktopLoopTest, ScriptStopsAtTheFirstStepThatCannotBeDone) {
    app.events.clear();
    engine::DesktopLoop loop;
    testing::internal::CaptureStderr();
    // The first line succeeds and is counted, the second names a node that does not exist and ends
    // the run with 1, and the third must leave no file behind. Script lines are counted from 1 in
    // the message.
    int rc = loop.runScript(script("tap button\n"
                                   "expect no_such_node\n"
                                   "shot never\n"),
                            dir.path() + "/shots");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("script line 2: no visible node 'no_such_node'"), std::string::npos) << err;
    EXPECT_EQ(app.taps, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/shots/never.png"));
}

TEST_F(DesktopLoopTest, NodesOffTheScreenCannotBeTapped) {
    engine::DesktopLoop loop;
    loop.setEveryPass([this](double) {
        // The screen is 640 wide, so a button whose left edge is at 700 lies wholly outside it. It
        // is still visible by its flag, which is why the message differs from that for a missing
        // node.
        if (app.button) app.button->setPosition(700, 200);  // scrolled out to the right
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(loop.runScript(script("tap button\n"), dir.path() + "/shots"), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("off the screen"), std::string::npos) << err;
}

TEST_F(DesktopLoopTest, HiddenNodesCannotBeTapped) {
    engine::DesktopLoop loop;
    loop.setEveryPass([this](double) {
        // Setting the flag again on each pass keeps the button hidden from the first pass on which
        // it exists.
        if (app.button) app.button->setVisible(false);
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(loop.runScript(script("tap button\n"), dir.path() + "/shots"), 1);
    // The text is not compared here; the call ends the capture so that later error output is
    // printed again.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.taps, 0);
}

// Where a listener before every node saw the finger: down, each move, up.
struct FingerTrail {
    // Each finger adds two points, where it went down and where it was lifted, so two drags make
    // four entries.
    std::vector<engine::Vec2> points;
    int moves = 0;
    // The callbacks hold a pointer to this trail, so it must stay alive for as long as fingers can
    // arrive. Returning true from began is what brings the moves and the lift here, and priority
    // -1 puts the listener ahead of the scene's nodes.
    void follow() {
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { points.push_back(t->getLocation()); return true; };
        listener->onTouchMoved = [this](engine::Touch*, engine::Event*) { ++moves; };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { points.push_back(t->getLocation()); };
        SceneRunner::shared().events().addListenerWithFixedPriority(listener, -1);
    }
};

TEST_F(DesktopLoopTest, DragsGoFromANodesMiddleToAnotherNodeOrByAnOffset) {
    engine::DesktopLoop loop;
    FingerTrail trail;
    bool built = false;
    loop.setEveryPass([&](double) {
        engine::Scene* scene = SceneRunner::shared().getRunningScene();
        // There is no scene until the launch has run, so the set-up waits for one. The flag then
        // keeps later passes from adding a second bin and a second listener, which would double
        // every count.
        if (!scene || built) return;
        built = true;
        auto* bin = engine::Node::create();
        bin->setName("bin");
        bin->setContentSize(engine::Size(100, 60));
        // At this place and size the bin spans 400 to 500 by 900 to 960, so its middle is (450,
        // 930).
        bin->setPosition(400, 900);
        scene->addChild(bin);
        trail.follow();
    });
    ASSERT_EQ(loop.runScript(script("drag button bin 1s\n"
                                    "drag button 30 -50 30f\n"),
                             dir.path() + "/shots"),
              0);
    using engine::Vec2;
    // Stops the test if a point is missing, since the next lines index all four.
    ASSERT_EQ(trail.points.size(), 4u);
    EXPECT_EQ(trail.points[0], Vec2(200, 250)) << "down on the button's middle";
    EXPECT_EQ(trail.points[1], Vec2(450, 930)) << "up on the bin's middle";
    EXPECT_EQ(trail.points[2], Vec2(200, 250));
    // The second drag starts from the button's middle again, and its two numbers are added to
    // that: 200 + 30 and 250 - 50.
    EXPECT_EQ(trail.points[3], Vec2(230, 200)) << "up an offset away";
    // One second is 60 frames and "30f" is 30, and the counter runs on over both drags.
    EXPECT_EQ(trail.moves, 60 + 30) << "one move a frame for the time given";
}

TEST_F(DesktopLoopTest, ADragToANodeThatIsNotThereDoesNotStart) {
    engine::DesktopLoop loop;
    FingerTrail trail;
    bool following = false;
    loop.setEveryPass([&](double) {
        if (!following && SceneRunner::shared().getRunningScene()) trail.follow();
        following = true;
    });
    testing::internal::CaptureStderr();
    // Both ends have to be found before the finger goes down. Here the button exists and the
    // target does not, so the step fails as a whole instead of leaving a finger held on the
    // button.
    EXPECT_EQ(loop.runScript(script("drag button nowhere\n"), dir.path() + "/shots"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script line 1: no visible node 'nowhere'"), std::string::npos) << err;
    EXPECT_TRUE(trail.points.empty()) << "no finger went down";
}

TEST_F(DesktopLoopTest, ProgramCommandsGetTheirArgumentsAndStopTheRunWithTheirError) {
    engine::DesktopLoop loop;
    std::vector<std::string> heard;
    // The command is called by its first word, and args holds what follows it, so args[0] is the
    // number. An empty string returned means success; any other text becomes the error that stops
    // the script.
    loop.setCommand("level N", [&](const std::vector<std::string>& args) {
        heard.push_back(args[0]);
        return args[0] == "2" ? std::string() : "the level is 2, not " + args[0];
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(loop.runScript(script("level 2\nlevel 3\nlevel 2\n"), dir.path() + "/shots"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script line 2: the level is 2, not 3"), std::string::npos) << err;
    // The third line would have succeeded, so its absence from the list shows that the failure on
    // the second line ended the run.
    EXPECT_EQ(heard, (std::vector<std::string>{"2", "3"})) << "the run stopped at the failed command";
}

// Two panels of one name told apart by their tags, and an unnamed one reached by its tag alone,
// as the shop's item panels and the placing screen's markers are.
TEST_F(DesktopLoopTest, ScriptTapsNodesByTag) {
    struct TaggedApp : engine::ApplicationDelegate {
        std::vector<int> tapped;
        engine::Layout* hidden = nullptr;
        bool didFinishLaunching() override {
            engine::Scene* scene = engine::Scene::create();
            struct Panel { const char* name; int tag; float x; };
            // The panels span x 0 to 100, 200 to 300, 400 to 500 and 100 to 200 at the same
            // height. They do not overlap, so a tap on a panel's middle can reach that panel
            // alone.
            for (const Panel& p : {Panel{"panel", 2001, 0}, Panel{"panel", 2004, 200}, Panel{"", 3, 400}, Panel{"panel", 2028, 100}}) {
                auto* panel = engine::Layout::create();
                panel->setName(p.name);
                panel->setTag(p.tag);
                panel->setContentSize(engine::Size(100, 100));
                panel->setPosition(p.x, 300);
                panel->setTouchEnabled(true);
                // The entry is captured by value, because the list it comes from ends with the
                // loop while the handler runs much later.
                panel->addTouchEventListener([this, p](engine::Node*, engine::TouchEventType type) {
                    if (type == engine::TouchEventType::ended) tapped.push_back(p.tag);
                });
                scene->addChild(panel);
                if (p.tag == 2028) hidden = panel;
            }
            // The pointer is set by the entry tagged 2028, so that entry has to stay in the list
            // or this line would go through null.
            hidden->setVisible(false);
            SceneRunner::shared().runWithScene(scene);
            return true;
        }
        void didEnterBackground() override {}
        void willEnterForeground() override {}
    } tagged;
    // Takes the place of the app that SetUp handed in, so the loop launches this one instead.
    engine::Application::shared().setDelegate(&tagged);
    engine::DesktopLoop loop;
    // A name and a tag together choose among panels of one name, and "@3" leaves the name out to
    // reach the panel that has none.
    ASSERT_EQ(loop.runScript(script("tap panel@2004\n"
                                    "tap @3\n"
                                    "tap panel@2001\n"
                                    "expect panel@2004\n"),
                             dir.path() + "/shots"),
              0);
    EXPECT_EQ(tagged.tapped, (std::vector<int>{2004, 3, 2001}));

    struct Refused { const char* line; const char* error; };
    const Refused refused[] = {
        {"tap panel@2028", "no visible node 'panel@2028'"},  // hidden
        {"tap panel@3", "no visible node 'panel@3'"},        // the tag is there, under another name
        {"expect @42", "no visible node '@42'"},
    };
    for (const Refused& r : refused) {
        std::string error;
        // Single steps are run on the loop after its script has finished, with the scene still up.
        // The error comes back as bare text, without the "script line" prefix that runScript
        // prints, so it can be compared exactly.
        EXPECT_FALSE(loop.runStep(script(r.line).at(0), error)) << r.line;
        EXPECT_EQ(error, r.error) << r.line;
    }
    EXPECT_EQ(tagged.tapped.size(), 3u) << "a refused tap touches nothing";
}

TEST_F(DesktopLoopTest, WindowTurnsMouseMinimiseAndKeysIntoTheGame) {
    // SDL's off-screen video driver gives a real window without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::DesktopLoop loop;
    int pass = 0;
    long long clockBefore = engine::Clock::offsetSeconds();
    loop.setEveryPass([&](double) {
        hosttest::WindowEvents player(loop.window());
        // The counter works as a timetable: each numbered pass feeds in one piece of input, and
        // passes without a case, such as 5 and 8, run with nothing new.
        switch (++pass) {
        case 3: player.mouse(SDL_MOUSEBUTTONDOWN, engine::Vec2(200, 250)); break;
        // Press and release come on separate passes at the button's middle, and together they
        // count as one tap.
        case 4: player.mouse(SDL_MOUSEBUTTONUP, engine::Vec2(200, 250)); break;
        case 6: player.window(SDL_WINDOWEVENT_MINIMIZED); break;
        case 7: player.window(SDL_WINDOWEVENT_MINIMIZED); break;  // reported twice, one trip
        case 9: player.window(SDL_WINDOWEVENT_RESTORED); break;
        case 11: player.key(SDLK_F12); break;
        case 12: player.key(SDLK_BACKQUOTE); player.text("`"); break;  // the developer console
        // The text comes in two pieces, which the console has to join before Return runs them; the
        // output is expected to show "clock 2h". The backquote that opened the console must not
        // end up in the command.
        case 13: player.text("clock 2"); player.text("h"); player.key(SDLK_RETURN); break;
        case 14: player.quit(); break;
        default: break;
        }
    });
    testing::internal::CaptureStdout();
    ASSERT_EQ(loop.runWindow(engine::WindowOptions()), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(app.taps, 1);
    EXPECT_EQ(app.events, (std::vector<std::string>{"launch", "background", "foreground"}));
    // Only the folder and the start of the file name are compared; the rest of the name is left
    // open.
    EXPECT_NE(out.find("zururiva: screenshot " + engine::FileUtils::shared().getWritablePath() + "screen-"), std::string::npos) << out;
    int pictures = 0;
    // The fixture's temporary folder is also the writable folder, so the picture is looked for
    // here. The iterator does not go into subfolders, and the comparison adds 1 for each PNG.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, 1) << "F12 wrote one screenshot into the writable folder";
    EXPECT_EQ(engine::Clock::offsetSeconds() - clockBefore, 2 * 3600) << "the console moved the clock";
    EXPECT_NE(out.find("zururiva console: clock 2h"), std::string::npos) << out;
}

TEST_F(DesktopLoopTest, WindowOnAnXDisplayIsPlayedAndPhotographedAtDesignSize) {
    // Declared before the loop so that it is destroyed after it; the window needs its display
    // until the loop is gone.
    hosttest::VirtualDisplay display;
    ASSERT_TRUE(display.running()) << "Xvfb (scripts/setup installs it) did not start";
    // SDL reads both variables when its video starts, so they have to be set before runWindow. The
    // final 1 overwrites a value already present.
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::DesktopLoop loop;
    int pass = 0;
    loop.setEveryPass([&](double) {
        hosttest::WindowEvents player(loop.window());
        switch (++pass) {
        case 3: player.tap(engine::Vec2(200, 250)); break;
        // The key comes five passes after the tap, so the photo shows the button already green,
        // and the quit waits four more passes.
        case 8: player.key(SDLK_F12); break;
        case 12: player.quit(); break;
        default: break;
        }
    });
    testing::internal::CaptureStdout();
    ASSERT_EQ(loop.runWindow(engine::WindowOptions()), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(app.taps, 1);
    std::string photo;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().extension() == ".png") photo = e.path().string();
    }
    ASSERT_FALSE(photo.empty()) << "F12 wrote a screenshot";
    SDL_Surface* png = IMG_Load(photo.c_str());
    ASSERT_NE(png, nullptr);
    // The file name is made up by the program, so shot() cannot find it by name; the same
    // conversion is done here because at() needs four bytes a pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(s->w, 640) << "the window is smaller than the design size on this screen, the photo is not";
    EXPECT_EQ(s->h, 1136);
    EXPECT_EQ(at(s, 200, 250), 0x00ff00u) << "the tapped button";
    EXPECT_EQ(at(s, 50, 250), 0x000000u) << "beside it";
    SDL_FreeSurface(s);
}
