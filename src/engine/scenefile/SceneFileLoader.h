#pragma once
// Builds node trees and timelines from scene files (our JSON format, documented in
// assets/README.md under "Scene files"; the files keep the names the game asks for, such as
// "main.csb"). A file is read and checked once and cached; every load builds a fresh tree.
// A malformed file gives null and one line naming the file, the place and what is wrong
// ("scene file: main.csb: root.children[2].position: must be [x, y]"); never a crash.

#include <memory>
#include <string>

namespace engine {

class Node;
class Timeline;
struct TimelineData;

class SceneFileLoader {
public:
    static Node* load(const std::string& file);                 // a new tree; null (reported) when missing or malformed
    static Timeline* createTimeline(const std::string& file);   // a new timeline; null when the file has none (or is bad)
    static bool hasTimeline(const std::string& file);           // the file carries a timeline

    static Node* loadFromText(const std::string& json, const std::string& name, std::string& error);  // tests, tools, fuzzing
    static std::shared_ptr<const TimelineData> timelineFromText(const std::string& json, const std::string& name,
                                                                std::string& error);  // null without a timeline or on error
    static const std::string& lastError();                      // the last problem reported ("" after a good load)
    static void clearCache();                                   // files are read again next time
};

} // namespace engine
