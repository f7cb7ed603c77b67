// Widgets under a finger: taps that act on "ended", claims, visibility, clipping, and the
// scrolling list taking a drag over from the item under the finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The switch has no default, so a compiler can warn when a phase is added to the enum; the return
// after it covers a value outside the listed ones.
const char* phaseName(TouchEventType t) {
    switch (t) {
        case TouchEventType::began: return "began";
        case TouchEventType::moved: return "moved";
        case TouchEventType::ended: return "ended";
        case TouchEventType::cancelled: return "cancelled";
    }
    return "?";
}

// Widgets built by pad() write "name phase" into heard, taps and drags go in as finger 0, and the
// tests compare the collected list. Tests that look at a second gesture on its own clear heard
// first.
class WidgetTouches : public testsupport::EngineTest {
protected:
    // This override replaces the base set-up, so it has to call it explicitly before it starts the
    // scene that the tests add their widgets to.
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
    }
    // a 100 x 100 touchable layout with its lower left corner at (x, y)
    Layout* pad(Node* parent, float x, float y, const std::string& name, int z = 0) {
        Layout* l = Layout::create();
        l->setContentSize(Size(100, 100));
        l->setPosition(x, y);
        l->setTouchEnabled(true);
        l->setName(name);
        l->addTouchEventListener([this, name](Node*, TouchEventType t) { heard.push_back(name + " " + phaseName(t)); });
        parent->addChild(l, z);
        return l;
    }
    // The moves are evenly spaced and the last one lands on the target: from y 100 to 160 in 4
    // steps they are at 115, 130, 145 and 160. The cast to float keeps i / steps from being a
    // whole-number division, which would give 0 until the last step.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        runner().touchBegan(0, from);
        for (int i = 1; i <= steps; ++i) runner().touchMoved(0, from + (to - from) * (float(i) / steps));
        runner().touchEnded(0, to);
    }
    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

} // namespace

TEST_F(WidgetTouches, ATapEndsOnlyWhenLiftedOverTheWidget) {
    pad(scene, 0, 0, "pad");
    runner().tap({50, 50});
    // The pad spans 0 to 100, so lifting at x 300 is outside it and the gesture closes with
    // "cancelled" instead of "ended". With one step there is exactly one "moved" to expect.
    drag({50, 50}, {300, 50}, 1);
    EXPECT_EQ(heard, std::vector<std::string>({"pad began", "pad ended", "pad began", "pad moved", "pad cancelled"}));
}

TEST_F(WidgetTouches, TheFrontWidgetTakesTheFingerAndSwallowsIt) {
    pad(scene, 0, 0, "back", 1);
    Layout* front = pad(scene, 50, 50, "front", 2);
    // The back pad covers 0 to 100 and the front one 50 to 150 on both axes, so (75, 75) lies on
    // both and only the z order decides.
    runner().tap({75, 75});
    EXPECT_EQ(heard, std::vector<std::string>({"front began", "front ended"}));
    heard.clear();
    // Without swallowing, the finger goes on to the pad behind and both claim it, so each phase is
    // heard twice, front before back.
    front->setSwallowTouches(false);
    runner().tap({75, 75});
    EXPECT_EQ(heard, std::vector<std::string>({"front began", "back began", "front ended", "back ended"}));
}

TEST_F(WidgetTouches, HiddenDisabledOrUntouchableWidgetsTakeNoFinger) {
    // The holder has z 1 and "below" z 0, so "a" would take each tap if it could. The three taps
    // switch it off in three ways, a hidden parent, disabled and untouchable, with the earlier way
    // undone each time so that one cause is tested at a time.
    Node* holder = Node::create();
    scene->addChild(holder, 1);
    Layout* a = pad(holder, 0, 0, "a");
    pad(scene, 0, 0, "below", 0);
    holder->setVisible(false);   // a hidden ancestor
    runner().tap({10, 10});
    holder->setVisible(true);
    a->setEnabled(false);
    runner().tap({10, 10});
    a->setEnabled(true);
    a->setTouchEnabled(false);
    runner().tap({10, 10});
    EXPECT_EQ(heard, std::vector<std::string>({"below began", "below ended", "below began", "below ended", "below began", "below ended"}));
}

