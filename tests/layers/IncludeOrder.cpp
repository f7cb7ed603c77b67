/*
 * Reads the README's table into a map from folder to rank, then walks the source folders and
 * compares the rank of each including file with that of the folder its include names. The map
 * comes first because both lookups, folderOf for the file and namedFolder for the include, search
 * its keys. Faults are collected and returned together, except that a missing table ends the check
 * at once.
 */
#include "IncludeOrder.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {

namespace {

const char* const kCheckedRoots[] = {"src", "desktop", "server", "tools"};

std::vector<std::string> backticked(const std::string& cell) {
    std::vector<std::string> out;
    static const std::regex item("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), item), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

// For "| 1 | Base | `src/base` |" this gives " 1 ", " Base " and " `src/base` ", spaces kept.
// Nothing follows the last bar, so no empty cell is added at the end.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');   // before the first bar
    while (std::getline(in, cell, '|')) out.push_back(cell);
    return out;
}

// The folder an include names: "data/X.h" -> "src/data"; "desktop/X.h" -> "desktop"; "" when
// its first part names no folder of the table.
std::string namedFolder(const std::string& include, const std::map<std::string, int>& ranks) {
    const std::string first = include.substr(0, include.find('/'));
    // Without a slash, find gives npos and substr returns the whole text, so a plain "X.h" names
    // no folder.
    if (first == include) return "";
    for (const std::string& candidate : {"src/" + first, first}) {
        if (ranks.count(candidate)) return candidate;
    }
    return "";
}

// The table folder a file of the tree belongs to ("src/data/X.cpp" -> "src/data").
std::string folderOf(const std::string& file, const std::map<std::string, int>& ranks) {
    std::string best;
    for (const auto& [folder, rank] : ranks) {
        // The longest match wins, so a row for a nested folder beats one for its parent. The added
        // slash keeps src/database from counting as src/data.
        if (file.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    }
    return best;
}

} // namespace

std::map<std::string, int> readRanks(const fs::path& tree, std::string& error) {
    std::map<std::string, int> ranks;
    std::ifstream readme(tree / "README.md");
    if (!readme) {
        error = "README.md cannot be read";
        return ranks;
    }
    bool inLayout = false;
    std::string line;
    while (std::getline(readme, line)) {
        // Every second-level heading switches the flag, so the section ends at the next one. A
        // "### " heading does not match and leaves it as it is.
        if (line.rfind("## ", 0) == 0) inLayout = line == "## Layout";
        if (!inLayout || line.rfind("| ", 0) != 0) continue;
        const auto row = cells(line);
        if (row.size() < 3) continue;
        int rank = 0;
        try {
            // stoi skips leading spaces, so " 3 " reads as 3, and it throws on cells that do not
            // start with a number.
            rank = std::stoi(row[0]);
        } catch (...) {
            continue;   // the header and its rule
        }
        // One row may list several folders, which then share a rank; a folder listed twice keeps
        // the later one.
        for (const std::string& folder : backticked(row[2])) ranks[folder] = rank;
    }
    if (ranks.empty()) error = "README.md has no table of ranks under \"## Layout\"";
    return ranks;
}

std::vector<Violation> check(const fs::path& tree) {
    std::vector<Violation> found;
    std::string error;
    const auto ranks = readRanks(tree, error);
    if (ranks.empty()) return {{"README.md", 0, "", error}};

    // Only quoted includes match, so system headers in angle brackets are left out. The anchor at
    // the line start also skips an include behind a "//".
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const char* root : kCheckedRoots) {
        if (!fs::is_directory(tree / root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(tree / root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = fs::relative(entry.path(), tree).generic_string();
            const std::string own = folderOf(file, ranks);
            // Without a rank of its own a file cannot be compared, so it is reported once and its
            // includes are not read.
            if (own.empty()) {
                found.push_back({file, 0, "", "its folder is in no row of the table"});
                continue;
            }
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(text, m, includeLine)) continue;
                const std::string include = m[1];
                const std::string target = namedFolder(include, ranks);
                if (target.empty()) {
                    // An include that names no layer must be a file found relative to the
                    // including one; that is the same folder, so there is no rank to compare.
                    if (!fs::exists(entry.path().parent_path() / include))
                        found.push_back({file, number, include, "names no folder of the table and no file beside it"});
                    continue;
                }
                // Equal ranks pass, so folders of one rank may include each other. at() finds both
                // keys, since both names were taken from the map.
                if (ranks.at(target) > ranks.at(own))
                    found.push_back({file, number, include,
                                     "upward: " + target + " (rank " + std::to_string(ranks.at(target)) + ") from " + own +
                                         " (rank " + std::to_string(ranks.at(own)) + ")"});
            }
        }
    }
    return found;
}

std::string describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": \"" + v.include + "\": " + v.why;
}

} // namespace layers
