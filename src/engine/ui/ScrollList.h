#pragma once
// A scrolling list: a clipped window onto an inner container that a finger drags. Items added
// to the list go into the inner container; getChildren() and the child lookups see the items.
// The container never leaves the list's edges (no overscroll). A finger that comes down on an
// item and moves more than 10 points is taken over by the list: the list scrolls and the item
// reports `cancelled` instead of `ended`.

#include "engine/ui/Layout.h"

namespace engine {

class ScrollList : public Layout {
public:
    enum class Direction { vertical, horizontal, both };
    static constexpr float kDragThreshold = 10.0f;  // points a finger moves before the list takes it

    static ScrollList* create();
    bool init() override;

    // --- items ---
    void addChild(Node* child, int localZOrder, int tag) override;             // into the inner container
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    const std::vector<Node*>& getChildren() const override;                   // the items
    Node* getChildByName(const std::string& name) const override;             // an item by name
    Node* getChildByTag(int tag) const override;                              // an item by tag
    using Node::addChild;

    // --- scrolling ---
    Layout* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);     // at least the list's size
    const Size& getInnerContainerSize() const;
    void setContentSize(const Size& size) override;   // the visible window
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void jumpToTop();                                 // first items visible
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void scrollBy(const Vec2& delta);                 // moves the items, kept inside the edges

    void interceptTouch(TouchEventType phase, Widget* sender, Touch* touch);  // from items under a finger

protected:
    ScrollList() = default;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void clampInner();

    Layout* inner_ = nullptr;
    Direction direction_ = Direction::vertical;
    bool dragging_ = false;
};

} // namespace engine
