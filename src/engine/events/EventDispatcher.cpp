/*
 * Keeps the registered listeners and hands them touches and named events. A finger's first touch
 * is offered down an ordered list built for that touch. The listeners that claim it are stored
 * with the finger, and later phases go straight to them without a new search. Each delivery raises
 * a shared depth counter: while it is above zero, new listeners wait in a second list and removed
 * ones are only marked. The outermost delivery settles both once it is over, so a callback may
 * change registrations or feed another event.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/CustomListener.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"

namespace engine {

// One claimed finger. It owns the Touch that every phase passes on, and its references keep the
// claiming listeners alive until the finger is over, even if they are removed meanwhile.
struct EventDispatcher::ActiveTouch {
    std::unique_ptr<Touch> touch;
    std::vector<RefPtr<TouchListener>> claimers;  // in the order they claimed
};

namespace {

// Drawing order of every node of the running scene: children below zero, the node, the rest.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // The two loops rely on the children being sorted by local z order. With children at -1 and 0,
    // the first gets number 0, the node 1 and the second 2, so a higher number is drawn later and
    // lies further in front.
    const auto& children = node->getTreeChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, next);
}

// Counts nested deliveries for as long as it lives. It must be gone before endDispatch is called,
// since that does nothing while the count is above zero.
class DispatchScope {
public:
    explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
    ~DispatchScope() { --depth_; }
private:
    int& depth_;
};

} // namespace

// Constructor and destructor are defined here, where ActiveTouch is complete; the header only
// declares it, and the unique_ptrs in touches_ need the full type to delete it.
EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::add(EventListener* l) {
    auto present = std::find_if(listeners_.begin(), listeners_.end(), [&](const RefPtr<EventListener>& x) { return x.get() == l; });
    l->registered_ = true;
    l->removed_ = false;
    l->order_ = nextOrder_++;
    // The old entry is still in the list, and clearing removed_ above is enough to keep
    // endDispatch from erasing it. A second entry would have the listener called twice per event.
    if (present != listeners_.end()) return;  // removed earlier during this dispatch, not yet erased
    if (dispatching_ > 0) pending_.emplace_back(l);
    else listeners_.emplace_back(l);
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        Log::error("events", "scene-graph listener", "no listener or no node");
        return;
    }
    if (listener->registered_) {
        Log::error("events", "scene-graph listener", "already registered; a listener belongs to one registration");
        return;
    }
    listener->node_ = node;
    // Priority 0 is the mark by which touchOrder places a listener by its node's drawing order,
    // which is why the fixed-priority call refuses that value.
    listener->priority_ = 0;
    add(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority, Node* owner) {
    if (!listener) {
        Log::error("events", "fixed-priority listener", "no listener");
        return;
    }
    if (priority == 0) {
        Log::error("events", "fixed-priority listener", "priority 0 belongs to the scene graph; use another value");
        return;
    }
    if (listener->registered_) {
        Log::error("events", "fixed-priority listener", "already registered; a listener belongs to one registration");
        return;
    }
    listener->node_ = owner;
    listener->priority_ = priority;
    add(listener);
}

CustomListener* EventDispatcher::addCustomListener(const std::string& name, std::function<void(CustomEvent*)> callback,
                                                   Node* owner) {
    CustomListener* l = CustomListener::create(name, std::move(callback));
    addListenerWithFixedPriority(l, 1, owner);
    return l;
}

// Outside a delivery the entry is erased at once. During one it stays in listeners_ with removed_
// set, which the delivery loops check before each call, and endDispatch erases it later. A
// listener that is not registered is left alone, so removing twice is harmless.
void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->removed_ = true;
    // Holds the listener until both lists have been edited, as theirs may be the last references
    // to it.
    RefPtr<EventListener> keep(listener);
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const RefPtr<EventListener>& x) { return x.get() == listener; }),
                   pending_.end());
    if (dispatching_ == 0) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [&](const RefPtr<EventListener>& x) { return x.get() == listener; }),
                         listeners_.end());
    }
}

void EventDispatcher::removeListenersForNode(Node* node, bool recursive) {
    if (!node) return;
    // Collected first and removed afterwards, because removeListener erases from the very lists
    // being walked.
    std::vector<EventListener*> doomed;
    auto collect = [&](const std::vector<RefPtr<EventListener>>& list) {
        for (const auto& l : list) {
            if (!l->node_ || !l->registered_) continue;
            if (l->node_ == node || (recursive && node->isAncestorOf(l->node_))) doomed.push_back(l.get());
        }
    };
    collect(listeners_);
    collect(pending_);
    for (EventListener* l : doomed) removeListener(l);
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
    std::vector<EventListener*> doomed;
    for (auto* list : {&listeners_, &pending_}) {
        for (const auto& l : *list) {
            if (l->kind_ == EventListener::Kind::custom && static_cast<CustomListener*>(l.get())->getEventName() == name)
                doomed.push_back(l.get());
        }
    }
    for (EventListener* l : doomed) removeListener(l);
}

// With no running scene the node is null and nothing is removed.
void EventDispatcher::removeAllListeners() { removeListenersForNode(SceneRunner::shared().getRunningScene(), true); }

void EventDispatcher::removeEveryListener() {
    std::vector<EventListener*> doomed;
    for (const auto& l : listeners_) doomed.push_back(l.get());
    for (const auto& l : pending_) doomed.push_back(l.get());
    for (EventListener* l : doomed) removeListener(l);
}

size_t EventDispatcher::listenerCount() const {
    // Waiting listeners all count, since removeListener takes them out of pending_ at once;
    // listeners_ may still hold entries that are only marked as removed.
    size_t n = pending_.size();
    for (const auto& l : listeners_) n += l->registered_ ? 1 : 0;
    return n;
}

std::vector<std::string> EventDispatcher::applicationListeners() const {
    std::vector<std::string> out;
    for (const auto* list : {&listeners_, &pending_}) {
        for (const auto& l : *list) {
            if (l->node_ || !l->registered_) continue;
            if (l->kind_ == EventListener::Kind::custom) {
                out.push_back("custom event " + static_cast<const CustomListener*>(l.get())->getEventName());
            } else {
                out.push_back("touch listener, fixed priority " + std::to_string(l->priority_));
            }
        }
    }
    return out;
}

// Runs after every delivery but acts only when the outermost one has ended. If a listener feeds a
// second touch, the inner call finds the depth at 1 and returns, leaving the lists to the outer
// one.
void EventDispatcher::endDispatch() {
    if (dispatching_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const RefPtr<EventListener>& l) { return l->removed_; }),
                     listeners_.end());
    for (auto& l : pending_) listeners_.push_back(l);
    pending_.clear();
}

bool EventDispatcher::nodeTakesEvents(const Node* node) { return node && node->isRunning(); }

std::vector<RefPtr<EventListener>> EventDispatcher::touchOrder() {
    std::vector<EventListener*> below, graph, above;
    std::unordered_map<const Node*, int> order;
    bool numbered = false;
    for (const auto& l : listeners_) {
        if (l->kind_ != EventListener::Kind::touchOneByOne || l->removed_ || !l->enabled_) continue;
        if (l->node_ && !nodeTakesEvents(l->node_)) continue;   // its node or owner is not in the running scene
        if (l->priority_ != 0) {
            (l->priority_ < 0 ? below : above).push_back(l.get());
            continue;
        }
        // The tree is numbered at most once per call, and only if some scene-graph listener needs
        // it.
        if (!numbered) {
            int next = 0;
            if (Scene* scene = SceneRunner::shared().getRunningScene()) numberInDrawingOrder(scene, order, next);
            numbered = true;
        }
        // A node not reached from the running scene has no number, and its listener is left out;
        // the sort below can then look up every node it meets.
        if (order.count(l->node_)) graph.push_back(l.get());
    }
    // Priorities -10, -5, -5 run in that order, the two equal ones by when they were added.
    // Scene-graph listeners on one node go the other way, the latest first.
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->order_ < b->order_;
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);
    std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
        int oa = order[a->node_], ob = order[b->node_];
        return oa != ob ? oa > ob : a->order_ > b->order_;  // front first; on one node the later listener first
    });
    std::vector<RefPtr<EventListener>> out;
    for (auto* list : {&below, &graph, &above}) {
        for (EventListener* l : *list) out.emplace_back(l);
    }
    return out;
}

// The touch and event handed to the listeners while a phase is delivered; what was delivered
// before (a touch fed from inside a listener) comes back when it ends.
class EventDispatcher::DeliveringScope {
public:
    // The previous touch and event are saved before being overwritten, so nested deliveries unwind
    // in reverse order and the outermost leaves both null again.
    DeliveringScope(Delivering& now, Touch* touch, Event* event) : now_(now), before_(now) { now_ = Delivering{touch, event}; }
    ~DeliveringScope() { now_ = before_; }
    DeliveringScope(const DeliveringScope&) = delete;
    DeliveringScope& operator=(const DeliveringScope&) = delete;
private:
    Delivering& now_;
    Delivering before_;
};

void EventDispatcher::touchBegan(int id, const Vec2& where, double time) {
    if (suspended_) return;
    touchCancelled(id);  // a finger id reused without an end: the old one is over
    auto active = std::make_unique<ActiveTouch>();
    active->touch = std::make_unique<Touch>(id, where, time);
    {
        DispatchScope scope(dispatching_);
        Event event(Event::Type::touch);
        DeliveringScope delivering(delivering_, active->touch.get(), &event);
        // The order is fixed before the first callback runs, and its references keep each listener
        // alive through the loop. Changes made by a callback are caught by the checks below, which
        // look at each listener again just before its turn.
        for (auto& l : touchOrder()) {
            auto* tl = static_cast<TouchListener*>(l.get());
            if (tl->removed_ || !tl->enabled_ || !tl->onTouchBegan) continue;
            event.setCurrentTarget(tl->node_);
            auto began = tl->onTouchBegan;  // the callback may rebind or drop the listener
            if (!began(active->touch.get(), &event)) {
                // Stopping the event ends the search even without a claim. Returning false alone
                // passes the finger on to the next listener, and so does a claim by a listener
                // that does not swallow.
                if (event.isStopped()) break;
                continue;
            }
            active->claimers.emplace_back(tl);
            if (tl->isSwallowTouches() || event.isStopped()) break;
        }
    }
    endDispatch();
    // A finger nobody claimed is dropped here, so its later phases find no entry and do nothing,
    // and activeTouchCount does not include it.
    if (!active->claimers.empty()) touches_.push_back(std::move(active));
}

void EventDispatcher::deliver(ActiveTouch& t, Phase phase) {
    {
        DispatchScope scope(dispatching_);
        Event event(Event::Type::touch);
        DeliveringScope delivering(delivering_, t.touch.get(), &event);
        auto claimers = t.claimers;
        for (auto& tl : claimers) {
            // Only removal is checked. A listener disabled after its claim still gets the
            // remaining phases, so it hears how the finger ended.
            if (tl->removed_) continue;
            // Called through a copy, so the callback may replace or clear the listener's own
            // function while it runs.
            std::function<void(Touch*, Event*)> fn = phase == Phase::moved ? tl->onTouchMoved
                                                    : phase == Phase::ended ? tl->onTouchEnded
                                                                            : tl->onTouchCancelled;
            if (!fn) continue;
            event.setCurrentTarget(tl->getNode());
            fn(t.touch.get(), &event);
            if (event.isStopped()) break;
        }
    }
    endDispatch();
}

void EventDispatcher::touchMoved(int id, const Vec2& where) {
    for (size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i]->touch->getId() != id) continue;
        // Moved before delivery, so listeners see the new location and a delta measured from the
        // last event.
        touches_[i]->touch->moveTo(where);
        deliver(*touches_[i], Phase::moved);
        return;
    }
}

void EventDispatcher::touchEnded(int id, const Vec2& where) {
    for (size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i]->touch->getId() != id) continue;
        // Taken out of the list before delivery: a callback that looks for this finger no longer
        // finds it, and the same id can begin again. The local pointer keeps the touch alive until
        // its listeners have been called.
        std::unique_ptr<ActiveTouch> t = std::move(touches_[i]);
        touches_.erase(touches_.begin() + static_cast<long>(i));
        t->touch->moveTo(where);
        deliver(*t, Phase::ended);
        return;
    }
}

// The touch is not moved, so listeners see its last known location. An unknown id does nothing,
// which lets touchBegan call this for every new finger.
void EventDispatcher::touchCancelled(int id) {
    for (size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i]->touch->getId() != id) continue;
        std::unique_ptr<ActiveTouch> t = std::move(touches_[i]);
        touches_.erase(touches_.begin() + static_cast<long>(i));
        deliver(*t, Phase::cancelled);
        return;
    }
}

void EventDispatcher::cancelAllTouches() {
    while (!touches_.empty()) touchCancelled(touches_.front()->touch->getId());
}

void EventDispatcher::setSuspended(bool on) {
    // Fingers are cancelled only on the change from off to on. Their later moves and ends then
    // find no entry, while touchBegan turns new ones away.
    if (on && !suspended_) cancelAllTouches();
    suspended_ = on;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The receivers are chosen once, before any callback runs. Being enabled and having a running
    // node are judged here; only removal is checked again before each call.
    std::vector<RefPtr<EventListener>> targets;
    for (const auto& l : listeners_) {
        if (l->kind_ == EventListener::Kind::custom && !l->removed_ && l->enabled_ &&
            static_cast<CustomListener*>(l.get())->getEventName() == name && (!l->node_ || nodeTakesEvents(l->node_)))
            targets.push_back(l);
    }
    // The sort is stable, so listeners of equal priority keep their order in listeners_.
    std::stable_sort(targets.begin(), targets.end(), [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->getFixedPriority() < b->getFixedPriority();
    });
    {
        DispatchScope scope(dispatching_);
        CustomEvent event(name, userData);
        for (auto& l : targets) {
            if (l->removed_) continue;
            event.setCurrentTarget(l->node_);
            static_cast<CustomListener*>(l.get())->call(&event);
            if (event.isStopped()) break;
        }
    }
    endDispatch();
}

} // namespace engine
