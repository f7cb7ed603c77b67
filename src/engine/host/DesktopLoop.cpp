#include "engine/host/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"
#include "engine/host/DeveloperConsole.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

namespace {

const char* program() { return Application::shared().getProgramName().c_str(); }

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;   // a stalled window does not jump the game ahead
constexpr int kLongestRestMs = 1000;    // the background's sleep ends at least this often
// Scripted touches use the same two finger ids as the mouse and its mirror.
constexpr int kMouseFinger = 0;
constexpr int kMirrorFinger = 1;

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

// Every node below root, in the order a search by name visits them.
void collectSubtree(const Node* root, std::vector<Node*>& out) {
    for (Node* c : root->getTreeChildren()) {
        out.push_back(c);
        collectSubtree(c, out);
    }
}

// The node reference as the script wrote it, for error lines.
std::string written(const std::string& name, int tag) {
    return HeadlessScript::excerpt(name + (tag < 0 ? "" : "@" + std::to_string(tag)));
}

// SIGTERM or SIGINT during a headless run, taken by the next frame; 0 while none came.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) { stopSignal = signal; }

// The stop signals are the run's while it lasts; the handlers before it come back after.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &term_);
        sigaction(SIGINT, &action, &interrupt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGINT, &interrupt_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction term_ {};
    struct sigaction interrupt_ {};
};

} // namespace

DesktopLoop::DesktopLoop() = default;

DesktopLoop::~DesktopLoop() {
    SceneRunner::shared().setCanvas(nullptr);
    ScreenCapture::shared().setScreen(nullptr);
    canvas_.reset();   // its pictures belong to the renderer, which goes with the window or surface below
}

// --- lifecycle ----------------------------------------------------------------------------

// A window can report minimised twice; the app hears of each trip once.
void DesktopLoop::enterBackground() {
    if (!inBackground()) Application::shared().enterBackground();
}

void DesktopLoop::enterForeground() {
    if (inBackground()) Application::shared().enterForeground();
}

// The first word of the usage text is the command's name: "give N" is stored under "give", and a
// usage without a space is the name itself. Setting the same word again replaces the function.
void DesktopLoop::setCommand(const std::string& usage, Command run) {
    HeadlessScript::addCommand(usage);
    const std::string word = usage.substr(0, usage.find(' '));
    commands_[word] = std::move(run);
}

bool DesktopLoop::inBackground() const { return Application::shared().isInBackground(); }

// Away, with nothing of the host's moving over the stopped game.
bool DesktopLoop::resting() const {
    const Node* overlay = SceneRunner::shared().getOverlay();
    return inBackground() && !(overlay && overlay->isVisible());
}

void DesktopLoop::pump(double seconds) {
    // The hook runs before the game's step, so what it changes takes effect in the same pass.
    if (everyPass_) everyPass_(seconds);
    SceneRunner::shared().step(static_cast<float>(seconds));
}

void DesktopLoop::frames(int count) {
    for (int i = 0; i < count && !stopping(); ++i) pump(kFrame);
}

bool DesktopLoop::stopping() const { return stopSignal != 0; }

// --- script steps -------------------------------------------------------------------------

bool DesktopLoop::nodeCentre(const std::string& pattern, int tag, Vec2& where, std::string& error) const {
    Scene* scene = SceneRunner::shared().getRunningScene();
    if (!scene) {
        error = "no scene is running";
        return false;
    }
    // A bare name gets the prefix, "play" becoming "//play"; a pattern with a slash is already a
    // path and stays as written.
    std::string search = pattern.find('/') == std::string::npos ? "//" + pattern : pattern;
    // A negative tag means that no tag was asked for, so any will do.
    auto wanted = [tag](const Node* n) { return n->isVisibleInTree() && (tag < 0 || n->getTag() == tag); };
    Node* node = nullptr;
    // What the host shows over the game (its overlay) is on top, so it is searched first.
    for (Node* root : {SceneRunner::shared().getOverlay(), static_cast<Node*>(scene)}) {
        // The overlay may be null, and once it has given a match the scene is not searched.
        if (!root || node) continue;
        std::vector<Node*> candidates;
        // Without a name the tag alone decides, so the whole subtree is gathered.
        if (pattern.empty()) {
            collectSubtree(root, candidates);
        } else {
            candidates = root->findAll(search);
        }
        // When several nodes fit, the first in search order is taken.
        auto found = std::find_if(candidates.begin(), candidates.end(), wanted);
        if (found != candidates.end()) node = *found;
    }
    if (!node) {
        error = "no visible node '" + written(pattern, tag) + "'";
        return false;
    }
    // The middle is taken in the node's own space and then converted, so it holds for a moved or
    // scaled node as well.
    const Size& size = node->getContentSize();
    where = node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    return true;
}

