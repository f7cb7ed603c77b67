#pragma once
// What a reader of the game's Chinese text expects of a laid-out label, checked line by line:
// no line starts with closing punctuation or ends with opening punctuation, no Latin word or
// number is split across a soft break, a paragraph's last line is not one or two characters
// after a soft break, and the lines fit the label's area (no line wider than it, no more lines
// than its height holds). Each fault is one line naming the text and what is wrong.
//
//     auto faults = textrules::faults("shop toy 3", text->getString(), text->getRun(), area);

#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/math/Size.h"
#include "engine/render/TextRun.h"

namespace textrules {

inline const std::u32string& closing() {
    static const std::u32string set = U"。，、！？：；）」』》…";
    return set;
}
inline const std::u32string& opening() {
    static const std::u32string set = U"（「『《";
    return set;
}

inline bool latinOrDigit(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline std::vector<std::string> faults(const std::string& what, const std::string& text, const engine::TextRun& run,
                                       const engine::Size& area) {
    std::vector<std::string> out;
    auto fault = [&](const std::string& s) { out.push_back(what + ": " + s + " in \"" + text + "\""); };
    // what lies in the text between one line and the next: a newline is the writer's own break,
    // a space a break between words, nothing a break inside a word or between characters
    std::vector<std::string> gapBefore(run.lines.size(), "\n");
    size_t at = 0;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const size_t found = text.find(run.lines[i], at);
        if (found == std::string::npos) continue;
        if (i > 0) gapBefore[i] = text.substr(at, found - at);
        at = found + run.lines[i].size();
    }
    auto hard = [&](size_t i) { return gapBefore[i].find('\n') != std::string::npos; };
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const std::vector<uint32_t> cps = engine::Utf8::decode(run.lines[i]);
        if (cps.empty()) continue;
        const std::string line = "line " + std::to_string(i + 1) + " \"" + run.lines[i] + "\"";
        if (closing().find(static_cast<char32_t>(cps.front())) != std::u32string::npos) fault(line + " starts with closing punctuation");
        if (opening().find(static_cast<char32_t>(cps.back())) != std::u32string::npos) fault(line + " ends with opening punctuation");
        if (i > 0 && !hard(i)) {
            const std::vector<uint32_t> before = engine::Utf8::decode(run.lines[i - 1]);
            if (gapBefore[i].empty() && !before.empty() && latinOrDigit(before.back()) && latinOrDigit(cps.front()))
                fault(line + " splits a word");
            const bool lastOfParagraph = i + 1 == run.lines.size() || hard(i + 1);
            if (lastOfParagraph && cps.size() <= 2) fault(line + " stands alone with one or two characters");
        }
        if (area.width > 0 && i < run.lineWidths.size() && run.lineWidths[i] > area.width + 0.5f)
            fault(line + " is " + std::to_string(static_cast<int>(run.lineWidths[i])) + " wide in a label " +
                  std::to_string(static_cast<int>(area.width)) + " wide");
    }
    const float height = run.lineHeight * static_cast<float>(run.lines.size());
    if (area.height > 0 && height > area.height + 0.5f)
        fault(std::to_string(run.lines.size()) + " lines are " + std::to_string(static_cast<int>(height)) +
              " high in a label " + std::to_string(static_cast<int>(area.height)) + " high");
    return out;
}

} // namespace textrules
