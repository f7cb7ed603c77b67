/*
 * Checks that includes in a source tree respect a ranking of its folders. check() first has
 * readRanks() take folder ranks from the tree's README.md and builds Rules on that map, then walks
 * the checked roots and reads each C++ file line by line. An include goes through parseInclude(),
 * then resolve() to find a real file, or namedFolder() when there is none; the owning folder that
 * results is put to Rules::refusal(). Problems are gathered as Violation values rather than
 * thrown. checkOrder() is separate: it compares the same map with an expected order of layers and
 * reads no files.
 */
#include "IncludeOrder.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {

namespace {

// Walked in this order by check(); a root the tree lacks is skipped, so a small fixture tree needs
// only some of them.
const char* const kCheckedRoots[] = {"src", "desktop", "server", "tools", "tests", "bench", "fuzz"};

// Test folders that are no layer's: where their rank comes from.
const char* const kUseEverything[] = {"bench", "fuzz", "tests/e2e", "tests/host", "tests/assets", "tests/server"};
// These have no namesake under src/ to take a rank from, so rankOf() gives them the lowest rank of
// the table.
const char* const kBottomParts[] = {"tests/audio", "tests/render", "tests/layers"};
constexpr const char* kSupport = "tests/support";

// rfind with position 0 can match only at the very start, so the rest of the text is not searched.
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The texts between backticks of a table cell.
std::vector<std::string> backticked(const std::string& cell) {
    std::vector<std::string> out;
    size_t open = cell.find('`');
    while (open != std::string::npos) {
        const size_t close = cell.find('`', open + 1);
        // An opening backtick without a partner ends the scan; the texts found before it are kept.
        if (close == std::string::npos) break;
        out.push_back(cell.substr(open + 1, close - open - 1));
        open = cell.find('`', close + 1);
    }
    return out;
}

// Splits a table row at its bars. "| 1 | low | `src/low` |" gives " 1 ", " low " and " `src/low`
// ": blanks stay, and the last bar adds no empty cell because nothing follows it.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');   // before the first bar
    while (std::getline(in, cell, '|')) out.push_back(cell);
    return out;
}

// `#include "x"` or `#include <x>` at the start of a line (blanks allowed around the #).
bool parseInclude(const std::string& line, std::string& target, bool& angle) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
    // The opening character decides the closing one, so a quoted target may contain '>' and an
    // angle one may contain '"'. Both outputs are meaningful only when the function returns true.
    angle = line[i] == '<';
    const size_t close = line.find(angle ? '>' : '"', i + 1);
    if (close == std::string::npos) return false;
    target = line.substr(i + 1, close - i - 1);
    return true;
}

// Answers which folder a file belongs to, what rank that folder has and whether one folder may
// include another. Folders of the table carry their own rank; test folders, bench and fuzz get one
// derived from it.
class Rules {
public:
    explicit Rules(const std::map<std::string, int>& ranks) : ranks_(ranks) {
        for (const auto& [folder, rank] : ranks) {
            top_ = std::max(top_, rank);
            bottom_ = std::min(bottom_, rank);
            // The highest rank under src/ is kept apart from top_, because tests/support may use
            // the src/ layers but not folders ranked above them, such as desktop.
            if (startsWith(folder, "src/")) srcTop_ = std::max(srcTop_, rank);
        }
    }

    bool isTable(const std::string& folder) const { return ranks_.count(folder) != 0; }

    // The folder a file of the tree belongs to: a folder of the table (the longest that holds
    // it), a test folder (tests/<x>), bench or fuzz; "" for none.
    std::string ownerOf(const std::string& file) const {
        // The slash added before comparing keeps "src/database/X.h" from counting as part of
        // "src/data". The longest match wins, so a nested folder with its own row goes before its
        // parent.
        std::string best;
        for (const auto& [folder, rank] : ranks_)
            if (startsWith(file, folder + "/") && folder.size() > best.size()) best = folder;
        if (!best.empty()) return best;
        if (startsWith(file, "tests/")) {
            // Position 6 is just past "tests/". "tests/low/LowTest.h" has its next slash at 9 and
            // gives "tests/low"; a file lying directly in tests/ has none and belongs to no
            // folder.
            const size_t slash = file.find('/', 6);
            return slash == std::string::npos ? "" : file.substr(0, slash);
        }
        for (const char* root : {"bench", "fuzz"})
            if (startsWith(file, std::string(root) + "/")) return root;
        return "";
    }

    // The rank of a folder of the table or of a test folder; INT_MIN when no rule gives one.
    int rankOf(const std::string& folder) const {
        // A row of the table goes before the built-in rules, so listing a test folder in the
        // README would override the rank derived for it here.
        if (isTable(folder)) return ranks_.at(folder);
        for (const char* f : kUseEverything)
            if (folder == f) return top_;
        for (const char* f : kBottomParts)
            if (folder == f) return bottom_;
        if (folder == kSupport) return srcTop_;
        // A test folder takes the rank of its namesake: "tests/low" drops six characters to "low"
        // and gets the rank of "src/low". Without such a row it falls through to INT_MIN.
        if (startsWith(folder, "tests/") && isTable("src/" + folder.substr(6))) return ranks_.at("src/" + folder.substr(6));
        return INT_MIN;
    }

