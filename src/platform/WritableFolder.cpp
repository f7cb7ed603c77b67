/*
 * Looks the variable up on each call, treats an empty value as unset, and returns the path even
 * when creation fails.
 */
#include "platform/WritableFolder.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string WritableFolder::path() {
    const char* dir = std::getenv("ZURURIVA_DATA_DIR");
    std::string folder = dir && *dir ? dir : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace platform
