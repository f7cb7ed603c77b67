/*
 * Scrolls and zooms one container node inside a clipped view, by finger or by call. The touch
 * handlers share touches, dragging and touchMoved: one finger drags through setContentOffset, two
 * fingers pinch through setZoomScale, and lifting the last finger after a drag starts
 * deaccelerateScrolling, which ends with relocateContainer bringing the content back inside its
 * limits. The offset is simply the container's position, so it is zero or negative while larger
 * content lies within its limits. initWithViewSize must have succeeded before offset or zoom
 * calls, which use the container unchecked.
 */
#include "terrace/ScrollViewMyExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneRunner.h"
#include "engine/device/Display.h"
#include "engine/events/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/scheduling/Call.h"
#include "engine/scheduling/MoveTo.h"
#include "engine/scheduling/Sequence.h"
#include "engine/scheduling/Tween.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {
const char* const kDecelerateKey = "deaccelerateScrolling";
const char* const kAnimatedScrollKey = "performedAnimatedScroll";
const char* const kZoomKey = "zoomScale";
constexpr float kPinchStartDistance = 1e-3f;  // fingers closer than this have not separated yet
} // namespace

// Returns an autoreleased view, so the caller has to add it to a parent or retain it. A failed
// init deletes it and gives null.
ScrollViewMyExtension* ScrollViewMyExtension::create(const Size& viewSize, Node* container) {
    auto* v = new ScrollViewMyExtension();
    if (!v->initWithViewSize(viewSize, container)) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool ScrollViewMyExtension::initWithViewSize(const Size& size, Node* node) {
    if (!Layer::init()) return false;
    container = node ? node : Node::create();
    // The limits, the insets and isNodeVisible take the container's position as its lower corner,
    // which holds only with the anchor at (0, 0).
    container->setAnchorPoint(Vec2(0, 0));
    setViewSize(size);
    setTouchEnabled(true);
    touches.reserve(15);
    bounceable = true;
    clippingToBounds = true;
    direction = Direction::both;
    container->setPosition(0, 0);
    touchLength = 0.0f;
    Layer::addChild(container, container->getLocalZOrder(), container->getTag());
    // Equal limits switch zooming off: setZoomScale clamps every request to 1 until the limits are
    // changed.
    minScale = maxScale = 1.0f;
    return true;
}

ScrollViewMyExtension::~ScrollViewMyExtension() {
    // the fixed-priority listener would otherwise call into a view that is gone
    if (touchListener) engine::SceneRunner::shared().events().removeListener(touchListener);
}

void ScrollViewMyExtension::setDirection(Direction d) { direction = d; }

// Receives the values of the tween started by setZoomScaleInDuration; the key tells the zoom from
// other tweens.
void ScrollViewMyExtension::updateTweenAction(float value, const std::string& key) {
    if (key == kZoomKey) setZoomScale(value);
}

// --- view and content ---

void ScrollViewMyExtension::setViewSize(const Size& size) {
    viewSize = size;
    // The qualified call sizes the view itself; this class's own setContentSize would resize the
    // container.
    Layer::setContentSize(size);
}

void ScrollViewMyExtension::setContentSize(const Size& size) {
    if (!container) return;
    container->setContentSize(size);
    // The insets are derived from the content size, so they have to follow it.
    updateInset();
}

const Size& ScrollViewMyExtension::getContentSize() const {
    static const Size none;
    return container ? container->getContentSize() : none;
}

void ScrollViewMyExtension::setContainer(Node* node) {
    if (!node) return;
    // Takes the old container and all the content in it away with cleanup before the new one goes
    // in.
    removeAllChildren(true);
    container = node;
    container->setAnchorPoint(Vec2(0, 0));
    Layer::addChild(container, container->getLocalZOrder(), container->getTag());
    setViewSize(viewSize);
}

// --- offset ---

void ScrollViewMyExtension::setContentOffset(Vec2 offset, bool animated) {
    // An animated move returns before the clamping below, so its target is used as given even when
    // bouncing is off.
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
        return;
    }
    if (!bounceable) {
        const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        // Content smaller than the view makes lo greater than hi, and the outer max then lets lo
        // win. With a view of 300 and content of 200, lo is 100 and hi is 0, so x becomes 100.
        offset.x = std::max(lo.x, std::min(hi.x, offset.x));
        offset.y = std::max(lo.y, std::min(hi.y, offset.y));
    }
    container->setPosition(offset);
}

Vec2 ScrollViewMyExtension::getContentOffset() const { return container->getPosition(); }

