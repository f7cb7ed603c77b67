// Labels break their lines where a reader of Chinese expects: the texts below, at the width and
// size of the labels that show them, are the faults players met with the old character-by-
// character breaker (a lone "。", "儿。" cut off, "玩/具", a line starting "！#", "哦！" alone),
// then Latin and mixed lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineBreaker.h"
#include "engine/render/TextLayout.h"
#include "support/TextRules.h"

namespace {

using Lines = std::vector<std::string>;

engine::TextRun layout(const std::string& text, float size, float width) {
    return engine::TextLayout::layout(text, engine::TextLayout::defaultFontFile(), size, width);
}

std::string joined(const Lines& lines) {
    std::string s;
    for (const auto& l : lines) s += "[" + l + "]";
    return s;
}

TEST(LineBreaking, TheGamesTextsBreakByTheRulesOfChinese) {
    struct Case { const char* what; const char* text; float size, width; Lines expected; };
    const Case cases[] = {
        {"owned toy's description (a lone 。)", "软软的彩色皮球，祖鲁瓦最爱追着它滚来滚去。", 22, 440,
         {"软软的彩色皮球，祖鲁瓦最爱追着它滚来", "滚去。"}},
        {"food purchase (儿。 cut off)", "油浸的青花鱼罐头，一次买三份，祖鲁瓦们会多待一会儿。", 20, 480,
         {"油浸的青花鱼罐头，一次买三份，祖鲁瓦们会多待一", "会儿。"}},
        {"expansion tab (玩/具)", "铺上新的木地板，露台向右边延伸，可以摆放更多玩具。", 22, 520,
         {"铺上新的木地板，露台向右边延伸，可以摆放更多", "玩具。"}},
        {"share text (a line starting ！#)", "我在海边露台遇见了可爱的祖鲁瓦！#祖鲁瓦露台", 24, 376,
         {"我在海边露台遇见了可爱的祖鲁", "瓦！#祖鲁瓦露台"}},
        {"video offer (哦！ alone)", "看一小段视频，就能得到3个珍珠贝哦！\n要现在看吗？", 26, 420,
         {"看一小段视频，就能得到3个珍珠", "贝哦！", "要现在看吗？"}},
        {"Latin words stay whole", "Sound effects made with sox and encoded with lame", 20, 200,
         {"Sound effects made", "with sox and encoded", "with lame"}},
        {"numbers stay whole", "版本 20270103 与 1234567890", 20, 120, {"版本", "20270103 与", "1234567890"}},
        {"mixed, brackets and quotes", "图鉴收录了31种祖鲁瓦（还有「传说之露露」）。", 20, 200,
         {"图鉴收录了31种祖鲁", "瓦（还有「传说之露", "露」）。"}},
    };
    for (const Case& c : cases) {
        const engine::TextRun run = layout(c.text, c.size, c.width);
        EXPECT_EQ(joined(run.lines), joined(c.expected)) << c.what;
        for (const std::string& f : textrules::faults(c.what, c.text, run, engine::Size(c.width, 0))) ADD_FAILURE() << f;
    }
}

// A word longer than the line is never cut; it stands on a line of its own and sticks out.
TEST(LineBreaking, AWordWiderThanTheLineStandsAloneWhole) {
    const engine::TextRun run = layout("看 supercalifragilistic 的授权", 20, 120);
    EXPECT_EQ(joined(run.lines), "[看][supercalifragilistic][的授权]");
}

// The checker the every-text test relies on sees each kind of fault.
TEST(LineBreaking, TheRuleCheckCatchesEachKindOfFault) {
    struct Case { const char* what; Lines lines; engine::Size area; const char* expect; };
    const Case cases[] = {
        {"closing punctuation first", {"一二三四", "。五六七"}, {0, 0}, "starts with closing punctuation"},
        {"opening punctuation last", {"一二三（", "四五六）"}, {0, 0}, "ends with opening punctuation"},
        {"a split word", {"Zurur", "iva 的露台"}, {0, 0}, "splits a word"},
        {"a short last line", {"一二三四五", "六。"}, {0, 0}, "stands alone"},
        {"a line too wide", {"一二三四五六七八"}, {100, 0}, "wide in a label"},
        {"too many lines", {"一二三", "四五六", "七八九"}, {0, 40}, "high in a label"},
    };
    for (const Case& c : cases) {
        engine::TextRun run;
        std::string text;
        for (const auto& l : c.lines) {
            text += l;
            run.lines.push_back(l);
            run.lineWidths.push_back(20.0f * static_cast<float>(engine::Utf8::length(l)));
        }
        run.lineHeight = 24;
        const auto found = textrules::faults(c.what, text, run, c.area);
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_NE(found[0].find(c.expect), std::string::npos) << found[0];
    }
    // a newline in the text is the writer's own break: the rules of punctuation still hold
    engine::TextRun planted = layout("要现在看吗\n。", 26, 420);
    EXPECT_FALSE(textrules::faults("planted", "要现在看吗\n。", planted, {420, 0}).empty());
}

} // namespace
