// One name for each thing: every text a player can meet (the scene files, the shipped master
// data, the desktop stand-ins and the code's other texts, the texts drawn into pictures, the
// credits, the package's desktop entry and metainfo) is read against assets/glossary.json and
// fails on a variant of a term (金贝壳 for 珍珠贝, Zururiva in a Chinese text) outside the
// places the glossary allows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/TextSources.h"
#include "engine/base/Utf8.h"
#include "support/TempDir.h"

namespace {

using namespace textsources;

// Every text the player can meet, from the shipped files.
Pieces everyText() {
    Pieces out = sceneFileTexts(builtResRoot() + "/res", "res/");
    jsonStrings(readJson(sourceDir() + "/server/masterdata/static/setting-master.json"), "server/masterdata/static/setting-master.json",
                {}, out);
    jsonStrings(readJson(sourceDir() + "/assets/credits.json"), "assets/credits.json", {}, out);
    std::vector<std::string> sources;   // the code's texts (the desktop stand-ins among them) and the pictures'
    for (const char* folder : {"src", "desktop", "assets/pipeline"})
        for (const auto& entry : fs::recursive_directory_iterator(sourceDir() + "/" + folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h" || ext == ".py") sources.push_back(fs::relative(entry.path(), sourceDir()).string());
        }
    std::sort(sources.begin(), sources.end());
    for (const std::string& file : sources)
        for (Piece& p : fileLiterals(file)) out.push_back(std::move(p));
    for (const char* file : {"packaging/zururiva.desktop.in", "packaging/zururiva.metainfo.xml.in"})
        for (Piece& p : fileLines(file)) out.push_back(std::move(p));
    return out;
}

// --- the glossary ------------------------------------------------------------------------------

bool chinese(const std::string& text) {
    for (uint32_t c : engine::Utf8::decode(text))
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

// Each text that uses a variant of a term where the glossary does not allow it.
assetcheck::Problems misnamed(const picojson::value& glossary, const Pieces& texts) {
    assetcheck::Problems out;
    if (!glossary.is<picojson::object>() || !glossary.get("terms").is<picojson::array>()) return {"glossary: no terms"};
    for (const Piece& piece : texts) {
        std::string text = piece.text;
        if (glossary.get("allowed").is<picojson::array>())
            for (const auto& allow : glossary.get("allowed").get<picojson::array>())
                if (piece.where.rfind(allow.get("file").get<std::string>(), 0) == 0) eraseAll(text, allow.get("text").get<std::string>());
        for (const auto& term : glossary.get("terms").get<picojson::array>()) {
            if (term.get("chinese_only").is<bool>() && term.get("chinese_only").get<bool>() && !chinese(piece.text)) continue;
            for (const auto& variant : term.get("variants").get<picojson::array>())
                if (text.find(variant.get<std::string>()) != std::string::npos)
                    out.push_back(piece.where + ": \"" + piece.text + "\" says " + variant.get<std::string>() + " for " +
                                  term.get("term").get<std::string>());
        }
    }
    return out;
}

picojson::value shippedGlossary() { return readJson(sourceDir() + "/assets/glossary.json"); }

TEST(Glossary, EveryTextUsesTheOneNameOfEachThing) {
    if (!fs::is_directory(builtResRoot() + "/res")) GTEST_SKIP() << "res/ is not built";
    const Pieces texts = everyText();
    EXPECT_GT(texts.size(), 500u);
    const assetcheck::Problems problems = misnamed(shippedGlossary(), texts);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// A variant planted in each kind of text is caught; the allowed ones are not.
TEST(Glossary, AVariantPlantedInASceneFileTheStandInsOrTheDataIsCaught) {
    testsupport::TempDir dir;
    fs::create_directories(dir.file("res"));
    std::ofstream(dir.file("res/popup_planted.csb"))
        << R"({"root": {"type": "Node", "children": [{"type": "Text", "name": "text", "text": "看完视频可以领取金贝壳"}]}})";
    const Pieces planted = sceneFileTexts(dir.file("res"), "res/");

    // the stand-ins as the game has them, their scene files and the parts the code draws, each with
    // the gold shells named the other way once
    fs::create_directories(dir.file("host"));
    bool renamed = false;
    for (const auto& entry : fs::directory_iterator(builtResRoot() + "/res")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("host_", 0) != 0 || entry.path().extension() != ".csb") continue;
        std::string file = assetcheck::readText(entry.path().string());
        if (const size_t at = file.find("珍珠贝"); at != std::string::npos && !renamed) {
            file.replace(at, std::string("珍珠贝").size(), "金贝壳");
            renamed = true;
        }
        std::ofstream(dir.file("host/" + name)) << file;
    }
    ASSERT_TRUE(renamed) << "no stand-in's scene file names the gold shells";
    const Pieces standInScenes = sceneFileTexts(dir.file("host"), "res/");
    const std::string standInCode = assetcheck::readText(sourceDir() + "/src/platform/DesktopOverlay.cpp");
    ASSERT_FALSE(standInCode.empty());
    const Pieces standInDrawn = sourceLiterals(standInCode + "\nconst char* planted = \"看完视频可以领取金贝壳\";\n",
                                               "src/platform/DesktopOverlay.cpp");

    struct Case { const char* what; Pieces texts; size_t faults; };
    const Case cases[] = {
        {"a scene file", planted, 1},
        {"the stand-ins' scene files", standInScenes, 1},
        {"the stand-ins the code draws", standInDrawn, 1},
        {"master data", {{"server/masterdata/static/setting-master.json param_twitter_text", "我遇见了可爱的Zururiva！"}}, 1},
        {"Latin in an English line", {{"src/base/Settings.cpp:1", "# Zururiva settings."}}, 0},
        {"the studio in the credits", {{"assets/credits.json studio", "Zururiva 工作室 制作"}}, 0},
        {"the game's name in the credits", {{"assets/credits.json studio", "Zururiva 的海边露台"}}, 1},
        {"the desktop entry", {{"packaging/zururiva.desktop.in:3", "Name=Zururiva"}}, 0},
    };
    for (const Case& c : cases) {
        const assetcheck::Problems found = misnamed(shippedGlossary(), c.texts);
        EXPECT_EQ(found.size(), c.faults) << c.what << "\n" << report(found);
    }
}

} // namespace
