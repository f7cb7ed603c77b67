// The script language of the headless runner: what each line turns into, and lines refused.
#include <gtest/gtest.h>

#include "engine/host/HeadlessScript.h"

using engine::HeadlessScript;
using engine::ScriptStep;
using Kind = ScriptStep::Kind;

// The whole script goes through one parse call, and the steps are then compared by index with a
// table in the same order, so a new script line needs a new row at the same place. The text has 16
// lines but gives 15 steps, because the comment on its first line makes no step.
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
    // This has to stop the test on a mismatch: the loop below runs to steps.size() and would read
    // past the end of the table if there were more than 15 steps.
    ASSERT_EQ(steps.size(), 15u);
    struct Expect { Kind kind; double seconds; int frames; };
    // Times end up in seconds whatever their unit: 500ms is 0.5, 5h is 5 * 3600 = 18000, 2d is 2 *
    // 86400 = 172800, and a bare 3600 is already seconds. A wait of 30f keeps its frame count and
    // also reads as 0.5 seconds, which is 60 frames to the second. Steps not written in frames
    // have -1 there, and the pinch, which gives no time, gets 0.3.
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
    // The slashes belong to the name; a comment starts with '#'.
    EXPECT_EQ(steps[14].name, "//header");
}

// What stands before '@' is the name and what follows is the tag. A missing name is the empty
// string and a missing tag is -1, so that "@0" still asks for a real tag 0. Digits without an '@'
// stay in the name: "mark2002@7" has tag 7, not 2002.
TEST(HeadlessScript, NodesAreNamedTaggedOrBoth) {
    struct Case { const char* line; Kind kind; const char* name; int tag; };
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

// The form of the arguments picks the kind: four numbers drag between points, two nodes give
// dragNodes, and a node with two numbers gives dragNodeBy, whose offset lands in numbers. A last
// argument with a time unit sets the length.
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
    // Without a time a drag takes 0.3 seconds, and 90f becomes 90 / 60 = 1.5. Offsets may be
    // negative, as in "40 -20", although a negative wait is refused.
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
        // Guards the steps[0] reads below, which need at least one step.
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

// The usage string is the rule for the command: its first word is the name and each further word
// stands for one argument a line must give. Commands are registered on the class and not on an
// object, so they are not tied to this test's own variables.
TEST(HeadlessScript, ProgramCommandsTakeTheArgumentsOfTheirUsage) {
    HeadlessScript::addCommand("seed");
    HeadlessScript::addCommand("progress N");
    std::vector<ScriptStep> steps;
    std::string error;
    // The trailing comment is cut off before arguments are counted, so progress gets exactly one,
    // kept as the text "4" and not turned into a number.
    ASSERT_TRUE(HeadlessScript::parse("seed\nprogress 4   # after the placing\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, Kind::command);
    EXPECT_EQ(steps[0].name, "seed");
    EXPECT_TRUE(steps[0].args.empty());
    EXPECT_EQ(steps[1].name, "progress");
    EXPECT_EQ(steps[1].args, (std::vector<std::string>{"4"}));

    // A command without arguments has its own message, while one with arguments answers with its
    // usage both for too few and for too many.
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

// Each refused line is put after a valid one, which lets the loop check two things at once: that
// the error counts lines correctly, and that a valid step read before the fault is not handed
// back.
TEST(HeadlessScript, RefusesBadLinesNamingThem) {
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
    };
    for (const char* line : bad) {
        std::vector<ScriptStep> steps;
        std::string error;
        std::string text = std::string("wait 1f\n") + line + "\n";
        EXPECT_FALSE(HeadlessScript::parse(text, steps, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
        // Parsing is all or nothing: the good first line must not leave its step behind.
        EXPECT_TRUE(steps.empty()) << "a refused script runs nothing: " << line;
    }
}

// load reports a file it cannot open in the same way as a bad line, with false and a text in
// error, so a caller needs one path for both.
TEST(HeadlessScript, MissingFileIsAnError) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(HeadlessScript::load("/nonexistent/script.txt", steps, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}
