#pragma once
// Pictures by full path, loaded once. Keys are normalised full paths, so "img/a.png" found
// through the search paths and its full path name the same texture. Removing a file from the
// cache makes the next request read the file again (sprites already made keep the old one).

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    Texture* addImage(const std::string& nameOrPath);    // loaded or cached; null (reported) when missing
    Texture* getTextureForKey(const std::string& nameOrPath) const;  // cached only; null when not loaded
    void addTexture(const std::string& key, Texture* texture);  // a picture made in memory (render targets)
    void removeTextureForKey(const std::string& nameOrPath);     // forgets one file
    void removeUnusedTextures();                        // forgets every texture nothing else holds
    void removeAllTextures();                           // forgets everything
    size_t size() const { return textures_.size(); }    // textures held

private:
    std::string keyFor(const std::string& nameOrPath) const;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine
