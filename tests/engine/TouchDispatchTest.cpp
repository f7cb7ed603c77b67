// Touch listeners and custom events: who hears a finger in which order, claiming, swallowing,
// and listeners that come and go while an event is being delivered.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/events/CustomListener.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The tests share one string log: each listener appends its name and a phase letter, fingers go in
// through the runner, and the whole string is compared at the end, so a missing, extra or
// misplaced call fails the test. The log is not cleared between taps, so a later expectation
// repeats the text of the earlier ones.
class Touches : public testsupport::EngineTest {
protected:
    EventDispatcher& events() { return runner().events(); }

    // a listener that writes "<name>:<phase>" into log and claims when asked
    TouchListener* listener(const std::string& name, bool claim, bool swallow = false) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value because the parameters are gone by the
        // time a finger arrives. The returned flag is the claim, which decides whether this
        // listener hears the later phases.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) { log += name + ":b "; return claim; };
        l->onTouchMoved = [this, name](Touch*, Event*) { log += name + ":m "; };
        l->onTouchEnded = [this, name](Touch*, Event*) { log += name + ":e "; };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log += name + ":c "; };
        return l;
    }
    // The z given here decides the drawing order among siblings, and with it which node's listener
    // hears a finger first.
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    std::string log;
};

} // namespace

TEST_F(Touches, FixedNegativeFirstThenTheSceneGraphFrontToBackThenFixedPositive) {
    Scene* scene = startScene();
    Node* back = child(scene, 1);
    Node* front = child(scene, 2);
    Node* frontChild = child(back, 5);  // drawn after back, before front
    // The listeners are registered in an order unlike the expected one: "plus" goes in first and
    // is heard last, so registration order cannot pass for priority.
    events().addListenerWithFixedPriority(listener("plus", true), 3);
    events().addListenerWithSceneGraphPriority(listener("back", true), back);
    events().addListenerWithSceneGraphPriority(listener("front", true), front);
    events().addListenerWithSceneGraphPriority(listener("inner", true), frontChild);
    events().addListenerWithFixedPriority(listener("m1", true), -1);
    events().addListenerWithFixedPriority(listener("m10", true), -10);
    runner().tap({1, 1});
    // The fixed priorities -10 and -1 come first, then the graph from the front: z 2, then the
    // child drawn over its parent, then the parent, and last the fixed 3. Everyone claims and
    // nobody swallows, so the lift travels the same way.
    EXPECT_EQ(log, "m10:b m1:b front:b inner:b back:b plus:b m10:e m1:e front:e inner:e back:e plus:e ");
}

TEST_F(Touches, OnlyClaimingListenersFollowTheFingerAndASwallowerStopsIt) {
    startScene();
    // This one returns false from its began callback, so it leaves a single entry in the log
    // although it is asked before the others.
    events().addListenerWithFixedPriority(listener("looker", false), -5);
    // Claiming and swallowing at -4 ends the round there, so the listener at -3 gets no began, and
    // without a began it gets no move or cancel either.
    events().addListenerWithFixedPriority(listener("taker", true, true), -4);
    events().addListenerWithFixedPriority(listener("never", true), -3);
    runner().touchBegan(0, {1, 1});
    runner().touchMoved(0, {2, 2});
    runner().touchCancelled(0);
    EXPECT_EQ(log, "looker:b taker:b taker:m taker:c ");
}

TEST_F(Touches, AFixedListenerOutlivesItsNodeButASceneGraphOneLeavesWithIt) {
    Scene* scene = startScene();
    Node* n = child(scene, 0);
    events().addListenerWithSceneGraphPriority(listener("graph", true), n);
    // No node is tied to this listener, so removing n leaves it in place, while the "graph"
    // listener goes with the node it was registered on.
    events().addListenerWithFixedPriority(listener("fixed", true), -10);
    scene->removeChild(n);  // with clean-up
    runner().tap({1, 1});
    EXPECT_EQ(log, "fixed:b fixed:e ");
}