TEST_F(WidgetTouches, BindingAHandlerReplacesTheEarlierOne) {
    Button* b = Button::create();
    b->setContentSize(Size(50, 50));
    // With the anchor in the lower left corner and no position set, the button covers 0 to 50 on
    // both axes, so the tap at (10, 10) hits it.
    b->setAnchorPoint(Vec2(0, 0));
    scene->addChild(b);
    int first = 0, second = 0;
    // The comparison adds 1 for "ended" and 0 for other phases, so the counter holds finished taps
    // and not callbacks.
    b->addTouchEventListener([&](Node*, TouchEventType t) { first += t == TouchEventType::ended; });
    b->addTouchEventListener([&](Node* sender, TouchEventType t) {
        EXPECT_EQ(sender, b);
        second += t == TouchEventType::ended;
    });
    runner().tap({10, 10});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetTouches, ACheckBoxTogglesOnEachTap) {
    CheckBox* c = CheckBox::create();
    c->setContentSize(Size(40, 40));
    c->setPosition(20, 20);
    scene->addChild(c);
    std::vector<bool> states;
    c->addEventListener([&](Node*, bool selected) { states.push_back(selected); });
    runner().tap({20, 20});
    runner().tap({20, 20});
    EXPECT_EQ(states, std::vector<bool>({true, false}));
}

TEST_F(WidgetTouches, AScrollListTakesADragOverFromItsItemAndClipsWhatItHides) {
    ScrollList* list = ScrollList::create();
    list->setContentSize(Size(200, 200));
    list->setInnerContainerSize(Size(200, 600));
    // The content is 600 high in a window of 200, so at the top the inner container sits at 200 -
    // 600 = -400 and shows its stretch from 400 to 600.
    list->jumpToTop();
    scene->addChild(list);
    Layout* item = pad(list, 50, 450, "item");  // visible: 450 - 400 = 50 in the list
    pad(list, 50, 0, "hidden");                 // below the window
    runner().tap({100, 100});
    EXPECT_EQ(heard, std::vector<std::string>({"item began", "item ended"}));
    heard.clear();
    // The hidden pad spans 0 to 100 in the content, which is -400 to -300 here, so this point is
    // its middle. Clipping is the only thing that keeps the finger from it.
    runner().tap({100, -350});  // where "hidden" would be, outside the window
    EXPECT_TRUE(heard.empty());
    // Only the first and last entries are checked, because the number of moves the item hears
    // before the list takes the finger over is not what this test fixes.
    drag({100, 100}, {100, 160});
    EXPECT_EQ(heard.front(), "item began");
    EXPECT_EQ(heard.back(), "item cancelled");
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), -400 + 60);
    // The item was added through the list itself, yet its parent is the inner container; that is
    // why it scrolls along with the content.
    EXPECT_EQ(item->getParent(), list->getInnerContainer());
}

TEST_F(WidgetTouches, AWindowSizedSwallowingLayoutShieldsEverythingBelow) {
    pad(scene, 0, 0, "button");
    Layout* blocker = Layout::create();
    blocker->setContentSize(runner().getWinSize());
    blocker->setTouchEnabled(true);
    // The high z puts the blocker in front of the pad. It has no handler of its own: being
    // touchable and visible is enough to keep the finger from what lies below.
    scene->addChild(blocker, 1007);
    runner().tap({10, 10});
    EXPECT_TRUE(heard.empty());
    blocker->setVisible(false);
    runner().tap({10, 10});
    // The two entries are the pad's "began" and "ended", heard once the blocker is hidden.
    EXPECT_EQ(heard.size(), 2u);
}
