/*
 * Passes the host's life events to the delegate, with three flags deciding which calls get
 * through. launched_ marks that a launch was tried, started_ that it succeeded, and background_
 * pairs each trip away with one return.
 */
#include "engine/app/Application.h"

#include "engine/app/ApplicationDelegate.h"
#include "engine/base/Log.h"

#include <errno.h>   // program_invocation_short_name

namespace engine {

Application& Application::shared() {
    static Application app;
    return app;
}

void Application::setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }

bool Application::launch() {
    if (!delegate_) {
        Log::error("application", "launch", "no delegate set");
        return false;
    }
    if (launched_) {
        Log::error("application", "launch", "already launched");
        return false;
    }
    // Set before the callbacks, so a launch() from inside them is refused; it stays set after a
    // failure, so another try needs reset() first.
    launched_ = true;
    delegate_->beforeWindowCreated();
    started_ = delegate_->didFinishLaunching();
    return started_;
}

void Application::enterBackground() {
    // Also drops a trip made during didFinishLaunching, as started_ is still false then.
    if (launched_ && !started_) return;   // a game that did not start makes no trips (its window may still say why)
    if (!delegate_ || !launched_ || background_) {
        Log::error("application", "background", !launched_ ? "not launched" : "already in the background");
        return;
    }
    // Changed first, so isInBackground() is already true inside the callback.
    background_ = true;
    delegate_->didEnterBackground();
}

void Application::enterForeground() {
    if (launched_ && !started_) return;
    if (!delegate_ || !launched_ || !background_) {
        Log::error("application", "foreground", !launched_ ? "not launched" : "not in the background");
        return;
    }
    background_ = false;
    delegate_->willEnterForeground();
}

// The program name is kept.
void Application::reset() {
    delegate_ = nullptr;
    launched_ = false;
    started_ = false;
    background_ = false;
}

const std::string& Application::getProgramName() const {
    // Static, because a reference to it is returned.
    static const std::string executable = program_invocation_short_name;
    return programName_.empty() ? executable : programName_;
}

} // namespace engine
