/*
 * Keeps a tree of retained children and carries transform, colour and opacity down it when
 * drawing, while schedules, actions and listeners sit in the scene runner's managers under the
 * node's address. The addChild() overloads end in insertChild() and the remove calls in
 * detachChild(), which also run the enter and exit callbacks for a running tree. Sorting is put
 * off: a change marks the list dirty and the next getTreeChildren() sorts it. All nodes share two
 * counters, one for arrival order and one for drawing depth; while the second is above zero,
 * adding and removing children is refused.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/SceneRunner.h"
#include "engine/scheduling/Action.h"

namespace engine {

namespace {
// Shared by all nodes, so of two siblings with equal z-order the one added or reordered last has
// the larger number and sorts later.
uint64_t nextArrival = 1;
// A count and not a flag, because visits nest: a child's visit ends before its parent's, and the
// tree must stay locked until the outermost one is done.
int drawingDepth = 0;

} // namespace

Node::DrawLock::DrawLock() { ++drawingDepth; }
Node::DrawLock::~DrawLock() { --drawingDepth; }

Node* Node::create() { return engine::initialized(new Node()); }

// The int's value is never read; tokens only ask whether this shared object still exists.
Node::Node() : life_(std::make_shared<int>(0)) {}

bool Node::init() { return true; }

// The managers first drop what they keep under this node's address. A child with another owner
// outlives its parent, so its parent pointer is cleared before the parent's reference is given
// back. Neither onExit() nor cleanup() runs here.
Node::~Node() {
    SceneRunner& runner = SceneRunner::shared();
    runner.actions().forget(this);
    runner.scheduler().unscheduleAll(this);
    runner.events().removeListenersForNode(this);
    life_.reset();
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

// --- the tree ---

void Node::addChild(Node* child) {
    if (!child) {
        Log::error("node", describe(), "addChild got no node");
        return;
    }
    // Goes through the virtual overload that takes a name, so a subclass overriding that one sees
    // this call too.
    addChild(child, child->localZOrder_, child->name_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        Log::error("node", describe(), "addChild got no node");
        return;
    }
    addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        Log::error("node", describe(), "addChild got no node");
        return;
    }
    insertChild(child, localZOrder, tag, child->name_);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        Log::error("node", describe(), "addChild got no node");
        return;
    }
    insertChild(child, localZOrder, child->tag_, name);
}

void Node::insertChild(Node* child, int localZOrder, int tag, const std::string& name) {
    if (refuseWhileDrawing("addChild")) return;
    if (child->parent_) {
        Log::error("node", describe(), "addChild: " + child->describe() + " already has a parent; remove it first");
        return;
    }
    // Either case would close a loop of owners: the nodes would keep each other alive, and walks
    // up the parents would not end.
    if (child == this || child->isAncestorOf(this)) {
        Log::error("node", describe(), "addChild: a node cannot hold itself or an ancestor");
        return;
    }
    // This is the parent's own reference. Without it a child fresh from create() would be deleted
    // when the release pool drains.
    child->retain();
    child->parent_ = this;
    child->tag_ = tag;
    child->name_ = name;
    child->localZOrder_ = localZOrder;
    child->arrival_ = nextArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Under a parent that is not running, the child waits for the parent's onEnter(). Here the
    // scene is already up, so both callbacks follow at once, after the child is fully linked and
    // can see its parent and siblings.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // Keeps the child alive through callbacks that may drop the other references, and until the
    // last line of this method has run.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a callback has already removed the child, the parent's reference is gone too; releasing
    // again would take one that belongs to another owner.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || refuseWhileDrawing("removeChild")) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    // Asks the found node's own parent, since getChildByTag() is virtual and an override may
    // return a node that is not a direct child of this one.
    if (child) child->parent_->removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child) child->parent_->removeChild(child, cleanup);
}

// Takes children from the back and looks at the list afresh each round, because exit callbacks may
// change it. A child added by such a callback is removed as well.
void Node::removeAllChildren(bool cleanup) {
    if (refuseWhileDrawing("removeAllChildren")) return;
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so this node can be deleted by the time the call
    // returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

// Subclasses may answer this differently; drawing and lifecycle code therefore calls
// getTreeChildren(), which cannot be overridden.
const std::vector<Node*>& Node::getChildren() const { return getTreeChildren(); }

const std::vector<Node*>& Node::getTreeChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

bool Node::isAncestorOf(const Node* other) const {
    // Starts at the other node's parent, so a node is not its own ancestor; null gives false.
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // std::sort does not keep the order of equal items, so the arrival number breaks ties:
    // z-orders 0, 1, 0 with arrivals 5, 6, 7 end up as arrivals 5, 7, 6.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// --- lookup ---

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren()) {
        if (c->name_ == name) return c;
    }
    Log::missing("node", describe(), "no child named '" + name + "'");
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren()) {
        if (c->tag_ == tag) return c;
    }
    Log::missing("node", describe(), "no child with tag " + std::to_string(tag));
    return nullptr;
}

namespace {

// Walks depth first, each node before its own children, and appends matches to out. With firstOnly
// the list must be empty at the start, because any entry in it ends the search.
void collectDeep(const Node* node, const std::string& name, std::vector<Node*>& out, bool firstOnly) {
    for (Node* c : node->getTreeChildren()) {
        if (c->getName() == name) {
            out.push_back(c);
            if (firstOnly) return;
        }
        collectDeep(c, name, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

// Empty parts are kept: "a/b/" gives "a", "b" and "", and an empty path gives one empty part. The
// result thus has at least one entry.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

} // namespace

void Node::matchAll(const std::string& pattern, std::vector<Node*>& out, bool firstOnly) const {
    if (pattern.size() > 2 && pattern.compare(0, 2, "//") == 0) {
        const std::string rest = pattern.substr(2);
        const size_t slash = rest.find('/');
        if (slash == std::string::npos) {
            collectDeep(this, rest, out, firstOnly);
            return;
        }
        // "//a/b": below every "a" at any depth, the chain "b"
        std::vector<Node*> heads;
        // Gathers every head even when one match is enough, since the first head may not have the
        // rest of the chain below it.
        collectDeep(this, rest.substr(0, slash), heads, false);
        for (const Node* head : heads) {
            head->matchAll(rest.substr(slash + 1), out, firstOnly);
            if (firstOnly && !out.empty()) return;
        }
        return;
    }
    // a chain of direct-child names: "a/b/c"
    std::vector<const Node*> level{this};
    // Each round swaps the level for the matching children of all its nodes. Names may repeat
    // among siblings, so "a/b" reaches the "b" children of every "a", not just of the first.
    for (const std::string& part : splitPath(pattern)) {
        std::vector<const Node*> next;
        for (const Node* n : level) {
            for (Node* c : n->getTreeChildren()) {
                if (c->name_ == part) next.push_back(c);
            }
        }
        level.swap(next);
        if (level.empty()) return;
    }
    for (const Node* n : level) {
        // The search is const but hands out changeable nodes. At least one round has run by now,
        // so the starting node itself is not among the results.
        out.push_back(const_cast<Node*>(n));
        if (firstOnly) return;
    }
}

Node* Node::findNode(const std::string& pattern) const {
    std::vector<Node*> found;
    matchAll(pattern, found, true);
    if (found.empty()) {
        Log::missing("node", describe(), "nothing matches '" + pattern + "'");
        return nullptr;
    }
    return found.front();
}

std::vector<Node*> Node::findAll(const std::string& pattern) const {
    std::vector<Node*> found;
    matchAll(pattern, found, false);
    return found;
}

// Takes the whole string as one name, so a slash in it does not separate anything.
Node* Node::findDescendant(const std::string& name) const {
    std::vector<Node*> found;
    collectDeep(this, name, found, true);
    return found.empty() ? nullptr : found.front();
}

// --- placement ---

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

// Takes a new arrival number even if z stays the same, which puts the node in front of its
// siblings of equal z-order. The sort itself waits for the next getTreeChildren().
void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    arrival_ = nextArrival++;
    if (parent_) parent_->childrenDirty_ = true;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- spaces ---

AffineTransform Node::getNodeToParentTransform() const {
    // Uses the virtual getter and not contentSize_, so a subclass that works out its own size gets
    // a matching anchor.
    const Size& size = getContentSize();
    Vec2 anchorInPoints(anchor_.x * size.width, anchor_.y * size.height);
    // scale, then rotate clockwise, around the anchor; then move the anchor to the position
    float radians = -rotation_ * 3.14159265358979f / 180.0f;
    // The angle was negated to turn clockwise: at 90 degrees cs is 0 and sn is -1, so the node's x
    // axis points down in its parent.
    float cs = std::cos(radians), sn = std::sin(radians);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Makes the anchor land on position_. Unrotated at scale 2, with position (100, 50) and an
    // anchor 10 points in on both axes, tx is 100 - 20 = 80 and ty is 50 - 20 = 30.
    t.tx = position_.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = position_.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Works from the inside out: the node's own transform applies first, the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

// Shifts the origin from the lower left corner to the anchor: for a 100 by 40 node anchored at
// (0.5, 0.5), its centre gives (0, 0) instead of (50, 20).
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    const Size& size = getContentSize();
    return convertToNodeSpace(world) - Vec2(anchor_.x * size.width, anchor_.y * size.height);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    const Size& size = getContentSize();
    return convertToWorldSpace(local + Vec2(anchor_.x * size.width, anchor_.y * size.height));
}

// Covers the content rectangle alone; children reaching beyond it do not enlarge the box.
Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before the children enter, so a child that one of their callbacks adds here is entered
    // by insertChild() at once.
    running_ = true;
    SceneRunner& runner = SceneRunner::shared();
    // A node held by pause() stays held on entering, until resume() is called.
    if (!paused_) {
        runner.scheduler().resume(this);
        runner.actions().resume(this);
    }
    // a copy: a child's onEnter may add or remove its siblings
    std::vector<RefPtr<Node>> children(getTreeChildren().begin(), getTreeChildren().end());
    for (auto& c : children) {
        // Skips a child that an earlier callback removed, and one that has already entered. The
        // RefPtr copies keep a removed child alive long enough to be asked.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children(getTreeChildren().begin(), getTreeChildren().end());
    for (auto& c : children) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

// Pauses without dropping anything, so a node moved without clean-up goes on with its schedules
// and actions at its next onEnter(). paused_ is left alone, which keeps this hold apart from the
// one set by pause().
void Node::onExit() {
    running_ = false;
    SceneRunner& runner = SceneRunner::shared();
    runner.scheduler().pause(this);
    runner.actions().pause(this);
    std::vector<RefPtr<Node>> children(getTreeChildren().begin(), getTreeChildren().end());
    for (auto& c : children) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

// Covers the whole tree below, running or not. The children stay attached; only their schedules,
// actions, listeners and bound callbacks go.
void Node::cleanup() {
    SceneRunner& runner = SceneRunner::shared();
    runner.actions().removeAll(this);
    runner.scheduler().unscheduleAll(this);
    runner.events().removeListenersForNode(this);
    life_ = std::make_shared<int>(0);  // callbacks bound to the old lifetime never run
    std::vector<RefPtr<Node>> children(getTreeChildren().begin(), getTreeChildren().end());
    for (auto& c : children) c->cleanup();
}

// --- drawing ---

bool Node::isTreeLocked() { return drawingDepth > 0; }

// Adding or removing in the middle of visitChildren() would invalidate the list it is looping
// over, so callers return on true before changing anything.
bool Node::refuseWhileDrawing(const char* what) const {
    if (drawingDepth == 0) return false;
    Log::error("node", describe(), std::string(what) + " refused: the tree is being drawn");
    return true;
}

DrawState Node::childState(const DrawState& parent) const {
    DrawState s;
    s.transform = getNodeToParentTransform().then(parent.transform);
    // Integer division brings each product back to 0 to 255 and rounds down: 255 leaves the other
    // value as it is, and 128 with 128 gives 16384 / 255 = 64.
    s.color = Color3B(static_cast<uint8_t>(parent.color.r * color_.r / 255), static_cast<uint8_t>(parent.color.g * color_.g / 255),
                      static_cast<uint8_t>(parent.color.b * color_.b / 255));
    s.opacity = static_cast<uint8_t>(parent.opacity * opacity_ / 255);
    return s;
}

void Node::visitChildren(Canvas& canvas, const DrawState& state, bool before) {
    for (Node* c : getTreeChildren()) {
        bool negative = c->localZOrder_ < 0;
        if (negative == before) c->visit(canvas, state);
    }
}

void Node::visit(Canvas& canvas, const DrawState& parentState) {
    if (!visible_) return;
    // Lasts until the method returns, so draw() overrides and the visits of all children run under
    // the lock.
    DrawLock lock;
    DrawState state = childState(parentState);
    visitChildren(canvas, state, true);
    draw(canvas, state);
    visitChildren(canvas, state, false);
}

void Node::draw(Canvas&, const DrawState&) {}

// --- schedules ---

void Node::schedule(ScheduleCallback cb, float interval, const std::string& key) {
    schedule(std::move(cb), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback cb, float interval, unsigned repeat, float delay, const std::string& key) {
    if (!cb) {
        Log::error("schedule", describe() + " '" + key + "'", "no callback");
        return;
    }
    Scheduler& s = SceneRunner::shared().scheduler();
    s.schedule(std::move(cb), this, interval, repeat, delay, key);
    // A schedule made before the node enters, or during a pause, is kept but held; onEnter() or
    // resume() sets it going.
    if (!running_ || paused_) s.pause(this);
}

void Node::scheduleOnce(ScheduleCallback cb, float delay, const std::string& key) { schedule(std::move(cb), 0.0f, 0, delay, key); }
void Node::unschedule(const std::string& key) { SceneRunner::shared().scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() {
    Scheduler& s = SceneRunner::shared().scheduler();
    // The hold is read before clearing and put back afterwards, so schedules added later to a held
    // node do not start ticking.
    bool held = s.isPaused(this);
    s.unscheduleAll(this);
    if (held) s.pause(this);
}

bool Node::isScheduled(const std::string& key) const { return SceneRunner::shared().scheduler().isScheduled(key, this); }

void Node::scheduleUpdate() {
    Scheduler& s = SceneRunner::shared().scheduler();
    s.scheduleUpdate(this);
    if (!running_ || paused_) s.pause(this);
}

void Node::unscheduleUpdate() { SceneRunner::shared().scheduler().unscheduleUpdate(this); }
void Node::update(float) {}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("actions", describe(), "runAction got no action");
        return nullptr;
    }
    ActionManager& m = SceneRunner::shared().actions();
    // Holds the node before the action is added, so one started outside the running scene waits
    // for onEnter().
    if (!running_ || paused_) m.pause(this);
    m.add(action, this);
    return action;
}

void Node::stopAllActions() { SceneRunner::shared().actions().removeAll(this); }

// Null, or an action running on another node, is ignored.
void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this) SceneRunner::shared().actions().remove(action);
}

void Node::stopActionByTag(int tag) { SceneRunner::shared().actions().removeByTag(tag, this, false); }
void Node::stopAllActionsByTag(int tag) { SceneRunner::shared().actions().removeByTag(tag, this, true); }
Action* Node::getActionByTag(int tag) const { return SceneRunner::shared().actions().getByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return SceneRunner::shared().actions().count(this); }

// Holds this node only, not its children. The mark outlasts leaving and entering the scene, which
// is why onEnter() checks it.
void Node::pause() {
    paused_ = true;
    SceneRunner::shared().scheduler().pause(this);
    SceneRunner::shared().actions().pause(this);
}

// Outside the running scene only the mark is cleared; the next onEnter() then does the resuming.
void Node::resume() {
    paused_ = false;
    if (!running_) return;
    SceneRunner::shared().scheduler().resume(this);
    SceneRunner::shared().actions().resume(this);
}

// --- lifetime ---

std::function<void()> Node::bindToLifetime(std::function<void()> work) {
    // A weak token, so waiting work does not prolong the lifetime it checks. cleanup() replaces
    // life_ and the destructor drops it; either way the token expires and the call does nothing.
    std::weak_ptr<int> token = life_;
    return [token, work = std::move(work)]() {
        if (!token.expired() && work) work();
    };
}

std::string Node::describe() const {
    if (!name_.empty()) return "'" + name_ + "'";
    return "node (tag " + std::to_string(tag_) + ")";
}

} // namespace engine
