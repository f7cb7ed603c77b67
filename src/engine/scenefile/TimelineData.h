#pragma once
// The animation of a scene file as read from it: tracks of keyframes per node and property,
// the last frame, and the named clips. Shared, read-only, by every Timeline made from the file.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/SpriteFrame.h"

namespace engine {

struct TimelineData {
    enum class Property { visible, position, scale, rotation, opacity, color, picture };

    struct Key {
        int frame = 0;
        float v[3] = {0, 0, 0};   // position x,y / scale x,y / rotation / opacity / colour r,g,b
        bool on = true;           // visible
        std::string picture;      // picture file or frame name
        PictureSource source = PictureSource::file;
        bool step = false;        // hold this value until the next key (no easing in between)
    };

    struct Track {
        std::string node;         // path of names from the file's root ("" = the node the timeline runs on)
        Property property = Property::position;
        std::vector<Key> keys;    // ordered by frame
    };

    std::string file;                                      // for log lines
    int lastFrame = 0;                                     // the end of "play to the end"
    std::map<std::string, std::pair<int, int>> clips;      // name -> first and last frame
    std::vector<Track> tracks;
};

} // namespace engine
