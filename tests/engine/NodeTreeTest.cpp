// The node tree: order of children, lookups, spaces and removal.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/scheduling/MoveTo.h"
#include "engine/ui/Layout.h"
#include "support/EngineTest.h"
#include "support/RecordingCanvas.h"

using engine::Node;
using engine::Vec2;

namespace {

class NodeTree : public testsupport::EngineTest {};

// Makes a named node and, if a parent is given, adds it there at the given z. Without a parent the
// node stays the root of its own tree.
Node* named(const std::string& name, Node* parent = nullptr, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    if (parent) parent->addChild(n, z);
    return n;
}

// Joins the children's names in their stored order, so one short string shows the whole order.
std::string order(const Node* n) {
    std::string s;
    for (Node* c : n->getChildren()) s += c->getName();
    return s;
}

} // namespace

TEST_F(NodeTree, ChildrenAreInZOrderThenArrivalOrder) {
    Node* root = Node::create();
    // b at -1 and d at 0 come first; a and c share z 2, so a leads because it was added earlier.
    named("a", root, 2);
    named("b", root, -1);
    named("c", root, 2);
    named("d", root, 0);
    EXPECT_EQ(order(root), "bdac");
    root->getChildByName("a")->setLocalZOrder(2);  // a new arrival at the same z goes behind its equals
    EXPECT_EQ(order(root), "bdca");
}

TEST_F(NodeTree, DeepSearchFindsTheFirstInTraversalOrder) {
    Node* root = Node::create();
    Node* first = named("box", root, 5);
    Node* shallowLater = named("x", root, 9);
    Node* deepEarlier = named("y", root, 1);
    Node* deepMatch = named("target", deepEarlier);
    named("target", shallowLater);
    named("target", first);  // z 5 comes after z 1, so the deep match under y wins
    // The search goes down each branch before it moves to the next sibling, and visits siblings in
    // z order: y at 1, box at 5, x at 9. That order decides, not the order in which the nodes were
    // added.
    EXPECT_EQ(root->findNode("//target"), deepMatch);
    // Without the leading slashes the path starts at a direct child of the root.
    EXPECT_EQ(root->findNode("y/target"), deepMatch);
    EXPECT_EQ(root->findAll("//target").size(), 3u);
}

// "//a/b": the chain b below any a, at any depth (two cards' "Panel"s, one with the button).
TEST_F(NodeTree, DeepSearchThenAChain) {
    Node* root = Node::create();
    Node* nav = named("nav", root, 1);
    // A decoy: this button has the right name and comes earlier in z order, but it is not under a
    // "Panel", so the chain must pass it over.
    named("button_album", nav);
    Node* card = named("card", root, 2);
    Node* panel = named("Panel", named("popup", card));
    Node* button = named("button_album", panel);
    named("Panel", named("popup", named("message", root, 3)));
    EXPECT_EQ(root->findNode("//Panel/button_album"), button);
    EXPECT_EQ(root->findAll("//popup/Panel").size(), 2u);
    // While this is in scope a lookup may find nothing without being reported as a failure.
    engine::OptionalLookup nothingThere;
    // There are two nodes named "Panel" in the tree, but none under nav, so the second part of the
    // chain must not match elsewhere.
    EXPECT_EQ(root->findNode("//nav/Panel"), nullptr);
}

TEST_F(NodeTree, DirectLookupsAndTheDefaultTag) {
    Node* root = Node::create();
    Node* child = named("child", root);
    named("grandchild", child);
    EXPECT_EQ(child->getTag(), -1);
    // The arguments after the child are its z order and its tag.
    root->addChild(Node::create(), 0, 42);
    EXPECT_NE(root->getChildByTag(42), nullptr);
    EXPECT_EQ(root->getChildByName("child"), child);
    engine::OptionalLookup optional;  // a grandchild is not a direct child
    EXPECT_EQ(root->getChildByName("grandchild"), nullptr);
    EXPECT_EQ(root->findNode("//grandchild")->getName(), "grandchild");
}

TEST_F(NodeTree, AMissingLookupIsReportedAsAFailureInStrictMode) {
    // With no handler set, a failure is just counted and logged, so the test can go on and look at
    // both.
    engine::Log::setFailureHandler(nullptr);
    int before = engine::Log::failureCount();
    Node* root = Node::create();
    EXPECT_EQ(root->findNode("//nothing"), nullptr);
    EXPECT_EQ(engine::Log::failureCount(), before + 1);
    EXPECT_NE(engine::Log::lastLine().find("'//nothing'"), std::string::npos);
    {
        engine::OptionalLookup optional;
        EXPECT_EQ(root->findNode("//nothing"), nullptr);
    }
    // The count is still one higher than at the start: the second miss fell inside the optional
    // scope and was not counted.
    EXPECT_EQ(engine::Log::failureCount(), before + 1);
}

