#pragma once
// Files written inside a folder the program owns (the game's data folder), never through a link.
//
// Every name is relative to the folder and each part of it is opened from the part before
// (openat) without following a symbolic link (O_NOFOLLOW): a link planted in the folder or in a
// subfolder of it is refused, never written through. The folder itself may be a link (a data
// folder moved to another disk). Subfolders are made 0700 and files 0600, whatever the umask.
//
//     std::string why;
//     if (!SafeFile::replace(folder, "keyvalue.json", text, &why)) Log::error("files", "keyvalue.json", why);
//
// A whole file is replaced through a temporary file beside it, flushed to the disk, then renamed
// over the old one (a link at that name is replaced, its target never touched): a kill or a full
// disk leaves the old content or the new, never a half. A false result leaves the file as it was
// and says why in `why`.

#include <string>

namespace engine {

class SafeFile {
public:
    // --- writing ---
    static bool replace(const std::string& folder, const std::string& name, const std::string& data,
                        std::string* why = nullptr);                      // the whole file, atomically
    static bool append(const std::string& folder, const std::string& name, const std::string& data,
                       std::string* why = nullptr);                       // at its end (a log); made if missing
    static bool copyNew(const std::string& source, const std::string& folder, const std::string& name,
                        std::string* why = nullptr);                      // a new file (never over one) with the bytes of source
    static int openNew(const std::string& folder, const std::string& name,
                       std::string* why = nullptr);                       // a descriptor of a new, empty file (never over one); -1 on failure
    static bool rename(const std::string& folder, const std::string& from, const std::string& to,
                       std::string* why = nullptr);                       // within the folder, over whatever `to` is
    static bool remove(const std::string& folder, const std::string& name);   // a file (or a link itself), if there

    // --- folders ---
    // The data folder: made 0700 when missing; one that others may read or enter is tightened
    // to 0700, with one line on the error stream. False when it cannot be made.
    static bool secureFolder(const std::string& folder);
};

} // namespace engine