// A node a finger can reach: found as nodeCentre finds it, with its middle on the screen.
bool DesktopLoop::touchableCentre(const std::string& pattern, int tag, Vec2& where, std::string& error) const {
    if (!nodeCentre(pattern, tag, where, error)) return false;
    const Size& screen = SceneRunner::shared().getDesignSize();
    // The edges count as on the screen: with a design 640 wide, x = 640 passes and 641 does not.
    if (where.x < 0 || where.y < 0 || where.x > screen.width || where.y > screen.height) {
        error = "node '" + written(pattern, tag) + "' is off the screen (its middle is at " + std::to_string(static_cast<int>(where.x)) +
                ", " + std::to_string(static_cast<int>(where.y)) + ")";
        return false;
    }
    return true;
}

// The finger goes down, moves once a frame along the line for the time given, and lifts.
void DesktopLoop::slide(const Vec2& from, const Vec2& to, double seconds) {
    SceneRunner& runner = SceneRunner::shared();
    int n = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    runner.touchBegan(kMouseFinger, from);
    frames(1);
    for (int i = 1; i <= n && !stopping(); ++i) {
        runner.touchMoved(kMouseFinger, lerp(from, to, static_cast<float>(i) / n));
        frames(1);
    }
    runner.touchEnded(kMouseFinger, to);
    frames(1);
}