    // Where an include of a file of `own` is looked for after its own folder, in order.
    static std::vector<std::string> rootsOf(const std::string& own) {
        if (own == "bench") return {"bench", "tests", "src", ""};
        if (own == "fuzz") return {"fuzz", "src", ""};
        if (startsWith(own, "tests/")) return {"tests", "src", ""};
        // The empty root stands for the top of the tree, which lets "desktop/X.h" be found from
        // the checkout.
        return {"src", ""};
    }

    // Why `own` may not include a file of `target`; "" when it may.
    std::string refusal(const std::string& own, const std::string& target) const {
        if (own == target) return "";
        const int ownRank = rankOf(own), targetRank = rankOf(target);
        // Asked before ranks are compared: bench, for example, has the top rank, and a folder of
        // that same rank would otherwise be allowed to include it.
        if (isTable(own) && !isTable(target)) return "the game's code includes the test folder " + target;
        // tests/support has the top rank of src/, so the comparison below would refuse it to the
        // tests of lower layers. This exception has to come first.
        if (!isTable(own) && target == kSupport) return "";
        if (targetRank == INT_MIN) return target + " has no rule";
        // Equal ranks pass, so folders of one rank may include each other. Rank 1 including rank 2
        // is refused, rank 2 including rank 1 is not.
        if (targetRank > ownRank)
            return "upward: " + target + " (rank " + std::to_string(targetRank) + ") from " + own + " (rank " +
                   std::to_string(ownRank) + ")";
        return "";
    }

private:
    // Held by reference: the map given to the constructor must outlive this object. In check() it
    // is a local declared before the Rules.
    const std::map<std::string, int>& ranks_;
    // Each starts at the far end of int, so the first rank seen replaces it whatever its value,
    // negative ranks included.
    int top_ = INT_MIN, bottom_ = INT_MAX, srcTop_ = INT_MIN;
};

// The file of the tree an include reaches, relative to the tree; "" when it reaches none.
std::string resolve(const fs::path& tree, const std::string& file, const std::string& include, bool angle,
                    const std::vector<std::string>& roots) {
    std::vector<fs::path> bases;
    // Only a quoted include looks beside the including file, and it does so before the roots; an
    // angle include goes straight to them.
    if (!angle) bases.push_back(fs::path(file).parent_path());
    for (const std::string& root : roots) bases.push_back(root);
    for (const fs::path& base : bases) {
        // Normalizing is done on the text of the path: "src/low" with "../high/High.h" becomes
        // "src/high/High.h", so the file is credited to the folder it really lies in. A path still
        // starting with ".." has climbed above the tree.
        const fs::path relative = (base / include).lexically_normal();
        if (relative.empty() || *relative.begin() == "..") continue;   // out of the tree
        if (fs::is_regular_file(tree / relative)) return relative.generic_string();
    }
    return "";
}

// The folder an include of no file names: its first part below one of the roots, a folder of
// the table first ("data/Gone.h" is src/data, not tests/data), then a test folder with a rule.
std::string namedFolder(const Rules& rules, const std::string& include, bool angle, const std::vector<std::string>& roots) {
    const fs::path normal = fs::path(include).lexically_normal();
    // A bare name such as "Gone.h" has no folder part and so names no folder.
    if (normal.empty() || *normal.begin() == ".." || !normal.has_parent_path()) return "";
    const std::string first = normal.begin()->string();
    for (const std::string& root : roots) {
        const std::string folder = root.empty() ? first : root + "/" + first;
        if (rules.isTable(folder)) return folder;
    }
    if (angle) return "";   // an angle include of no folder of the table is a system header
    // Reached only by quoted includes. "support/Gone.h" from a test names tests/support this way,
    // as no row of the table matched it first.
    for (const std::string& root : roots)
        if (root == "tests" && rules.rankOf(root + "/" + first) != INT_MIN) return root + "/" + first;
    return "";
}

} // namespace

// Reads the ranks from the Layout section's table: first cell the rank, third cell the folders in
// backticks. The error is set only when the returned map is empty, so callers may test either one.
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
        // Any second-level heading switches the state, so tables in later sections are ignored. A
        // "### " line does not match and leaves the section open.
        if (line.rfind("## ", 0) == 0) inLayout = line == "## Layout";
        if (!inLayout || line.rfind("| ", 0) != 0) continue;
        const auto row = cells(line);
        if (row.size() < 3) continue;
        int rank = 0;
        try {
            // stoi skips the blank before the number and stops at the one after it. A cell with no
            // number, like a column title or dashes, throws and drops the row.
            rank = std::stoi(row[0]);
        } catch (...) {
            continue;   // the header and its rule
        }
        // One row may rank several folders. A folder named in two rows keeps the rank of the later
        // one.
        for (const std::string& folder : backticked(row[2])) ranks[folder] = rank;
    }
    if (ranks.empty()) error = "README.md has no table of ranks under \"## Layout\"";
    return ranks;
}

