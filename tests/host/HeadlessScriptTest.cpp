// The script language of the headless runner: what each line turns into, and lines refused.
#include <gtest/gtest.h>

#include "engine/host/HeadlessScript.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using engine::HeadlessScript;
using engine::ScriptStep;
using Kind = ScriptStep::Kind;

// Feeds the script parser with literal text, and its file loader with small files, and checks the
// steps that come out without running them. Most tests are tables that pair a line with the fields
// its step must have, or with a piece of the error that must name what is wrong. Both parse and
// load report through the steps and error arguments, and a refused script must leave no steps
// behind. Limits are tried from both sides, with the last value taken and the first one refused.
TEST(HeadlessScript, ReadsEveryCommand) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(HeadlessScript::parse(R"(# a short visit
tap button_shop
tap 320 568          # the middle of the screen
drag 100 500 400 500 1s
pinch 320 568 100 300
wait 2s
wait 500ms
wait 30f
wait 0.25
background
clock 5h
clock 3600
clock 2d
foreground
shot terrace_after
expect //header
)", steps, error)) << error;
    ASSERT_EQ(steps.size(), 15u);
    // A frames value of -1 marks a step that was not given in frames.
    struct Expect { Kind kind; double seconds; int frames; };
    // A bare number is in seconds, and the suffixes scale it: 5h is 5 * 3600 = 18000 and 2d is 2 *
    // 86400 = 172800. A wait of 30f keeps its 30 frames and also reports 0.5 seconds, at 60 frames
    // a second. The pinch has no time in its line and gets the default of 0.3.
    const Expect expected[] = {
        {Kind::tapNode, 0, -1},    {Kind::tapPoint, 0, -1}, {Kind::drag, 1, -1},       {Kind::pinch, 0.3, -1},
        {Kind::wait, 2, -1},       {Kind::wait, 0.5, -1},   {Kind::wait, 0.5, 30},     {Kind::wait, 0.25, -1},
        {Kind::background, 0, -1}, {Kind::clock, 18000, -1}, {Kind::clock, 3600, -1}, {Kind::clock, 172800, -1},
        {Kind::foreground, 0, -1}, {Kind::shot, 0, -1},     {Kind::expect, 0, -1},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, expected[i].kind) << "step " << i;
        EXPECT_DOUBLE_EQ(steps[i].seconds, expected[i].seconds) << "step " << i;
        EXPECT_EQ(steps[i].frames, expected[i].frames) << "step " << i;
    }
    EXPECT_EQ(steps[0].name, "button_shop");
    EXPECT_EQ(steps[1].numbers, (std::vector<float>{320, 568}));
    EXPECT_EQ(steps[2].numbers, (std::vector<float>{100, 500, 400, 500}));
    EXPECT_EQ(steps[2].line, 4);
    EXPECT_EQ(steps[13].name, "terrace_after");
    EXPECT_EQ(steps[14].name, "//header");
}

TEST(HeadlessScript, NodesAreNamedTaggedOrBoth) {
    struct Case { const char* line; Kind kind; const char* name; int tag; };
    // A tag of -1 means that none was given, so 0 has to stay usable as a real tag. Digits in a
    // name are no tag without the '@': mark2002@7 is the name mark2002 with tag 7. A path before
    // the '@' stays whole in the name.
    const Case cases[] = {
        {"tap panel@2004", Kind::tapNode, "panel", 2004},
        {"tap @3", Kind::tapNode, "", 3},
        {"tap @0", Kind::tapNode, "", 0},
        {"tap //scroll/panel@5001", Kind::tapNode, "//scroll/panel", 5001},
        {"tap button_buy", Kind::tapNode, "button_buy", -1},
        {"expect mark2002@7", Kind::expect, "mark2002", 7},
        {"expect @12", Kind::expect, "", 12},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(HeadlessScript::parse(c.line, steps, error)) << c.line << ": " << error;
        ASSERT_EQ(steps.size(), 1u) << c.line;
        EXPECT_EQ(steps[0].kind, c.kind) << c.line;
        EXPECT_EQ(steps[0].name, c.name) << c.line;
        EXPECT_EQ(steps[0].tag, c.tag) << c.line;
    }
}

