#pragma once
// The running application: holds the game's delegate and passes the life events on. Hosts
// (the desktop window, the headless runner, tests) call launch() once, then enterBackground()
// and enterForeground() on every trip away and back. Calls out of order (a second launch, a
// background while already there) are reported and ignored.

namespace engine {

class ApplicationDelegate;

class Application {
public:
    static Application& shared();

    void setDelegate(ApplicationDelegate* delegate);  // the game's application object (not owned)
    ApplicationDelegate* getDelegate() const { return delegate_; }

    bool launch();             // beforeWindowCreated, then didFinishLaunching; its result
    void enterBackground();    // didEnterBackground
    void enterForeground();    // willEnterForeground
    bool isLaunched() const { return launched_; }
    bool isInBackground() const { return background_; }
    void reset();              // forgets the delegate and the state (tests)

private:
    Application() = default;
    ApplicationDelegate* delegate_ = nullptr;
    bool launched_ = false;
    bool background_ = false;
};

} // namespace engine
