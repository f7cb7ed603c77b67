// The layers point one way: every include of the tree against the table of README.md "Layout",
// the table against the order a reader expects, and the checker itself on a tiny tree with a
// hole of every kind planted in it.

#include "IncludeOrder.h"

#include <gtest/gtest.h>

namespace {

// The checkout's path comes from a macro the build must define. kFixture is built from this
// constant, so it has to stay below it.
const std::filesystem::path kTree = ZURURIVA_SOURCE_DIR;
const std::filesystem::path kFixture = kTree / "tests/layers/fixture";

// The layers bottom up, the folders of one rank together.
const std::vector<std::vector<std::string>> kLayerOrder = {
    {"src/engine"}, {"src/base"}, {"src/data"}, {"src/simulation"}, {"src/platform"}, {"src/app"}, {"src/sharing"},
    {"src/terrace"}, {"src/shop", "src/camera", "src/catalogue", "src/tutorial"}, {"src/game"},
    {"desktop", "server", "tools"},
};

// One line for each violation, as the message of a failed expectation; the overload below does the
// same for checkOrder()'s problems.
std::string listed(const std::vector<layers::Violation>& found) {
    std::string out;
    for (const auto& v : found) out += layers::describe(v) + "\n";
    return out;
}

std::string listed(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += p + "\n";
    return out;
}

// Uses EXPECT because an ASSERT returns without a value and cannot stand in a function that
// returns one. After a failure the caller goes on with an empty map.
std::map<std::string, int> ranksOf(const std::filesystem::path& tree) {
    std::string error;
    auto ranks = layers::readRanks(tree, error);
    EXPECT_TRUE(error.empty()) << error;
    return ranks;
}

} // namespace

TEST(IncludeOrder, EveryIncludeOfTheTreeKeepsToTheLayers) {
    // The fixture lies inside the real tree and breaks the rules on purpose, so it must be skipped
    // here or its planted includes would fail this test.
    const auto found = layers::check(kTree, {"tests/layers/fixture"});
    EXPECT_TRUE(found.empty()) << listed(found);
}

TEST(IncludeOrder, TheTableHasEveryLayerInItsRank) {
    const auto problems = layers::checkOrder(ranksOf(kTree), kLayerOrder);
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// Each hole the checker once had, planted in the fixture, and nothing else of it reported.
TEST(IncludeOrder, EveryPlantedHoleIsCaughtAndNothingElse) {
    const struct {
        const char* file;
        int line;
        const char* include;
        const char* why;
    } planted[] = {
        {"src/low/Planted.h", 4, "high/High.h", "upward: src/high (rank 2) from src/low (rank 1)"},
        {"src/low/Angle.h", 3, "high/High.h", "upward: src/high"},
        {"src/low/DotDot.h", 3, "low/../high/High.h", "upward: src/high"},
        {"src/low/Relative.h", 3, "../high/High.h", "upward: src/high"},
        {"src/high/Measured.h", 3, "../../bench/Targets.h", "the game's code includes the test folder bench"},
        {"tests/low/LowTest.h", 5, "high/High.h", "upward: src/high (rank 2) from tests/low (rank 1)"},
        {"tests/low/LowTest.h", 6, "../high/HighFixture.h", "upward: tests/high"},
        {"tests/stray/Stray.h", 0, "", "under no rule for tests"},
        {"bench/Bench.h", 5, "missing/Gone.h", "reaches no file"},
        {"fuzz/Fuzz.h", 4, "Gone.h", "reaches no file"},
    };
    // Not const: each hole found is removed from it, so whatever remains at the end was reported
    // without being planted.
    auto found = layers::check(kFixture);
    for (const auto& p : planted) {
        SCOPED_TRACE(std::string(p.file) + ":" + std::to_string(p.line));
        const auto hit = std::find_if(found.begin(), found.end(), [&](const layers::Violation& v) {
            return v.file == p.file && v.line == p.line;
        });
        // Must be an ASSERT, since the lines below dereference and erase the iterator.
        ASSERT_NE(hit, found.end()) << "not caught; found:\n" << listed(found);
        EXPECT_EQ(hit->include, p.include);
        EXPECT_NE(hit->why.find(p.why), std::string::npos) << hit->why;
        found.erase(hit);
    }
    EXPECT_TRUE(found.empty()) << "reported beyond the planted holes:\n" << listed(found);
}

TEST(IncludeOrder, AnOrderListThatLeavesOutOrMisplacesAFolderIsCaught) {
    const auto ranks = ranksOf(kFixture);
    // The faultless order comes first. It shows that src/high and src/side share a rank, which the
    // cases below rely on.
    EXPECT_TRUE(layers::checkOrder(ranks, {{"src/low"}, {"src/high", "src/side"}, {"tools"}}).empty());
    // Each order differs from the faultless one in one way and must give exactly one problem. In
    // the third, src/side is compared with src/low and reported, but the entry keeps the rank of
    // src/low, so src/high after it still counts as above.
    const struct {
        std::vector<std::vector<std::string>> order;
        const char* problem;
    } cases[] = {
        {{{"src/low"}, {"src/high"}, {"tools"}}, "src/side of the table is left out of the order"},
        {{{"src/high", "src/side"}, {"src/low"}, {"tools"}}, "src/low is not above src/high"},
        {{{"src/low", "src/side"}, {"src/high"}, {"tools"}}, "src/side is not on the rank of src/low"},
        {{{"src/low"}, {"src/high", "src/side"}, {"src/middle"}, {"tools"}}, "src/middle is in no row of the table"},
    };
    for (const auto& c : cases) {
        const auto problems = layers::checkOrder(ranks, c.order);
        // Stops the test when the count is wrong, because problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u) << c.problem << "\n" << listed(problems);
        EXPECT_EQ(problems[0], c.problem);
    }
}

TEST(IncludeOrder, ATreeWithoutTheTableIsRefused) {
    // The fixture's src folder serves as a tree of its own. check() returns the table's fault
    // before it walks any folder, hence a single violation.
    const auto found = layers::check(kFixture / "src");   // no README.md there
    ASSERT_EQ(found.size(), 1u) << listed(found);
    EXPECT_EQ(found[0].file, "README.md");
}