TEST(HeadlessScript, DragsStartOnANodeAndEndOnAnotherOrAnOffsetAway) {
    struct Case {
        const char* line;
        Kind kind;
        const char* name;
        int tag;
        const char* target;
        int targetTag;
        std::vector<float> numbers;
        double seconds;
    };
    // The form of the arguments picks the kind: four numbers are two points, two nodes give
    // dragNodes, and a node with two numbers gives dragNodeBy, whose offsets may be negative. A
    // time at the end is optional and defaults to 0.3 seconds; 90f becomes 90 / 60 = 1.5. Fields
    // that a form doesn't use stay empty, or -1 for the tags.
    const Case cases[] = {
        {"drag 1 2 3 4", Kind::drag, "", -1, "", -1, {1, 2, 3, 4}, 0.3},
        {"drag photo_0 gomi", Kind::dragNodes, "photo_0", -1, "gomi", -1, {}, 0.3},
        {"drag panel@3 //album_list_0/slot@2 2s", Kind::dragNodes, "panel", 3, "//album_list_0/slot", 2, {}, 2},
        {"drag @1 @2", Kind::dragNodes, "", 1, "", 2, {}, 0.3},
        {"drag normal_happy 40 -20", Kind::dragNodeBy, "normal_happy", -1, "", -1, {40, -20}, 0.3},
        {"drag normal_happy 0 30 3s", Kind::dragNodeBy, "normal_happy", -1, "", -1, {0, 30}, 3},
        {"drag @1001 0 30 90f", Kind::dragNodeBy, "", 1001, "", -1, {0, 30}, 1.5},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(HeadlessScript::parse(c.line, steps, error)) << c.line << ": " << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].kind, c.kind) << c.line;
        EXPECT_EQ(steps[0].name, c.name) << c.line;
        EXPECT_EQ(steps[0].tag, c.tag) << c.line;
        EXPECT_EQ(steps[0].target, c.target) << c.line;
        EXPECT_EQ(steps[0].targetTag, c.targetTag) << c.line;
        EXPECT_EQ(steps[0].numbers, c.numbers) << c.line;
        EXPECT_DOUBLE_EQ(steps[0].seconds, c.seconds) << c.line;
    }
}

