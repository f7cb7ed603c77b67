/*
 * Queues photo requests and serves them together when the host reports the next drawn frame of the
 * registered screen. One readback, resized to the design size if needed, is written once per
 * request. Success and failure both leave through finish, which posts the completion to the main
 * thread queue instead of calling it directly.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

ScreenCapture& ScreenCapture::shared() {
    static ScreenCapture capture;
    return capture;
}

void ScreenCapture::finish(Request request, bool saved) {
    auto done = std::move(request.done);
    MainThreadQueue::shared().post([done, saved] {
        if (done) done(saved);
    });
}

void ScreenCapture::capture(const std::string& fileName, Done done, Node* owner) {
    std::string path = PngFile::writablePath(fileName);
    std::function<void(bool)> complete = [done, path](bool saved) {
        if (done) done(saved, path);
    };
    if (owner) {
        // The photo may arrive after the screen that asked is gone; then nobody hears of it.
        std::weak_ptr<void> life = owner->lifetimeToken();
        // The lambda copies the old complete before the assignment replaces it, so it wraps that
        // one and not itself. The owner is checked when the queue runs the completion.
        complete = [life, complete](bool saved) {
            if (!life.expired()) complete(saved);
        };
    }
    if (path.empty()) {
        finish(Request{path, complete}, false);
        return;
    }
    if (!screen_) {
        Log::error("capture", fileName, "no screen is drawn, nothing to capture");
        finish(Request{path, complete}, false);
        return;
    }
    pending_.push_back(Request{path, complete});
}

void ScreenCapture::setScreen(SdlCanvas* canvas) {
    screen_ = canvas;
    if (canvas) return;
    // Requests still waiting would never see a frame, so they fail now. Switching to another
    // canvas keeps them for its next frame.
    for (Request& r : pending_) finish(std::move(r), false);
    pending_.clear();
}

void ScreenCapture::frameDrawn(SdlCanvas& canvas) {
    if (&canvas != screen_ || pending_.empty()) return;
    std::vector<Request> requests = std::move(pending_);
    pending_.clear();

    SDL_Surface* drawn = canvas.readPixels();
    SDL_Surface* photo = drawn;
    const Viewport& view = canvas.viewport();
    int w = static_cast<int>(view.design.width), h = static_cast<int>(view.design.height);
    // At view scale 0.5 a 640 x 1136 design reads back as 320 x 568 and is stretched up; at scale
    // 1 the readback is used directly.
    if (drawn && (drawn->w != w || drawn->h != h)) {
        photo = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (photo && SDL_SoftStretchLinear(drawn, nullptr, photo, nullptr) != 0) {
            Log::error("capture", "scale", SDL_GetError());
            SDL_FreeSurface(photo);
            photo = nullptr;
        }
    }
    for (Request& r : requests) {
        // Saved before finish, which takes the request and its path away. A failed readback or
        // resize makes every request report false.
        bool saved = photo && PngFile::save(photo, r.path);
        finish(std::move(r), saved);
    }
    // Both pointers may name one surface, which must be freed only once.
    if (photo != drawn) SDL_FreeSurface(photo);
    if (drawn) SDL_FreeSurface(drawn);
}

} // namespace engine
