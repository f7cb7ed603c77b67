#include "engine/host/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;   // a stalled window does not jump the game ahead
constexpr int kMouseFinger = 0;
constexpr int kMirrorFinger = 1;

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

} // namespace

struct DesktopLoop::Offscreen {
    std::unique_ptr<OffscreenSurface> surface;
};

DesktopLoop::DesktopLoop() = default;

DesktopLoop::~DesktopLoop() {
    SceneRunner::shared().setCanvas(nullptr);
    ScreenCapture::shared().setScreen(nullptr);
}

// --- lifecycle ----------------------------------------------------------------------------

// A window can report minimised twice; the app hears of each trip once.
void DesktopLoop::enterBackground() {
    if (!inBackground()) Application::shared().enterBackground();
}

void DesktopLoop::enterForeground() {
    if (inBackground()) Application::shared().enterForeground();
}

bool DesktopLoop::inBackground() const { return Application::shared().isInBackground(); }

void DesktopLoop::pump(double seconds) {
    if (everyPass_) everyPass_(seconds);
    SceneRunner::shared().step(static_cast<float>(seconds));
}

void DesktopLoop::frames(int count) {
    for (int i = 0; i < count; ++i) pump(kFrame);
}

// --- script steps -------------------------------------------------------------------------

bool DesktopLoop::nodeCentre(const std::string& pattern, Vec2& where, std::string& error) const {
    Scene* scene = SceneRunner::shared().getRunningScene();
    if (!scene) {
        error = "no scene is running";
        return false;
    }
    std::string search = pattern.find('/') == std::string::npos ? "//" + pattern : pattern;
    Node* node = nullptr;
    for (Node* candidate : scene->findAll(search)) {
        if (candidate->isVisibleInTree()) {
            node = candidate;
            break;
        }
    }
    if (!node) {
        error = "no visible node '" + pattern + "'";
        return false;
    }
    const Size& size = node->getContentSize();
    where = node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    return true;
}

bool DesktopLoop::saveShot(const std::string& name, std::string& error) {
    std::string file = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
    if (offscreen_) {
        std::string path = shotsDir_ + "/" + file;
        if (!offscreen_->surface->savePng(path)) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }
    ScreenCapture::shared().capture(file, [](bool saved, const std::string& path) {
        std::printf(saved ? "zururiva: screenshot %s\n" : "zururiva: screenshot %s not written\n", path.c_str());
        std::fflush(stdout);
    });
    return true;
}

bool DesktopLoop::runStep(const ScriptStep& step, std::string& error) {
    SceneRunner& runner = SceneRunner::shared();
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
    case Kind::tapNode:
    case Kind::tapPoint: {
        Vec2 at;
        if (step.kind == Kind::tapNode) {
            if (!nodeCentre(step.name, at, error)) return false;
            const Size& screen = runner.getDesignSize();
            if (at.x < 0 || at.y < 0 || at.x > screen.width || at.y > screen.height) {
                error = "node '" + step.name + "' is off the screen (its middle is at " + std::to_string(static_cast<int>(at.x)) +
                        ", " + std::to_string(static_cast<int>(at.y)) + ")";
                return false;
            }
        } else {
            at = Vec2(step.numbers[0], step.numbers[1]);
        }
        runner.touchBegan(kMouseFinger, at);
        frames(1);
        runner.touchEnded(kMouseFinger, at);
        frames(1);
        return true;
    }
    case Kind::drag: {
        Vec2 from(step.numbers[0], step.numbers[1]), to(step.numbers[2], step.numbers[3]);
        int n = std::max(1, static_cast<int>(std::lround(step.seconds / kFrame)));
        runner.touchBegan(kMouseFinger, from);
        frames(1);
        for (int i = 1; i <= n; ++i) {
            runner.touchMoved(kMouseFinger, lerp(from, to, static_cast<float>(i) / n));
            frames(1);
        }
        runner.touchEnded(kMouseFinger, to);
        frames(1);
        return true;
    }
    case Kind::pinch: {
        Vec2 centre(step.numbers[0], step.numbers[1]);
        float from = step.numbers[2] * 0.5f, to = step.numbers[3] * 0.5f;
        int n = std::max(1, static_cast<int>(std::lround(step.seconds / kFrame)));
        runner.touchBegan(kMouseFinger, centre - Vec2(from, 0));
        runner.touchBegan(kMirrorFinger, centre + Vec2(from, 0));
        frames(1);
        for (int i = 1; i <= n; ++i) {
            float half = from + (to - from) * i / n;
            runner.touchMoved(kMouseFinger, centre - Vec2(half, 0));
            runner.touchMoved(kMirrorFinger, centre + Vec2(half, 0));
            frames(1);
        }
        runner.touchEnded(kMouseFinger, centre - Vec2(to, 0));
        runner.touchEnded(kMirrorFinger, centre + Vec2(to, 0));
        frames(1);
        return true;
    }
    case Kind::wait:
        frames(step.frames >= 0 ? step.frames : static_cast<int>(std::lround(step.seconds / kFrame)));
        return true;
    case Kind::background:
        enterBackground();
        return true;
    case Kind::foreground:
        enterForeground();
        frames(1);
        return true;
    case Kind::clock:
        Clock::addOffsetSeconds(static_cast<long long>(std::llround(step.seconds)));
        return true;
    case Kind::shot:
        return saveShot(step.name, error);
    case Kind::expect: {
        Vec2 ignored;
        return nodeCentre(step.name, ignored, error);
    }
    }
    return true;
}

// --- headless -----------------------------------------------------------------------------

