#include "engine/core/SceneRunner.h"

#include <algorithm>
#include <cmath>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>   // malloc_trim
#endif

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scenefile/SceneFileLoader.h"

namespace engine {

SceneRunner& SceneRunner::shared() {
    static SceneRunner* runner = new SceneRunner();  // never destroyed: nodes may outlive static destruction order
    return *runner;
}

SceneRunner::SceneRunner() = default;

void SceneRunner::runWithScene(Scene* scene) {
    if (!running_ && !hasPending_ && scene) {
        replaceScene(scene);
        applyPending();  // the first scene starts at once, so the first frame already draws it
        return;
    }
    replaceScene(scene);
}

// The last request before a frame wins: it overwrites the pending scene and resets the fade to -1,
// so an earlier request's fade can't carry over to this one.
void SceneRunner::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("scene runner", "replace", "no scene given; the running scene stays");
        return;
    }
    pending_ = scene;
    pendingFade_ = -1.0f;
    hasPending_ = true;
    // The running scene is on its way out: from now on no finger reaches it.
    if (running_) events_.setSuspended(true);
}

void SceneRunner::replaceSceneWithFade(Scene* scene, float seconds) {
    replaceScene(scene);
    // Set after replaceScene, which has just reset the fade; zero or negative seconds leave a
    // plain cut.
    if (hasPending_ && seconds > 0.0f) pendingFade_ = seconds;
}

Scene* SceneRunner::getRunningScene() const { return running_.get(); }
Scene* SceneRunner::getPendingScene() const { return hasPending_ ? pending_.get() : nullptr; }
bool SceneRunner::isInTransition() const { return fading_; }

void SceneRunner::switchTo(Scene* incoming, bool finishTransition) {
    RefPtr<Scene> old = running_;
    RefPtr<Scene> next(incoming);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    running_ = next;
    if (next) {
        next->onEnter();
        if (finishTransition) next->onEnterTransitionDidFinish();
    }
    old.reset();  // destroyed here unless someone else keeps it
    // What only the old screen used goes once the frame's leftovers are released: pictures,
    // sprite frames and scene files are loaded again by the screen that needs them next, so
    // going from screen to screen does not add up every screen's pictures.
    if (old || incoming) purgeAfterFrame_ = true;
}

void SceneRunner::applyPending() {
    if (!hasPending_) return;
    // An unfinished fade is completed first, so running_ below is already its incoming scene when
    // compared with the next one.
    if (fading_) finishFade();
    RefPtr<Scene> next = pending_;
    float fade = pendingFade_;
    // The slot is emptied before any scene callback runs, so a replacement asked for inside
    // onEnter is kept for the next frame instead of being wiped here.
    pending_.reset();
    hasPending_ = false;
    pendingFade_ = -1.0f;
    // A cut is used when no fade was asked for or there is nothing to fade from. Asking for the
    // scene that already runs fires no callbacks and just lets touches through again.
    if (next == running_ || fade <= 0.0f || !running_) {
        if (next != running_) switchTo(next, true);
        events_.setSuspended(false);
        return;
    }
    fade_ = Fade{running_, next, fade, 0.0f, false};
    fading_ = true;
    events_.setSuspended(true);
}

// With a 1 s fade and steps of 0.25 s, the second step reaches 0.5 and switches, and the fourth
// reaches 1.0 and finishes. One step of 2 s does both in the same call.
void SceneRunner::advanceFade(float dt) {
    if (!fading_) return;
    fade_.elapsed += dt;
    if (!fade_.switched && fade_.elapsed >= fade_.duration * 0.5f) {
        fade_.switched = true;
        switchTo(fade_.incoming, false);
        fade_.outgoing.reset();  // destroyed right after the new scene entered
    }
    if (fade_.elapsed >= fade_.duration) finishFade();
}

void SceneRunner::finishFade() {
    if (!fading_) return;
    // Reached before the middle when a new replacement or end() cuts the fade short; the switch
    // still has to happen so that enter and exit callbacks stay paired.
    if (!fade_.switched) {
        fade_.switched = true;
        switchTo(fade_.incoming, false);
        fade_.outgoing.reset();
    }
    RefPtr<Scene> incoming = fade_.incoming;
    // State is cleared before the callback, so the scene sees isInTransition() as false and may
    // ask for another replacement.
    fade_ = Fade{};
    fading_ = false;
    events_.setSuspended(false);
    if (incoming && incoming == running_) incoming->onEnterTransitionDidFinish();
}

void SceneRunner::end() {
    // The fade is completed before the pending slot is cleared, so a replacement requested by its
    // callbacks is dropped too.
    if (fading_) finishFade();
    pending_.reset();
    hasPending_ = false;
    switchTo(nullptr, false);
    events_.setSuspended(false);
    events_.removeEveryListener();
    ReleasePool::shared().drain();
}

// The clock and the frame count go on: they are monotonic for the whole process.
void SceneRunner::reset() {
    end();
    events_.cancelAllTouches();
    loopRunning_ = true;
    frameInterval_ = 1.0f / 60.0f;
    designSize_ = kDesignSize;
    canvas_ = nullptr;
    overlay_ = nullptr;
    touchFilter_ = nullptr;
    filteredTouches_.clear();
}

