/*
 * Writes, copies, renames and removes files below a given folder without following links under it.
 * The operations on names first call openParent(), which walks to the last folder and returns its
 * descriptor; the work then happens relative to that descriptor, so swapping a folder for a link
 * midway cannot redirect it. Files written here get mode 0600 and folders made on the way 0700.
 * Failures come back as false or -1, with the reason put in the caller's string when one is given.
 * secureFolder() stands apart: it prepares the base folder by path.
 */
#include "engine/device/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/app/Application.h"

namespace engine {

namespace {

constexpr mode_t kFolderMode = S_IRWXU;          // 0700
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;  // 0600

// Reads errno, so it has to run before another call can change it. It returns false so that
// callers can report and return in one expression.
bool fail(std::string* why, const std::string& what) {
    if (why) *why = what + ": " + std::strerror(errno);
    return false;
}

// Empty parts are dropped, so "a//b/" gives "a" and "b", and a leading slash does not make the
// name absolute.
std::vector<std::string> partsOf(const std::string& name) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= name.size()) {
        const size_t slash = name.find('/', from);
        const std::string part = name.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return parts;
}

// The folder holding name's last part, opened part by part from the folder without following a
// link (the missing ones made 0700); the last part comes back in leaf. -1 when refused.
int openParent(const std::string& folder, const std::string& name, std::string& leaf, std::string* why) {
    std::vector<std::string> parts = partsOf(name);
    for (const std::string& part : parts) {
        if (part == "." || part == "..") {
            // No system call has failed here, so errno is set by hand for fail() to describe.
            errno = EINVAL;
            return fail(why, name + ": no '.' or '..' in a name"), -1;
        }
    }
    if (parts.empty()) {
        errno = EINVAL;
        return fail(why, "an empty name"), -1;
    }
    leaf = parts.back();
    parts.pop_back();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);   // the folder itself may be a link
    if (dir < 0) return fail(why, folder), -1;
    // For "a/b/c.json" the leaf is "c.json" and the loop steps through "a" and "b", holding one
    // descriptor at a time. The caller must close the one returned.
    for (const std::string& part : parts) {
        // Trying to create first tells a new folder from an existing one: only a new one gets its
        // mode set. If creation fails for another reason, the open below fails too and reports it.
        if (::mkdirat(dir, part.c_str(), kFolderMode) == 0) {
            const int made = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (made >= 0) ::fchmod(made, kFolderMode);   // the umask took bits away, never adds them; this restores 0700
            ::close(dir);
            dir = made;
        } else {
            const int next = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(dir);
            dir = next;
        }
        if (dir < 0) return fail(why, part + " (a link or not a folder)"), -1;
    }
    return dir;
}

// write() may take only part of the data or be interrupted by a signal, so this goes on from the
// bytes already done until all are written.
bool writeAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes leaves errno unset, so a full disk is reported.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

// The data goes to a temporary neighbour, "x.json.new" for "x.json", which is then renamed over
// the target. Being in the same folder, the rename is atomic: readers see the old contents or the
// new.
bool SafeFile::replace(const std::string& folder, const std::string& name, const std::string& data, std::string* why) {
    std::string leaf;
    const int dir = openParent(folder, name, leaf, why);
    if (dir < 0) return false;
    const std::string temp = leaf + ".new";
    ::unlinkat(dir, temp.c_str(), 0);   // left by a write that was cut short (a link there goes, its target stays)
    const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        fail(why, name);
        ::close(dir);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    bool written = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // close() may overwrite errno, so the reason for a failed write is kept here.
    const int savedErrno = errno;
    written = ::close(fd) == 0 && written;
    if (!written || ::renameat(dir, temp.c_str(), dir, leaf.c_str()) != 0) {
        errno = written ? errno : savedErrno;
        fail(why, name);
        ::unlinkat(dir, temp.c_str(), 0);
        ::close(dir);
        return false;
    }
    ::fsync(dir);   // the rename itself reaches the disk
    ::close(dir);
    return true;
}

