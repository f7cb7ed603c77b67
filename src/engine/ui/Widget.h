#pragma once
// The base of the touchable nodes (layout, button, check box, image view, text, bitmap-font
// label, loading bar, scrolling list). A widget with touch enabled takes a finger that comes
// down inside its content rectangle when it is enabled, it and every ancestor are visible, and
// no clipping ancestor hides the point; it then claims the finger (so it gets moved and ended),
// and swallows it unless told otherwise. Its listener has scene-graph priority: the widget drawn
// in front gets the finger first. Handlers get the widget and the phase.
//
// Looks: `bright` false shows the dimmed (disabled) picture; `enabled` false stops touches
// (the look is kept). A widget inside a scrolling list hands drags over the list's threshold
// to the list and reports `cancelled` when lifted.

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/ui/TouchEventType.h"

namespace engine {

class Touch;
class TouchListener;
class ScrollList;

class Widget : public Node {
public:
    using TouchHandler = std::function<void(Node* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- touch ---
    void setTouchEnabled(bool on);                          // takes fingers
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);                        // claimed fingers go no further (default true)
    bool isSwallowTouches() const { return swallow_; }
    void addTouchEventListener(TouchHandler handler);       // replaces the handler bound before
    void setEnabled(bool on) { enabled_ = on; }             // false: no touches
    bool isEnabled() const { return enabled_; }
    void setBright(bool on) { bright_ = on; }               // false: the dimmed look
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return highlighted_; }     // a finger is down on it
    virtual bool hitTest(const Vec2& world) const;          // the point lies inside and is not clipped away
    bool isTouchable() const;                               // enabled, touch enabled, visible with every ancestor

    // --- lifecycle ---
    void onEnter() override;
    void onExit() override;

    void cancelPress();                                     // a scrolling list took the finger over

protected:
    Widget();
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    virtual void onPressStateChanged() {}                   // highlighted changed (buttons change their look)
    virtual void onTapEnded() {}                            // lifted over the widget (check boxes toggle)
    void report(TouchEventType type);
    ScrollList* enclosingList() const;

    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    TouchHandler handler_;
    RefPtr<TouchListener> listener_;
};

} // namespace engine
