/*
 * Finds the screen responsible for a popup by walking up the node tree, and falls back to the
 * direct children of the topmost node when no ancestor is a PopupOwner.
 */
#include "terrace/PopupOwner.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"

namespace {

PopupOwner* ownerAmongChildren(engine::Node* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* owner = dynamic_cast<PopupOwner*>(child)) return owner;
    }
    return nullptr;
}

engine::Node* rootOf(engine::Node* node) {
    while (node && node->getParent()) node = node->getParent();
    return node;
}

} // namespace

PopupOwner* PopupOwner::of(engine::Node* node) {
    // The search starts at the parent, so a node is not taken as its own owner.
    for (engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (auto* owner = dynamic_cast<PopupOwner*>(n)) return owner;
    }
    return ownerAmongChildren(rootOf(node));
}

PopupOwner* PopupOwner::running() { return ownerAmongChildren(engine::SceneRunner::shared().getRunningScene()); }

engine::Node* PopupOwner::layerOf(engine::Node* node) {
    // The popup's layer is the child of the owner (or of the scene node) that holds the node.
    engine::Node* layer = node;
    while (layer && layer->getParent()) {
        engine::Node* parent = layer->getParent();
        // For scene > shop > layer > popup > button, the climb stops at layer because its parent,
        // shop, is an owner. A node without a parent gives null.
        if (dynamic_cast<PopupOwner*>(parent) || !parent->getParent()) return layer;
        layer = parent;
    }
    return nullptr;
}
