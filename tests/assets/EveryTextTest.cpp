// Every text the game draws wrapped, laid out in the label that shows it at that label's own
// width and size: the texts of the scene files themselves, and the master data's texts in the
// labels the screens put them in. A line that breaks a rule of Chinese text (support/TextRules.h)
// or a text that overflows its label fails, naming the text. The test's own small fixture
// plants a newline before "。" and must be caught.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <picojson.h>

#include "assets/AssetChecker.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/TextRules.h"

namespace {

using assetcheck::Problems;

std::string builtResRoot() {
    const char* root = std::getenv("ZURURIVA_RES_DIR");
    return root && *root ? root : ZURURIVA_BINARY_DIR;
}

std::string report(const Problems& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p + "\n";
    return out;
}

// Where the screens show the master data's texts: a column of a master table, or a parameter,
// in the label found at a path below a scene file's root.
struct Target { const char* table; const char* column; const char* file; const char* label; };
const Target kTargets[] = {
    {"toy", "description", "popup_item.csb", "//text"},                 // buying a toy
    {"toy", "description", "popup_item_description.csb", "//text"},     // a toy owned already
    {"food", "description", "popup_food_003.csb", "//text"},            // buying food
    {"expandion", "description", "shop_expansion_frame.csb", "text"},   // the expansion tab
    {"blubby", "description", "popup_picture.csb", "//text"},           // the catalogue card
    {"blubby", "hint", "popup_picture.csb", "//text"},
    {"treasure", "description", "popup_treasure.csb", "//Text"},        // the treasure card
    {"treasure", "description", "popup_treasure_get.csb", "//treasure_description"},
    {"parameter", "param_change_food_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_recommend_review_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_complete_review_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_recommend_share_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_complete_movie_ad_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_shop_to_put_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_shop_to_feed_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_expansion_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_remove_toy_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_remove_toy_in_terrace_alert_text", "popup_common.csb", "//text"},
    {"parameter", "param_recommend_movie_ad_alert_text", "popup_common_tv.csb", "//text"},  // the video offer
    {"parameter", "param_for_album_tutorial_text1", "tutorial_popup.csb", "//Text"},
    {"parameter", "param_for_album_tutorial_text2", "tutorial_popup.csb", "//Text"},
    {"parameter", "param_tutorial_senario_text*", "tutorial_scenario.csb", "//Text"},
    {"parameter", "param_main_tutorial_text*", "tutorial_popup.csb", "//Text"},
    {"parameter", "param_album_tutorial_text*", "tutorial_popup.csb", "//Text"},
};

bool columnMatches(const std::string& pattern, const std::string& column) {
    if (!pattern.empty() && pattern.back() == '*') return column.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return pattern == column;
}

class EveryText : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::filesystem::is_directory(builtResRoot() + "/res")) GTEST_SKIP() << "res/ is not built";
        checker.useGameSearchPaths();
    }

    // one text in a fresh copy of its label
    void check(const std::string& what, const std::string& file, const std::string& label, const std::string& text,
               Problems& out) {
        engine::Node* root = engine::SceneFileLoader::load(file);
        if (!root) {
            out.push_back(what + ": " + file + " does not load");
            return;
        }
        root->retain();
        auto* t = dynamic_cast<engine::Text*>(assetcheck::nodeAt(root, label));
        if (!t || t->getTextAreaSize().width <= 0) {
            out.push_back(what + ": " + file + " has no wrapping label " + label);
        } else {
            t->setString(text);
            for (auto& f : textrules::faults(what, text, t->getRun(), t->getTextAreaSize())) out.push_back(f);
        }
        root->release();
    }

    // the texts the scene files carry themselves
    void checkSceneFiles(const std::string& folder, Problems& out) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".csb") continue;
            const std::string file = std::filesystem::relative(entry.path(), folder).string();
            engine::Node* root = engine::SceneFileLoader::load(file);
            if (!root) continue;   // the asset checker reports files that do not load
            root->retain();
            walk(file, root, root->getName(), out);
            root->release();
        }
    }
    void walk(const std::string& file, engine::Node* node, const std::string& path, Problems& out) {
        if (auto* t = dynamic_cast<engine::Text*>(node); t && t->getTextAreaSize().width > 0 && !t->getString().empty())
            for (auto& f : textrules::faults(file + " " + path, t->getString(), t->getRun(), t->getTextAreaSize())) out.push_back(f);
        for (engine::Node* c : node->getChildren()) walk(file, c, path + "/" + c->getName(), out);
    }

    // the master document's texts in the labels of kTargets
    void checkMaster(const picojson::object& doc, Problems& out) {
        for (const Target& target : kTargets) {
            auto table = doc.find(target.table);
            if (table == doc.end() || !table->second.is<picojson::array>()) continue;
            for (const auto& row : table->second.get<picojson::array>()) {
                if (!row.is<picojson::object>()) continue;
                for (const auto& [column, value] : row.get<picojson::object>()) {
                    if (!columnMatches(target.column, column) || !value.is<std::string>()) continue;
                    const std::string id = row.contains("id") && row.get("id").is<std::string>() ? row.get("id").get<std::string>() : "?";
                    check(std::string(target.table) + " " + id + " " + column + " in " + target.file, target.file,
                          target.label, value.get<std::string>(), out);
                }
            }
        }
    }

    assetcheck::AssetChecker checker{builtResRoot(), ZURURIVA_SOURCE_DIR};
};

picojson::object shippedMaster() {
    picojson::value doc;
    std::string error;
    assetcheck::parseJson(std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json", doc, error);
    return doc.is<picojson::object>() ? doc.get<picojson::object>() : picojson::object();
}

TEST_F(EveryText, EveryWrappedTextFitsItsLabelByTheRulesOfChinese) {
    Problems problems;
    checkSceneFiles(builtResRoot() + "/res", problems);
    const picojson::object master = shippedMaster();
    ASSERT_FALSE(master.empty()) << "the shipped master document does not read";
    checkMaster(master, problems);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// The same check over a planted fault: a writer's newline before "。" in a toy's description.
TEST_F(EveryText, APlantedNewlineBeforeAFullStopIsCaught) {
    picojson::value doc;
    ASSERT_TRUE(picojson::parse(doc, R"({"toy": [{"id": "7", "description": "软软的彩色皮球，祖鲁瓦最爱追着它滚来滚去\n。"}]})").empty());
    Problems problems;
    checkMaster(doc.get<picojson::object>(), problems);
    ASSERT_EQ(problems.size(), 2u) << report(problems);   // in both toy popups
    EXPECT_NE(problems[0].find("toy 7 description"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("starts with closing punctuation"), std::string::npos) << problems[0];
}

} // namespace