int DesktopLoop::runScript(const std::vector<ScriptStep>& steps, const std::string& shotsDir) {
    shotsDir_ = shotsDir.empty() ? "." : shotsDir;
    std::error_code ec;
    std::filesystem::create_directories(shotsDir_, ec);
    if (ec) {
        std::fprintf(stderr, "zururiva: cannot make the shots folder %s: %s\n", shotsDir_.c_str(), ec.message().c_str());
        return 1;
    }
    SceneRunner& runner = SceneRunner::shared();
    const Size& design = runner.getDesignSize();
    offscreen_ = std::make_unique<Offscreen>();
    offscreen_->surface = OffscreenSurface::create(static_cast<int>(design.width), static_cast<int>(design.height));
    if (!offscreen_->surface) return 1;
    canvas_ = std::make_unique<SdlCanvas>(offscreen_->surface->renderer());
    canvas_->setFixedViewport(Viewport::exact(design, 1.0f));
    canvas_->setFrameEndHandler([](SdlCanvas& c) { ScreenCapture::shared().frameDrawn(c); });
    ScreenCapture::shared().setScreen(canvas_.get());
    runner.setCanvas(canvas_.get());

    if (!Application::shared().launch()) {
        std::fprintf(stderr, "zururiva: the game did not start\n");
        return 1;
    }
    frames(1);
    for (const ScriptStep& step : steps) {
        std::string error;
        if (!runStep(step, error)) {
            std::fprintf(stderr, "zururiva: script line %d: %s\n", step.line, error.c_str());
            return 1;
        }
    }
    return 0;
}

// --- the window ---------------------------------------------------------------------------

void DesktopLoop::handleConsoleKey(int key) {
    if (key == SDLK_ESCAPE) {
        consoleOpen_ = false;
    } else if (key == SDLK_BACKSPACE) {
        if (!consoleLine_.empty()) consoleLine_.pop_back();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        std::vector<ScriptStep> steps;
        std::string error;
        if (HeadlessScript::parse(consoleLine_, steps, error)) {
            for (const ScriptStep& s : steps) {
                if (!runStep(s, error)) break;
                error.clear();
            }
        }
        std::printf("zururiva console: %s%s%s\n", consoleLine_.c_str(), error.empty() ? "" : ": ", error.c_str());
        std::fflush(stdout);
        consoleLine_.clear();
        consoleOpen_ = false;
    }
    if (!consoleOpen_) SDL_StopTextInput();
    SDL_SetWindowTitle(window_->window(), consoleOpen_ ? ("console> " + consoleLine_).c_str() : "My Game");
}

int DesktopLoop::runWindow(const WindowOptions& options) {
    window_ = SdlWindow::open(options);
    if (!window_) {
        std::fprintf(stderr, "zururiva: no display to open a window on (try --headless --script FILE --shots DIR)\n");
        return 2;
    }
    SDL_StopTextInput();
    canvas_ = std::make_unique<SdlCanvas>(window_->renderer());
    canvas_->setFrameEndHandler([this](SdlCanvas& c) {
        ScreenCapture::shared().frameDrawn(c);
        window_->present();
    });
    ScreenCapture::shared().setScreen(canvas_.get());
    SceneRunner& runner = SceneRunner::shared();
    runner.setCanvas(canvas_.get());
    if (!Application::shared().launch()) {
        std::fprintf(stderr, "zururiva: the game did not start\n");
        return 1;
    }

    bool mouseDown = false, mirrored = false;
    // The second finger mirrors the mouse around the middle of the screen.
    auto mirror = [&runner](const Vec2& at) {
        const Size& d = runner.getDesignSize();
        return Vec2(d.width - at.x, d.height - at.y);
    };
    Uint64 last = SDL_GetPerformanceCounter();
    for (bool quit = false; !quit;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || mouseDown) break;
                {
                    Vec2 at = window_->toWorld(e.button.x, e.button.y);
                    mouseDown = true;
                    mirrored = (SDL_GetModState() & KMOD_CTRL) != 0;
                    runner.touchBegan(kMouseFinger, at);
                    if (mirrored) runner.touchBegan(kMirrorFinger, mirror(at));
                }
                break;
            case SDL_MOUSEMOTION:
                if (!mouseDown) break;
                {
                    Vec2 at = window_->toWorld(e.motion.x, e.motion.y);
                    runner.touchMoved(kMouseFinger, at);
                    if (mirrored) runner.touchMoved(kMirrorFinger, mirror(at));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                {
                    Vec2 at = window_->toWorld(e.button.x, e.button.y);
                    mouseDown = false;
                    runner.touchEnded(kMouseFinger, at);
                    if (mirrored) runner.touchEnded(kMirrorFinger, mirror(at));
                    mirrored = false;
                }
                break;
            case SDL_TEXTINPUT:
                if (consoleOpen_ && std::string(e.text.text) != "`") {
                    consoleLine_ += e.text.text;
                    SDL_SetWindowTitle(window_->window(), ("console> " + consoleLine_).c_str());
                }
                break;
            case SDL_KEYDOWN:
                if (consoleOpen_) {
                    handleConsoleKey(e.key.keysym.sym);
                } else if (e.key.keysym.sym == SDLK_BACKQUOTE) {
                    consoleOpen_ = true;
                    consoleLine_.clear();
                    SDL_StartTextInput();
                    SDL_SetWindowTitle(window_->window(), "console> ");
                } else if (e.key.keysym.sym == SDLK_F12) {
                    std::string ignored;
                    saveShot("screen-" + std::to_string(Clock::now()), ignored);
                }
                break;
            default:
                break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        pump(std::min(elapsed, kLongestFrame));
        // Without vsync (or in the background, where nothing is drawn) keep to about 60 passes a second.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
        if (inBackground() || spent < kFrame * 0.5) SDL_Delay(static_cast<Uint32>(std::max(1.0, (kFrame - spent) * 1000.0)));
    }
    runner.end();
    return 0;
}

} // namespace engine
