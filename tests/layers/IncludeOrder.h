#pragma once
// The include rule of the code's layers, as README.md "Layout" states it in its table: a file
// of a folder of rank R includes only headers of folders of rank R or lower.
//
// The checker reads the table from a tree's README.md and every include of its src/, desktop/,
// server/, tools/, tests/, bench/ and fuzz/ (C++ sources and headers), quoted and angle alike.
// An include is resolved the way the compiler finds it: a quoted one first beside the including
// file, then in the include roots of its folder (src/ and the checkout for the game's code;
// tests/ first for the tests, bench/ and tests/ for the benchmarks), with ".." resolved, so
// "low/../high/X.h" and "../high/X.h" are the high folder's. An include of no file of the tree
// is named by the folder its first part names there ("data/Gone.h" is src/data); a quoted one
// that names nothing is a fault, an angle one a system header.
//
// The tests' own rule: tests/<layer> (the folder named like a layer of src/) may use that layer
// and the layers below, the test folders of those layers, and tests/support; tests/audio,
// tests/render and tests/layers test the bottom layer's parts and rank with it; tests/support
// may use every layer of src/; tests/e2e, tests/host, tests/assets, tests/server, bench/ and
// fuzz/ may use everything. The game's code never includes a test folder.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file;      // relative to the tree
    int line = 0;
    std::string include;   // the text between the quotes or the angle brackets
    std::string why;
};

// Folder ("src/data", "desktop") to its rank; empty when the README has no such table.
std::map<std::string, int> readRanks(const std::filesystem::path& tree, std::string& error);

// The layers bottom up as a reader expects them, each entry the folders of one rank. Returns
// what is wrong with the table against it: a folder of the table the list leaves out, a folder
// the table lacks, two entries in the wrong order, the folders of one entry on different ranks.
std::vector<std::string> checkOrder(const std::map<std::string, int>& ranks,
                                    const std::vector<std::vector<std::string>>& order);

// Every include against the table; also the table's own faults (no table, a folder of the tree
// that no row and no test rule names) as violations with line 0. Folders of `skip` (relative to
// the tree, such as a fixture of this test) are not read.
std::vector<Violation> check(const std::filesystem::path& tree, const std::vector<std::string>& skip = {});

std::string describe(const Violation& v);   // "src/data/X.cpp:3: \"app/Y.h\": why"

} // namespace layers
