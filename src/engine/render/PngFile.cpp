#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

bool PngFile::save(SDL_Surface* picture, const std::string& path) {
    if (!picture) {
        Log::error("png", path, "no picture to write");
        return false;
    }
    std::string partial = path + ".partial";
    if (IMG_SavePNG(picture, partial.c_str()) != 0) {
        Log::error("png", path, std::string("cannot write: ") + IMG_GetError());
        std::remove(partial.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        Log::error("png", path, "cannot replace: " + ec.message());
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

std::string PngFile::writablePath(const std::string& name) {
    std::string folder = FileUtils::shared().getWritablePath();
    std::string file = name;
    if (file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0) file = file.substr(folder.size());
    bool plain = !file.empty() && file[0] != '.' && file.find('/') == std::string::npos && file.find('\\') == std::string::npos;
    if (!plain) {
        Log::error("png", name, "pictures are written only as plain names in the writable folder");
        return "";
    }
    return folder + file;
}

} // namespace engine
