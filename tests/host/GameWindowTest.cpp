// The desktop game's window on a real X display: named by the setting window_title, with the
// game's icon from res/, and the developer console puts the name back when it closes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/GameWindow.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationDelegate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/host/DesktopLoop.h"
#include "engine/resources/FileUtils.h"
#include "VirtualDisplay.h"
#include "WindowEvents.h"
#include "support/TempDir.h"

using platform::GameWindow;

namespace {

// Checks the options the game builds for its window and then, on a private X server, the name and
// icon that server holds for the real window. EmptyGame gives the loop a bare scene to run, so
// nothing of the game itself is started. xProperty and xName read properties back through the
// window's own X connection. The window test acts from inside the loop, on counted passes, storing
// what it reads in locals that outlive the run. Those are compared after runWindow has returned.
class EmptyGame : public engine::ApplicationDelegate {
public:
    bool didFinishLaunching() override {
        engine::SceneRunner::shared().runWithScene(engine::Scene::create());
        return true;
    }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
};

class GameWindowTest : public ::testing::Test {
protected:
    // The resource root is set to the build folder because the icon path expected below starts
    // there. The delegate is passed by address, so reset() in TearDown has to come while the
    // fixture's game member is still alive.
    void SetUp() override {
        dir.useAsDataDir();
        engine::FileUtils::shared().setResourceRoot(ZURURIVA_BINARY_DIR);
        engine::Application::shared().setDelegate(&game);
    }
    void TearDown() override {
        engine::SceneRunner::shared().end();
        engine::Application::shared().reset();
        // The title test ends with this variable set to its second case, and the X test expects
        // the default name, so it must not carry over.
        unsetenv("ZURURIVA_WINDOW_TITLE");
    }

    // A property of the window as the X server holds it: what a window manager and a task bar read.
    static std::vector<unsigned char> xProperty(SDL_Window* window, const char* name, Atom type, int& format, unsigned long& items) {
        SDL_SysWMinfo info;
        // SDL_GetWindowWMInfo checks the version in the struct, so it has to be filled in before
        // the call.
        SDL_VERSION(&info.version);
        std::vector<unsigned char> out;
        // Without an X11 window the result is empty and format and items keep the caller's values,
        // which is why callers start them at 0.
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return out;
        Display* x = info.info.x11.display;
        Atom actual = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length is counted in 32-bit units, so 1 << 20 asks for up to 4 MB in one read from
        // offset 0. The first False keeps XInternAtom creating the atom if needed, the second
        // leaves the property in place after reading.
        if (XGetWindowProperty(x, info.info.x11.window, XInternAtom(x, name, False), 0, 1 << 20, False, type, &actual,
                               &format, &items, &after, &data) == Success && data) {
            // Xlib hands out format 32 items as C longs, whatever their size: where a long has 8
            // bytes, two items fill 16 bytes, not 8. Format 8 text takes one byte an item.
            const size_t unit = format == 32 ? sizeof(long) : format / 8;
            out.assign(data, data + items * unit);
            XFree(data);
        }
        return out;
    }
    static std::string xName(SDL_Window* window) {
        int format = 0;
        unsigned long items = 0;
        Display* x = nullptr;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        // The connection is needed before xProperty is called, since the UTF8_STRING atom passed
        // as the type is looked up on it.
        if (SDL_GetWindowWMInfo(window, &info)) x = info.info.x11.display;
        if (!x) return "";
        const auto bytes = xProperty(window, "_NET_WM_NAME", XInternAtom(x, "UTF8_STRING", False), format, items);
        return std::string(bytes.begin(), bytes.end());
    }

    testsupport::TempDir dir;
    EmptyGame game;
};

} // namespace

