// The one place a photo record's name becomes a file: the camera's plain names in the writable
// folder, the tutorial's names inside the resource roots, and nothing else anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/PhotoPath.h"
#include "engine/resources/FileUtils.h"
#include "support/TempDir.h"

namespace {

class PhotoPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::shared();
        files.setWritablePath(dir.file("data"));
        files.setResourceRoot(dir.file("game"));
        files.setSearchPaths({"res", "res/Object"});
        put("data/1767225600.png");
        put("data/shared.png");
        put("game/res/img/album_1.png");
        put("game/res/Object/Camera/cam.png");
        put("game/res/shared.png");   // the same plain name as a photo, but in the resources
        put("outside.png");           // beside both folders: never reachable
        std::filesystem::create_directories(dir.file("data/folder.png"));
    }
    void put(const std::string& name) {
        std::string path = dir.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "png";
    }

    testsupport::TempDir dir;
};

TEST_F(PhotoPathTest, APlainNameIsAPhotoOfTheWritableFolderAndANameWithAFolderIsAResource) {
    struct Case { std::string name; std::string expected; };  // expected below the temporary folder, "" = empty slot
    const Case cases[] = {
        {"1767225600.png", "data/1767225600.png"},
        {"shared.png", "data/shared.png"},                 // a plain name never falls back to the resources
        {"img/album_1.png", "game/res/img/album_1.png"},   // found through the search paths
        {"Camera/cam.png", "game/res/Object/Camera/cam.png"},
        {"res/img/album_1.png", "game/res/img/album_1.png"},  // written from the resource root
        {"1767225601.png", ""},                            // filed, but the picture is gone
        {"img/missing.png", ""},
        {"folder.png", ""},                                // not a file
        {"", ""},
        {".", ""},
        {"..", ""},
        {"../outside.png", ""},
        {"img/../../../outside.png", ""},
        {dir.file("outside.png"), ""},                     // absolute
        {dir.file("data/1767225600.png"), ""},             // absolute, even into the writable folder
        {"file://" + dir.file("outside.png"), ""},
        {"C:photo.png", ""},
        {"..\\outside.png", ""},
        {std::string("1767225600.png\0.txt", 19), ""},
    };
    for (const Case& c : cases) {
        std::string expected = c.expected.empty() ? "" : dir.file(c.expected);
        EXPECT_EQ(PhotoPath::resolve(c.name), expected) << "name '" << c.name << "'";
    }
}

} // namespace
