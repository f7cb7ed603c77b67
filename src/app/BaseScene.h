#pragma once
// The base of the screens that show scene-file animations (the terrace and its subclasses, the
// logo and catch-up scenes): static helpers to load scene files, find nodes by name and play
// the files' timelines, plus the map of the timelines a screen keeps running by file name.
// Every timeline these helpers start runs with the action tag kAnimationTag, so stopping that
// tag (or all of a node's actions) stops it. Every animation helper does nothing when the file
// has no timeline or no node is given.

#include <functional>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/math/Vec2.h"
#include "engine/scenefile/Timeline.h"

class BaseScene : public engine::Layer {
public:
    static constexpr int kAnimationTag = 100000;  // the tag of every timeline started here

    ~BaseScene() override;

    // --- scene files and nodes ---
    static engine::Node* getCsbNode(const std::string& file, const engine::Vec2& position);  // root named after the file, actions stopped, placed
    static engine::Node* getCsbNodeByChildName(engine::Node* root, const std::string& name);  // direct child of root, renamed to name, actions stopped
    static engine::Node* findNodeByName(const std::string& name, engine::Node* root = nullptr);  // "//name" below root (the running scene when null)
    static engine::Node* findInitialNodeByName(const std::string& name, engine::Node* root = nullptr);  // as above, renamed "//name" so the next call finds the next one
    static void removeNodeByName(const std::string& name, engine::Node* root = nullptr);  // the found node's parent removes its child of that name (clean-up)
    // A screen's own file as its "sceneBackground": scaled to the window width, anchored at its top
    // centre at the window's top edge, added to the screen with z-order 1 and tag 1; null when missing.
    static engine::Node* addSceneBackground(engine::Node* screen, const std::string& file);
    // "banner_back.csb" at the origin, scaled to the window's width, added to screen at z (and tag).
    static engine::Node* addBanner(engine::Node* screen, int z, int tag = engine::Node::kNoTag);

    // --- timelines ---
    void playCsbAnimation(const std::string& file, engine::Node* node, bool loop, int startFrame);  // startFrame to the end; kept in animationMap under file
    static void playCsbAnimation(const std::string& file, engine::Node* node, bool loop, std::function<void()> callback);  // frame 0 to the end, callback at the last frame
    static void playCsbAnimation(const std::string& file, engine::Node* node, int startFrame, int endFrame, bool loop,
                                 std::function<void()> callback);  // a frame range, callback at its last frame
    static void pauseCsbAnimation(const std::string& file, engine::Node* node, bool flag, int frame);  // shows frame and holds (flag unused)
    static void endCsbAnimation(const std::string& file, engine::Node* node);  // shows frame 0, then stops every action of node

    // --- toys ---
    static bool isBigImageToy(int toyTag);  // toys shown with the big picture

    std::map<std::string, engine::RefPtr<engine::Timeline>> animationMap;  // running timelines by scene-file name

protected:
    BaseScene() = default;
};
