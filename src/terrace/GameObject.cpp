/*
 * Attaches a picture to a node and remembers the latest one.
 */
#include "terrace/GameObject.h"

#include "app/BaseScene.h"
#include "engine/core/Sprite.h"

GameObject* GameObject::create() { return engine::initialized(new GameObject()); }

engine::Node* GameObject::addSprite(const char* file, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    // Leaving before any change keeps the earlier picture remembered.
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    addChild(sprite);
    picture_ = sprite;
    return sprite;
}

engine::Node* GameObject::addCsb(const std::string& file, const engine::Vec2& position) {
    engine::Node* node = BaseScene::getCsbNode(file, position);
    if (!node) return nullptr;
    addChild(node);
    // Only the remembered pointer moves; a picture added earlier stays attached as a child.
    picture_ = node;
    return node;
}
