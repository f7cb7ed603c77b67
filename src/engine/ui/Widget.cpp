/*
 * Turns raw touches into the press phases a widget's handler sees. init() wires one listener to
 * the four virtual onTouch methods, and setTouchEnabled(), onEnter() and onExit() add it to the
 * dispatcher or take it off as the widget starts, stops or changes its setting. A claimed finger
 * updates the highlight, then reaches the handler, and last goes to the enclosing scrolling list;
 * cancelPress() marks a press which that list has taken over.
 */
#include "engine/ui/Widget.h"

#include "engine/core/SceneRunner.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/ui/ScrollList.h"

namespace engine {

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Widget* Widget::create() { return engine::initialized(new Widget()); }

bool Widget::init() {
    if (!Node::init()) return false;
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallow_);
    // The lambdas hold a bare `this`, so the listener must be off the dispatcher before the widget
    // is gone; the destructor sees to that.
    l->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    l->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    l->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    l->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    listener_ = l;
    return true;
}

Widget::~Widget() {
    if (listener_) SceneRunner::shared().events().removeListener(listener_);
}

void Widget::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!listener_) return;
    EventDispatcher& d = SceneRunner::shared().events();
    // A widget that is not running yet is left to onEnter(), which adds the listener then. The
    // isRegistered() check keeps it from being added twice.
    if (on && isRunning() && !listener_->isRegistered()) d.addListenerWithSceneGraphPriority(listener_, this);
    if (!on && listener_->isRegistered()) d.removeListener(listener_);
    if (!on) highlighted_ = false;
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::addTouchEventListener(TouchHandler handler) { handler_ = std::move(handler); }

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_ && listener_ && !listener_->isRegistered())
        SceneRunner::shared().events().addListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onExit() {
    if (listener_ && listener_->isRegistered()) SceneRunner::shared().events().removeListener(listener_);
    highlighted_ = false;
    Node::onExit();
}

bool Widget::isTouchable() const { return enabled_ && touchEnabled_ && isVisibleInTree(); }

bool Widget::hitTest(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    // The widget's own rectangle is tested in its local space, the ancestors' clip rectangles in
    // world space. The walk starts at the parent, so the widget's own clip rectangle plays no
    // part.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        Rect clip;
        if (p->getClipRect(clip) && !clip.containsPoint(world)) return false;
    }
    return true;
}

ScrollList* Widget::enclosingList() const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* list = dynamic_cast<ScrollList*>(p)) return list;
    }
    return nullptr;
}

void Widget::report(TouchEventType type) {
    if (!handler_) return;
    // Calling the copy keeps the running function alive when the handler binds another one through
    // addTouchEventListener().
    TouchHandler h = handler_;  // the handler may rebind itself
    h(this, type);
}

void Widget::cancelPress() {
    // The finger stays claimed, so its later phases still arrive here: the flag silences `moved`
    // and turns the lift into `cancelled`. The next onTouchBegan() clears it.
    pressCancelled_ = true;
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!isTouchable() || !hitTest(touch->getLocation())) return false;
    // A handler may drop the last other reference to the widget; this one keeps it alive for the
    // enclosingList() call that follows.
    RefPtr<Widget> keep(this);
    pressCancelled_ = false;
    highlighted_ = true;
    onPressStateChanged();
    report(TouchEventType::began);
    if (ScrollList* list = enclosingList()) list->interceptTouch(TouchEventType::began, this, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    RefPtr<Widget> keep(this);
    if (!pressCancelled_) {
        bool inside = hitTest(touch->getLocation());
        // Sliding off the widget clears the highlight and sliding back sets it again; the callback
        // runs only when the state flips.
        if (inside != highlighted_) {
            highlighted_ = inside;
            onPressStateChanged();
        }
        report(TouchEventType::moved);
    }
    if (ScrollList* list = enclosingList()) list->interceptTouch(TouchEventType::moved, this, touch);
}

void Widget::onTouchEnded(Touch* touch) {
    RefPtr<Widget> keep(this);
    bool tapped = !pressCancelled_ && isTouchable() && hitTest(touch->getLocation());
    bool wasHighlighted = highlighted_;
    highlighted_ = false;
    if (wasHighlighted) onPressStateChanged();
    if (tapped) {
        // Runs before the report, so a handler asking for the widget's state sees what the tap has
        // changed.
        onTapEnded();
        report(TouchEventType::ended);
    } else {
        report(TouchEventType::cancelled);
    }
    if (ScrollList* list = enclosingList()) list->interceptTouch(TouchEventType::ended, this, touch);
}

void Widget::onTouchCancelled(Touch* touch) {
    RefPtr<Widget> keep(this);
    bool wasHighlighted = highlighted_;
    highlighted_ = false;
    if (wasHighlighted) onPressStateChanged();
    report(TouchEventType::cancelled);
    if (ScrollList* list = enclosingList()) list->interceptTouch(TouchEventType::cancelled, this, touch);
}

} // namespace engine
