/*
 * Keeps loaded pictures in a map so that a file is read once and later requests get the same
 * texture. addImage and the lookups turn a name into a normalised full path first, which lets
 * different spellings meet in one entry. The map holds a counted reference to each texture, and
 * callers receive plain pointers.
 */
#include "engine/resources/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/resources/FileUtils.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();  // kept to the end: textures outlive static destruction order
    return *cache;
}

std::string TextureCache::keyFor(const std::string& nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath[0] == '/') return FileUtils::normalize(nameOrPath);
    // A name without a file behind it stays its own key, which is how pictures made in memory are
    // found again by addTexture's name.
    std::string full = FileUtils::shared().findFullPath(nameOrPath);
    return full.empty() ? nameOrPath : full;
}

Texture* TextureCache::addImage(const std::string& nameOrPath) {
    std::string full = nameOrPath;
    if (nameOrPath.empty() || nameOrPath[0] != '/') full = FileUtils::shared().fullPathForFilename(nameOrPath);
    else full = FileUtils::normalize(nameOrPath);
    if (full.empty()) return nullptr;
    auto it = textures_.find(full);
    if (it != textures_.end()) return it->second.get();
    Texture* t = Texture::createFromFile(full);
    if (!t) return nullptr;
    textures_[full] = t;
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& nameOrPath) const {
    auto it = textures_.find(keyFor(nameOrPath));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    textures_[keyFor(key)] = texture;
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath) { textures_.erase(keyFor(nameOrPath)); }

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The 1 is the cache's own reference. erase hands back the following entry, so the loop
        // steps on by itself only when it keeps one.
        if (ReleasePool::isOnlyHeldBy(it->second.get(), 1)) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace engine
