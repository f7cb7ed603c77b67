#pragma once
// The running application: holds the game's delegate and passes the life events on. Hosts
// (the desktop window, the headless runner, tests) call launch() once, then enterBackground()
// and enterForeground() on every trip away and back. Calls out of order (a second launch, a
// background while already there) are reported and ignored; after a launch that failed, the
// trips are ignored without a word (nothing runs that could leave).
//
// The game names itself at start-up (setProgramName); the engine's own lines on the terminal
// (the desktop loop, the developer console) begin with that name.

#include <string>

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

    // --- the program ---
    void setProgramName(const std::string& name) { programName_ = name; }
    const std::string& getProgramName() const;  // the name given, else the executable's name

private:
    Application() = default;
    ApplicationDelegate* delegate_ = nullptr;
    bool launched_ = false;
    bool started_ = false;      // didFinishLaunching said the game runs
    bool background_ = false;
    std::string programName_;
};

} // namespace engine
