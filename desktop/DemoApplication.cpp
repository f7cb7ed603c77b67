/*
 * Loads the demo scene file, runs it as the current scene and wires up the nodes it finds in it.
 * Taps on the button raise a count kept in the application object, while the clock node refreshes
 * its own text on a timer. Going to the background stops the frame loop; coming back starts it
 * again.
 */
#include "desktop/DemoApplication.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"
#include "engine/math/Color3B.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

DemoApplication::DemoApplication(std::string sceneFile) : sceneFile_(std::move(sceneFile)) {}

namespace {

std::string clockText() {
    std::tm t = engine::Clock::localTime();
    // With a four-digit year the text takes 29 bytes in UTF-8 plus the terminator; strftime leaves
    // the buffer undefined when the text does not fit.
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "游戏时间 %Y-%m-%d %H:%M", &t);
    return buffer;
}

} // namespace

bool DemoApplication::didFinishLaunching() {
    engine::Node* root = engine::SceneFileLoader::load(sceneFile_);
    if (!root) return false;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(root);

    // A failed cast gives null, and the scene then runs without that part.
    auto* button = dynamic_cast<engine::Layout*>(root->findNode("//demo_button"));
    auto* counter = dynamic_cast<engine::Text*>(root->findNode("//counter"));
    auto* clock = dynamic_cast<engine::Text*>(root->findNode("//clock"));
    if (button && counter) {
        button->addTouchEventListener([this, button, counter](engine::Node*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::ended) return;
            ++taps_;
            counter->setString("点了 " + std::to_string(taps_) + " 次");
            // Odd counts give green, so the first tap changes the colour.
            button->setBackgroundColor(taps_ % 2 ? engine::Color3B(120, 200, 120) : engine::Color3B(250, 128, 96));
        });
    }
    if (clock) {
        clock->setString(clockText());
        clock->schedule([clock](float) { clock->setString(clockText()); }, 0.5f, "clock");
    }
    engine::SceneRunner::shared().runWithScene(scene);
    return true;
}

void DemoApplication::didEnterBackground() {
    engine::SceneRunner::shared().stopFrameLoop();
    std::puts("zururiva demo: in the background");
}

void DemoApplication::willEnterForeground() {
    engine::SceneRunner::shared().startFrameLoop();
    std::puts("zururiva demo: back in the foreground");
}
