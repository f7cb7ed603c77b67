#pragma once
// Finding and reading files. A name is looked up in the search paths in order (the first
// folder holding it wins), then in the resource root itself, so a name written from the root
// ("res/sound/se/...") is found too; relative search paths are relative to the resource root.
// Absolute names are used as they are. The game hands in both folders at start-up: the resource
// root (the current folder until then) and the writable folder (created on demand; asking for
// it before it is set is reported, and the current folder stands in).
// Names that come from downloaded data go through fullPathForUntrustedName, which refuses
// anything that could leave the resource roots.

#include <string>
#include <vector>

#include "engine/resources/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    // --- search paths ---
    void setSearchPaths(const std::vector<std::string>& paths);  // replaces the list
    void addSearchPath(const std::string& path, bool front = false);  // appends (or puts first)
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setResourceRoot(const std::string& root);           // where relative search paths start
    const std::string& getResourceRoot() const { return root_; }

    // --- names to paths ---
    std::string fullPathForFilename(const std::string& name) const;  // "" (and a reported miss) when nowhere
    std::string findFullPath(const std::string& name) const;         // same, never reports (optional files)
    std::string fullPathForUntrustedName(const std::string& name) const;  // "" for "..", absolute paths, schemes, or a miss
    static bool isSafeRelativeName(const std::string& name);        // no "..", not absolute, no scheme, no backslash
    bool isFileExist(const std::string& name) const;                 // found through the search paths (or absolute)
    static std::string normalize(const std::string& path);           // "a/./b//c" -> "a/b/c"

    // --- the writable folder ---
    std::string getWritablePath() const;                     // ends with "/"
    void setWritablePath(const std::string& path);           // the game's folder for what it writes

    // --- contents ---
    bool readFile(const std::string& name, std::string& out) const;   // whole file; false (reported) when missing
    std::string getStringFromFile(const std::string& name) const;     // "" when missing
    ValueMap getValueMapFromFile(const std::string& name) const;      // a plist dictionary; empty when missing or bad

private:
    FileUtils();
    std::string resolve(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    std::string root_;
    std::string writable_;
};

} // namespace engine
