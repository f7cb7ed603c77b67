#pragma once
// The desktop host's files inside the data folder, and the one way it copies a picture there:
// under a name the program makes (prefix, game-clock time, sequence number), never a name taken
// from the caller. Everything is written owner-only and never through a link
// (engine/device/SafeFile.h): a subfolder or file planted as a link is refused.

#include <string>

namespace platform {

class DesktopFiles {
public:
    // Copies the regular file at source into folder/subfolder (made if missing) as
    // "<prefix>-<time>-<n><ext>", ext ".png" or ".jpg" after the source. Returns the new path,
    // or "" with why in error.
    static std::string copyIn(const std::string& source, const std::string& folder, const std::string& subfolder,
                              const std::string& prefix, std::string& error);
    static std::string makeName(const std::string& folder, const std::string& prefix, const std::string& ext);
    static bool writeText(const std::string& folder, const std::string& name, const std::string& text);   // whole file, atomically
};

} // namespace platform