TEST_F(NodeTree, SpacesFollowPositionAnchorScaleAndAncestors) {
    // Each step is applied from the child outwards: first its anchor and position, then the
    // parent's scale, then the parent's position. The corner comes out at (70, 180).
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(engine::Size(50, 40));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);
    // the child's lower left corner is 25, 20 below and left of its anchor, all doubled
    Vec2 corner = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(corner.x, 100 + 2 * (10 - 25));
    EXPECT_FLOAT_EQ(corner.y, 200 + 2 * (10 - 20));
    Vec2 back = child->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // The AR variants measure from the anchor instead of the lower left corner. Going out and back
    // must give the starting point again.
    EXPECT_NEAR(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(Vec2(3, 4))).x, 3, 1e-4);
    // The box is given in the parent's space, so the parent's scale of 2 does not enter: x is 10 -
    // 25 = -15 and the height stays 40.
    engine::Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -15);
    EXPECT_FLOAT_EQ(box.size.height, 40);
}

TEST_F(NodeTree, RotationIsClockwiseAroundTheAnchor) {
    Node* n = Node::create();
    n->setContentSize(engine::Size(10, 10));
    // The node keeps its default anchor and position, so the turn is around the origin: with y
    // pointing up, (10, 0) goes to (0, -10).
    n->setRotation(90);
    Vec2 p = n->convertToWorldSpace(Vec2(10, 0));  // the x axis turns to point down
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTree, RemovalWithCleanUpDropsSchedulesAndActionsButAMoveKeepsThem) {
    engine::Scene* scene = startScene();
    Node* a = named("a", scene);
    Node* b = named("b", scene);
    Node* moved = named("moved", a);
    Node* dropped = named("dropped", a);
    int movedRuns = 0, droppedRuns = 0;
    moved->schedule([&](float) { ++movedRuns; }, 0, "tick");
    dropped->schedule([&](float) { ++droppedRuns; }, 0, "tick");
    // Wraps a callback so that it does nothing once the node has been cleaned up. This suits late
    // answers that may arrive after their node is gone.
    auto late = dropped->bindToLifetime([&] { ++droppedRuns; });
    frames(1);
    // The parent's hold on the node ends with the removal. The extra reference keeps it alive
    // until the new parent has taken it, and is given back after that.
    moved->retain();
    a->removeChild(moved, false);
    b->addChild(moved);
    moved->release();
    a->removeChild(dropped);  // with clean-up
    // Called after the clean-up, this must not count. The totals are 1 + 2 = 3 runs for the moved
    // node and the 1 from the first frame for the dropped one.
    late();
    frames(2);
    EXPECT_EQ(movedRuns, 3);
    EXPECT_EQ(droppedRuns, 1);
    EXPECT_EQ(moved->getParent(), b);
}

TEST_F(NodeTree, ATreeRefusesToChangeWhileItIsDrawn) {
    // Tries to add a child to itself from inside its own draw. Changing the list of children while
    // the visit walks over it could break the walk, so the tree has to refuse and log an error.
    struct Meddler : Node {
        void draw(engine::Canvas&, const engine::DrawState&) override { addChild(Node::create()); }
    };
    auto* m = new Meddler();
    m->autorelease();
    testsupport::RecordingCanvas canvas;
    engine::ExpectedError refused;
    m->visit(canvas, engine::DrawState());
    EXPECT_EQ(m->getChildrenCount(), 0u);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_NE(engine::Log::lastLine().find("being drawn"), std::string::npos);
}

TEST_F(NodeTree, AMovedNodeKeepsItsActionsTouchHandlerAndChildren) {
    engine::Scene* scene = startScene();
    Node* from = named("from", scene);
    Node* to = named("to", scene);
    to->setPosition(300, 0);
    auto* button = engine::Layout::create();
    button->setContentSize(engine::Size(50, 50));
    button->setTouchEnabled(true);
    named("child", button);
    int taps = 0;
    // The comparison adds 1 for an ended touch and 0 for the other events, so a whole tap counts
    // once.
    button->addTouchEventListener([&](Node*, engine::TouchEventType t) { taps += t == engine::TouchEventType::ended; });
    from->addChild(button);
    button->runAction(engine::MoveTo::create(1.0f, Vec2(100, 0)));
    frames(1, 0.5f);
    button->retain();
    // False asks for removal without clean-up. The move is half done here, at x 50, and goes on
    // under the new parent for its remaining 0.5 s.
    from->removeChild(button, false);
    to->addChild(button);
    button->release();
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(button->getPositionX(), 100);
    EXPECT_NE(button->getChildByName("child"), nullptr);
    // The new parent stands at x 300 and the button at 100 inside it, so it covers 400 to 450 in
    // the world. The tap at 410 hits it only if touches follow the node to its new place.
    runner().tap({410, 10});
    EXPECT_EQ(taps, 1);
}
