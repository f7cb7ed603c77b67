#pragma once
// Delivers touches and custom events to listeners.
//
// Touch order for each phase: fixed priorities below 0 (lowest first; equal ones in the order
// they were added), then scene-graph listeners front to back (the node drawn last first), then
// fixed priorities above 0. While a fade runs the dispatcher is suspended: new fingers are
// ignored and claimed ones are cancelled. Listeners may be added and removed (all of them too)
// while an event is being delivered: removed ones get nothing more, added ones start with the
// next event.
//
// Who a listener belongs to:
//   - a scene-graph listener belongs to its node;
//   - a fixed-priority or custom listener belongs to the owner node given when it is added;
//   - one added without an owner belongs to the application itself.
// A listener that belongs to a node takes part only while that node is in the running scene, and
// goes when the node is cleaned up or destroyed. A replaced scene is cleaned up, so a screen's
// listeners go with the screen by themselves: a screen adds its own with itself as the owner (in
// init is fine; they start once the screen has entered, after the old scene has left), and
// switching screens needs no removal of listeners. The application's own listeners stay through
// every switch and every trip to the background until they are removed one by one.
//
//     // in a screen's init: the touches of this screen, gone with it
//     auto* l = engine::TouchListener::create();
//     l->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return began(t); };
//     events.addListenerWithFixedPriority(l, -10, this);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/math/Vec2.h"

namespace engine {

class CustomEvent;
class Event;
class CustomListener;
class Node;
class Touch;
class TouchListener;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // --- listeners ---
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);  // tied to the node, in drawing order
    // Priority must not be 0. owner: the node it belongs to (a screen passes itself); null: the app's own.
    void addListenerWithFixedPriority(EventListener* listener, int priority, Node* owner = nullptr);
    CustomListener* addCustomListener(const std::string& name, std::function<void(CustomEvent*)> callback,
                                      Node* owner = nullptr);              // fixed priority 1; owner as above
    void removeListener(EventListener* listener);           // safe at any time, also from its own callback
    void removeListenersForNode(Node* node, bool recursive = false);  // listeners that belong to the node (and its tree)
    void removeCustomListeners(const std::string& name);    // every listener of that event
    // Every listener that belongs to a node of the running scene. The app's own listeners and
    // those of a scene that has not entered yet stay, so a screen calling this before it asks
    // for a switch does no harm (and needs not: its listeners go with it).
    void removeAllListeners();
    void removeEveryListener();                             // every listener of every kind, the app's too (the game ends)
    size_t listenerCount() const;                           // registered listeners (for tests)
    // The registered listeners that belong to no node, one line each ("custom event NAME",
    // "touch listener, fixed priority P"): what stays after every scene has gone (tests check that
    // none of theirs is left behind).
    std::vector<std::string> applicationListeners() const;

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

    // --- the touch being delivered ---
    // Touches and their events belong to the dispatcher and end with their finger, so a listener
    // keeps values (where the finger is, where it came down), never the objects. A handler that
    // must hand the finger on while it is being delivered (a widget's drag that also scrolls the
    // view under it) asks for it here.
    Touch* deliveringTouch() const { return delivering_.touch; }   // the finger whose phase is being delivered; null outside
    Event* deliveringEvent() const { return delivering_.event; }   // and its event; null outside

private:
    struct ActiveTouch;
    struct Delivering { Touch* touch = nullptr; Event* event = nullptr; };
    class DeliveringScope;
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
    Delivering delivering_;
};

} // namespace engine
