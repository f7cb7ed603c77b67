// Every test is strict through the shared test main, with no fixture asking for it: a miss or a
// bad call fails the running test with the engine's line, an optional miss or an expected bad
// call does not, a miss in a forked child shows in the child's exit status, and a broken
// "cannot happen" rule aborts.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "support/ChildProcess.h"

namespace {

engine::Node* lonelyNode() {
    static engine::Node* node = [] {
        engine::Node* n = engine::Node::create();
        n->retain();
        return n;
    }();
    return node;
}

void lookUpNothing() { lonelyNode()->getChildByName("nowhere"); }

} // namespace

TEST(StrictLookups, AMissedLookupFailsAPlainTestWithTheEngineLine) {
    EXPECT_TRUE(engine::Log::isStrict());
    EXPECT_NONFATAL_FAILURE(lookUpNothing(), "no child named 'nowhere'");
    EXPECT_NONFATAL_FAILURE(lonelyNode()->findNode("//nothing"), "nothing matches '//nothing'");
    EXPECT_NONFATAL_FAILURE(engine::SceneFileLoader::load("nowhere_at_all.csb"), "nowhere_at_all.csb: not found");
}

TEST(StrictLookups, AnOptionalLookupIsNoFailure) {
    const int before = engine::Log::failureCount();
    {
        engine::OptionalLookup optional;
        EXPECT_EQ(lonelyNode()->getChildByName("nowhere"), nullptr);
        EXPECT_EQ(engine::SceneFileLoader::load("nowhere_at_all.csb"), nullptr);
    }
    EXPECT_EQ(engine::Log::failureCount(), before);
}

TEST(StrictLookups, AMissInAForkedChildEndsItWithItsOwnStatus) {
    struct Case { bool optional; int status; };
    for (const Case c : {Case{false, testsupport::kChildMissedLookup}, Case{true, 0}}) {
        const int status = testsupport::runInChild([c] {
            if (c.optional) {
                engine::OptionalLookup optional;
                lookUpNothing();
            } else {
                ::testing::TestPartResultArray kept;   // the child's own failure is the point: keep it quiet
                ::testing::ScopedFakeTestPartResultReporter quiet(&kept);
                lookUpNothing();
            }
        });
        EXPECT_EQ(status, c.status) << (c.optional ? "optional" : "strict");
    }
}

// A bad call the engine refuses and reports fails the running test like a miss; a test that
// provokes it on purpose says so with an ExpectedError scope, and still sees it reported.
TEST(StrictLookups, ABadCallFailsATestUnlessItIsExpected) {
    engine::RefPtr<engine::Node> first(engine::Node::create()), second(engine::Node::create());
    engine::Node* child = engine::Node::create();
    first->addChild(child);
    EXPECT_NONFATAL_FAILURE(second->addChild(child), "already has a parent");
    EXPECT_EQ(child->getParent(), first.get()) << "refused: the child stays where it was";

    const int before = engine::Log::failureCount();
    {
        engine::ExpectedError expected;
        second->addChild(child);
        EXPECT_EQ(expected.count(), 1);
    }
    EXPECT_EQ(engine::Log::failureCount(), before);
    EXPECT_EQ(child->getParent(), first.get());
}

// A broken "cannot happen" rule aborts under the strict main, naming the rule; the player's
// build (no ZURURIVA_CHECKS) writes the line and lets the caller fall back.
TEST(StrictLookups, ABrokenRuleAbortsUnderTheStrictMainAndIsLoggedInThePlayersBuild) {
    EXPECT_TRUE(engine::Log::abortsOnBrokenRule());
    EXPECT_TRUE(engine::Log::check(true, "test", "a rule that holds"));
    EXPECT_DEATH(engine::Log::check(false, "test", "two and two make four"), "test: cannot happen, yet it did: two and two make four");
    engine::Log::setAbortOnBrokenRule(false);
    EXPECT_FALSE(engine::Log::check(false, "test", "two and two make four"));
    EXPECT_NE(engine::Log::lastLine().find("two and two make four"), std::string::npos);
    engine::Log::setAbortOnBrokenRule(true);
}