TEST_F(GameWindowTest, TheTitleIsTheSettingAndTheIconTheGamesOwn) {
    struct Case { const char* setting; std::string title; };
    // A null setting stands for an unset variable and must give the built-in title. The second
    // case shows that a set title comes through unchanged, brackets and Chinese text included.
    const Case cases[] = {{nullptr, "祖鲁瓦的海边露台"}, {"露台 (测试)", "露台 (测试)"}};
    for (const Case& c : cases) {
        if (c.setting) setenv("ZURURIVA_WINDOW_TITLE", c.setting, 1);
        else unsetenv("ZURURIVA_WINDOW_TITLE");
        const engine::WindowOptions options = GameWindow::options();
        EXPECT_EQ(options.title, c.title);
        EXPECT_EQ(options.icon, std::string(ZURURIVA_BINARY_DIR) + "/" + GameWindow::kIcon);
    }
}

TEST_F(GameWindowTest, OnAnXDisplayTheWindowCarriesItsNameAndIconAndTheConsoleGivesTheNameBack) {
    // Declared before the loop, so it is destroyed after it: the X server must outlive the window
    // that is connected to it.
    hosttest::VirtualDisplay display;
    ASSERT_TRUE(display.running()) << "Xvfb (scripts/setup installs it) did not start";
    setenv("DISPLAY", display.name().c_str(), 1);
    // Both variables must be in place before SDL starts its video driver. Forcing x11 matters
    // because the helpers read the X11 part of the window info.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::DesktopLoop loop;
    std::vector<std::string> names;
    std::vector<unsigned long> icon;
    int pass = 0;
    loop.setEveryPass([&](double) {
        SDL_Window* window = loop.window()->window();
        hosttest::WindowEvents player(loop.window());
        // Reading and key presses fall on passes 3, 5 and 7, with an idle pass between them for
        // the loop to handle the key and rename the window. In each case the name is read before
        // the next input is sent.
        switch (++pass) {
        case 3: {
            names.push_back(xName(window));
            int format = 0;
            unsigned long items = 0;
            const auto bytes = xProperty(window, "_NET_WM_ICON", XA_CARDINAL, format, items);
            // The bytes came from a format 32 property, so they are viewed as the longs Xlib
            // wrote. An empty property leaves icon empty, which the size check after the loop
            // catches.
            const auto* longs = reinterpret_cast<const unsigned long*>(bytes.data());
            icon.assign(longs, longs + bytes.size() / sizeof(unsigned long));
            player.key(SDLK_BACKQUOTE);
            break;
        }
        case 5:
            names.push_back(xName(window));
            player.key(SDLK_ESCAPE);
            break;
        case 7:
            names.push_back(xName(window));
            player.quit();
            break;
        default: break;
        }
    });
    ASSERT_EQ(loop.runWindow(GameWindow::options()), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"祖鲁瓦的海边露台", "console> ", "祖鲁瓦的海边露台"}));

    // The icon as X holds it: width, height, then one ARGB value a pixel, the picture of res/.
    ASSERT_GE(icon.size(), 2u);
    SDL_Surface* png = IMG_Load((std::string(ZURURIVA_BINARY_DIR) + "/" + GameWindow::kIcon).c_str());
    ASSERT_NE(png, nullptr);
    // ARGB8888 packs a pixel into 32 bits in the same order as the icon property, so values can be
    // compared directly whatever format the PNG was loaded in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(icon[0], static_cast<unsigned long>(argb->w));
    EXPECT_EQ(icon[1], static_cast<unsigned long>(argb->h));
    // This has to stop the test on failure, because the pixel lookup below indexes icon without a
    // check of its own.
    ASSERT_EQ(icon.size(), 2u + static_cast<size_t>(argb->w * argb->h));
    // Middle row times width plus middle column: a 64 by 64 picture would give 32 * 64 + 32 =
    // 2080, found at icon[2082] after the two size values.
    const int middle = argb->h / 2 * argb->w + argb->w / 2;   // the creature's face
    const Uint32 want = static_cast<const Uint32*>(argb->pixels)[middle];
    // An opaque pixel has its top bit set, and a 64-bit long may carry that bit on into its upper
    // half, so the low 32 bits alone are compared.
    EXPECT_EQ(icon[2 + middle] & 0xffffffffUL, want);
    SDL_FreeSurface(argb);
}
