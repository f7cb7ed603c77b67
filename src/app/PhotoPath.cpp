#include "app/PhotoPath.h"

#include <sys/stat.h>

#include "engine/resources/FileUtils.h"

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One file name of the writable folder: no folder part, nothing that means another folder.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

} // namespace

std::string PhotoPath::resolve(const std::string& name) {
    auto& files = engine::FileUtils::shared();
    if (name.find('/') == std::string::npos) {
        if (!isPlainFileName(name)) return "";
        std::string path = files.getWritablePath() + name;
        return isRegularFile(path) ? path : "";
    }
    if (!engine::FileUtils::isSafeRelativeName(name)) return "";
    return files.findFullPath(name);  // a missing picture is an empty slot, not a fault
}
