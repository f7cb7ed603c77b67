// The layers point one way: every include of the tree against the table of README.md "Layout",
// and the checker itself on a tiny tree with one planted upward include.

#include "IncludeOrder.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kTree = ZURURIVA_SOURCE_DIR;
// The fixture is a small tree with its own README.md. It lies under tests/, which check does not
// walk, so its planted include does not show up when the real tree is checked.
const std::filesystem::path kFixture = kTree / "tests/layers/fixture";

// Puts every violation into the failure message, one to a line, so that a failed test tells what
// to change.
std::string listed(const std::vector<layers::Violation>& found) {
    std::string out;
    for (const auto& v : found) out += layers::describe(v) + "\n";
    return out;
}

} // namespace

TEST(IncludeOrder, EveryIncludeOfTheTreeKeepsToTheLayers) {
    const auto found = layers::check(kTree);
    EXPECT_TRUE(found.empty()) << listed(found);
}

TEST(IncludeOrder, TheTableHasEveryLayerInItsRank) {
    std::string error;
    const auto ranks = layers::readRanks(kTree, error);
    ASSERT_TRUE(error.empty()) << error;
    // Neighbouring pairs are enough, as a lower rank carries along the chain. The chain breaks
    // between src/shop and src/tutorial, and the loop at the end closes it by asking for equal
    // ranks.
    const struct { const char* lower; const char* higher; } order[] = {
        {"src/engine", "src/base"}, {"src/base", "src/data"}, {"src/data", "src/simulation"},
        {"src/simulation", "src/platform"}, {"src/platform", "src/app"}, {"src/app", "src/sharing"},
        {"src/sharing", "src/terrace"}, {"src/terrace", "src/shop"}, {"src/tutorial", "src/game"},
        {"src/game", "desktop"},
    };
    for (const auto& o : order) {
        // Stops before at(), which would throw for a folder the table does not have.
        ASSERT_TRUE(ranks.count(o.lower) && ranks.count(o.higher)) << o.lower << " " << o.higher;
        EXPECT_LT(ranks.at(o.lower), ranks.at(o.higher)) << o.lower << " below " << o.higher;
    }
    for (const char* screen : {"src/shop", "src/camera", "src/catalogue", "src/tutorial"})
        EXPECT_EQ(ranks.at(screen), ranks.at("src/shop")) << screen << " may use the other screens";
}

// Exactly one finding proves both halves: the upward include is seen, and the fixture's other
// includes raise no false alarm.
TEST(IncludeOrder, ThePlantedUpwardIncludeIsCaughtAndNothingElse) {
    const auto found = layers::check(kFixture);
    ASSERT_EQ(found.size(), 1u) << listed(found);
    EXPECT_EQ(found[0].file, "src/low/Planted.h");
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].include, "high/High.h");
    EXPECT_NE(found[0].why.find("upward"), std::string::npos) << found[0].why;
}

TEST(IncludeOrder, ATreeWithoutTheTableIsRefused) {
    // The fixture's src folder taken as a tree gives a single violation about README.md, because
    // check returns before it looks at any source.
    const auto found = layers::check(kFixture / "src");   // no README.md there
    ASSERT_EQ(found.size(), 1u) << listed(found);
    EXPECT_EQ(found[0].file, "README.md");
}
