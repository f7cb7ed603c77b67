// The node types for a creature or an item: the picture they remember and the creature's idling.
#include "TerraceFixture.h"

#include "terrace/Blubby.h"
#include "terrace/Toy.h"

using namespace terracetest;

TEST(Entities, ACreatureStandsOnItsFileWithTheSharedIdleOverIt) {
    TerraceFixture t;
    ASSERT_TRUE(t.started);
    t.write("blubby.csb", R"({"root":{"type":"Node","name":"idle","size":[40,40]},"timeline":)" + timeline(30, "") + "}");
    t.write("blubby_001.csb", R"({"root":{"type":"Node","size":[100,70]}})");
    engine::Scene* scene = engine::Scene::create();
    t.runner().runWithScene(scene);
    t.frames(1);
    Blubby* creature = Blubby::create("blubby_001.csb", 1001);
    ASSERT_NE(creature, nullptr);
    scene->addChild(creature);
    ASSERT_EQ(creature->getChildrenCount(), 2u);
    // Both children, the creature's own file and the shared idle, stand at the same offset, which
    // keeps them on top of each other.
    for (engine::Node* child : creature->getChildren()) EXPECT_EQ(child->getPosition(), engine::Vec2(2, 2));
    // The picture is the idle node, and it carries the file's name although the root in that file
    // is called "idle". Width and height come from the creature's own file instead: 100 by 70, not
    // 40 by 40.
    EXPECT_EQ(creature->getPicture()->getName(), "blubby.csb");
    EXPECT_EQ(creature->id, 1001);
    EXPECT_EQ(creature->width, 100);
    EXPECT_EQ(creature->height, 70);
    // Longer than the 30 frames of the timeline, so an action still present means it repeats.
    t.frames(40);
    EXPECT_NE(creature->getPicture()->getActionByTag(BaseScene::kAnimationTag), nullptr) << "the idle loops";

    engine::OptionalLookup missing;
    EXPECT_EQ(Blubby::create("blubby_999.csb", 1999), nullptr);
}

TEST(Entities, AToyKnowsItsTagAndId) {
    Toy* toy = Toy::create(static_cast<EnumList::tToy>(2024));
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->getToyTag(), 2024);
    // The id is the tag less 2000.
    EXPECT_EQ(toy->getId(), 24);
    toy->setName("沙发");
    EXPECT_EQ(toy->getName(), "沙发");
    EXPECT_EQ(static_cast<engine::Node*>(toy)->getName(), "");   // the node keeps its own name
}
