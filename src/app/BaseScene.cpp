/*
 * Loads scene files into node trees, finds nodes in them by name and runs the files' timelines.
 * The file loads go through getCsbNode, and the animation helpers all go through startTimeline,
 * which creates another timeline for each call and does not stop one already on the node. A load
 * or search that finds nothing comes back as null, so callers must test the result.
 */
#include "app/BaseScene.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/scenefile/SceneFileLoader.h"

using engine::Node;

namespace {

// a timeline of the file running on the node under the game's tag; null when there is none
engine::Timeline* startTimeline(const std::string& file, Node* node) {
    // A missing node is logged because the caller passed it; a file without a timeline just
    // returns null here.
    if (!node) {
        engine::Log::error("scene helpers", file, "no node to play the animation on");
        return nullptr;
    }
    engine::Timeline* t = engine::SceneFileLoader::createTimeline(file);
    if (!t) return nullptr;
    t->setTag(BaseScene::kAnimationTag);
    node->runAction(t);
    return t;
}

} // namespace

BaseScene::~BaseScene() = default;

Node* BaseScene::getCsbNode(const std::string& file, const engine::Vec2& position) {
    Node* root = engine::SceneFileLoader::load(file);
    if (!root) return nullptr;
    root->setName(file);
    root->stopAllActions();
    root->setPosition(position);
    return root;
}

Node* BaseScene::addSceneBackground(Node* screen, const std::string& file) {
    Node* root = screen ? getCsbNode(file, engine::Vec2()) : nullptr;
    if (!root) return nullptr;
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    const float width = root->getContentSize().width;
    root->setName("sceneBackground");
    // One factor for both axes: a file 320 wide in a window 640 wide is scaled by 2, and its
    // height grows with it. A width of 0 keeps scale 1 and avoids the division.
    root->setScale(width > 0 ? win.width / width : 1.0f);
    root->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    root->setPosition(win.width / 2, win.height);
    screen->addChild(root, 1, 1);
    return root;
}

Node* BaseScene::addBanner(Node* screen, int z, int tag) {
    Node* banner = screen ? getCsbNode("banner_back.csb", engine::Vec2()) : nullptr;
    if (!banner) return nullptr;
    const float width = banner->getContentSize().width;
    if (width > 0) banner->setScale(engine::SceneRunner::shared().getWinSize().width / width);
    screen->addChild(banner, z, tag);
    return banner;
}

Node* BaseScene::getCsbNodeByChildName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    Node* n = root->getChildByName(name);
    if (!n) return nullptr;
    n->setName(name);
    n->stopAllActions();
    return n;
}

Node* BaseScene::findNodeByName(const std::string& name, Node* root) {
    if (!root) root = engine::SceneRunner::shared().getRunningScene();
    if (!root) return nullptr;
    return root->findNode("//" + name);
}

Node* BaseScene::findInitialNodeByName(const std::string& name, Node* root) {
    // taking the nodes of a name one by one ends with a search that finds nothing: not a fault
    engine::OptionalLookup optional;
    Node* n = findNodeByName(name, root);
    if (!n) return nullptr;
    // The new name hides this node from the next search. After "toy" is taken it is called
    // "//toy", so another search for "toy" passes over it and reaches the next node still named
    // "toy".
    n->setName("//" + name);
    n->stopAllActions();
    return n;
}

void BaseScene::removeNodeByName(const std::string& name, Node* root) {
    Node* n = findNodeByName(name, root);
    if (n && n->getParent()) n->getParent()->removeChildByName(name, true);
}

void BaseScene::playCsbAnimation(const std::string& file, Node* node, bool loop, int startFrame) {
    engine::Timeline* t = startTimeline(file, node);
    if (!t) return;
    t->playFrom(startFrame, loop);
    // Playing the same file again replaces the entry, so the map holds the latest timeline for
    // each file.
    animationMap[file] = t;
}

void BaseScene::playCsbAnimation(const std::string& file, Node* node, bool loop, std::function<void()> callback) {
    engine::Timeline* t = startTimeline(file, node);
    // Without a timeline the callback is dropped uncalled, so a step that hangs on it will not
    // happen.
    if (!t) return;
    t->setLastFrameCallback(std::move(callback));
    t->playFrom(0, loop);
}

void BaseScene::playCsbAnimation(const std::string& file, Node* node, int startFrame, int endFrame, bool loop,
                                 std::function<void()> callback) {
    engine::Timeline* t = startTimeline(file, node);
    if (!t) return;
    t->setLastFrameCallback(std::move(callback));
    t->playRange(startFrame, endFrame, loop);
}

void BaseScene::pauseCsbAnimation(const std::string& file, Node* node, bool, int frame) {
    engine::Timeline* t = startTimeline(file, node);
    if (t) t->pauseAtFrame(frame);
}

void BaseScene::endCsbAnimation(const std::string& file, Node* node) {
    engine::Timeline* t = startTimeline(file, node);
    if (!t) return;
    t->playFrom(0, false);
    // The stop must follow playFrom, which puts the node at frame 0. It also ends actions on the
    // node that were not started by these helpers.
    node->stopAllActions();
}

bool BaseScene::isBigImageToy(int toyTag) {
    // Built once, on the first call. Tags not listed give false: 2003 is big, 2004 is not.
    static const std::set<int> big = {2003, 2007, 2008, 2010, 2011, 2012, 2013, 2014,
                                      2017, 2018, 2021, 2024, 2025, 2026, 2027, 2028};
    return big.count(toyTag) > 0;
}