void SceneRunner::step(float seconds) {
    if (!loopRunning_) {
        // What the host shows over a stopped game (a video while the app is away) still moves.
        if (canvas_ && overlay_ && overlay_->isVisible()) drawChanged();
        return;
    }
    if (seconds < 0.0f || !std::isfinite(seconds)) seconds = 0.0f;
    applyPending();
    MainThreadQueue::shared().drain();
    time_ += seconds;
    ++frames_;
    advanceFade(seconds);
    scheduler_.tick(seconds);
    actions_.tick(seconds);
    if (canvas_) drawChanged();
    ReleasePool::shared().drain();
    if (purgeAfterFrame_) {
        purgeAfterFrame_ = false;
        purgeCachedData();
#if defined(__GLIBC__)
        malloc_trim(0);   // and the heap gives the freed pages back, so what is resident is what is used
#endif
    }
}

void SceneRunner::startFrameLoop() { loopRunning_ = true; }
void SceneRunner::stopFrameLoop() { loopRunning_ = false; }

// Only stores the value; step takes its length from the caller.
void SceneRunner::setFrameInterval(float seconds) {
    if (seconds <= 0.0f) {
        Log::error("scene runner", "frame interval", "must be above 0");
        return;
    }
    frameInterval_ = seconds;
}

void SceneRunner::setDesignSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0) {
        Log::error("scene runner", "design size", "must be positive");
        return;
    }
    designSize_ = size;
}

// Ownership of a finger is decided on began and remembered by id. Later phases are still reported
// to the filter, but its answer is ignored, and the finger stays taken even if the filter has been
// removed. The id is forgotten on ended or cancelled, so a reused number is judged afresh.
bool SceneRunner::filtered(TouchPhase phase, int id, const Vec2& where) {
    auto taken = std::find(filteredTouches_.begin(), filteredTouches_.end(), id);
    if (phase == TouchPhase::began) {
        if (!touchFilter_ || !touchFilter_(phase, id, where)) return false;
        if (taken == filteredTouches_.end()) filteredTouches_.push_back(id);
        return true;
    }
    if (taken == filteredTouches_.end()) return false;
    if (touchFilter_) touchFilter_(phase, id, where);
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) filteredTouches_.erase(taken);
    return true;
}

void SceneRunner::touchBegan(int id, const Vec2& where) {
    if (!filtered(TouchPhase::began, id, where)) events_.touchBegan(id, where, time_);
}
void SceneRunner::touchMoved(int id, const Vec2& where) {
    if (!filtered(TouchPhase::moved, id, where)) events_.touchMoved(id, where);
}
void SceneRunner::touchEnded(int id, const Vec2& where) {
    if (!filtered(TouchPhase::ended, id, where)) events_.touchEnded(id, where);
}
void SceneRunner::touchCancelled(int id) {
    // A cancel carries no position, so the filter is given (0, 0).
    if (!filtered(TouchPhase::cancelled, id, Vec2(0, 0))) events_.touchCancelled(id);
}

void SceneRunner::setOverlay(Node* overlay) { overlay_ = overlay; }

void SceneRunner::tap(const Vec2& where) {
    touchBegan(0, where);
    touchEnded(0, where);
}

void SceneRunner::drawFrame(Canvas& canvas) {
    canvas.beginFrame(designSize_);
    DrawState root;
    Scene* shown = fading_ && !fade_.switched ? fade_.outgoing.get() : running_.get();
    if (shown) shown->visit(canvas, root);
    if (fading_ && fade_.duration > 0.0f) {
        float half = fade_.duration * 0.5f;
        // Darkness rises to the middle and falls again. For a 1 s fade, 0.25 s gives t = 0.5 and
        // alpha 128, 0.5 s gives 255, and 0.75 s gives 128 again.
        float t = fade_.elapsed < half ? fade_.elapsed / half : (fade_.duration - fade_.elapsed) / half;
        auto alpha = static_cast<uint8_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * 255.0f));
        canvas.fillRect(Rect(Vec2(0, 0), designSize_), AffineTransform::identity(), Color4B(0, 0, 0, alpha));
    }
    canvas.sceneDrawn();   // a screen capture holds this much: the game, never the host's overlay
    if (overlay_ && overlay_->isVisible()) overlay_->visit(canvas, root);
    canvas.endFrame();
}

// Visiting the tree is cheap next to filling the screen's pixels (a software rasteriser spends
// nearly all of an idle frame there), so the frame is first visited into a signature. When it
// matches the picture on the screen, nothing is drawn or presented; when only some calls
// changed and the canvas keeps its last frame, only their areas are drawn again. A screen
// capture waiting for its frame always gets a whole one.
void SceneRunner::drawChanged() {
    if (skipsUnchanged_) {
        // Two signatures take turns, so a frame allocates nothing once their lists have grown.
        if (!nextPicture_) nextPicture_ = std::make_unique<FrameSignature>();
        if (!lastPicture_) lastPicture_ = std::make_unique<FrameSignature>();
        drawFrame(*nextPicture_);
        const bool capture = ScreenCapture::shared().isWaiting();
        if (hasLastPicture_ && !capture) {
            if (nextPicture_->value() == lastPicture_->value()) return;
            Rect area;
            if (canvas_->keepsLastFrame() && FrameSignature::damage(*lastPicture_, *nextPicture_, area))
                canvas_->setNextFrameDamage(area);
        }
        std::swap(nextPicture_, lastPicture_);
        hasLastPicture_ = true;
    }
    ++drawnFrames_;
    drawFrame(*canvas_);
}

void SceneRunner::redrawNextFrame() { hasLastPicture_ = false; }

// Sprite frames refer to textures, so they are dropped before unused textures are looked for.
void SceneRunner::purgeCachedData() {
    SceneFileLoader::clearCache();
    BitmapFont::removeUnused();
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
}

} // namespace engine
