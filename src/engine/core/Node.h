#pragma once
// The node: one element of the tree a scene is made of. Everything on screen is a node or a
// kind of node (sprite, layer, widget). A node owns its children; it is placed in its parent by
// its position, which is where its anchor point (a fraction of its content size) lands.
//
// Children are kept in z-order, equal z-orders in the order they arrived. Drawing visits
// children with negative z-order first, then the node itself, then the rest, so later children
// cover earlier ones. Lookups that find nothing report one line (see Log) and return null.
//
// Lifecycle callbacks, in this order for every node of a scene:
//   init (at creation), onEnter (the tree joins the running scene), onEnterTransitionDidFinish
//   (after the fade in, or right after onEnter when there is none), onExit (the tree leaves the
//   running scene), destruction (when the last owner lets go).
// Schedules and actions of a node tick only while it is in the running scene and not paused.
// Removing a node with clean-up drops everything it owns: schedules, delayed calls, actions,
// timelines, its scene-graph touch listeners and callbacks bound to its lifetime. Moving a node
// to another parent (remove without clean-up, then add) keeps all of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color3B.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawState.h"

namespace engine {

class Action;
class Canvas;

class Node : public RefCounted {
public:
    static constexpr int kNoTag = -1;  // the tag of a node nobody tagged
    using ScheduleCallback = std::function<void(float elapsed)>;

    static Node* create();             // an empty node, owned by the current frame until added
    virtual bool init();               // called once by create(); false means the creation failed
    ~Node() override;

    // --- identity ---
    const std::string& getName() const { return name_; }   // "" unless named
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }                    // -1 unless tagged
    void setTag(int tag) { tag_ = tag; }

    // --- the tree ---
    void addChild(Node* child);                                        // keeps the child's own z-order, tag and name
    void addChild(Node* child, int localZOrder);                       // with a z-order
    virtual void addChild(Node* child, int localZOrder, int tag);      // with a z-order and a tag
    virtual void addChild(Node* child, int localZOrder, const std::string& name);  // with a z-order and a name
    virtual void removeChild(Node* child, bool cleanup = true);        // clean-up drops what the child owns
    void removeChildByTag(int tag, bool cleanup = true);               // the first direct child with the tag
    void removeChildByName(const std::string& name, bool cleanup = true);  // the first direct child with the name
    virtual void removeAllChildren(bool cleanup = true);               // every child
    void removeFromParent(bool cleanup = true);                        // leaves its parent (with clean-up by default)
    Node* getParent() const { return parent_; }                        // null for a root
    virtual const std::vector<Node*>& getChildren() const;             // direct children in drawing order (a list: its items)
    const std::vector<Node*>& getTreeChildren() const;                 // the children as drawn, whatever the node's kind
    size_t getChildrenCount() const { return getChildren().size(); }   // number of direct children
    bool isAncestorOf(const Node* other) const;                        // true when other lies below this node

    // --- lookup (a miss reports one line; wrap optional lookups in OptionalLookup) ---
    virtual Node* getChildByName(const std::string& name) const;       // first direct child of that name
    virtual Node* getChildByTag(int tag) const;                        // first direct child with that tag
    Node* findNode(const std::string& pattern) const;  // "name" direct child, "a/b" a chain, "//name" any depth (first in traversal order), "//a/b" the chain b below any a
    std::vector<Node*> findAll(const std::string& pattern) const;  // every match of the pattern, in traversal order
    Node* findDescendant(const std::string& name) const;               // like findNode("//" + name), never reports a miss

    // --- placement ---
    const Vec2& getPosition() const { return position_; }              // where the anchor sits in the parent
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getAnchorPoint() const { return anchor_; }             // fraction of the content size, (0, 0) lower left
    virtual void setAnchorPoint(const Vec2& anchor);
    virtual const Size& getContentSize() const { return contentSize_; }  // size in the node's own units
    virtual void setContentSize(const Size& size);
    float getScale() const { return scaleX_; }                         // x scale (equal to y when set by setScale)
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScaleX(float s);
    void setScaleY(float s);
    float getRotation() const { return rotation_; }                    // degrees, clockwise
    void setRotation(float degrees);
    int getLocalZOrder() const { return localZOrder_; }                // drawing order among siblings
    void setLocalZOrder(int z);                                        // re-sorts the parent; counts as a new arrival

    // --- looks ---
    bool isVisible() const { return visible_; }                        // hidden nodes and their trees are not drawn
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisibleInTree() const;                                      // this node and every ancestor visible
    uint8_t getOpacity() const { return opacity_; }                    // 0 to 255, multiplies down the tree
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    const Color3B& getColor() const { return color_; }                 // multiplies down the tree
    virtual void setColor(const Color3B& color) { color_ = color; }

