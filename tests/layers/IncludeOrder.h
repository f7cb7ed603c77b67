#pragma once
// The include rule of the code's layers, as README.md "Layout" states it in its table: a file
// of a folder of rank R includes only headers of folders of rank R or lower. The checker reads
// the table from a tree's README.md and every `#include "..."` of its src/, desktop/, server/
// and tools/ (C++ sources and headers); an include is named by the folder it starts with
// ("data/UserStatusDAO.h" is src/data, "desktop/DesktopGame.h" is desktop/), or else is a file
// beside the including one (its own folder).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file;      // relative to the tree
    int line = 0;
    std::string include;   // the text between the quotes
    std::string why;
};

// Folder ("src/data", "desktop") to its rank; empty when the README has no such table.
std::map<std::string, int> readRanks(const std::filesystem::path& tree, std::string& error);

// Every include against the table; also the table's own faults (no table, a folder of the tree
// that no row names) as violations with line 0.
std::vector<Violation> check(const std::filesystem::path& tree);

std::string describe(const Violation& v);   // "src/data/X.cpp:3: \"app/Y.h\": why"

} // namespace layers
