// Scene files: trees built from our JSON format, nested files, and clear errors for bad files.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

using namespace engine;

namespace {

// Feeds JSON scene files to the loader and checks the node trees, the error texts and the failure
// count that come back. The loader keeps a cache by file name, so the fixture empties it before
// each test and writes the 120 by 60 button picture that the trees refer to. A failed load gives
// null and leaves its message in lastError(), or in the caller's string when the text is passed in
// directly. Tests that provoke failures first take away the log's failure handler, because a
// reported failure would otherwise fail them.
class SceneFiles : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneFileLoader::clearCache();
        testsupport::writePng(dir.file("img/btn.png"), 120, 60);
    }
};

} // namespace

TEST_F(SceneFiles, ATreeIsBuiltWithItsTypesNamesAndPlacement) {
    // "_note" passes although an unknown property is normally an error. The button is listed first
    // but has z 2, which the order check below relies on.
    write("popup.csb", R"({
      "format": "zururiva-scene",
      "root": { "type": "Node", "name": "popup", "size": [640, 600], "children": [
        { "type": "Layout", "name": "Panel", "size": [560, 400], "position": [40, 100], "background": "solid",
          "backgroundColor": [38, 24, 24], "backgroundOpacity": 153, "touchEnabled": true, "_note": "ignored", "children": [
            { "type": "Button", "name": "button_ok", "tag": 7, "position": [400, 60], "normal": "img/btn.png", "z": 2 },
            { "type": "Text", "name": "text", "text": "要喂食吗？", "fontSize": 28, "area": [300, 100], "align": "center" },
            { "type": "Sprite", "name": "pic", "picture": "img/btn.png", "scale": [2, 3], "rotation": 10, "visible": false } ] } ] } })");
    Node* root = SceneFileLoader::load("popup.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "popup");
    auto* panel = dynamic_cast<Layout*>(root->getChildByName("Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 153);
    EXPECT_TRUE(panel->isTouchEnabled());
    auto* ok = dynamic_cast<Button*>(root->findNode("Panel/button_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTag(), 7);
    // The file gives the button no size, so it takes that of its normal picture.
    EXPECT_EQ(ok->getContentSize(), Size(120, 60));
    EXPECT_EQ(panel->getChildren().back(), ok);  // z 2 comes last
    // "//" searches at any depth: the text is a grandchild of the root, not a direct child.
    auto* text = dynamic_cast<Text*>(root->findNode("//text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "要喂食吗？");
    // The area sets the size, whatever room the string itself needs.
    EXPECT_EQ(text->getContentSize(), Size(300, 100));
    Node* pic = root->findNode("//pic");
    EXPECT_FLOAT_EQ(pic->getScaleY(), 3);
    EXPECT_FALSE(pic->isVisible());
    // A node accepts only one parent, so two users of one file could not share a tree.
    EXPECT_NE(SceneFileLoader::load("popup.csb"), root);  // every load builds a fresh tree
}

TEST_F(SceneFiles, NestedFilesAreBuiltInPlaceWithTheOuterNodesKeys) {
    // The inner root has its own name and size; the outer entry sets name and position but no
    // size, so the result mixes both: "ProjectNode_1" at (5, 6), still 80 by 60.
    write("tv_icon.csb", R"({ "root": { "name": "icon", "size": [80, 60], "children": [ { "name": "count" } ] } })");
    write("main.csb", R"({ "root": { "children": [
        { "type": "SceneFile", "file": "tv_icon.csb", "name": "ProjectNode_1", "position": [5, 6] } ] } })");
    Node* root = SceneFileLoader::load("main.csb");
    ASSERT_NE(root, nullptr);
    Node* icon = root->getChildByName("ProjectNode_1");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(80, 60));
    EXPECT_EQ(icon->getPosition(), Vec2(5, 6));
    EXPECT_NE(icon->getChildByName("count"), nullptr);
}

TEST_F(SceneFiles, MalformedFilesGiveNullAndSayWhereAndWhat) {
    // `expected` is a fragment of the message. For a fault inside the tree it starts with the path
    // to it: root.children[1].position is the position of the second child, as indexes count from
    // zero.
    struct Case { const char* json; const char* expected; };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must hold an object"},
        {R"({"format": "other", "root": {}})", "format: must be"},
        {R"({"root": 5})", "root: a node must be an object"},
        {R"({"root": {"type": "Blob"}})", "root.type: unknown node type 'Blob'"},
        {R"({"root": {"children": [{}, {"position": [1]}]}})", "root.children[1].position: must be [x, y]"},
        {R"({"root": {"posiiton": [1, 2]}})", "root.posiiton: unknown property"},
        {R"({"root": {"opacity": 300}})", "root.opacity: must lie between 0 and 255"},
        {R"({"root": {"type": "SceneFile", "file": "self.csb"}})", "'self.csb' contains itself"},
        {R"({"root": {}, "timeline": {"tracks": []}})", "timeline.lastFrame: missing"},
        {R"({"root": {}, "timeline": {"lastFrame": 10, "clips": {"a": [5, 1]}}})", "timeline.clips.a: the last frame comes before the first"},
        {R"({"root": {}, "timeline": {"lastFrame": 10, "tracks": [{"property": "size", "keys": []}]}})", "unknown property 'size'"},
        {R"({"root": {}, "timeline": {"lastFrame": 10, "tracks": [{"property": "opacity", "keys": [{"frame": 4, "value": 1}, {"frame": 2, "value": 1}]}]}})",
         "increasing frame order"},
    };
    Log::setFailureHandler(nullptr);   // broken files are what this test feeds the loader
    for (const Case& c : cases) {
        write("self.csb", c.json);
        // Every case is written under the same name, so a cached parse would answer for the
        // previous text. The name has to stay self.csb because one case nests that very file to
        // form a cycle.
        SceneFileLoader::clearCache();
        EXPECT_EQ(SceneFileLoader::load("self.csb"), nullptr) << c.json;
        EXPECT_NE(SceneFileLoader::lastError().find("scene file: self.csb: "), std::string::npos) << SceneFileLoader::lastError();
        EXPECT_NE(SceneFileLoader::lastError().find(c.expected), std::string::npos) << SceneFileLoader::lastError();
    }
}

TEST_F(SceneFiles, ANumberBeyondADoubleIsAnErrorNotACrash) {
    // the fuzzer's first find: the JSON parser throws on such a number in some builds
    std::string error;
    // The exponent is far beyond the largest double, about 1.8e308. No file is written here, as
    // the text goes straight to the loader.
    EXPECT_EQ(SceneFileLoader::loadFromText(R"({"root": {"rotation": 111111E111111111139}})", "big.csb", error), nullptr);
    EXPECT_NE(error, "");
}

TEST_F(SceneFiles, AMissingFileIsAFailureInTestsUnlessOptional) {
    Log::setFailureHandler(nullptr);
    int before = Log::failureCount();
    EXPECT_EQ(SceneFileLoader::load("nowhere.csb"), nullptr);
    // Failures are still counted with the handler gone, which lets the test see the report without
    // failing by it.
    EXPECT_EQ(Log::failureCount(), before + 1);
    OptionalLookup optional;
    EXPECT_EQ(SceneFileLoader::load("nowhere.csb"), nullptr);
    // Still one above the start, not two: the miss inside the optional scope was not counted.
    EXPECT_EQ(Log::failureCount(), before + 1);
}

TEST_F(SceneFiles, AFileWithoutATimelineGivesNoTimeline) {
    write("still.csb", R"({ "root": {} })");
    // No optional scope is needed here: the file exists, and lacking a timeline is not reported as
    // a failure.
    EXPECT_EQ(SceneFileLoader::createTimeline("still.csb"), nullptr);
    EXPECT_FALSE(SceneFileLoader::hasTimeline("still.csb"));
}