TEST_F(Touches, ListenersMayBeRemovedWhileTheFingerIsDelivered) {
    Scene* scene = startScene();
    TouchListener* second = listener("second", true);
    TouchListener* first = TouchListener::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        log += "first:b ";
        // The list is emptied from inside a callback the dispatcher is still running. The listener
        // at -1 is then not reached, and although this one returns true it does not get the lift,
        // which is why the log holds "first:b " alone.
        events().removeAllListeners();  // what a screen does right before it switches
        return true;
    };
    first->onTouchEnded = [&](Touch*, Event*) { log += "first:e "; };
    events().addListenerWithFixedPriority(first, -2, scene);
    events().addListenerWithFixedPriority(second, -1, scene);
    runner().tap({1, 1});
    EXPECT_EQ(log, "first:b ");
    EXPECT_EQ(events().listenerCount(), 0u);
    // a listener added during delivery hears the next finger, not this one
    TouchListener* adder = TouchListener::create();
    adder->onTouchBegan = [&](Touch*, Event*) {
        // Each finger that goes down adds one more "late" listener. The first tap adds one that
        // stays silent; during the second tap that one writes, while the one just added stays
        // silent, so "late" shows up once for each phase and not twice.
        events().addListenerWithFixedPriority(listener("late", true), -1, scene);
        return false;
    };
    events().addListenerWithFixedPriority(adder, -5, scene);
    runner().tap({1, 1});
    EXPECT_EQ(log, "first:b ");
    runner().tap({1, 1});
    EXPECT_EQ(log, "first:b late:b late:e ");
}

TEST_F(Touches, NodesOutsideTheRunningSceneHearNothing) {
    startScene();
    // The node is created but not added to any parent, so it is not part of the running scene even
    // though its listener is registered.
    Node* loose = Node::create();
    events().addListenerWithSceneGraphPriority(listener("loose", true), loose);
    runner().tap({1, 1});
    EXPECT_EQ(log, "");
}

TEST_F(Touches, CustomEventsCarryTheirDataToListenersOfThatName) {
    int seen = 0;
    void* got = nullptr;
    CustomListener* l = events().addCustomListener("savedImage", [&](CustomEvent* e) {
        ++seen;
        got = e->getUserData();
    });
    // Adding 100 instead of 1 makes a call under the wrong name stand out: seen would be 101
    // rather than 1.
    events().addCustomListener("other", [&](CustomEvent*) { seen += 100; });
    int payload = 7;
    // The address of a local is handed over and the same address is expected back, so the event
    // carries the pointer itself and the payload has to live through the dispatch.
    events().dispatchCustomEvent("savedImage", &payload);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(got, &payload);
    // One listener is removed by its pointer here, and the other further down by its event name.
    // After either removal a dispatch under that name must leave seen at 1.
    events().removeListener(l);
    events().dispatchCustomEvent("savedImage");
    EXPECT_EQ(seen, 1);
    events().removeCustomListeners("other");
    events().dispatchCustomEvent("other");
    EXPECT_EQ(seen, 1);
}

// The finger being delivered can be asked for during its delivery (to hand it on), and only then:
// it is the dispatcher's, and it is gone once its finger has lifted.
TEST_F(Touches, TheTouchBeingDeliveredIsKnownOnlyWhileItIsDelivered) {
    startScene();
    auto* l = TouchListener::create();
    std::string seen;
    // Both pointers have to match what the dispatcher reports at that moment; if either differs
    // the phase is written as ":other ", which fails the final comparison.
    auto note = [this, &seen](const char* phase, Touch* touch, Event* event) {
        const bool same = events().deliveringTouch() == touch && events().deliveringEvent() == event;
        seen += std::string(phase) + (same ? ":same " : ":other ");
    };
    l->onTouchBegan = [&](Touch* t, Event* e) { note("b", t, e); return true; };
    l->onTouchMoved = [&](Touch* t, Event* e) { note("m", t, e); };
    l->onTouchEnded = [&](Touch* t, Event* e) { note("e", t, e); };
    events().addListenerWithFixedPriority(l, -1);
    // The dispatcher is asked before the first finger, between two phases and after the lift, and
    // each time it must answer null, although the listener has claimed the finger in between.
    EXPECT_EQ(events().deliveringTouch(), nullptr);
    runner().touchBegan(0, {1, 1});
    EXPECT_EQ(events().deliveringTouch(), nullptr) << "between phases the finger is not being delivered";
    runner().touchMoved(0, {5, 5});
    runner().touchEnded(0, {5, 5});
    EXPECT_EQ(events().deliveringTouch(), nullptr);
    EXPECT_EQ(events().deliveringEvent(), nullptr);
    EXPECT_EQ(seen, "b:same m:same e:same ");
}
