#pragma once
// Where the texts a player can meet are kept, for the tests that read them all: the scene files
// (their texts and button titles), JSON documents (the master data, the credits), the string
// literals of the code and of the art pipeline (the stand-ins' texts, the texts drawn into
// pictures) and plain lines (the desktop entry). Each piece keeps where it came from: its file
// from the repository's root (res/... for a built scene file) and its place there.
//
//     textsources::Pieces all = textsources::sceneFileTexts(builtResRoot() + "/res", "res/");

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <picojson.h>

#include "assets/AssetChecker.h"

namespace textsources {

namespace fs = std::filesystem;

inline const std::string& sourceDir() {   // the repository
    static const std::string dir = ZURURIVA_SOURCE_DIR;
    return dir;
}

inline std::string builtResRoot() {
    const char* root = std::getenv("ZURURIVA_RES_DIR");
    return root && *root ? root : ZURURIVA_BINARY_DIR;
}

inline std::string report(const assetcheck::Problems& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p + "\n";
    return out;
}

inline void eraseAll(std::string& s, const std::string& what) {
    for (size_t at; !what.empty() && (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

struct Piece {
    std::string where;   // file and place ("src/platform/DesktopOverlay.cpp:192", "res/credit.csb text")
    std::string text;
};
using Pieces = std::vector<Piece>;

inline picojson::value readJson(const std::string& path) {
    picojson::value v;
    std::string error;
    assetcheck::parseJson(path, v, error);
    return v;
}

// The strings of a JSON document: all of them (keys empty), or those under the keys named.
inline void jsonStrings(const picojson::value& v, const std::string& where, const std::vector<std::string>& keys,
                        Pieces& out, bool under = false) {
    if (v.is<std::string>() && (keys.empty() || under)) out.push_back({where, v.get<std::string>()});
    if (v.is<picojson::array>())
        for (const auto& item : v.get<picojson::array>()) jsonStrings(item, where, keys, out, false);
    if (v.is<picojson::object>())
        for (const auto& [key, value] : v.get<picojson::object>()) {
            const bool named = std::find(keys.begin(), keys.end(), key) != keys.end();
            jsonStrings(value, value.is<std::string>() ? where + " " + key : where, keys, out, named);
        }
}

// What the scene files below a folder show: their texts and button titles.
inline Pieces sceneFileTexts(const std::string& folder, const std::string& shownAs) {
    Pieces out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".csb")
            jsonStrings(readJson(entry.path().string()), shownAs + fs::relative(entry.path(), folder).string(), {"text", "title"}, out);
    return out;
}

// The string literals of a C++ or Python source, comments left out.
inline Pieces sourceLiterals(const std::string& text, const std::string& where) {
    Pieces out;
    const bool python = where.size() > 3 && where.compare(where.size() - 3, 3, ".py") == 0;
    auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (python ? c == '#' : (c == '/' && at(i + 1) == '/')) {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (!python && c == '/' && at(i + 1) == '*') {
            const size_t end = std::min(text.find("*/", i + 2), text.size());
            line += static_cast<int>(std::count(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end), '\n'));
            i = std::min(end + 2, text.size());
        } else if (!python && c == '\'') {   // a character constant: '"' starts no string
            i += at(i + 1) == '\\' ? 4 : 3;
        } else if (c == '"' || (python && c == '\'')) {
            const std::string close(python && at(i + 1) == c && at(i + 2) == c ? 3 : 1, c);
            const int startLine = line;
            std::string s;
            size_t k = i + close.size();
            while (k < text.size() && text.compare(k, close.size(), close) != 0) {
                if (text[k] == '\\' && k + 1 < text.size()) s += text[k++];
                line += text[k] == '\n';
                s += text[k++];
            }
            out.push_back({where + ":" + std::to_string(startLine), s});
            i = std::min(k + close.size(), text.size());
        } else {
            line += c == '\n';
            ++i;
        }
    }
    return out;
}

inline Pieces fileLiterals(const std::string& relative) {
    return sourceLiterals(assetcheck::readText(sourceDir() + "/" + relative), relative);
}

inline Pieces fileLines(const std::string& relative) {
    Pieces out;
    std::istringstream in(assetcheck::readText(sourceDir() + "/" + relative));
    int n = 0;
    for (std::string line; std::getline(in, line);) out.push_back({relative + ":" + std::to_string(++n), line});
    return out;
}

} // namespace textsources
