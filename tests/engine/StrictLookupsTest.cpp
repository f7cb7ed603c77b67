// Every test is strict about lookups through the shared test main, with no fixture asking for
// it: a miss fails the running test with the engine's line, an optional one does not, and a
// miss in a forked child shows in the child's exit status.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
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