bool SafeFile::append(const std::string& folder, const std::string& name, const std::string& data, std::string* why) {
    std::string leaf;
    const int dir = openParent(folder, name, leaf, why);
    if (dir < 0) return false;
    // The descriptor stays valid without its folder, which can therefore be closed at once.
    // O_APPEND puts each write at the current end of the file.
    const int fd = ::openat(dir, leaf.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    ::close(dir);
    if (fd < 0) return fail(why, name);
    // The mode given to open counts only for a new file; this also narrows one that already
    // existed.
    bool written = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, data.data(), data.size());
    if (!written) fail(why, name);
    written = ::close(fd) == 0 && written;
    return written;
}

// O_EXCL makes this fail when the name exists, even as a link. The caller owns the returned
// descriptor and must close it.
int SafeFile::openNew(const std::string& folder, const std::string& name, std::string* why) {
    std::string leaf;
    const int dir = openParent(folder, name, leaf, why);
    if (dir < 0) return -1;
    const int fd = ::openat(dir, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) fail(why, name);
    else ::fchmod(fd, kFileMode);
    ::close(dir);
    return fd;
}

// The source is an ordinary path whose links are followed; only the destination goes through the
// guarded walk, and it must not exist yet.
bool SafeFile::copyNew(const std::string& source, const std::string& folder, const std::string& name, std::string* why) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(why, source);
    const int out = openNew(folder, name, why);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool copied = true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0 || !writeAll(out, buffer, static_cast<size_t>(n))) {
            copied = fail(why, name);
            break;
        }
    }
    copied = copied && (::fsync(out) == 0 || fail(why, name));
    ::close(in);
    copied = ::close(out) == 0 && copied;
    // Reached only after openNew() created the file, so this removes the partial copy and not a
    // file that was there before.
    if (!copied) remove(folder, name);
    return copied;
}

// Both names are resolved separately, so a file can move between subfolders; an existing file at
// the target is replaced.
bool SafeFile::rename(const std::string& folder, const std::string& from, const std::string& to, std::string* why) {
    std::string fromLeaf, toLeaf;
    const int fromDir = openParent(folder, from, fromLeaf, why);
    if (fromDir < 0) return false;
    const int toDir = openParent(folder, to, toLeaf, why);
    if (toDir < 0) {
        ::close(fromDir);
        return false;
    }
    const bool renamed = ::renameat(fromDir, fromLeaf.c_str(), toDir, toLeaf.c_str()) == 0 || fail(why, to);
    if (renamed) ::fsync(toDir);
    ::close(fromDir);
    ::close(toDir);
    return renamed;
}

bool SafeFile::remove(const std::string& folder, const std::string& name) {
    std::string leaf;
    const int dir = openParent(folder, name, leaf, nullptr);
    if (dir < 0) return false;
    // Without AT_REMOVEDIR this unlinks files and links but not folders; a link goes and its
    // target stays.
    const bool removed = ::unlinkat(dir, leaf.c_str(), 0) == 0;
    ::close(dir);
    return removed;
}

// Starting the search at 1 skips the root slash: "/a/b" checks "/a", then the whole path. The mode
// is set only on folders made here, so existing parents keep theirs.
bool SafeFile::secureFolder(const std::string& folder) {
    if (folder.empty()) return false;
    // Every missing folder on the way is made owner-only too (mkdir -p with 0700).
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string upTo = folder.substr(0, slash);
        struct stat st;
        if (::stat(upTo.c_str(), &st) != 0 && ::mkdir(upTo.c_str(), kFolderMode) == 0) ::chmod(upTo.c_str(), kFolderMode);
        if (slash == std::string::npos) break;
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && st.st_uid == ::geteuid()) {
        // Drops group and other access and ensures full owner access, keeping the special bits:
        // 0755 becomes 0700 and 01755 becomes 01700. The message prints the earlier mode, since st
        // was filled before the change.
        if (::chmod(folder.c_str(), (st.st_mode & 07777 & ~(S_IRWXG | S_IRWXO)) | kFolderMode) == 0)
            std::fprintf(stderr, "%s: the data folder %s was open to other users (%03o); now only you can use it (700)\n",
                         Application::shared().getProgramName().c_str(), folder.c_str(), st.st_mode & 0777);
    }
    return true;
}

} // namespace engine