TEST(HeadlessScript, ProgramCommandsTakeTheArgumentsOfTheirUsage) {
    // The text is the usage: its first word is the command and each further word stands for one
    // required argument. Commands must be added before parsing, since an unknown word refuses the
    // script.
    HeadlessScript::addCommand("seed");
    HeadlessScript::addCommand("progress N");
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(HeadlessScript::parse("seed\nprogress 4   # after the placing\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, Kind::command);
    EXPECT_EQ(steps[0].name, "seed");
    EXPECT_TRUE(steps[0].args.empty());
    EXPECT_EQ(steps[1].name, "progress");
    // Arguments are kept as text, and the trailing comment is not among them.
    EXPECT_EQ(steps[1].args, (std::vector<std::string>{"4"}));

    // A command without arguments has its own message; one with arguments answers with its usage,
    // both for too few and for too many.
    const std::pair<const char*, const char*> bad[] = {
        {"seed 3", "seed takes nothing more"},
        {"progress", "usage: progress N"},
        {"progress 4 5", "usage: progress N"},
    };
    for (const auto& [line, message] : bad) {
        EXPECT_FALSE(HeadlessScript::parse(line, steps, error)) << line;
        EXPECT_NE(error.find(message), std::string::npos) << line << ": " << error;
    }
}

TEST(HeadlessScript, RefusesBadLinesNamingThem) {
    // Several entries sit just past a limit: 5184001f is one frame more than a day at 60 frames a
    // second (86400 * 60 = 5184000), and 36526d is one day more than 100 years of 365.25 days.
    const char* bad[] = {
        "jump 3",                  // no such command
        "tap",                     // nothing to tap
        "tap 1 2 3",               // neither a name nor a point
        "drag 1 2 3",              // too few numbers
        "drag photo_0",            // from a node to nowhere
        "drag photo_0 10",         // half an offset
        "drag photo_0 10 20 30 40",
        "drag photo_0 gomi soon",  // not a time
        "drag photo_0 gomi 1s 2s",
        "pinch here 1 2 3",        // a pinch is about points
        "wait",                    // no time
        "wait soon",               // not a time
        "wait -1s",                // backwards
        "wait 2.5f",               // frames are whole
        "clock 30f",               // the clock moves in time, not frames
        "shot ../escape",          // pictures stay in the shots folder
        "shot /etc/passwd",
        "shot .hidden",
        "background now",
        "tap panel@",              // a tag after '@' or none at all
        "tap @",
        "tap @-1",                 // tags are whole numbers
        "tap panel@20x4",
        "tap @1.5",
        "expect @two",
        // numbers out of their range: a wait, drag or pinch beyond a day, a clock step beyond
        // 100 years, a point far off the screen
        "wait 86401s",
        "wait 1e30s",
        "wait 5184001f",
        "wait 1e30f",
        "drag 1 2 3 4 2d",
        "pinch 1 2 3 4 1e9",
        "clock 1e30",
        "clock 99999999999999999999d",
        "clock 36526d",
        "tap 1e30 5",
        "drag 0 0 0 -1e6",
    };
    for (const char* line : bad) {
        std::vector<ScriptStep> steps;
        std::string error;
        std::string text = std::string("wait 1f\n") + line + "\n";
        EXPECT_FALSE(HeadlessScript::parse(text, steps, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
        EXPECT_TRUE(steps.empty()) << "a refused script runs nothing: " << line;
    }
}

TEST(HeadlessScript, MissingFileIsAnError) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(HeadlessScript::load("/nonexistent/script.txt", steps, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(HeadlessScript, NumbersAtTheEdgeOfTheirRangeAreTaken) {
    std::vector<ScriptStep> steps;
    std::string error;
    // The limits themselves are allowed: a day of waiting in three spellings, 36525 days for the
    // clock, and 100000 in either direction for a point.
    ASSERT_TRUE(HeadlessScript::parse("wait 86400s\nwait 1d\nwait 5184000f\nclock 36525d\ntap 100000 -100000\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 86400);
    EXPECT_EQ(steps[2].frames, 5184000);
    EXPECT_DOUBLE_EQ(steps[3].seconds, 36525.0 * 86400);
}

// Story: a 1 MB line was echoed whole to the error stream, and a script saved with a byte
// order mark failed on its first line.
TEST(HeadlessScript, LinesAreShortErrorsQuoteLittleAndAByteOrderMarkIsSkipped) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(HeadlessScript::parse("\xEF\xBB\xBFwait 1f\nshot a\n", steps, error)) << error;
    EXPECT_EQ(steps.size(), 2u);
    // Further on, the same three bytes are part of the word, which then is no known command.
    EXPECT_FALSE(HeadlessScript::parse("wait 1f\n\xEF\xBB\xBFwait 1f\n", steps, error)) << "only at the start";

    // "wait 1f " has 8 characters, so the padding brings the line to exactly the limit; the line
    // break is not counted.
    const std::string longest = "wait 1f " + std::string(HeadlessScript::kMaxLineBytes - 8, '#');
    EXPECT_TRUE(HeadlessScript::parse(longest + "\n", steps, error)) << error;
    // One more '#' is too much although it belongs to a comment, so the length covers the whole
    // line and not just its command.
    EXPECT_FALSE(HeadlessScript::parse("wait 1f\n" + longest + "#\n", steps, error));
    EXPECT_NE(error.find("script line 2: longer than 4096 bytes"), std::string::npos) << error;

    struct Case {
        std::string word;
        std::string quoted;   // what the error quotes of it
    };
    // The quote is cut after 80 characters, not bytes: 贝 takes 3 bytes in UTF-8, so 80 of them are
    // 240 bytes, and a cut by bytes could split one. A word of exactly 80 is quoted whole, without
    // the dots.
    const Case cases[] = {
        {std::string(4000, 'x'), "'" + std::string(80, 'x') + "...'"},
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        {[] { std::string s; for (int i = 0; i < 100; ++i) s += "贝"; return s; }(),
         [] { std::string s = "'"; for (int i = 0; i < 80; ++i) s += "贝"; return s + "...'"; }()},
    };
    for (const auto& c : cases) {
        // Even the longest of these, 4000 letters after "drag 1 2 3 4 ", has 4013 bytes and stays
        // under the line limit, so it is the word that gets refused and not the length.
        for (const std::string& line : {c.word, "wait " + c.word + "s", "clock " + c.word, "drag 1 2 3 4 " + c.word}) {
            EXPECT_FALSE(HeadlessScript::parse(line + "\n", steps, error));
            if (line.find("clock") == 0 || line.find("wait") == 0) continue;   // these name the right form, not the word
            EXPECT_NE(error.find(c.quoted), std::string::npos) << error.substr(0, 300);
            // The bound allows 80 characters of 3 bytes each and 100 bytes for the message around
            // them, 340 in total.
            EXPECT_LT(error.size(), 80 * 3 + 100u) << error.substr(0, 300);
        }
    }
}

// Story: /dev/zero was read into memory until the kernel ended the game, a FIFO nobody wrote
// to blocked for ever, and a folder ran as an empty script.
TEST(HeadlessScript, OnlyARegularFileOfAtMostAMegabyteIsAScript) {
    testsupport::TempDir dir;
    const std::string fifo = dir.file("fifo");
    // Nothing ever writes to this FIFO, so a loader that simply opened it for reading would block
    // here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    {
        // The inner block closes both streams, so their contents are on disk before load reads
        // them.
        std::ofstream full(dir.file("full.txt"));
        const std::string line = "wait 1f  # " + std::string(100, '-') + "\n";
        // Whole lines are written until the next would pass the limit, so the file ends on a
        // complete step.
        for (size_t n = 0; n + line.size() <= static_cast<size_t>(HeadlessScript::kMaxScriptBytes); n += line.size()) full << line;
        std::ofstream over(dir.file("over.txt"));
        // The line break makes this one byte larger than the limit.
        over << std::string(HeadlessScript::kMaxScriptBytes, '#') << "\n";
    }
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(HeadlessScript::load(dir.file("full.txt"), steps, error)) << error;
    // Each line has 11 + 100 + 1 = 112 bytes, so more than 9000 steps means that over 1,008,000
    // bytes were read and the file was not cut short.
    EXPECT_GT(steps.size(), 9000u);

    const std::pair<std::string, const char*> refused[] = {
        {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},
        {dir.file("folder"), "not a regular file"},
        {dir.file("over.txt"), "larger than 1 MB"},
        {"/nonexistent/script.txt", "cannot be read"},
    };
    for (const auto& [path, why] : refused) {
        // The steps still hold the thousands from full.txt at first; clearing them lets the check
        // below show that a refused load adds none.
        steps.clear();
        EXPECT_FALSE(HeadlessScript::load(path, steps, error)) << path;
        EXPECT_NE(error.find(why), std::string::npos) << path << ": " << error;
        EXPECT_TRUE(steps.empty()) << path;
    }
}
