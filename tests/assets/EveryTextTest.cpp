// Every text the game draws wrapped, laid out in the label that shows it at that label's own
// width and size: the texts of the scene files themselves, the master data's texts in the
// labels the screens put them in, and the texts the desktop stand-ins draw (the notification
// banner, the message box, the share dialog's text field). A line that breaks a rule of Chinese text (support/TextRules.h)
// or a text that overflows its label fails, naming the text. The test's own small fixture
// plants a newline before "。" and must be caught.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <picojson.h>

#include "app/SaveUnit.h"
#include "app/StoreFailure.h"
#include "assets/AssetChecker.h"
#include "engine/base/RefPtr.h"
#include "engine/device/Clock.h"
#include "engine/math/DesignSize.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/ui/Text.h"
#include "platform/DesktopHost.h"
#include "platform/DesktopOverlay.h"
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

    static engine::Text* wrappingLabel(engine::Node* node) {
        if (!node) return nullptr;
        if (auto* t = dynamic_cast<engine::Text*>(node); t && t->getTextAreaSize().width > 0) return t;
        for (engine::Node* c : node->getChildren())
            if (engine::Text* t = wrappingLabel(c)) return t;
        return nullptr;
    }

    // The stand-ins' labels as the host draws them: a text in a fresh overlay's notice, message
    // box and text field (the field at the size the share dialog gives it).
    void checkStandIns(const picojson::object& doc, Problems& out) {
        auto param = [&](const char* name) {
            const auto rows = doc.find("parameter");
            if (rows == doc.end() || !rows->second.is<picojson::array>() || rows->second.get<picojson::array>().empty()) return std::string();
            const auto& row = rows->second.get<picojson::array>().front();
            return row.contains(name) && row.get(name).is<std::string>() ? row.get(name).get<std::string>() : std::string();
        };
        platform::DesktopHost host(dir.path());
        engine::RefPtr<platform::DesktopOverlay> overlay(platform::DesktopOverlay::create(host));
        ASSERT_TRUE(overlay.get());
        auto wrapped = [&](const char* part) {   // the wrapping label of a part of the overlay
            return wrappingLabel(overlay->findDescendant(part));
        };
        auto look = [&](const std::string& what, engine::Text* label, const std::string& text) {
            if (!label) return out.push_back(what + ": the stand-in has no wrapping label for it");
            for (auto& f : textrules::faults(what, text, label->getRun(), label->getTextAreaSize())) out.push_back(f);
        };

        for (const char* name : {"param_food_notification_text", "param_login_notification_text"}) {
            const std::string text = param(name);
            if (text.empty()) continue;
            host.notifications().schedule(text, 0, 1);
            host.update(0);
            overlay->sync(0);
            look(std::string("notice ") + name, wrapped(platform::DesktopOverlay::kNotice), text);
            host.clearNotice();
        }

        host.showMessageBox("保存失败", SaveUnit::notSavedMessage());
        overlay->sync(0);
        look("message box: not saved", wrapped(platform::DesktopOverlay::kMessage), SaveUnit::notSavedMessage());
        host.closeMessageBox();
        for (const auto outcome : {StoreStatus::Outcome::kCannotOpen, StoreStatus::Outcome::kNewerFile}) {
            const StoreStatus status{outcome, 1, ""};
            host.showMessageBox(StoreFailure::title(status), StoreFailure::message(status));
            overlay->sync(0);
            look("message box: " + StoreFailure::title(status), wrapped(platform::DesktopOverlay::kMessage), StoreFailure::message(status));
            host.closeMessageBox();
        }

        // the dialog's field: its label's size and place in the dialog, scaled to the window
        if (const std::string tweet = param("param_twitter_text"); !tweet.empty()) {
            engine::Node* dialog = engine::SceneFileLoader::load("common_share_alert.csb");
            engine::Node* field = dialog ? assetcheck::nodeAt(dialog, "//alert_text") : nullptr;
            if (!field) return out.push_back("share dialog: no alert_text");
            const engine::Size size = field->getContentSize() * (engine::kDesignSize.width / 960.0f);
            host.textField().place(0, 0, size.width, size.height, "");
            host.textField().setText(tweet + "\n\n");   // as the dialog fills it for Twitter
            host.textField().setVisible(true);
            host.textField().closeKeyboard();           // no blinking caret
            overlay->sync(0);
            look("share text field", wrapped(platform::DesktopOverlay::kTextField), tweet + "\n\n");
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
    checkStandIns(master, problems);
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
