// The list texts stored in columns and parameters.

#include "base/MyUtility.h"

#include <gtest/gtest.h>

namespace {

// Pins the conversion between separator-joined texts and vectors, for numbers in both directions
// and for plain pieces when splitting, including empty pieces and a trailing separator.
TEST(ListTextTest, NumbersRoundTrip) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1009,0,0,0,0", {1009, 0, 0, 0, 0}},
        {"7", {7}},
        {"", {}},
        {"-1,2", {-1, 2}},
    };
    for (const auto& [text, numbers] : cases) {
        EXPECT_EQ(MyUtility::parseString2VecInt(text, ','), numbers) << text;
        EXPECT_EQ(MyUtility::parseVecInt2Str(numbers), text) << text;
    }
}

TEST(ListTextTest, PiecesFollowTheSeparatorRules) {
    EXPECT_EQ(MyUtility::parseString2VecStr("1,10|2,20", '|'), (std::vector<std::string>{"1,10", "2,20"}));
    EXPECT_EQ(MyUtility::parseString2VecStr("3,4,", ','), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(MyUtility::parseString2VecStr("", ','), std::vector<std::string>{});
    EXPECT_EQ(MyUtility::parseString2VecStr("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // Number parsing is lenient: it skips leading blanks and a plus sign, stops at trailing
    // letters, and adds no entry for the empty end.
    EXPECT_EQ(MyUtility::parseString2VecInt(" 12x, +3,", ','), (std::vector<int>{12, 3}));
}

} // namespace
