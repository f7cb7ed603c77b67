#pragma once
// What the desktop shows until the game's own application shell plugs in: a scene built from
// the scene file desktop/demo/demo.csb, a button that counts taps, and the game clock, so the
// window, the headless runner and the developer console can be seen working.

#include <string>

#include "engine/app/ApplicationDelegate.h"

class DemoApplication : public engine::ApplicationDelegate {
public:
    explicit DemoApplication(std::string sceneFile);  // full path of demo.csb

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    std::string sceneFile_;
    int taps_ = 0;
};
