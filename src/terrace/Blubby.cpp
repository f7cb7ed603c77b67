/*
 * Builds a creature from two scene files, its own and the shared idle one.
 */
#include "terrace/Blubby.h"

#include "app/BaseScene.h"

#include <functional>

Blubby* Blubby::create(const std::string& file, int id) {
    Blubby* blubby = new Blubby();
    if (!blubby->init() || !blubby->initialize(file, id)) {
        delete blubby;
        return nullptr;
    }
    blubby->autorelease();
    return blubby;
}

bool Blubby::initialize(const std::string& file, int id) {
    this->id = id;
    filePath = file;
    const engine::Vec2 corner(2, 2);
    if (!addCsb(file, corner)) return false;
    // Optional: without it the creature still stands. When it loads, getPicture() returns this
    // node, not the creature's own file.
    if (engine::Node* idle = addCsb("blubby.csb", corner)) BaseScene::playCsbAnimation("blubby.csb", idle, true, std::function<void()>());
    return true;
}
