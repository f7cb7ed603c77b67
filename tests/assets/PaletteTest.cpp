// The colours the code sets are the UI kit of the art's palette: a change on one side alone
// would give labels and dimmed layers a colour the pictures do not have.

#include "terrace/Palette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// "NAME = (r, g, b)" of assets/pipeline/palette.py, a line of its own, or black when the name is
// missing.
engine::Color3B artColour(const std::string& name) {
    std::ifstream in(std::string(ZURURIVA_SOURCE_DIR) + "/assets/pipeline/palette.py");
    const std::string start = name + " = (";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, start.size(), start) != 0) continue;
        std::istringstream numbers(line.substr(start.size()));
        int r = -1, g = -1, b = -1;
        char comma1 = 0, comma2 = 0, close = 0;
        if (numbers >> r >> comma1 >> g >> comma2 >> b >> close && comma1 == ',' && comma2 == ',' && close == ')') {
            return engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        }
    }
    return {};
}

std::string rgb(const engine::Color3B& c) {
    return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
}

} // namespace

TEST(Palette, TheCodesColoursAreTheArtsUiKit) {
    struct Case { const char* artName; engine::Color3B code; };
    for (const Case c : {Case{"UI_TEXT", Palette::kText}, Case{"UI_TEXT_WARN", Palette::kTextWarn}, Case{"UI_DIM", Palette::kDim}}) {
        EXPECT_EQ(rgb(artColour(c.artName)), rgb(c.code)) << c.artName;
    }
}
