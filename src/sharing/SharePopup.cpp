/*
 * Loads a dialog's tree and scales it to the window, 1.125 for one 1080 wide; a failed load
 * returns false before csb is set.
 */
#include "sharing/SharePopup.h"

#include "engine/core/SceneRunner.h"
#include "engine/scenefile/SceneFileLoader.h"

engine::Node* SharePopup::getCsb() const { return csb.get(); }

bool SharePopup::init(const std::string& file) {
    if (!Node::init()) return false;
    csbFileName = file;
    engine::Node* tree = engine::SceneFileLoader::load(file);
    if (!tree) return false;
    csb = tree;
    csb->setScale(engine::SceneRunner::shared().getWinSize().width / kDesignWidth);
    return true;
}
