/*
 * Keeps sprite frames in one map from name to frame and fills it from plist sheets. Loading picks
 * the texture, fetches it through TextureCache, then turns each entry of "frames" into a
 * SpriteFrame that refers to that texture. The map has no record of which sheet a frame came from,
 * so removal by sheet reads the plist again for its names. Each entry holds a reference, so a
 * frame lives at least as long as its entry.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// "{{x,y},{w,h}}" or "{x,y}": the numbers in order
std::vector<float> numbersIn(const std::string& s) {
    // Any character that cannot be part of a number ends the current one: "{{2,3},{40,50}}" gives
    // 2, 3, 40, 50. Callers check the count to notice bad input.
    std::vector<float> out;
    std::string cur;
    for (char ch : s) {
        if ((ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == 'e' || ch == '+') cur += ch;
        else if (!cur.empty()) { out.push_back(std::strtof(cur.c_str(), nullptr)); cur.clear(); }
    }
    // Needed when the text ends in a digit, with no brace to finish the last number.
    if (!cur.empty()) out.push_back(std::strtof(cur.c_str(), nullptr));
    return out;
}

// Keeps the final slash so that a file name can be appended directly; a path without a slash gives
// "".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Allocated and never deleted, so no frame or texture is released from here while static
    // objects are destroyed at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ValueMap dict = FileUtils::shared().getValueMapFromFile(plist);
    if (dict.empty()) return false;
    auto meta = dict.find("metadata");
    std::string texture;
    if (meta != dict.end()) {
        const ValueMap& m = meta->second.asValueMap();
        auto name = m.find("textureFileName");
        if (name != m.end()) texture = name->second.asString();
    }
    // Without a texture name in the sheet, "ui/menu.plist" uses "ui/menu.png". A name that is
    // given is taken from the plist's folder: "ui/" and "sheet.png" make "ui/sheet.png".
    if (texture.empty()) {
        texture = plist;
        size_t dot = texture.rfind('.');
        if (dot != std::string::npos) texture.erase(dot);
        texture += ".png";
    } else {
        texture = folderOf(plist) + texture;
    }
    // Passes the name and not the dictionary, so the plist is read and parsed a second time.
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    ValueMap dict = FileUtils::shared().getValueMapFromFile(plist);
    auto framesIt = dict.find("frames");
    if (framesIt == dict.end() || framesIt->second.getType() != Value::Type::map) {
        Log::error("sprite frames", plist, "no \"frames\" dictionary");
        return false;
    }
    // Fetched before the map is touched: when the texture is missing, frames loaded earlier stay
    // as they were.
    Texture* texture = TextureCache::shared().addImage(textureFile);
    if (!texture) return false;
    for (const auto& [name, v] : framesIt->second.asValueMap()) {
        const ValueMap& f = v.asValueMap();
        auto get = [&](const char* key) { auto it = f.find(key); return it == f.end() ? Value() : it->second; };
        Rect rect;
        Vec2 offset;
        Size original;
        // The presence of "frame" selects the string layout; otherwise the separate number keys
        // are read. Both fall back to the rectangle's size when the original size is unusable,
        // which means an untrimmed picture.
        if (!get("frame").isNull()) {
            std::vector<float> r = numbersIn(get("frame").asString());
            if (r.size() != 4) {
                Log::error("sprite frames", plist + ": " + name, "\"frame\" is not {{x,y},{w,h}}");
                // A bad entry is skipped and the rest of the sheet still loads, so the method
                // returns true even if some frames were left out.
                continue;
            }
            rect = Rect(r[0], r[1], r[2], r[3]);
            std::vector<float> o = numbersIn(get("offset").asString());
            if (o.size() == 2) offset = Vec2(o[0], o[1]);
            std::vector<float> s = numbersIn(get("sourceSize").asString());
            original = s.size() == 2 ? Size(s[0], s[1]) : rect.size;
        } else {
            rect = Rect(float(get("x").asDouble()), float(get("y").asDouble()), float(get("width").asDouble()),
                        float(get("height").asDouble()));
            offset = Vec2(float(get("offsetX").asDouble()), float(get("offsetY").asDouble()));
            original = Size(float(get("originalWidth").asDouble()), float(get("originalHeight").asDouble()));
            if (original.width <= 0 || original.height <= 0) original = rect.size;
        }
        if (get("rotated").asBool()) Log::error("sprite frames", plist + ": " + name, "rotated frames are not supported; drawn unrotated");
        if (rect.size.width <= 0 || rect.size.height <= 0) {
            Log::error("sprite frames", plist + ": " + name, "empty rectangle");
            continue;
        }
        // Replaces the map's reference only: a widget holding the old frame of this name goes on
        // showing it.
        frames_[name] = SpriteFrame::create(texture, rect, offset, original);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Null is ignored, so stored entries are never null and a null from getSpriteFrameByName()
    // means an unknown name.
    if (frame) frames_[name] = frame;
}

// The pointer is borrowed from the map; a caller that needs it beyond a later removal or
// replacement must hold its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        Log::missing("sprite frames", name, "no frame of that name is loaded");
        return nullptr;
    }
    return it->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // The 1 stands for the map's own reference. erase() returns the next entry, so the loop
        // advances by itself in that branch.
        if (ReleasePool::isOnlyHeldBy(it->second.get(), 1)) it = frames_.erase(it);
        else ++it;
    }
}

// Works by name alone: if another sheet has since replaced a frame of the same name, that newer
// frame is the one removed. When the plist cannot be read, nothing is removed.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    ValueMap dict = FileUtils::shared().getValueMapFromFile(plist);
    auto framesIt = dict.find("frames");
    if (framesIt == dict.end()) return;
    for (const auto& kv : framesIt->second.asValueMap()) frames_.erase(kv.first);
}

} // namespace engine
