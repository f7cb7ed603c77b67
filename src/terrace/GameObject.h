#pragma once
// A node standing for one creature or item, with the picture (a sprite or a scene file) it
// remembers as its own.

#include "engine/core/Node.h"
#include "engine/math/Vec2.h"

#include <string>

class GameObject : public engine::Node {
public:
    static GameObject* create();                                          // no picture yet
    engine::Node* addSprite(const char* file, const engine::Vec2& position);       // a sprite child, remembered
    engine::Node* addCsb(const std::string& file, const engine::Vec2& position);   // a scene file child, remembered instead
    engine::Node* getPicture() const { return picture_; }                 // the remembered child, or null

protected:
    GameObject() = default;

private:
    engine::Node* picture_ = nullptr;   // a child: lives as long as this node keeps it
};