bool DesktopLoop::saveShot(const std::string& name, std::string& error) {
    // "menu" becomes "menu.png" and "menu.png" stays. The name must be longer than the ending, so
    // a bare ".png" gets it added.
    std::string file = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
    // Without a window the file is written at once, and a failure fails the step.
    if (offscreen_) {
        std::string path = shotsDir_ + "/" + file;
        if (!offscreen_->savePng(path)) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }
    // With a window the request counts as done here; whether the file was saved is known only in
    // the callback, which prints it.
    ScreenCapture::shared().capture(file, [](bool saved, const std::string& path) {
        std::printf(saved ? "%s: screenshot %s\n" : "%s: screenshot %s not written\n", program(), path.c_str());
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
            if (!touchableCentre(step.name, step.tag, at, error)) return false;
        } else {
            at = Vec2(step.numbers[0], step.numbers[1]);
        }
        runner.touchBegan(kMouseFinger, at);
        frames(1);
        runner.touchEnded(kMouseFinger, at);
        frames(1);
        return true;
    }
    case Kind::drag:
        slide(Vec2(step.numbers[0], step.numbers[1]), Vec2(step.numbers[2], step.numbers[3]), step.seconds);
        return true;
    case Kind::dragNodes:
    case Kind::dragNodeBy: {
        // Both ends are found before the finger goes down: a drag that cannot end where it was
        // meant to is not started.
        Vec2 from, to;
        if (!touchableCentre(step.name, step.tag, from, error)) return false;
        if (step.kind == Kind::dragNodes) {
            if (!touchableCentre(step.target, step.targetTag, to, error)) return false;
        } else {
            to = from + Vec2(step.numbers[0], step.numbers[1]);
        }
        slide(from, to, step.seconds);
        return true;
    }
    case Kind::pinch: {
        Vec2 centre(step.numbers[0], step.numbers[1]);
        float from = step.numbers[2] * 0.5f, to = step.numbers[3] * 0.5f;
        int n = std::max(1, static_cast<int>(std::lround(step.seconds / kFrame)));
        runner.touchBegan(kMouseFinger, centre - Vec2(from, 0));
        runner.touchBegan(kMirrorFinger, centre + Vec2(from, 0));
        frames(1);
        for (int i = 1; i <= n && !stopping(); ++i) {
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
        return nodeCentre(step.name, step.tag, ignored, error);
    }
    case Kind::command: {
        auto found = commands_.find(step.name);
        error = found == commands_.end() ? "no command '" + HeadlessScript::excerpt(step.name) + "'" : found->second(step.args);
        return error.empty();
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
        std::fprintf(stderr, "%s: cannot make the shots folder %s: %s\n", program(), shotsDir_.c_str(), ec.message().c_str());
        return 1;
    }
    SceneRunner& runner = SceneRunner::shared();
    const Size& design = runner.getDesignSize();
    offscreen_ = OffscreenSurface::create(static_cast<int>(design.width), static_cast<int>(design.height));
    if (!offscreen_) return 1;
    canvas_ = std::make_unique<SdlCanvas>(offscreen_->renderer());
    canvas_->setFixedViewport(Viewport::exact(design, 1.0f));
    canvas_->setSceneDrawnHandler([](SdlCanvas& c) { ScreenCapture::shared().frameDrawn(c); });
    canvas_->setFrameEndHandler([this](SdlCanvas& c) {
        if (frameDrawn_) frameDrawn_();
    });
    ScreenCapture::shared().setScreen(canvas_.get());
    runner.setCanvas(canvas_.get());

    // SIGTERM and SIGINT end the run at the next frame, as closing the window ends the game,
    // with the status of a run ended by that signal (128 + its number: 143, 130).
    StopSignals stopSignals;
    auto stopped = [&runner](int line) {
        const int signal = stopSignal;
        std::fprintf(stderr, "%s: stopped by %s at script line %d\n", program(), signal == SIGINT ? "SIGINT" : "SIGTERM", line);
        runner.end();
        return 128 + signal;
    };
    if (!Application::shared().launch()) {
        std::fprintf(stderr, "%s: the game did not start\n", program());
        return 1;
    }
    frames(1);
    if (stopping()) return stopped(0);
    for (const ScriptStep& step : steps) {
        std::string error;
        const bool ran = runStep(step, error);
        if (stopping()) return stopped(step.line);
        if (!ran) {
            std::fprintf(stderr, "%s: script line %d: %s\n", program(), step.line, error.c_str());
            return 1;
        }
    }
    return 0;
}

// --- the window ---------------------------------------------------------------------------

std::string DesktopLoop::runLine(const std::string& line) {
    std::vector<ScriptStep> steps;
    std::string error;
    // The whole line is parsed before any step runs, so a syntax error changes nothing. A step
    // that fails later does not undo those before it.
    if (!HeadlessScript::parse(line, steps, error)) return error;
    for (const ScriptStep& s : steps) {
        if (!runStep(s, error)) return error;
    }
    return "";
}

// The mouse is finger 0; with Ctrl held when it goes down, finger 1 mirrors it around the
// middle of the screen, so dragging away from the middle spreads two fingers apart.
void DesktopLoop::handleMouse(const SDL_Event& e) {
    SceneRunner& runner = SceneRunner::shared();
    // In a 640 x 1136 design, (100, 200) is mirrored to (540, 936).
    auto mirror = [&runner](const Vec2& at) {
        const Size& d = runner.getDesignSize();
        return Vec2(d.width - at.x, d.height - at.y);
    };
    // mouseDown_ pairs each press with one release: a second press while the button is held is
    // ignored, as are moves and releases without a press.
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        Vec2 at = window_->toWorld(e.button.x, e.button.y);
        mouseDown_ = true;
        // Decided once at the press and kept until the release, so letting go of Ctrl midway does
        // not leave finger 1 down.
        mirrored_ = (SDL_GetModState() & KMOD_CTRL) != 0;
        runner.touchBegan(kMouseFinger, at);
        if (mirrored_) runner.touchBegan(kMirrorFinger, mirror(at));
    } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
        Vec2 at = window_->toWorld(e.motion.x, e.motion.y);
        runner.touchMoved(kMouseFinger, at);
        if (mirrored_) runner.touchMoved(kMirrorFinger, mirror(at));
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        Vec2 at = window_->toWorld(e.button.x, e.button.y);
        mouseDown_ = false;
        runner.touchEnded(kMouseFinger, at);
        if (mirrored_) runner.touchEnded(kMirrorFinger, mirror(at));
        mirrored_ = false;
    }
}

