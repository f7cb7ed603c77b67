#pragma once
// The terrace's scrolling, optionally pinch-zooming view. It owns one inner container: moving
// the container is scrolling, scaling it is zooming. Children added to the view go into the
// container. Its touch listener has the fixed priority -10 (ahead of the terrace's -1 and of
// every button) and does not swallow; being fixed, it outlives the view's place in the scene,
// so a screen leaving the terrace removes it (the view also removes it when destroyed).
//
// Constants: deceleration 0.95 per frame until both fling components are at most 1.0; an
// animated offset takes 0.15 s; the bounce insets are 0.2 of the view size; a drag arms after
// 7/160 inch (0.04375); a drag that starts outside the container limits moves at 0.35 of the
// finger's distance on that axis; at most three touches are owned.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/events/TouchListener.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scheduling/TweenDelegate.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

class ScrollViewMyExtension : public engine::Layer, public engine::TweenDelegate {
public:
    enum class Direction { horizontal = 0, vertical = 1, both = 2 };

    static constexpr float kDecelerationRate = 0.95f;     // fling kept per step
    static constexpr float kFlingStop = 1.0f;             // fling components at or below this end the glide
    static constexpr float kAnimatedScrollSeconds = 0.15f;
    static constexpr float kInsetRatio = 0.2f;            // bounce room as a fraction of the view
    static constexpr float kMoveInch = 7.0f / 160.0f;     // a drag arms beyond this distance
    static constexpr float kOutsideResistance = 0.35f;    // drag factor outside the container limits
    static constexpr int kTouchPriority = -10;            // fixed listener priority
    static constexpr int kMaxTouches = 3;                 // touches owned at once

    static ScrollViewMyExtension* create(const engine::Size& viewSize, engine::Node* container = nullptr);  // null on failure
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr);
    ~ScrollViewMyExtension() override;

    // --- virtual operations added here ---
    virtual void setDirection(Direction direction);        // axes a drag may move
    void updateTweenAction(float value, const std::string& key) override;  // "zoomScale" drives setZoomScale

    // --- view and content ---
    void setViewSize(const engine::Size& size);            // the visible area (also the view's own size)
    const engine::Size& getViewSize() const { return viewSize; }
    void setContentSize(const engine::Size& size) override;     // the container's size; updates the insets
    const engine::Size& getContentSize() const override;        // the container's size
    engine::Node* getContainer() const { return container; }
    void setContainer(engine::Node* node);                 // replaces the container
    Direction getDirection() const { return direction; }
    void setBounceable(bool on) { bounceable = on; }       // false: offsets stay inside the limits
    bool isBounceable() const { return bounceable; }
    void setClippingToBounds(bool on) { clippingToBounds = on; }  // children drawn only inside the view
    bool isClippingToBounds() const { return clippingToBounds; }
    void setMinScale(float s) { minScale = s; }            // zoom limits (both 1.0 on the terrace)
    void setMaxScale(float s) { maxScale = s; }
    float getMinScale() const { return minScale; }
    float getMaxScale() const { return maxScale; }
    bool isDragging() const { return dragging; }
    bool isTouchMoved() const { return touchMoved; }

    // --- offset ---
    void setContentOffset(engine::Vec2 offset, bool animated = false);  // animated: 0.15 s; else clamped unless bounceable
    engine::Vec2 getContentOffset() const;                 // the container's position
    void setContentOffsetInDuration(engine::Vec2 offset, float seconds);  // a move-to of the container
    engine::Vec2 maxContainerOffset() const;               // (0, 0)
    engine::Vec2 minContainerOffset() const;               // view size minus scaled container size
    void updateInset();                                    // limits +/- 0.2 of the view size
    void relocateContainer(bool animated);                 // back inside the limits on the allowed axes

    // --- zoom ---
    void setZoomScale(float s);                            // about the touch midpoint (pinching) or the view centre
    void setZoomScale(float s, bool animated);
    void setZoomScaleInDuration(float s, float seconds);
    float getZoomScale() const;                            // the container's scale

    // --- touch and visibility ---
    void setTouchEnabled(bool enabled);                    // registers (or removes) the fixed -10 listener
    bool isTouchEnabled() const { return static_cast<bool>(touchListener); }
    engine::Rect getViewRect() const;                      // the view rectangle in world space
    bool isNodeVisible(engine::Node* node) const;          // its bounding box meets the visible part of the container
    bool hasVisibleParents() const;                        // every ancestor visible
    using engine::Layer::pause;
    using engine::Layer::resume;
    void pause(engine::Node* sender);                      // holds the actions of the container and its children
    void resume(engine::Node* sender);                     // lets them run again

    // --- node overrides ---
    void addChild(engine::Node* child, int localZOrder, int tag) override;  // into the container
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    using engine::Layer::addChild;
    void visit(engine::Canvas& canvas, const engine::DrawState& parentState) override;  // clips to the view rectangle
    bool getClipRect(engine::Rect& worldRect) const override;

    // --- the four one-touch handlers ---
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    ScrollViewMyExtension() = default;
    void deaccelerateScrolling(float dt);                  // one step of the glide after a release
    void performedAnimatedScroll(float dt);                // every frame of an animated offset
    void stoppedAnimatedScroll();                          // the animated offset arrived
    float convertDistanceFromPointToInch(float points) const;

    Direction direction = Direction::both;
    bool dragging = false;
    engine::Node* container = nullptr;
    bool touchMoved = false;
    engine::Vec2 maxInset, minInset;
    bool bounceable = true;
    bool clippingToBounds = true;
    engine::Vec2 scrollDistance;
    engine::Vec2 touchPoint;
    float touchLength = 0.0f;
    std::vector<engine::Touch*> touches;
    engine::Size viewSize;
    float minScale = 1.0f, maxScale = 1.0f;
    engine::RefPtr<engine::TouchListener> touchListener;  // present while touch is enabled
};
