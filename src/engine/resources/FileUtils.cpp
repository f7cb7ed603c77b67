/*
 * Turns resource names into paths and reads the files behind them. Every lookup by name ends in
 * resolve, which asks the disk each time and remembers nothing, so a changed search path or root
 * counts from the next call. The reading methods build on the lookup that reports a miss, while
 * the optional lookups stay silent. Paths and folders sit in one shared object without a lock, so
 * set them before other threads read.
 */
#include "engine/resources/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/resources/PlistReader.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() : root_(".") {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) searchPaths_.insert(searchPaths_.begin(), path);
    else searchPaths_.push_back(path);
}

// An empty root becomes "." because resolve puts "/" after it, which would turn a relative name
// into an absolute one.
void FileUtils::setResourceRoot(const std::string& root) { root_ = root.empty() ? "." : root; }

std::string FileUtils::normalize(const std::string& path) {
    if (path.empty()) return path;
    // Works on the text alone, without the disk: "a/../b" becomes "b" even if "a" is a link. The
    // next line drops a trailing slash but keeps "/" itself.
    std::string out = fs::path(path).lexically_normal().generic_string();
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

namespace {
bool isRegularFile(const std::string& p) {
    struct stat st;
    // stat follows links, so a link to a file counts as a file; folders do not.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] == '/') return isRegularFile(name) ? normalize(name) : "";
    std::vector<std::string> folders = searchPaths_;
    folders.push_back("");  // the resource root itself, last
    for (const std::string& folder : folders) {
        // With root "." and folder "res", the name "a.png" is tried as "./res/a.png" and returned
        // as "res/a.png". An absolute folder is used without the root, and the empty one stands
        // for the root.
        std::string base = folder.empty() || folder[0] != '/' ? (folder.empty() ? root_ : root_ + "/" + folder) : folder;
        std::string candidate = base + "/" + name;
        if (isRegularFile(candidate)) return normalize(candidate);
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string p = resolve(name);
    if (p.empty()) Log::missing("files", name.empty() ? "(empty name)" : name, "not found in the search paths");
    return p;
}

std::string FileUtils::findFullPath(const std::string& name) const { return resolve(name); }

bool FileUtils::isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find(':') != std::string::npos) return false;  // "http:", "file:", "C:"
    if (name.find('\0') != std::string::npos) return false;
    // Whole path parts are compared, so "a..b/c.png" passes while "a/../b.png" is refused.
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

std::string FileUtils::fullPathForUntrustedName(const std::string& name) const {
    if (!isSafeRelativeName(name)) {
        Log::error("files", name, "refused: a resource name must stay inside the resource folders");
        return "";
    }
    return fullPathForFilename(name);
}

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name).empty(); }

std::string FileUtils::getWritablePath() const {
    std::string dir = writable_;
    if (dir.empty()) {
        Log::error("files", "writable folder", "not set: the game hands it in at start-up; using the current folder");
        dir = ".";
    }
    // The error_code form does not throw when the folder cannot be made; the path is returned
    // either way.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (dir.back() != '/') dir += '/';
    return dir;
}

void FileUtils::setWritablePath(const std::string& path) { writable_ = path; }

// On failure out keeps what it held; it is assigned only after the file has been opened.
bool FileUtils::readFile(const std::string& name, std::string& out) const {
    std::string p = fullPathForFilename(name);
    if (p.empty()) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        Log::error("files", name, "cannot be read");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    readFile(name, out);
    return out;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string xml;
    if (!readFile(name, xml)) return {};
    std::string error;
    Value v = PlistReader::parse(xml, error);
    // The error text decides whether parsing failed, so it is checked before the type of the
    // value.
    if (!error.empty()) {
        Log::error("plist", name, error);
        return {};
    }
    if (v.getType() != Value::Type::map) {
        Log::error("plist", name, "the top-level value is not a dictionary");
        return {};
    }
    return v.asValueMap();
}

} // namespace engine
