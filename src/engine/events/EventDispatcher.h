#pragma once
// Delivers touches and custom events to listeners.
//
// Touch order for each phase: fixed priorities below 0 (lowest first; equal ones in the order
// they were added), then scene-graph listeners front to back (the node drawn last first), then
// fixed priorities above 0. Only listeners of nodes in the running scene take part. While a fade
// runs the dispatcher is suspended: new fingers are ignored and claimed ones are cancelled.
// Listeners may be added and removed (all of them too) while an event is being delivered:
// removed ones get nothing more, added ones start with the next event.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/math/Vec2.h"

namespace engine {

class CustomEvent;
class CustomListener;
class Node;
class Touch;
class TouchListener;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // --- listeners ---
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);  // tied to the node
    void addListenerWithFixedPriority(EventListener* listener, int priority);     // priority must not be 0
    CustomListener* addCustomListener(const std::string& name, std::function<void(CustomEvent*)> callback);  // fixed priority 1
    void removeListener(EventListener* listener);           // safe at any time, also from its own callback
    void removeListenersForNode(Node* node, bool recursive = false);  // scene-graph listeners of the node (and its tree)
    void removeCustomListeners(const std::string& name);    // every listener of that event
    void removeAllListeners();                              // every listener of every kind
    size_t listenerCount() const;                           // registered listeners (for tests)

    // --- custom events ---
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);  // calls that event's listeners

    // --- touches (the scene runner feeds these in world coordinates) ---
    void touchBegan(int id, const Vec2& where, double time);
    void touchMoved(int id, const Vec2& where);
    void touchEnded(int id, const Vec2& where);
    void touchCancelled(int id);
    void cancelAllTouches();                                // every claimed finger gets cancelled
    void setSuspended(bool on);                             // on: fingers are ignored (fade transitions)
    bool isSuspended() const { return suspended_; }
    size_t activeTouchCount() const { return touches_.size(); }  // fingers down

private:
    struct ActiveTouch;
    enum class Phase { moved, ended, cancelled };
    void add(EventListener* l);
    std::vector<RefPtr<EventListener>> touchOrder();
    void deliver(ActiveTouch& t, Phase phase);
    void endDispatch();
    static bool nodeTakesEvents(const Node* node);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> pending_;
    std::vector<std::unique_ptr<ActiveTouch>> touches_;
    int dispatching_ = 0;
    unsigned long nextOrder_ = 0;
    bool suspended_ = false;
};

} // namespace engine