void ScrollViewMyExtension::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // The callback is bound to the view's lifetime, because the container that runs the action may
    // outlive the view.
    auto arrived = bindToLifetime([this] { stoppedAnimatedScroll(); });
    container->runAction(engine::Sequence::create({engine::MoveTo::create(seconds, offset), engine::Call::create(arrived)}));
    schedule([this](float dt) { performedAnimatedScroll(dt); }, 0.0f, kAnimatedScrollKey);
}

void ScrollViewMyExtension::performedAnimatedScroll(float) {
    // The per-frame call ends either here, when a finger starts dragging, or in
    // stoppedAnimatedScroll on arrival; both remove it by the same key.
    if (dragging) unschedule(kAnimatedScrollKey);
}

void ScrollViewMyExtension::stoppedAnimatedScroll() { unschedule(kAnimatedScrollKey); }

Vec2 ScrollViewMyExtension::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollViewMyExtension::minContainerOffset() const {
    const Size& size = container->getContentSize();
    // The offset at which the far edge of the scaled content meets the far edge of the view. A
    // view 300 wide with content 500 wide at scale 2 gives 300 - 1000 = -700.
    return Vec2(viewSize.width - size.width * container->getScaleX(), viewSize.height - size.height * container->getScaleY());
}

// Widens the normal limits by a share of the view size on each side; a fling of bounceable content
// may run that far before it is stopped.
void ScrollViewMyExtension::updateInset() {
    if (!container) return;
    const Vec2 hi = maxContainerOffset(), lo = minContainerOffset();
    maxInset = Vec2(hi.x + viewSize.width * kInsetRatio, hi.y + viewSize.height * kInsetRatio);
    minInset = Vec2(lo.x - viewSize.width * kInsetRatio, lo.y - viewSize.height * kInsetRatio);
}

// Brings the content back inside its limits, only on the axes the direction allows, and starts no
// move when it is already inside.
void ScrollViewMyExtension::relocateContainer(bool animated) {
    const Vec2 old = container->getPosition(), lo = minContainerOffset(), hi = maxContainerOffset();
    float x = old.x, y = old.y;
    if (direction == Direction::both || direction == Direction::horizontal) x = std::max(lo.x, std::min(hi.x, x));
    if (direction == Direction::both || direction == Direction::vertical) y = std::max(lo.y, std::min(hi.y, y));
    if (x != old.x || y != old.y) setContentOffset(Vec2(x, y), animated);
}

// --- zoom ---

void ScrollViewMyExtension::setZoomScale(float s) {
    if (container->getScale() == s) return;
    Vec2 center = touchLength == 0.0f ? convertToWorldSpace(Vec2(viewSize.width * 0.5f, viewSize.height * 0.5f)) : touchPoint;
    // Zooming without a pinch keeps the view's middle in place: its point in the container is
    // noted, the scale changes, and the container shifts back by the distance that point moved.
    // For a view 200 wide at world 0, offset 0 and a permitted change from scale 1 to 2, the
    // middle at 100 lands on 200, so the offset becomes -100.
    Vec2 oldCenter = container->convertToNodeSpace(center);
    container->setScale(std::max(minScale, std::min(maxScale, s)));
    Vec2 newCenter = container->convertToWorldSpace(oldCenter);
    setContentOffset(container->getPosition() + (center - newCenter));
}

void ScrollViewMyExtension::setZoomScale(float s, bool animated) {
    if (animated) setZoomScaleInDuration(s, kAnimatedScrollSeconds);
    else setZoomScale(s);
}

void ScrollViewMyExtension::setZoomScaleInDuration(float s, float seconds) {
    if (seconds <= 0.0f) {
        setZoomScale(s);
        return;
    }
    // The tween runs on the view, not on the container, because the view's updateTweenAction turns
    // each value into a zoom step.
    if (container->getScale() != s) runAction(engine::Tween::create(seconds, kZoomKey, container->getScale(), s));
}

float ScrollViewMyExtension::getZoomScale() const { return container->getScale(); }

// --- touch and visibility ---

void ScrollViewMyExtension::setTouchEnabled(bool enabled) {
    engine::EventDispatcher& events = engine::SceneRunner::shared().events();
    // The old listener goes first, so enabling twice does not leave two listeners handling each
    // touch.
    if (touchListener) events.removeListener(touchListener);
    touchListener.reset();
    // a fresh listener owns no fingers: forget the old ones either way, so no stale touch is read
    dragging = false;
    touchMoved = false;
    touches.clear();
    if (!enabled) return;
    engine::TouchListener* l = engine::TouchListener::create();
    // Touches are passed on, so other listeners can still react to a finger that scrolls this
    // view.
    l->setSwallowTouches(false);
    l->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    events.addListenerWithFixedPriority(l, kTouchPriority, this);   // goes with the view
    touchListener = l;
}

