/*
 * Encodes a surface into a partial file through an SDL stream laid over stdio, then renames it to
 * the final name. save splits the path and runs the steps; writePng leaves its reason in SDL's
 * error text, which save logs before removing the partial file. writablePath only checks a name
 * and builds a path from it.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/device/SafeFile.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// The PNG encoder does not look at what its writes return, so a full disk would leave a cut-off
// file reported as saved. The picture goes through a stream of our own that remembers any write
// that failed, and the file counts as written only when every write and the close succeeded.
struct CheckedFile {
    FILE* file = nullptr;
    // Stays set once a write has failed, even if later ones succeed.
    bool failed = false;
};

size_t checkedWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<CheckedFile*>(rw->hidden.unknown.data1);
    const size_t written = std::fwrite(data, size, count, out->file);
    if (written != count) out->failed = true;
    return written;
}

Sint64 checkedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* out = static_cast<CheckedFile*>(rw->hidden.unknown.data1);
    // Translates SDL's seek origins to those of stdio; anything but set or current counts from the
    // end.
    const int from = whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (std::fseek(out->file, static_cast<long>(offset), from) != 0) return -1;
    return std::ftell(out->file);
}

size_t noRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 noSize(SDL_RWops*) { return -1; }
// Leaves the FILE open, so that writePng can flush and close it itself and see both results.
int keepOpen(SDL_RWops*) { return 0; }

bool writePng(SDL_Surface* picture, const std::string& folder, const std::string& name) {
    CheckedFile out;
    std::string why;
    const int fd = SafeFile::openNew(folder, name, &why);   // owner-only, never through a link
    out.file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out.file) {
        // When fdopen fails, the descriptor still belongs to this function; once it succeeds,
        // fclose closes both.
        if (fd >= 0) ::close(fd);
        SDL_SetError("cannot create the file (%s)", why.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        std::fclose(out.file);
        return false;
    }
    rw->size = noSize;
    rw->seek = checkedSeek;
    rw->read = noRead;
    rw->write = checkedWrite;
    rw->close = keepOpen;
    // The stream points at a local variable, so it must not outlive this call.
    rw->hidden.unknown.data1 = &out;
    // The 0 tells the encoder not to close the stream; SDL_FreeRW then frees only the stream's
    // structure.
    const bool encoded = IMG_SavePNG_RW(picture, rw, 0) == 0;
    SDL_FreeRW(rw);
    // Bytes may still sit in stdio's buffer, so a full disk can show up only at the flush or the
    // close. The close runs whatever the flush returned.
    const bool flushed = std::fflush(out.file) == 0 && !std::ferror(out.file);
    const bool closed = std::fclose(out.file) == 0;
    // Set only when encoding succeeded, so that the encoder's own message is not overwritten.
    if (encoded && (out.failed || !flushed || !closed)) SDL_SetError("the disk refused the picture's bytes (full?)");
    return encoded && !out.failed && flushed && closed;
}

} // namespace

bool PngFile::save(SDL_Surface* picture, const std::string& path) {
    if (!picture) {
        Log::error("png", path, "no picture to write");
        return false;
    }
    const std::filesystem::path file(path);
    // A bare name has no parent and goes to the current folder; "out/a.png" splits into "out" and
    // "a.png", with "a.png.partial" as the partial file.
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    const std::string name = file.filename().string(), partial = name + ".partial";
    SafeFile::remove(folder, partial);   // left by a save that was cut short
    if (!writePng(picture, folder, partial)) {
        Log::error("png", path, std::string("cannot write: ") + IMG_GetError());
        SafeFile::remove(folder, partial);
        return false;
    }
    std::string why;
    // Reached only after the partial file is fully written and closed.
    if (!SafeFile::rename(folder, partial, name, &why)) {
        Log::error("png", path, "cannot replace: " + why);
        SafeFile::remove(folder, partial);
        return false;
    }
    return true;
}

std::string PngFile::writablePath(const std::string& name) {
    std::string folder = FileUtils::shared().getWritablePath();
    std::string file = name;
    // Strips the folder as a text prefix, which counts on it ending in a separator, as does the
    // join below. With the folder "/data/", "/data/a.png" becomes "a.png", while "/data/sub/a.png"
    // becomes "sub/a.png" and is refused for its slash.
    if (file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0) file = file.substr(folder.size());
    // Refusing a leading dot rules out ".." as well as hidden files.
    bool plain = !file.empty() && file[0] != '.' && file.find('/') == std::string::npos && file.find('\\') == std::string::npos;
    if (!plain) {
        Log::error("png", name, "pictures are written only as plain names in the writable folder");
        return "";
    }
    return folder + file;
}

} // namespace engine
