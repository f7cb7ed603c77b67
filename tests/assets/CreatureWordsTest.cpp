// Words that match the pictures: a creature's description and hint may name a colour only when
// the creature is drawn in it. Its colours come from the art pipeline (creatures.py, through
// `python3 -m pipeline.creatures`); the colour words map to hues, saturations and brightnesses
// below; a two-coloured creature (the twins, the carried one and its carrier) may name either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assets/TextSources.h"

namespace {

using namespace textsources;

struct Hsv { float h, s, v; };   // degrees, 0..1, 0..1

Hsv hsv(int r, int g, int b) {
    const float R = r / 255.0f, G = g / 255.0f, B = b / 255.0f;
    const float mx = std::max({R, G, B}), mn = std::min({R, G, B}), d = mx - mn;
    float h = 0;
    if (d > 0) {
        if (mx == R) h = 60 * std::fmod((G - B) / d + 6, 6.0f);
        else if (mx == G) h = 60 * ((B - R) / d + 2);
        else h = 60 * ((R - G) / d + 4);
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

// A colour word and the colours it fits: hues from..to (to may pass 360), saturation, value.
struct ColourWord { const char* word; float hueFrom, hueTo, minS, maxS, minV, maxV; };
const ColourWord kColourWords[] = {
    {"粉紫", 280, 345, 0.15f, 1, 0.6f, 1}, {"粉", 320, 370, 0.12f, 0.7f, 0.75f, 1}, {"珊瑚", 0, 25, 0.3f, 0.75f, 0.8f, 1},
    {"红", 345, 375, 0.45f, 1, 0.3f, 1},   {"橙", 15, 45, 0.45f, 1, 0.6f, 1},       {"米", 25, 55, 0.1f, 0.5f, 0.8f, 1},
    {"金", 35, 60, 0.3f, 1, 0.8f, 1},      {"黄", 40, 65, 0.3f, 1, 0.6f, 1},        {"深绿", 70, 170, 0.15f, 1, 0, 0.55f},
    {"豆绿", 70, 120, 0.2f, 1, 0.4f, 1},  {"绿", 70, 170, 0.15f, 1, 0, 1},          {"青", 160, 200, 0.2f, 1, 0, 1},
    {"天蓝", 190, 220, 0.2f, 0.7f, 0.75f, 1}, {"浅蓝", 180, 230, 0.2f, 0.7f, 0.75f, 1}, {"湛蓝", 190, 240, 0.3f, 1, 0.6f, 1},
    {"深蓝", 200, 250, 0.2f, 1, 0, 0.6f}, {"蓝", 190, 250, 0.2f, 1, 0, 1},          {"紫", 250, 300, 0.15f, 1, 0, 1},
    {"白", 0, 360, 0, 0.12f, 0.88f, 1},    {"灰", 0, 360, 0, 0.15f, 0.35f, 0.85f},  {"黑", 0, 360, 0, 1, 0, 0.3f},
    {"棕", 10, 40, 0.25f, 1, 0, 0.7f},    {"褐", 10, 40, 0.25f, 1, 0, 0.7f},
};
// words with a colour's character that name no colour of the creature
const char* const kNotColours[] = {"白天", "天黑", "黑夜", "明白", "空白", "橙子"};

bool fits(const ColourWord& w, const std::vector<int>& rgb) {
    const Hsv c = hsv(rgb[0], rgb[1], rgb[2]);
    const bool hue = (c.h >= w.hueFrom && c.h <= w.hueTo) || (c.h + 360 >= w.hueFrom && c.h + 360 <= w.hueTo);
    return hue && c.s >= w.minS && c.s <= w.maxS && c.v >= w.minV && c.v <= w.maxV;
}

// The colour words of a text, longest first, each once where it stands.
std::vector<const ColourWord*> colourWords(std::string text) {
    for (const char* phrase : kNotColours) eraseAll(text, phrase);
    std::vector<const ColourWord*> found;
    for (size_t i = 0; i < text.size();) {
        const ColourWord* best = nullptr;
        for (const ColourWord& w : kColourWords)
            if (text.compare(i, std::string(w.word).size(), w.word) == 0 && (!best || std::string(w.word).size() > std::string(best->word).size()))
                best = &w;
        if (best) {
            found.push_back(best);
            i += std::string(best->word).size();
        } else {
            ++i;
        }
    }
    return found;
}

using Colours = std::map<int, std::vector<std::vector<int>>>;   // creature tag -> its colours

Colours pipelineColours() {
    Colours out;
    const std::string command = "cd '" + sourceDir() + "/assets' && /usr/bin/python3 -m pipeline.creatures";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) text.append(buffer, n);
    pclose(p);
    picojson::value v;
    if (!picojson::parse(v, text).empty() || !v.is<picojson::object>()) return out;
    for (const auto& [tag, list] : v.get<picojson::object>())
        for (const auto& c : list.get<picojson::array>()) {
            std::vector<int> rgb;
            for (const auto& x : c.get<picojson::array>()) rgb.push_back(static_cast<int>(x.get<double>()));
            out[std::stoi(tag)].push_back(rgb);
        }
    return out;
}

// Each colour a creature's texts name that the creature is not drawn in.
assetcheck::Problems wrongColours(const picojson::value& master, const Colours& colours) {
    assetcheck::Problems out;
    for (const auto& row : master.get("blubby").get<picojson::array>()) {
        const int tag = 1000 + std::stoi(row.get("id").get<std::string>());
        for (const char* column : {"description", "hint"}) {
            if (!row.get(column).is<std::string>()) continue;
            const std::string text = row.get(column).get<std::string>();
            for (const ColourWord* w : colourWords(text)) {
                const auto drawn = colours.find(tag);
                const bool ok = drawn != colours.end() &&
                                std::any_of(drawn->second.begin(), drawn->second.end(), [&](const auto& c) { return fits(*w, c); });
                if (!ok) out.push_back("creature " + std::to_string(tag) + " " + column + " says " + w->word + " in \"" + text + "\"");
            }
        }
    }
    return out;
}

TEST(CreatureWords, ACreaturesTextsNameOnlyColoursItIsDrawnIn) {
    const Colours colours = pipelineColours();
    ASSERT_EQ(colours.size(), 31u) << "python3 -m pipeline.creatures gives no colours";
    const picojson::value master = readJson(sourceDir() + "/server/masterdata/static/setting-master.json");
    const assetcheck::Problems problems = wrongColours(master, colours);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST(CreatureWords, TheColourCheckCatchesAWordThePictureContradicts) {
    const Colours colours = pipelineColours();
    ASSERT_FALSE(colours.empty());
    struct Case { int id; const char* description; size_t faults; };
    const Case cases[] = {
        {2, "总是笑眯眯的黄色祖鲁瓦，喜欢在阴凉处发呆。", 1},      // drawn sky blue
        {2, "总是笑眯眯的天蓝色祖鲁瓦，喜欢在阴凉处发呆。", 0},
        {26, "一只粉色、一只蓝色的双胞胎。", 0},                    // the twins may name either
        {26, "一对绿色的双胞胎。", 1},
        {7, "只在白天出现的浅蓝色祖鲁瓦。", 0},                     // daytime is no colour
        {13, "毛茸茸的灰色祖鲁瓦。", 1},                            // drawn near white
    };
    for (const Case& c : cases) {
        picojson::object row;
        row["id"] = picojson::value(std::to_string(c.id));
        row["description"] = picojson::value(std::string(c.description));
        picojson::object doc;
        doc["blubby"] = picojson::value(picojson::array{picojson::value(row)});
        const assetcheck::Problems found = wrongColours(picojson::value(doc), colours);
        EXPECT_EQ(found.size(), c.faults) << c.description << "\n" << report(found);
    }
}

} // namespace
