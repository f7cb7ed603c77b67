#pragma once
// Sprite frames by name, loaded from plist sprite sheets. A sheet is a dictionary with
// "frames" (name -> {"frame": "{{x,y},{w,h}}", "offset": "{x,y}", "sourceSize": "{w,h}",
// "rotated": false}, or the integer keys x, y, width, height, offsetX, offsetY, originalWidth,
// originalHeight) and "metadata" {"textureFileName": "sheet.png"} (beside the plist).
// Rotated frames are not supported (the sheets are packed without rotation).
// Frame names may repeat between sheets: loading a sheet replaces frames of the same name.

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    bool addSpriteFramesWithFile(const std::string& plist);                              // texture named by the sheet
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);  // texture given
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);                   // one frame by hand
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null (reported) when unknown
    bool hasSpriteFrame(const std::string& name) const;               // known, never reports
    void removeSpriteFrames();                                        // forgets every frame
    void removeUnusedSpriteFrames();                                  // forgets frames nothing else holds
    void removeSpriteFramesFromFile(const std::string& plist);        // forgets the frames that sheet named
    size_t size() const { return frames_.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace engine
