/*
 * Shows a window onto a larger inner layout that holds the items, and scrolls by moving that
 * layout. Child calls on the list are forwarded to the inner layout. Jumps, drags and size changes
 * all end in clampInner(), which keeps the inner layout covering the view. Drags come in through
 * interceptTouch(), either for a touch on another widget or from the list's own touch handler.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace engine {

ScrollList* ScrollList::create() { return engine::initialized(new ScrollList()); }

bool ScrollList::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    // Calls Node's version explicitly, since the list's own child methods go to inner_ and would
    // not attach inner_ itself.
    Node::insertChild(inner_, 0, kNoTag, "");
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollList::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
void ScrollList::addChild(Node* child, int localZOrder, const std::string& name) { inner_->addChild(child, localZOrder, name); }
void ScrollList::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }
// Empties the inner layout but leaves it attached, so the list stays usable.
void ScrollList::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }
const std::vector<Node*>& ScrollList::getChildren() const { return inner_->getChildren(); }
Node* ScrollList::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
Node* ScrollList::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

void ScrollList::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The size can be set before init() has made the inner layout. Afterwards the inner layout
    // grows if the new view is larger than it.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollList::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Never smaller than the view: asking for 500 x 100 in a 300 x 300 view gives 500 x 300.
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    clampInner();
}

const Size& ScrollList::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollList::clampInner() {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    // Positions run from view minus inner up to 0. With a 300 high view and 1000 high content, y =
    // -700 shows the top and y = 0 the bottom. The min() keeps the lower bound from exceeding the
    // upper one, which std::clamp requires.
    p.x = std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f);
    p.y = std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f);
    inner_->setPosition(p);
}

void ScrollList::jumpToTop() {
    inner_->setPositionY(getContentSize().height - inner_->getContentSize().height);
    clampInner();
}

void ScrollList::jumpToBottom() {
    inner_->setPositionY(0);
    clampInner();
}

void ScrollList::jumpToLeft() {
    inner_->setPositionX(0);
    clampInner();
}

void ScrollList::jumpToRight() {
    inner_->setPositionX(getContentSize().width - inner_->getContentSize().width);
    clampInner();
}

void ScrollList::scrollBy(const Vec2& delta) {
    Vec2 d = delta;
    if (direction_ == Direction::vertical) d.x = 0;
    if (direction_ == Direction::horizontal) d.y = 0;
    // a finger's movement is in world units; the items move in the list's units
    float sx = getNodeToWorldTransform().scaleX(), sy = getNodeToWorldTransform().scaleY();
    // In a list drawn at half scale, a finger movement of 20 moves the items by 40. A scale of 0
    // is left out to avoid dividing by it.
    if (sx > 0) d.x /= sx;
    if (sy > 0) d.y /= sy;
    inner_->setPosition(inner_->getPosition() + d);
    clampInner();
}

void ScrollList::interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) {
    switch (phase) {
        case TouchEventType::began:
            dragging_ = false;
            break;
        case TouchEventType::moved: {
            Vec2 moved = touch->getLocation() - touch->getStartLocation();
            // Measured from where the touch started, so many small moves add up to a drag. Once
            // dragging, going back inside the threshold does not end it.
            if (!dragging_ && (std::abs(moved.x) > kDragThreshold || std::abs(moved.y) > kDragThreshold)) {
                dragging_ = true;
                // The pressed item gives up its press once the touch has become a scroll.
                if (sender && sender != this) sender->cancelPress();
            }
            if (dragging_) scrollBy(touch->getDelta());
            break;
        }
        case TouchEventType::ended:
        case TouchEventType::cancelled:
            dragging_ = false;
            break;
    }
}

bool ScrollList::onTouchBegan(Touch* touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    dragging_ = false;
    return true;
}

void ScrollList::onTouchMoved(Touch* touch) {
    Layout::onTouchMoved(touch);
    // Passing the list itself as sender means that its own press is not cancelled when a drag
    // begins.
    interceptTouch(TouchEventType::moved, this, touch);
}

void ScrollList::onTouchEnded(Touch* touch) {
    Layout::onTouchEnded(touch);
    dragging_ = false;
}

void ScrollList::onTouchCancelled(Touch* touch) {
    Layout::onTouchCancelled(touch);
    dragging_ = false;
}

} // namespace engine
