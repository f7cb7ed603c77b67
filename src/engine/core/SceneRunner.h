#pragma once
// Runs the game frame by frame: the running scene, scene replacement with or without a fade
// through black, the frame clock, the main-thread queue, scheduling, actions and touches.
//
// One frame, step(seconds):
//   1. a scene replacement asked for since the last frame is applied;
//   2. the main-thread queue is drained (HTTP completions and the like);
//   3. the clock advances (now(), the time gestures measure);
//   4. a running fade moves on (and switches scenes at its middle);
//   5. per-frame updates and schedules run, then actions and timelines;
//   6. the scene is drawn when a canvas is attached (with unchanged frames skipped, only when
//      its picture differs from the last one drawn);
//   7. objects nobody kept are released (after a scene replacement, also the pictures, sprite
//      frames and scene files no live node uses).
// Nothing happens while the frame loop is stopped (the app is in the background), except that a
// visible overlay is still drawn over the last picture.
//
// The host's overlay (the desktop's stand-ins for what a phone shows over the game: ads, the
// indicator, a text field) is a node tree of its own, drawn over the scene and the fade, never
// part of a scene, so replacing scenes or removing every listener never touches it. A touch
// filter sees every finger first; a finger it takes on `began` never reaches the listeners.
//
// Scene callbacks on a replacement without fade: old onExit, old clean-up, new onEnter, new
// onEnterTransitionDidFinish, then the old scene is destroyed (unless someone keeps it).
// With a fade of d seconds: the old scene goes on for d/2 under darkening black, touches are
// suspended; at d/2 old onExit and clean-up, new onEnter, the old scene is destroyed; at d the new scene gets
// onEnterTransitionDidFinish and touches resume. A replacement asked for during a fade first
// completes that fade at once (callbacks in the same order), then applies. From the moment a
// replacement is asked for, the leaving scene takes no more fingers (touches are suspended
// until the new scene is in), so nothing tapped after a switch reaches the old screen.

#include <cstdint>
#include <memory>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/events/EventDispatcher.h"
#include "engine/math/DesignSize.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scheduling/ActionManager.h"
#include "engine/scheduling/Scheduler.h"

namespace engine {

class Canvas;
class FrameSignature;
class Scene;

class SceneRunner {
public:
    static SceneRunner& shared();  // the one runner of the process

    // --- scenes ---
    void runWithScene(Scene* scene);                        // the first scene (like replaceScene when one runs)
    void replaceScene(Scene* scene);                        // applied at the start of the next frame
    void replaceSceneWithFade(Scene* scene, float seconds); // fade through black taking this long
    Scene* getRunningScene() const;                         // null before the first scene
    Scene* getPendingScene() const;                         // asked for, not applied yet
    bool isInTransition() const;                            // a fade runs
    void end();                                             // exits and drops every scene and every listener (end of the process, tests)
    void reset();                                           // end(), and the loop, sizes, canvas, overlay and touch filter as at the start (tests)

    // --- frame loop ---
    void step(float seconds);                               // one frame of that length
    void startFrameLoop();                                  // frames run
    void stopFrameLoop();                                   // frames do nothing until started again
    bool isFrameLoopRunning() const { return loopRunning_; }
    float getFrameInterval() const { return frameInterval_; }  // 1/60 s unless set
    void setFrameInterval(float seconds);
    uint64_t getFrameCount() const { return frames_; }      // frames stepped so far
    double now() const { return time_; }                    // seconds of frames stepped (monotonic)

    // --- sizes (design units: kDesignSize unless set) ---
    const Size& getDesignSize() const { return designSize_; }  // the world the game is laid out in
    void setDesignSize(const Size& size);                   // tests and tools only
    const Size& getWinSize() const { return designSize_; }  // the window in design units
    Size getVisibleSize() const { return designSize_; }     // the visible part (all of it)
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }    // its lower left corner

    // --- the parts every node uses ---
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }

    // --- touches, in design coordinates ---
    void touchBegan(int id, const Vec2& where);
    void touchMoved(int id, const Vec2& where);
    void touchEnded(int id, const Vec2& where);
    void touchCancelled(int id);
    void tap(const Vec2& where);                            // one finger down and up at once

    // --- the host's overlay ---
    enum class TouchPhase { began, moved, ended, cancelled };
    using TouchFilter = std::function<bool(TouchPhase phase, int id, const Vec2& where)>;  // true: taken
    void setOverlay(Node* overlay);                         // drawn on top of everything (null: none)
    Node* getOverlay() const { return overlay_.get(); }
    void setTouchFilter(TouchFilter filter) { touchFilter_ = std::move(filter); }

    // --- drawing ---
    void setCanvas(Canvas* canvas) { canvas_ = canvas; }    // drawn into at the end of each step (null: no drawing)
    Canvas* getCanvas() const { return canvas_; }
    void drawFrame(Canvas& canvas);                         // the running scene and the fade, one frame
    void setSkipsUnchangedFrames(bool on) { skipsUnchanged_ = on; }  // a step whose picture is the last one's draws nothing (the window)
    void redrawNextFrame();                                 // the next step draws all of it, even unchanged (the window was uncovered)
    uint64_t getDrawnFrameCount() const { return drawnFrames_; }  // steps that drew into the canvas

    // --- memory ---
    void purgeCachedData();                                 // drops cached pictures, frames and files no live node uses

private:
    SceneRunner();
    struct Fade {
        RefPtr<Scene> outgoing, incoming;
        float duration = 0, elapsed = 0;
        bool switched = false;
    };
    void applyPending();
    void switchTo(Scene* incoming, bool finishTransition);
    void advanceFade(float dt);
    void finishFade();

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    float pendingFade_ = -1.0f;
    bool hasPending_ = false;
    Fade fade_;
    bool fading_ = false;
    bool loopRunning_ = true;
    float frameInterval_ = 1.0f / 60.0f;
    uint64_t frames_ = 0;
    double time_ = 0.0;
    Size designSize_ = kDesignSize;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Canvas* canvas_ = nullptr;
    bool skipsUnchanged_ = false;
    bool purgeAfterFrame_ = false;                          // a scene was replaced: drop what only it used
    std::unique_ptr<FrameSignature> lastPicture_;           // of the picture last drawn
    std::unique_ptr<FrameSignature> nextPicture_;           // of the frame being decided
    bool hasLastPicture_ = false;                           // false: the next frame is drawn whole
    uint64_t drawnFrames_ = 0;
    void drawChanged();                                     // drawFrame into the canvas, unless the picture is unchanged
    RefPtr<Node> overlay_;
    TouchFilter touchFilter_;
    std::vector<int> filteredTouches_;                      // fingers the filter took on began
    bool filtered(TouchPhase phase, int id, const Vec2& where);
};

} // namespace engine
