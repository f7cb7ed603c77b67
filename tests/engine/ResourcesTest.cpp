// Files, search paths, plists and the texture cache.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/TextureCache.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

using namespace engine;

namespace {
// Writes small files into the test's folder and reads them back through the shared file lookup,
// the plist reader and the texture cache. Search paths and cached textures are shared state, so a
// test that depends on them sets or empties them first. A miss or refusal made on purpose sits
// inside an OptionalLookup or ExpectedError scope, as it would otherwise fail the running test.
class Resources : public testsupport::EngineTest {};
}

TEST_F(Resources, SearchPathsAreTriedInOrder) {
    write("res/a.txt", "root");
    write("res/UI/a.txt", "ui");
    write("res/UI/b.txt", "ui only");
    FileUtils& f = FileUtils::shared();
    f.setSearchPaths({"res", "res/UI"});
    EXPECT_EQ(f.getStringFromFile("a.txt"), "root");
    EXPECT_EQ(f.getStringFromFile("b.txt"), "ui only");
    // With the order swapped, res/UI/a.txt hides res/a.txt, so the same name now reads "ui".
    f.setSearchPaths({"res/UI", "res"});
    EXPECT_EQ(f.getStringFromFile("a.txt"), "ui");
    EXPECT_EQ(f.fullPathForFilename(dir.file("res/a.txt")), FileUtils::normalize(dir.file("res/a.txt")));
    EXPECT_EQ(f.getStringFromFile("res/UI/b.txt"), "ui only") << "a name written from the resource root is found last";
    // This file matches through the search path "res" (res + res/UI/b.txt), so the lookup no
    // longer gets as far as the plain name.
    write("res/res/UI/b.txt", "below a search path");
    EXPECT_EQ(f.getStringFromFile("res/UI/b.txt"), "below a search path") << "the search paths come first";
    OptionalLookup optional;
    EXPECT_EQ(f.fullPathForFilename("c.txt"), "");
}

TEST_F(Resources, NamesFromOutsideMayNotLeaveTheResourceFolders) {
    write("res/img/ok.png", "x");
    write("secret.txt", "x");
    FileUtils::shared().setSearchPaths({"res"});
    // secret.txt does exist one level above res, so an empty result for it is a refusal and not
    // just a miss; "img/../../secret.txt" first enters a folder and then climbs out of res.
    for (const char* bad : {"../secret.txt", "img/../../secret.txt", "/etc/passwd", "http://x/y.png", "file:ok.png", "img\\ok.png", ""}) {
        engine::ExpectedError refused;
        EXPECT_EQ(FileUtils::shared().fullPathForUntrustedName(bad), "") << bad;
    }
    EXPECT_NE(FileUtils::shared().fullPathForUntrustedName("img/ok.png"), "");
}

TEST_F(Resources, PlistsReadAsDictionariesAndBadOnesAsEmpty) {
    std::string error;
    Value v = PlistReader::parse(
        "<plist><dict><key>n</key><integer>3</integer><key>list</key><array><string>a &amp; b</string><true/></array>"
        "<key>r</key><real>1.5</real></dict></plist>",
        error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(v.asValueMap().at("n").asInt(), 3);
    EXPECT_EQ(v.asValueMap().at("list").asValueVector()[0].asString(), "a & b");
    EXPECT_TRUE(v.asValueMap().at("list").asValueVector()[1].asBool());
    EXPECT_DOUBLE_EQ(v.asValueMap().at("r").asDouble(), 1.5);
    // In turn: a key without a value, text cut off inside an element, an unknown element and empty
    // input.
    for (const char* bad : {"<plist><dict><key>a</key></dict></plist>", "<dict><key>a</key><string>x", "<plist><wat/></plist>", ""}) {
        PlistReader::parse(bad, error);
        EXPECT_NE(error, "") << bad;
    }
    write("broken.plist", "<plist><dict>");
    engine::ExpectedError broken;
    EXPECT_TRUE(FileUtils::shared().getValueMapFromFile("broken.plist").empty());
    EXPECT_EQ(broken.count(), 1) << "a broken file is reported";
}

TEST_F(Resources, TheTextureCacheKeysByFullPathAndForgetsOneFile) {
    testsupport::writePng(dir.file("p.png"), 8, 4);
    TextureCache& cache = TextureCache::shared();
    Texture* a = cache.addImage("p.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelSize(), Size(8, 4));
    // The "./" is normalised away before the key is compared, so both spellings share one texture.
    EXPECT_EQ(cache.addImage(dir.file("./p.png")), a);
    // Holds a reference of its own, so the texture outlives its removal from the cache below.
    RefPtr<Texture> held(a);
    testsupport::writePng(dir.file("p.png"), 16, 16);
    // Without this the known key would return the 8 by 4 texture again, even though the file has
    // changed.
    cache.removeTextureForKey(dir.file("p.png"));
    Texture* b = cache.addImage("p.png");
    EXPECT_EQ(b->getPixelSize(), Size(16, 16));  // the new bytes
    EXPECT_EQ(held->getPixelSize(), Size(8, 4)); // the old holder keeps its picture
}

TEST_F(Resources, DroppingCachedDataKeepsWhatLiveNodesUse) {
    testsupport::writePng(dir.file("used.png"), 2, 2);
    testsupport::writePng(dir.file("unused.png"), 2, 2);
    TextureCache& cache = TextureCache::shared();
    cache.removeAllTextures();
    // Only used.png has a holder that lasts through the purge.
    RefPtr<Texture> used(cache.addImage("used.png"));
    cache.addImage("unused.png");
    runner().purgeCachedData();
    EXPECT_EQ(cache.getTextureForKey("used.png"), used.get());
    EXPECT_EQ(cache.getTextureForKey("unused.png"), nullptr);
}
