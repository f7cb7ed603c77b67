/*
 * Converts between separated list texts and vectors, and makes the random draws. Both parsers
 * share splitPieces(), so they agree on how many pieces a text has.
 */
#include "base/MyUtility.h"

#include <cstdlib>

namespace {

// Splits at the separator; an empty text gives no piece and a trailing separator adds none.
std::vector<std::string> splitPieces(const std::string& s, char separator) {
    std::vector<std::string> pieces;
    if (s.empty()) return pieces;
    std::string::size_type start = 0;
    while (start < s.size()) {
        auto end = s.find(separator, start);
        if (end == std::string::npos) end = s.size();
        pieces.push_back(s.substr(start, end - start));
        // Steps over the separator. Two in a row leave an empty piece: "1,,2" gives "1", "" and
        // "2", which parseString2VecInt() turns into 1, 0, 2.
        start = end + 1;
    }
    return pieces;
}

} // namespace

std::vector<int> MyUtility::parseString2VecInt(const std::string& s, char separator) {
    std::vector<int> numbers;
    for (const auto& piece : splitPieces(s, separator)) {
        // Leading blanks and a sign are accepted; the digits at the start count; no digits gives 0.
        numbers.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
    }
    return numbers;
}

std::vector<std::string> MyUtility::parseString2VecStr(const std::string& s, char separator) {
    return splitPieces(s, separator);
}

std::string MyUtility::parseVecInt2Str(const std::vector<int>& v) {
    std::string text;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(v[i]);
    }
    return text;
}

// With weights 10, 20, 30 and x = 25 the sums run 10, 30, so the result is 1. An x above the
// total, such as 61, returns 3, one past the last index, which callers must handle before
// indexing.
int MyUtility::getIndexByRandNum(const std::vector<int>& weights, int x) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= x) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size());
}

std::vector<int> MyUtility::getRandomNumVec(int n) {
    std::vector<int> remaining;
    for (int i = 0; i < n; ++i) remaining.push_back(i);
    std::vector<int> order;
    for (int i = 0; i < n; ++i) {
        // Each number drawn is erased, so none repeats, and the list still holds at least one
        // entry here, so the modulo is never by zero.
        const auto at = static_cast<size_t>(lrand48() % static_cast<long>(remaining.size()));
        order.push_back(remaining[at]);
        remaining.erase(remaining.begin() + static_cast<long>(at));
    }
    return order;
}

bool MyUtility::isEmpty(const std::vector<engine::Node*>& nodes) {
    return nodes.empty();
}