int DesktopLoop::runWindow(const WindowOptions& options, const std::vector<ScriptStep>& first) {
    window_ = SdlWindow::open(options);
    if (!window_) {
        std::fprintf(stderr, "%s: no display to open a window on (try --headless --script FILE --shots DIR)\n", program());
        return 2;
    }
    canvas_ = std::make_unique<SdlCanvas>(window_->renderer());
    canvas_->setSmoothScaling(true);
    canvas_->setKeepsFrame(!options.drawsEveryFrame);
    canvas_->setSceneDrawnHandler([](SdlCanvas& c) { ScreenCapture::shared().frameDrawn(c); });
    canvas_->setFrameEndHandler([this](SdlCanvas& c) {
        window_->present();
        if (frameDrawn_) frameDrawn_();
    });
    ScreenCapture::shared().setScreen(canvas_.get());
    SceneRunner& runner = SceneRunner::shared();
    runner.setCanvas(canvas_.get());
    const bool launched = Application::shared().launch();
    if (!launched) {
        std::fprintf(stderr, "%s: the game did not start\n", program());
        if (!failedLaunchNotice_ || !failedLaunchNotice_()) return 1;
    }

    runner.setSkipsUnchangedFrames(!options.drawsEveryFrame);
    DeveloperConsole console(window_->window(), options.title, [this](const std::string& line) { return runLine(line); });
    Uint64 last = SDL_GetPerformanceCounter();
    // The steps given at launch play over real time, a wait letting the window run that long.
    size_t nextStep = 0;
    double scriptResumes = 0;   // seconds of SDL_GetTicks64
    auto seconds = [] { return static_cast<double>(SDL_GetTicks64()) / 1000.0; };
    for (bool quit = false; !quit;) {
        while (launched && nextStep < first.size() && seconds() >= scriptResumes) {
            const ScriptStep& step = first[nextStep++];
            if (step.kind == ScriptStep::Kind::wait) {
                scriptResumes = seconds() + (step.frames >= 0 ? step.frames * kFrame : step.seconds);
                break;
            }
            std::string error;
            if (!runStep(step, error)) {
                std::fprintf(stderr, "%s: script line %d: %s (the rest of the script is left out)\n", program(), step.line, error.c_str());
                nextStep = first.size();
            }
        }
        if (resting()) {
            // Nothing is drawn while the app is away: sleep until an event or the next timer of
            // the host (a notice falling due, a trip's return) or of the script, leaving the
            // event in the queue.
            double due = nextDue_ ? nextDue_() : -1.0;
            if (nextStep < first.size()) due = due < 0 ? scriptResumes - seconds() : std::min(due, scriptResumes - seconds());
            const int ms = due < 0 ? kLongestRestMs : std::clamp(static_cast<int>(std::ceil(due * 1000.0)), 1, kLongestRestMs);
            SDL_WaitEventTimeout(nullptr, ms);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (console.handle(e)) continue;
            if (eventFilter_ && eventFilter_(e)) continue;   // the program's own (a text field's typing)
            switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (!launched) break;   // nothing runs that could leave or come back
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                // What the screen shows may be gone (uncovered, resized, back from the background).
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    runner.redrawNextFrame();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP:
                handleMouse(e);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F12) {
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
        // The host's timers keep real time across a long sleep; the game's frame never jumps.
        if (everyPass_) everyPass_(elapsed);
        runner.step(static_cast<float>(std::min(elapsed, kLongestFrame)));
        if (!launched && !failedLaunchNotice_()) quit = true;   // the player closed what said why
        if (resting()) continue;
        // One pass per frame interval of the game (1/60 s): the display's vsync mostly keeps it,
        // the wait covers a window without vsync and the frames that drew nothing new.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
        auto rest = static_cast<Uint32>((runner.getFrameInterval() - spent) * 1000.0);
        if (spent < runner.getFrameInterval() && rest >= 1) SDL_Delay(rest);
    }
    runner.end();
    return launched ? 0 : 1;
}

} // namespace engine