engine::Rect ScrollViewMyExtension::getViewRect() const {
    Vec2 origin = convertToWorldSpace(Vec2(0, 0));
    // Scales multiply along the ancestors, so the view's size in world units is its own size times
    // the whole product. Rotation is not taken into account.
    float sx = getScaleX(), sy = getScaleY();
    for (const Node* p = getParent(); p; p = p->getParent()) {
        sx *= p->getScaleX();
        sy *= p->getScaleY();
    }
    // A mirrored view extends to the left of its origin. With the origin at 300, width 200 and
    // scale -1, the origin moves to 100 and the width stays a positive 200.
    if (sx < 0) {
        origin.x += viewSize.width * sx;
        sx = -sx;
    }
    if (sy < 0) {
        origin.y += viewSize.height * sy;
        sy = -sy;
    }
    return engine::Rect(origin.x, origin.y, viewSize.width * sx, viewSize.height * sy);
}

bool ScrollViewMyExtension::isNodeVisible(Node* node) const {
    if (!node) return false;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The view's window expressed in the container's coordinates: offset -100, scale 2 and a view
    // width of 300 show x from 50 to 200. The node must therefore be a direct child of the
    // container, as its bounding box is compared in the same space.
    engine::Rect visible(-offset.x / scale, -offset.y / scale, viewSize.width / scale, viewSize.height / scale);
    return visible.intersects(node->getBoundingBox());
}

// A node's own visible flag says nothing about its ancestors, and the touch listener still gets
// touches when one of them is hidden.
bool ScrollViewMyExtension::hasVisibleParents() const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    return true;
}

// Reaches the container and its direct children only; the argument is ignored. resume covers the
// same nodes.
void ScrollViewMyExtension::pause(Node*) {
    container->pause();
    for (Node* c : container->getChildren()) c->pause();
}

void ScrollViewMyExtension::resume(Node*) {
    for (Node* c : container->getChildren()) c->resume();
    container->resume();
}

// --- node overrides ---

void ScrollViewMyExtension::addChild(Node* child, int localZOrder, int tag) {
    // Children added to the view become content and move with the container; only the container
    // itself is attached to the view.
    if (container && child != container) container->addChild(child, localZOrder, tag);
    else Layer::addChild(child, localZOrder, tag);
}

void ScrollViewMyExtension::addChild(Node* child, int localZOrder, const std::string& name) {
    if (container && child != container) container->addChild(child, localZOrder, name);
    else Layer::addChild(child, localZOrder, name);
}

bool ScrollViewMyExtension::getClipRect(engine::Rect& worldRect) const {
    if (!clippingToBounds) return false;
    worldRect = getViewRect();
    return true;
}

void ScrollViewMyExtension::visit(engine::Canvas& canvas, const engine::DrawState& parentState) {
    if (!isVisible()) return;
    if (!clippingToBounds) {
        Layer::visit(canvas, parentState);
        return;
    }
    // Each pushClip needs its popClip after the children are drawn, otherwise the clip would also
    // cut nodes drawn later.
    canvas.pushClip(getViewRect());  // the canvas intersects it with any clip already active
    Layer::visit(canvas, parentState);
    canvas.popClip();
}

// --- touches ---

float ScrollViewMyExtension::convertDistanceFromPointToInch(float points) const {
    const engine::Display& d = engine::Display::shared();
    // Averages the two display scales to get pixels, then divides by the DPI. Ten points at scale
    // 2 on both axes and 320 DPI are 20 / 320 = 0.0625 inch, so the drag threshold is the same
    // finger travel on different screens.
    return points * (d.getScaleX() + d.getScaleY()) / 2.0f / d.getDPI();
}

bool ScrollViewMyExtension::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !hasVisibleParents()) return false;
    // Once a drag has moved, further fingers are refused, so a pinch cannot begin in the middle of
    // a scroll.
    if (static_cast<int>(touches.size()) >= kMaxTouches || touchMoved || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    if (std::find(touches.begin(), touches.end(), touch) == touches.end()) touches.push_back(touch);
    if (touches.size() == 1) {
        // Kept in the view's space, not the container's, because the container moves during the
        // drag and would shift the reference point.
        touchPoint = convertToNodeSpace(touch->getLocation());
        touchMoved = false;
        dragging = true;
        scrollDistance = Vec2(0, 0);
        touchLength = 0.0f;
    } else if (touches.size() == 2) {
        touchPoint = convertToNodeSpace(touches[0]->getLocation()).midpoint(convertToNodeSpace(touches[1]->getLocation()));
        // Measured in the container's space, so the distance already has the current scale divided
        // out; the pinch in onTouchMoved relies on this.
        touchLength = container->convertToNodeSpace(touches[0]->getLocation()).distance(container->convertToNodeSpace(touches[1]->getLocation()));
        // Stays false when one finger of a pinch is lifted, so the remaining finger does not
        // scroll until all have left and a new touch begins.
        dragging = false;
    }
    return true;
}

