/*
 * Copies pictures into the data folder under names made here, and writes text files there.
 * copyIn() checks the source, settles the extension, gets a free name from makeName() and leaves
 * the writing to SafeFile; an empty result means failure, with the reason in error.
 */
#include "platform/DesktopFiles.h"

#include "engine/device/Clock.h"
#include "engine/device/SafeFile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace platform {

std::string DesktopFiles::makeName(const std::string& folder, const std::string& prefix, const std::string& ext) {
    const std::string stem = folder + "/" + prefix + "-" + std::to_string(engine::Clock::now()) + "-";
    for (int n = 1;; ++n) {
        std::string candidate = stem + std::to_string(n) + ext;
        std::error_code ec;
        // symlink_status looks at the entry itself, so a link that points nowhere still counts as
        // taken. With photo-100-1.png present, photo-100-2.png is returned; nothing is created
        // yet.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

std::string DesktopFiles::copyIn(const std::string& source, const std::string& folder, const std::string& subfolder,
                                 const std::string& prefix, std::string& error) {
    std::error_code ec;
    if (source.empty() || !fs::is_regular_file(source, ec)) {
        error = "no picture at the given path";
        return "";
    }
    std::string ext = fs::path(source).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".jpeg") ext = ".jpg";
    // shot.JPEG ends as .jpg; .gif or no extension ends as .png.
    if (ext != ".jpg") ext = ".png";
    const std::string target = makeName(folder + "/" + subfolder, prefix, ext);
    // SafeFile gets the name relative to folder (gallery/photo-100-1.png); the caller gets the
    // full path.
    const std::string name = subfolder + "/" + fs::path(target).filename().string();
    std::string why;
    if (!engine::SafeFile::copyNew(source, folder, name, &why)) {
        error = "the copy failed (" + why + ")";
        return "";
    }
    return target;
}

bool DesktopFiles::writeText(const std::string& folder, const std::string& name, const std::string& text) {
    return engine::SafeFile::replace(folder, name, text);
}

} // namespace platform