    // --- spaces ---
    AffineTransform getNodeToParentTransform() const;                  // own space to the parent's
    AffineTransform getNodeToWorldTransform() const;                   // own space to world space
    AffineTransform getWorldToNodeTransform() const;                   // world space to own space
    Vec2 convertToNodeSpace(const Vec2& world) const;                  // world point in own space (origin lower left)
    Vec2 convertToWorldSpace(const Vec2& local) const;                 // own point in world space
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;                // world point relative to the anchor
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;               // point relative to the anchor in world space
    Rect getBoundingBox() const;                                       // content rectangle in the parent's space

    // --- lifecycle ---
    virtual void onEnter();                                            // joins the running scene (calls children)
    virtual void onEnterTransitionDidFinish();                         // the fade in is over (calls children)
    virtual void onExit();                                             // leaves the running scene (calls children)
    virtual void cleanup();                                            // drops schedules, actions, listeners (and children's)
    bool isRunning() const { return running_; }                        // in the running scene

    // --- drawing ---
    virtual void visit(Canvas& canvas, const DrawState& parentState);  // draws this node and its tree
    virtual void draw(Canvas& canvas, const DrawState& state);         // draws the node itself (nothing for a plain node)
    DrawState childState(const DrawState& parentState) const;          // the state this node's own drawing uses
    virtual bool getClipRect(Rect& worldRect) const { return false; }  // true (and the world rectangle) when it clips its children
    static bool isTreeLocked();                                        // true while a tree is being drawn

    // --- schedules (keyed per node; the same key again replaces the earlier schedule) ---
    void schedule(ScheduleCallback cb, float interval, const std::string& key);               // repeats every interval (0: every frame)
    void schedule(ScheduleCallback cb, float interval, unsigned repeat, float delay, const std::string& key);  // repeat+1 runs after delay
    void scheduleOnce(ScheduleCallback cb, float delay, const std::string& key);              // runs once after delay
    void unschedule(const std::string& key);                           // cancels one schedule
    void unscheduleAllCallbacks();                                     // cancels every schedule of the node
    bool isScheduled(const std::string& key) const;                    // a schedule of that key is waiting
    void scheduleUpdate();                                             // update(dt) every frame
    void unscheduleUpdate();                                           // stops the per-frame update
    virtual void update(float dt);                                     // the per-frame update (does nothing)

    // --- actions ---
    Action* runAction(Action* action);                                 // starts the action on this node
    void stopAllActions();                                             // stops every action and timeline
    void stopAction(Action* action);                                   // stops one action
    void stopActionByTag(int tag);                                     // stops the first action with the tag
    void stopAllActionsByTag(int tag);                                 // stops every action with the tag
    Action* getActionByTag(int tag) const;                             // first running action with the tag
    size_t getNumberOfRunningActions() const;                          // actions running on this node
    virtual void pause();                                              // holds actions and schedules
    virtual void resume();                                             // lets them run again
    bool isPaused() const { return paused_; }

    // --- lifetime ---
    // What a node schedules, runs or listens to through itself (schedules, actions, timelines
    // played on it or below it, widget handlers, listeners it owns) ends with it. A callback
    // handed to something that outlives the node (the main-thread queue, a download, a render
    // target's save, a singleton, the platform) is bound to it here, so it does nothing once
    // the node has been cleaned up or destroyed:
    //     MainThreadQueue::shared().post(bindToLifetime([this] { refresh(); }));
    std::function<void()> bindToLifetime(std::function<void()> work);  // runs work only while the node has not been cleaned up
    std::weak_ptr<void> lifetimeToken() const { return life_; }        // expires at clean-up or destruction

protected:
    Node();
    struct DrawLock {  // held while a tree is drawn: changes to the tree are refused meanwhile
        DrawLock();
        ~DrawLock();
    };
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int localZOrder, int tag, const std::string& name);  // the shared part of every addChild
    void detachChild(size_t index, bool cleanup);
    bool refuseWhileDrawing(const char* what) const;  // logs and returns true while the tree is drawn
    std::string describe() const;                     // "'name'" or "node (tag 5)" for log lines
    void visitChildren(Canvas& canvas, const DrawState& state, bool before);  // children with z < 0 (before) or z >= 0

    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;

private:
    void matchAll(const std::string& pattern, std::vector<Node*>& out, bool firstOnly) const;

    std::string name_;
    int tag_ = kNoTag;
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int localZOrder_ = 0;
    uint64_t arrival_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
    bool paused_ = false;
    std::shared_ptr<int> life_;
};

// The second step of every create(): init() the node just made. A node whose init() fails is
// deleted and nullptr returned; any other goes to the frame's release pool.
//
//     Sprite* Sprite::create() { return engine::initialized(new Sprite()); }
template <class T>
T* initialized(T* node) {
    if (!static_cast<Node*>(node)->init()) {   // through Node: a class may keep its init() protected
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace engine
