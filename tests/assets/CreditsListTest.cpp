// The credits screen's list against what the project really installs and links: the shipped
// list agrees with scripts/setup and the CMake files, and the check catches each way they drift.

#include <gtest/gtest.h>

#include "assets/CreditsList.h"
#include "support/Files.h"

#include <string>

namespace {

// The path is built from ZURURIVA_SOURCE_DIR, fixed at compile time, so the test reads the source
// tree whatever the working directory is. The std::string around the macro makes the first + a
// string join; two literals could not be added.
std::string source(const std::string& name) { return testsupport::readFile(std::string(ZURURIVA_SOURCE_DIR) + "/" + name); }

// Puts one indented problem on each line, so a failure shows the whole drift at once. An empty
// list gives an empty string.
std::string report(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p + "\n";
    return out;
}

} // namespace

TEST(CreditsList, NamesEveryPackageOfSetupAndCMakeWithItsLicence) {
    // The names found in the three CMake files are checked against one shared set of covered
    // names, so a package used by two of them needs a single entry.
    const auto problems = credits::check(source("scripts/setup"),
                                         {source("CMakeLists.txt"), source("assets/CMakeLists.txt"), source("java/CMakeLists.txt")},
                                         source("assets/credits.json"));
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST(CreditsList, TheCheckCatchesEveryWayTheListDrifts) {
    // The ")" of "(FOO)" stands after a "#", so setupPackages must not take it for the end of the
    // list: fonts-bar on the next line still counts, while "echo done" after the real ")" does
    // not.
    const std::string setup = "#!/bin/bash\nPACKAGES=(\n  libfoo-dev tool   # the foo (FOO)\n  fonts-bar\n)\necho done\n";
    // cmakeNames gets Foo, foo and bar from this: the prefix FOO and the option words are dropped,
    // and "bar>=2" is cut at ">".
    const std::string cmake = "find_package(Foo REQUIRED)\npkg_check_modules(FOO REQUIRED IMPORTED_TARGET foo bar>=2)\n";
    const std::string good = R"({"credits":[
        {"package":"libfoo-dev","name":"Foo","licence":"MIT","cmake":["Foo","foo"]},
        {"package":"tool","name":"Tool","licence":"GPL-2+"},
        {"package":"fonts-bar","name":"Bar","licence":"OFL-1.1","cmake":["bar"]}]})";
    struct Case { const char* story; std::string setup, cmake, list, problem; };
    // Each row after the first changes one input of the agreeing trio, so exactly one problem is
    // due. The broken list is valid JSON of the wrong shape, so the parser reports no error and
    // the message ends after its colon.
    const Case cases[] = {
        {"all agree", setup, cmake, good, ""},
        {"a new package in setup", "PACKAGES=(\n  libfoo-dev tool fonts-bar libnew-dev\n)\n", cmake, good,
         "credits list: libnew-dev (installed by scripts/setup) is missing"},
        {"a package setup no longer installs", "PACKAGES=(libfoo-dev fonts-bar)\n", cmake, good,
         "credits list: tool is not installed by scripts/setup"},
        {"CMake finds a package no entry covers", setup, cmake + "find_package(Baz)\n", good,
         "credits list: CMake's Baz belongs to no listed package"},
        {"CMake checks a module no entry covers", setup, cmake + "pkg_check_modules(Q REQUIRED qux)\n", good,
         "credits list: CMake's qux belongs to no listed package"},
        {"an entry without a licence", setup, cmake,
         R"({"credits":[{"package":"libfoo-dev","name":"Foo","cmake":["Foo","foo"]},{"package":"tool","name":"Tool","licence":"x"},)"
         R"({"package":"fonts-bar","name":"Bar","licence":"y","cmake":["bar"]}]})",
         "credits list: libfoo-dev has no licence"},
        {"a broken list", setup, cmake, "{\"credits\": 3}", "credits list: not an object with a \"credits\" array: "},
    };
    for (const auto& c : cases) {
        const auto problems = credits::check(c.setup, {c.cmake}, c.list);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.story << "\n" << report(problems);
        } else {
            // ASSERT guards the problems[0] below. It leaves the whole test, so a wrong count also
            // hides the rows that follow.
            ASSERT_EQ(problems.size(), 1u) << c.story << "\n" << report(problems);
            EXPECT_EQ(problems[0], c.problem) << c.story;
        }
    }
}
