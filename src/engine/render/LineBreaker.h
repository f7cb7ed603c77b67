#pragma once
// Where a paragraph may be broken into lines, and the lines it breaks into at a width, by the
// line-breaking rules of the text's own language (ICU's line iterator with the strict rules of
// Chinese): no line starts with closing punctuation (。，、！？：；）」』》…), none ends with
// opening punctuation (（「『《), and Latin words and numbers stay whole, even when a word alone
// is wider than the line. A last line of one or two characters pulls one piece of the line
// before down to it, so that "哦！" never stands alone.
//
//     auto lines = LineBreaker::breakLines(text, 300, [&](const std::string& s) { return width(s); });

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class LineBreaker {
public:
    using Measure = std::function<float(const std::string&)>;  // width of one line of UTF-8

    static std::vector<size_t> breakPoints(const std::string& utf8);  // byte offsets a line may end at, ascending; the last is the size
    static std::vector<std::string> breakLines(const std::string& paragraph, float maxWidth,
                                               const Measure& width);  // one paragraph (no newlines); maxWidth <= 0: one line
};

} // namespace engine
