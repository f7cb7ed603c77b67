// The colours the code sets are the UI kit of the art's palette: a change on one side alone
// would give labels and dimmed layers a colour the pictures do not have.

#include "terrace/Palette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// "NAME = (r, g, b)" of assets/pipeline/palette.py, or black when the name is missing.
engine::Color3B artColour(const std::string& name) {
    std::ifstream in(std::string(ZURURIVA_SOURCE_DIR) + "/assets/pipeline/palette.py");
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::smatch m;
    const std::regex line("(^|\\n)" + name + " = \\((\\d+), (\\d+), (\\d+)\\)");
    if (!std::regex_search(source, m, line)) return {};
    return engine::Color3B(static_cast<uint8_t>(std::stoi(m[2])), static_cast<uint8_t>(std::stoi(m[3])),
                           static_cast<uint8_t>(std::stoi(m[4])));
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
