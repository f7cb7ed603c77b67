/*
 * Makes file names, copies pictures and writes text files for the desktop host. Failures come back
 * as an empty path or false, with no exception for a missing file.
 */
#include "platform/DesktopFiles.h"

#include "engine/device/Clock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace platform {

std::string DesktopFiles::makeName(const std::string& folder, const std::string& prefix, const std::string& ext) {
    const std::string stem = folder + "/" + prefix + "-" + std::to_string(engine::Clock::now()) + "-";
    // Takes the first free number: if photo-100-1.png exists, photo-100-2.png is tried next.
    for (int n = 1;; ++n) {
        std::string candidate = stem + std::to_string(n) + ext;
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

std::string DesktopFiles::copyIn(const std::string& source, const std::string& folder, const std::string& prefix,
                                 std::string& error) {
    std::error_code ec;
    if (source.empty() || !fs::is_regular_file(source, ec)) {
        error = "no picture at the given path";
        return "";
    }
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        error = "the folder cannot be made";
        return "";
    }
    std::string ext = fs::path(source).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".jpeg") ext = ".jpg";
    // ".JPEG" ends as ".jpg", while ".gif" or no extension ends as ".png". The result is four
    // characters long, which DesktopHost::post() relies on when it cuts it off.
    if (ext != ".jpg") ext = ".png";
    const std::string target = makeName(folder, prefix, ext);
    fs::copy_file(source, target, fs::copy_options::none, ec);
    if (ec) {
        fs::remove(target, ec);
        error = "the copy failed";
        return "";
    }
    return target;
}

bool DesktopFiles::writeText(const std::string& path, const std::string& text) {
    // The text goes to a neighbouring file that replaces path only after a successful flush, so a
    // reader meets the old content or the new, never half. The inner block closes the stream
    // before the rename.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace platform
