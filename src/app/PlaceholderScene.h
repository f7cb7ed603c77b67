#pragma once
// A plainly named stand-in for a screen that is not built yet: its name, a line saying so, and a
// button back to the terrace (scene 2); the terrace tutorial's stand-in also offers the
// developer seed, the way past the tutorials until they exist.

#include "engine/core/Layer.h"
#include "engine/math/Vec2.h"

#include <string>

namespace engine { class Scene; }

class PlaceholderScene : public engine::Layer {
public:
    static engine::Scene* createScene(const std::string& screenName);   // a scene holding one such layer
    static PlaceholderScene* create(const std::string& screenName);

    const std::string& getScreenName() const { return screenName_; }
    void onEnter() override;

private:
    PlaceholderScene() = default;
    void addButton(const std::string& title, int sceneId, const engine::Vec2& at);
    void addSeedButton(const engine::Vec2& at);

    std::string screenName_;
    engine::Node* background_ = nullptr;   // "sceneBackground", a child of this layer
};
