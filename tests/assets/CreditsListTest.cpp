// The credits screen's list against what the player's copy of the game really contains: the
// shipped list agrees with the built game's linked libraries, its header-only libraries and the
// files it opens, and the check catches each way they drift.

#include <gtest/gtest.h>

#include "assets/CreditsList.h"
#include "assets/ShippedPackages.h"
#include "support/Files.h"

#include <string>

namespace {

const std::string kSource = ZURURIVA_SOURCE_DIR;

// Also used below to print a set of package names, copied into a vector through its iterators.
std::string report(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p + "\n";
    return out;
}

// The files the credits say the game opens or runs, as credits.json names them.
std::vector<std::string> usedFiles(const std::string& creditsJson) {
    // A list that does not parse or has no "credits" array yields no files here and no message:
    // credits::check() reports that fault when it reads the same text. A "used" entry without a
    // "file" adds an empty string.
    std::vector<std::string> out;
    picojson::value doc;
    picojson::parse(doc, creditsJson);
    if (doc.is<picojson::object>() && doc.get("credits").is<picojson::array>())
        for (const auto& e : doc.get("credits").get<picojson::array>())
            if (credits::text(e, "ships") == "used") out.push_back(credits::text(e, "file"));
    return out;
}

} // namespace

// The files named by the "used" entries are passed in because check() looks up the owner of each
// one in shipped.ownerOf and compares it with the entry's package.
TEST(CreditsList, NamesWhatTheBuiltGameLinksIncludesAndUsesWithTheirLicences) {
    const std::string list = testsupport::readFile(kSource + "/assets/credits.json");
    const credits::Shipped shipped = credits::readShipped(std::string(ZURURIVA_BINARY_DIR) + "/zururiva", kSource, usedFiles(list));
    // The game's own libraries were found at all (a readelf or dpkg that failed would pass everything).
    ASSERT_TRUE(shipped.linked.count("libc6") && shipped.linked.count("libsdl2-2.0-0")) << report({shipped.linked.begin(), shipped.linked.end()});
    // check() skips a header whose package set is empty, so a failed lookup of header owners could
    // hide missing entries. One known header with its exact owner shows that the lookup worked. If
    // the header is absent, at() throws and gtest fails the test.
    ASSERT_EQ(shipped.includedHeaders.at("picojson.h"), std::set<std::string>{"picojson-dev"});
    const auto problems = credits::check(shipped, list);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// Build and test tools ship nothing, so the screen names none of them; scripts/setup is no input
// of the check, and a tool added there for a build or a test needs no entry.
TEST(CreditsList, NamesNoBuildOrTestTool) {
    // Searches the raw text, with the quotes as part of each name, so a tool is found as a whole
    // JSON string and not as a piece of a longer name.
    const std::string list = testsupport::readFile(kSource + "/assets/credits.json");
    for (const char* tool : {"\"googletest\"", "\"libgtest-dev\"", "\"cmake\"", "\"clang\"", "\"xvfb\"",
                             "\"openjdk-17-jdk-headless\"", "\"sox\"", "\"lame\"", "\"libsdl2-dev\""})
        EXPECT_EQ(list.find(tool), std::string::npos) << tool << " is for building or testing, not part of the player's copy";
}

TEST(CreditsList, TheCheckCatchesEveryWayTheListDrifts) {
    const std::string dep5 = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n";
    credits::Shipped game;
    game.linked = {"libfoo1", "libc6"};
    // One header for each way to pass: foo.h through the source package it shares with the linked
    // libfoo1, pico.h through its built-in entry, string because no package owns it, and unistd.h
    // through glibc.
    game.includedHeaders = {{"foo.h", {"libfoo-dev"}}, {"pico.h", {"pico-dev"}}, {"string", {}}, {"unistd.h", {"libc6-dev"}}};
    // The bar packages are not part of the base game. They are here for the variants below that
    // link or include bar.
    game.sourceOf = {{"libfoo1", "foo"}, {"libfoo-dev", "foo"}, {"libc6", "glibc"}, {"libc6-dev", "glibc"}, {"pico-dev", "pico"},
                     {"fonts-x", "fonts-x"}, {"libbar2", "bar"}, {"libbar-dev", "bar"}};
    game.copyright = {{"libfoo1", dep5 + "Files: *\nCopyright: 2020 Foo\nLicense: Expat\n\nFiles: debian/*\nLicense: GPL-2+\n"},
                      {"libc6", "This is the Debian prepackaged version of the GNU C Library.\n"}};
    game.ownerOf = {{"/usr/share/fonts/x.ttf", "fonts-x"}};
    // check() looks for the base name of the file, here x.ttf, anywhere in this text.
    game.gameSources = "static const char* kFont = \"/usr/share/fonts/x.ttf\";\n";
    // Ends with a comma because list() puts "credits" straight after it. The four entries that
    // follow cover the three values of "ships", and together they agree with the base game.
    const std::string own = R"("made here":[{"name":"Art","licence":"ours"}],)";
    const std::string foo = R"({"package":"libfoo1","name":"Foo","use":"u","licence":"Expat","ships":"linked"})";
    const std::string libc = R"({"package":"libc6","name":"C","use":"u","licence":"LGPL-2.1+","ships":"linked"})";
    const std::string pico = R"({"package":"pico-dev","name":"Pico","use":"u","licence":"MIT","ships":"built-in","header":"pico.h"})";
    const std::string font = R"({"package":"fonts-x","name":"X","use":"u","licence":"OFL","ships":"used","file":"/usr/share/fonts/x.ttf"})";
    // An empty made stands for the good "made here" part, so a case passes its own text just when
    // that part is what it tests.
    auto list = [&](const std::string& entries, const std::string& made = "") {
        return "{" + (made.empty() ? own : made) + "\"credits\":[" + entries + "]}";
    };
    const std::string all = foo + "," + libc + "," + pico + "," + font;
    // Each variant is a copy of the base game with one change, so that one problem should follow.
    // Including bar/bar.h, for example, fails because no listed linked package comes from the
    // source bar.
    credits::Shipped linksBar = game;
    linksBar.linked.insert("libbar2");
    credits::Shipped includesBar = game;
    includesBar.includedHeaders["bar/bar.h"] = {"libbar-dev"};
    credits::Shipped noPico = game;
    noPico.includedHeaders.erase("pico.h");
    credits::Shipped fontUnnamed = game;
    fontUnnamed.gameSources = "";
    // shipped is a reference, so the game and its variants must outlive the cases. An empty
    // problem means that the list and the game must agree.
    struct Case { const char* story; const credits::Shipped& shipped; std::string list, problem; };
    // The entry without a licence gives one problem, not two, because check() compares licences
    // just when the entry has one. The message for the broken list ends after the colon:
    // {"credits": 3} is valid JSON, so there is no parse error to add.
    const Case cases[] = {
        {"all agree", game, list(all), ""},
        {"the game links a new library", linksBar, list(all), "credits list: libbar2 (a library the game links) is missing"},
        {"the game no longer links a listed library", game, list(all + R"(,{"package":"libbar2","name":"B","use":"u","licence":"x","ships":"linked"})"),
         "credits list: libbar2 is listed as linked, but the game links nothing of it"},
        {"the game includes a header-only library no entry covers", includesBar, list(all),
         "credits list: <bar/bar.h> (included by the game, from libbar-dev) belongs to no linked library and no built-in entry"},
        {"a built-in library the game no longer includes", noPico, list(all),
         "credits list: pico-dev is listed as built in, but the game does not include <pico.h>"},
        {"a used file the game no longer names", fontUnnamed, list(all),
         "credits list: fonts-x is listed as used, but the game never names x.ttf"},
        {"a used file another package has", game,
         list(foo + "," + libc + "," + pico + "," + R"({"package":"fonts-y","name":"Y","use":"u","licence":"OFL","ships":"used","file":"/usr/share/fonts/x.ttf"})"),
         "credits list: fonts-y does not have the file /usr/share/fonts/x.ttf"},
        {"a licence that is not the package's own", game,
         list(R"({"package":"libfoo1","name":"Foo","use":"u","licence":"GPL-2+","ships":"linked"})" "," + libc + "," + pico + "," + font),
         "credits list: libfoo1's licence \"GPL-2+\" does not say \"Expat\", the licence its copyright file gives its own files"},
        {"an entry without a licence", game,
         list(R"({"package":"libfoo1","name":"Foo","use":"u","ships":"linked"})" "," + libc + "," + pico + "," + font),
         "credits list: libfoo1 has no licence"},
        {"an entry that does not say how it ships", game,
         list(foo + "," + libc + "," + pico + "," + font + R"(,{"package":"cmake","name":"CMake","use":"u","licence":"BSD-3-clause","ships":"build"})"),
         "credits list: cmake ships as \"build\" (linked, built-in or used)"},
        {"the art and sound made here missing", game, list(all, R"("made here":[],)"),
         "credits list: the art and sound made here are not listed (\"made here\")"},
        {"a broken list", game, "{\"credits\": 3}", "credits list: not an object with a \"credits\" array: "},
    };
    for (const auto& c : cases) {
        const auto problems = credits::check(c.shipped, c.list);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.story << "\n" << report(problems);
        } else {
            // Exactly one problem, so a fault may not set off a second message elsewhere in
            // check(). This has to be an ASSERT, since problems[0] is read next; a failure here
            // ends the test and leaves the later cases unrun.
            ASSERT_EQ(problems.size(), 1u) << c.story << "\n" << report(problems);
            EXPECT_EQ(problems[0], c.problem) << c.story;
        }
    }
}