void ScrollViewMyExtension::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return;
    if (std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
    if (touches.size() == 1 && dragging) {
        const Vec2 newPoint = convertToNodeSpace(touch->getLocation());
        Vec2 moveDistance = newPoint - touchPoint;
        // Taken before the resistance below, so content beyond its limit needs no longer a finger
        // movement to start a drag.
        float distance = direction == Direction::vertical     ? moveDistance.y
                         : direction == Direction::horizontal ? moveDistance.x
                                                              : moveDistance.length();
        // dragging content that already sits beyond a limit meets resistance on that axis
        const Vec2 pos = container->getPosition(), lo = minContainerOffset(), hi = maxContainerOffset();
        if (direction != Direction::vertical && (pos.x < lo.x || pos.x > hi.x)) moveDistance.x *= kOutsideResistance;
        if (direction != Direction::horizontal && (pos.y < lo.y || pos.y > hi.y)) moveDistance.y *= kOutsideResistance;
        if (!touchMoved) {
            if (std::fabs(convertDistanceFromPointToInch(distance)) < kMoveInch) return;
            moveDistance = Vec2(0, 0);  // the move that arms the drag does not scroll
        }
        touchPoint = newPoint;
        touchMoved = true;
        if (direction == Direction::vertical) moveDistance = Vec2(0, moveDistance.y);
        else if (direction == Direction::horizontal) moveDistance = Vec2(moveDistance.x, 0);
        // The last step is kept as the starting speed of the fling after the finger lifts.
        scrollDistance = moveDistance;
        setContentOffset(container->getPosition() + moveDistance, false);
    } else if (touches.size() == 2 && !dragging) {
        const float length =
            container->convertToNodeSpace(touches[0]->getLocation()).distance(container->convertToNodeSpace(touches[1]->getLocation()));
        if (touchLength < kPinchStartDistance) {
            // fingers that came down on one point: the pinch starts once they separate
            if (length >= kPinchStartDistance) touchLength = length;
            return;
        }
        // touchLength stays fixed during the pinch, while length is measured at the current scale.
        // Starting at scale 1 with fingers 100 apart, 150 gives scale 1.5; at 180 the container
        // measures 120, and 1.5 * 120 / 100 gives 1.8, as long as the scale limits allow it.
        setZoomScale(getZoomScale() * length / touchLength);
    }
}

void ScrollViewMyExtension::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return;
    auto it = std::find(touches.begin(), touches.end(), touch);
    if (it != touches.end()) {
        // Tested before the finger is erased, while size 1 still means that this is the last one.
        // The fling's first frame comes after dragging is cleared below; otherwise it would stop
        // at once.
        if (touches.size() == 1 && touchMoved) schedule([this](float dt) { deaccelerateScrolling(dt); }, 0.0f, kDecelerateKey);
        touches.erase(it);
    }
    if (touches.empty()) {
        dragging = false;
        touchMoved = false;
    }
}

// Forgets the finger as onTouchEnded does, but a cancelled drag starts no fling.
void ScrollViewMyExtension::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return;
    auto it = std::find(touches.begin(), touches.end(), touch);
    if (it != touches.end()) touches.erase(it);
    if (touches.empty()) {
        dragging = false;
        touchMoved = false;
    }
}

// One frame of the fling: move by the last step, shrink the step, then stop when it is small on
// both axes or a limit is reached.
void ScrollViewMyExtension::deaccelerateScrolling(float) {
    // A new finger on the content takes over, and the fling ends without relocating.
    if (dragging) {
        unschedule(kDecelerateKey);
        return;
    }
    container->setPosition(container->getPosition() + scrollDistance);
    const Vec2 hiLimit = bounceable ? maxInset : maxContainerOffset();
    const Vec2 loLimit = bounceable ? minInset : minContainerOffset();
    const float x = container->getPositionX(), y = container->getPositionY();
    scrollDistance = scrollDistance * kDecelerationRate;
    // setPosition above moves without limits; writing the position again through setContentOffset
    // clamps it when bouncing is off.
    setContentOffset(Vec2(x, y), false);
    if ((std::fabs(scrollDistance.x) <= kFlingStop && std::fabs(scrollDistance.y) <= kFlingStop) || y >= hiLimit.y ||
        y <= loLimit.y || x >= hiLimit.x || x <= loLimit.x) {
        unschedule(kDecelerateKey);
        // A bounceable fling may have stopped out in the inset, so the content glides back to its
        // normal limits.
        relocateContainer(true);
    }
}
