#pragma once
// A scripted session for the headless runner: one command a line, '#' starts a comment.
//
//   tap NAME                  taps the middle of the first visible node named NAME (any depth;
//                             "a/b" and "//a" patterns work too), the host's overlay searched
//                             first; refused when it is off the screen
//   tap NAME@TAG              the same, among the nodes NAME that carry the tag TAG
//   tap @TAG                  the first visible node with the tag TAG, whatever its name
//   tap X Y                   taps a point in design units (origin lower left, y up)
//   drag X1 Y1 X2 Y2 [TIME]   finger down at X1 Y1, slides to X2 Y2 over TIME (default 0.3s), up
//   drag NAME TO [TIME]       from the middle of node NAME to the middle of node TO (as tap finds them)
//   drag NAME DX DY [TIME]    from the middle of node NAME by DX DY design units
//   pinch X Y FROM TO [TIME]  two fingers around X Y, FROM apart to TO apart (design units)
//   wait TIME                 runs frames: "2s", "500ms", "30f" (a bare number is seconds)
//   background                the app goes to the background (as when the window is minimised)
//   foreground                and comes back
//   clock TIME                moves the game clock forward: "3600", "90m", "5h", "2d"
//   shot NAME                 saves the frame as drawn now to SHOTS/NAME.png
//   expect NAME               stops the run with an error unless a visible node NAME exists
//                             (NAME@TAG and @TAG as for tap)
//   WORD [ARG...]             a command the program added (DesktopLoop::setCommand) with the
//                             arguments its usage names, e.g. the game's "seed" and "progress N"
//
// Frames are 1/60 s. A script that cannot be read is refused as a whole, naming the line:
// it must be a regular file of at most kMaxScriptBytes with lines of at most kMaxLineBytes (a
// UTF-8 byte order mark at its start is skipped); a wait, drag or pinch lasts at most a day
// and a clock step at most 100 years; points lie within kFarthestPoint design units of the
// origin. An error quotes at most kQuotedCharacters characters of the line.

#include <string>
#include <vector>

namespace engine {

struct ScriptStep {
    enum class Kind { tapNode, tapPoint, drag, dragNodes, dragNodeBy, pinch, wait, background, foreground, clock, shot, expect, command };
    Kind kind = Kind::wait;
    int line = 0;                  // 1-based line in the file
    std::string name;              // node pattern (tapNode, dragNodes, dragNodeBy, expect; "" with a tag: any name), picture name (shot) or the command's word
    int tag = -1;                  // the tag the node must carry ("NAME@TAG", "@TAG"), -1 for any
    std::string target;            // dragNodes: the node pattern the finger ends on
    int targetTag = -1;            // dragNodes: the tag that node must carry, -1 for any
    std::vector<float> numbers;    // positions and distances in design units
    std::vector<std::string> args; // command: its arguments, as many as its usage names
    double seconds = 0;            // wait, drag, pinch: duration; clock: seconds forward
    int frames = -1;               // wait given in frames ("30f"), else -1
};

class HeadlessScript {
public:
    static constexpr long kMaxScriptBytes = 1024 * 1024;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr double kLongestWaitSeconds = 86400;                        // a day
    static constexpr double kLongestClockStepSeconds = 100 * 365.25 * 86400;    // 100 years
    static constexpr double kFarthestPoint = 100000;
    static constexpr size_t kQuotedCharacters = 80;


    static bool parse(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);  // false: error names the line
    static bool load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);   // reads and parses a file
    static void addCommand(const std::string& usage);  // "word ARG..."; parse accepts the word with that many arguments from now on
    static std::string excerpt(const std::string& text);  // text cut to kQuotedCharacters characters ("..." after), for error lines
};

} // namespace engine
