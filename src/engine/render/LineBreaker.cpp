#include "engine/render/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

// One line iterator per thread: making one loads the rules and dictionaries (about a millisecond).
icu::BreakIterator* lineIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator;
    thread_local bool tried = false;
    if (!tried) {
        tried = true;
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::createFromName("zh@lb=strict"), status));
        if (U_FAILURE(status)) {
            Log::error("text", "line breaking", std::string("ICU has no line rules: ") + u_errorName(status));
            iterator.reset();
        }
    }
    return iterator.get();
}

std::string trimRight(const std::string& s) {
    size_t end = s.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

} // namespace

std::vector<size_t> LineBreaker::breakPoints(const std::string& utf8) {
    std::vector<size_t> points;
    icu::BreakIterator* it = lineIterator();
    if (!it || utf8.empty()) {
        points.push_back(utf8.size());
        return points;
    }
    // UTF-8 text in place: the iterator's positions are byte offsets
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_FAILURE(status)) {
        points.push_back(utf8.size());
        return points;
    }
    it->setText(text, status);
    for (int32_t p = it->next(); p != icu::BreakIterator::DONE && U_SUCCESS(status); p = it->next())
        points.push_back(static_cast<size_t>(p));
    utext_close(text);
    if (points.empty() || points.back() != utf8.size()) points.push_back(utf8.size());
    return points;
}

std::vector<std::string> LineBreaker::breakLines(const std::string& paragraph, float maxWidth, const Measure& width) {
    if (maxWidth <= 0 || width(paragraph) <= maxWidth) return {paragraph};

    // the pieces between break points, laid greedily: a line takes pieces while it fits (its
    // trailing spaces hang out of the line); a piece wider than a line stands alone on one
    std::vector<std::vector<std::string>> lines(1);
    std::string current;
    size_t from = 0;
    for (size_t to : breakPoints(paragraph)) {
        std::string piece = paragraph.substr(from, to - from);
        from = to;
        if (!current.empty() && width(trimRight(current + piece)) > maxWidth) {
            lines.emplace_back();
            current.clear();
        }
        lines.back().push_back(piece);
        current += piece;
    }

    auto join = [](const std::vector<std::string>& pieces) {
        std::string s;
        for (const std::string& p : pieces) s += p;
        return trimRight(s);
    };
    // a last line of one or two characters takes the last piece of the line before, when that
    // leaves the line before something and the last line still fits
    if (lines.size() >= 2) {
        std::vector<std::string>& last = lines.back();
        std::vector<std::string>& before = lines[lines.size() - 2];
        if (Utf8::length(join(last)) <= 2 && before.size() >= 2) {
            std::vector<std::string> pulled = last;
            pulled.insert(pulled.begin(), before.back());
            if (width(join(pulled)) <= maxWidth) {
                last = pulled;
                before.pop_back();
            }
        }
    }

    std::vector<std::string> out;
    for (const auto& pieces : lines) out.push_back(join(pieces));
    return out;
}

} // namespace engine