std::vector<std::string> checkOrder(const std::map<std::string, int>& ranks,
                                    const std::vector<std::vector<std::string>>& order) {
    std::vector<std::string> problems;
    std::set<std::string> listed;
    // False until one entry has been ranked, so the first is not compared with the initial 0 of
    // previous and may have any rank.
    bool any = false;
    int previous = 0;
    std::string previousFolder;
    for (const auto& entry : order) {
        bool first = true;
        int rank = 0;
        std::string firstFolder;
        for (const std::string& folder : entry) {
            listed.insert(folder);
            const auto it = ranks.find(folder);
            if (it == ranks.end()) {
                problems.push_back(folder + " is in no row of the table");
                continue;
            }
            if (first) {
                // The first folder the table knows sets the entry's rank; the others are measured
                // against it.
                rank = it->second;
                firstFolder = folder;
                first = false;
            } else if (it->second != rank) {
                problems.push_back(folder + " is not on the rank of " + firstFolder);
            }
        }
        // No folder of this entry is in the table. That was reported above, and the next entry is
        // compared with the last one that had a rank.
        if (first) continue;
        // Strictly greater is required, so two entries sharing a rank are reported too.
        if (any && rank <= previous) problems.push_back(firstFolder + " is not above " + previousFolder);
        any = true;
        previous = rank;
        previousFolder = firstFolder;
    }
    // The reverse direction: folders ranked by the table that no entry mentioned.
    for (const auto& [folder, rank] : ranks)
        if (!listed.count(folder)) problems.push_back(folder + " of the table is left out of the order");
    return problems;
}

std::vector<Violation> check(const fs::path& tree, const std::vector<std::string>& skip) {
    std::vector<Violation> found;
    std::string error;
    const auto ranks = readRanks(tree, error);
    // Without ranks no include can be judged, so the table's fault is the only violation returned.
    if (ranks.empty()) return {{"README.md", 0, "", error}};
    const Rules rules(ranks);

    for (const char* root : kCheckedRoots) {
        if (!fs::is_directory(tree / root)) continue;
        for (auto it = fs::recursive_directory_iterator(tree / root); it != fs::recursive_directory_iterator(); ++it) {
            // Relative with forward slashes, the form that the table, the skip list and the rules'
            // prefixes use.
            const std::string file = fs::relative(it->path(), tree).generic_string();
            if (it->is_directory()) {
                // Keeps the iterator from descending. The path must equal an entry of skip
                // exactly, and the files below are then never visited.
                if (std::find(skip.begin(), skip.end(), file) != skip.end()) it.disable_recursion_pending();
                continue;
            }
            const std::string ext = it->path().extension().string();
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string own = rules.ownerOf(file);
            if (own.empty() || rules.rankOf(own) == INT_MIN) {
                found.push_back({file, 0, "", "its folder is in no row of the table and under no rule for tests"});
                continue;
            }
            const auto roots = Rules::rootsOf(own);
            std::ifstream in(it->path());
            std::string text, include;
            int number = 0;
            bool inComment = false;
            while (std::getline(in, text)) {
                ++number;
                if (inComment) {
                    if (text.find("*/") != std::string::npos) inComment = false;
                    // Lines within a block comment are passed over, the closing one included, so
                    // an include quoted there is not counted.
                    continue;
                }
                const size_t open = text.find("/*");
                // The state changes only when the comment stays open past this line; the line
                // itself is still parsed below.
                if (open != std::string::npos && text.find("*/", open + 2) == std::string::npos) inComment = true;
                bool angle = false;
                if (!parseInclude(text, include, angle)) continue;
                const std::string reached = resolve(tree, file, include, angle, roots);
                // A file that was found decides by where it lies; only an include that reached
                // nothing is judged by its spelling.
                const std::string target = reached.empty() ? namedFolder(rules, include, angle, roots) : rules.ownerOf(reached);
                if (target.empty()) {
                    // Three cases have no target folder: a file found outside the ruled folders
                    // and a quoted include that leads nowhere are reported, while an angle include
                    // that leads nowhere is taken as a system header.
                    if (!reached.empty()) found.push_back({file, number, include, "reaches a file outside every folder of the rules"});
                    else if (!angle) found.push_back({file, number, include, "reaches no file of the tree and names no folder of it"});
                    continue;
                }
                const std::string why = rules.refusal(own, target);
                if (!why.empty()) found.push_back({file, number, include, why});
            }
        }
    }
    return found;
}

std::string describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": \"" + v.include + "\": " + v.why;
}

} // namespace layers
