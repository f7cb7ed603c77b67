#pragma once
// What the game implements to hear about its application's life. The desktop window and the
// headless runner call these through Application; the game's application object is one.

namespace engine {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void beforeWindowCreated() {}                  // settings of the window to come
    virtual bool didFinishLaunching() = 0;                 // start the game; false ends the run
    virtual void didEnterBackground() = 0;                 // the player left (minimised)
    virtual void willEnterForeground() = 0;                // the player is back
};

} // namespace engine
