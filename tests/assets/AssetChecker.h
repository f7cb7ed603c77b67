/*
 * Loads the resources through the engine's own loaders and gathers every mismatch as text, so one
 * run shows all problems instead of the first. The free functions read JSON, walk node paths and
 * bind timeline tracks; the class keeps the manifest and the master document, parses each on first
 * use and runs the checks over them. Each public check returns its own list, empty when nothing
 * was found, while problems() holds only failures to read the two documents. Call
 * useGameSearchPaths before the checks, because names resolve through the shared FileUtils; the
 * texture and sprite frame caches they fill are shared with the whole process too.
 */
#pragma once
// Checks the built resources against assets/manifest.json and the shipped master document:
// every scene file builds with the engine's loader and holds the nodes (of the right types),
// frame ranges, clips and sizes the code looks up; every picture, sprite sheet, texture, font
// and sound resolves through the game's search paths; and every name derived from the master
// document (creature thumbnails, toy files with their spots and frame parts, sheets and one
// texture per creature that fits the sheet, foods, treasures, expansions, special pairs) is
// there. Each problem is one line naming the file and what is wrong.
//
// The engine's own misses (a picture a file names that is not there) reach the caller through
// the engine's strict failure handler while the checker loads the files.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <picojson.h>

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace assetcheck {

using Problems = std::vector<std::string>;

// A file that cannot be opened gives the same "" as an empty one, which is why parseJson reports
// both cases in one message.
inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Success needs an object at the top level. An array parses without complaint, yet the result is
// false and error stays empty.
inline bool parseJson(const std::string& path, picojson::value& out, std::string& error) {
    std::string text = readText(path);
    if (text.empty()) {
        error = path + ": missing or empty";
        return false;
    }
    error = picojson::parse(out, text);
    if (!error.empty()) error = path + ": " + error;
    return error.empty() && out.is<picojson::object>();
}

// The node at a path of names below root: "a/b" is a chain of children, "a//b" finds b at any
// depth below a ("//b" anywhere below root); "" is root itself.
inline engine::Node* findAnyDepth(engine::Node* n, const std::string& name) {
    // The search goes depth first: a child's own name is tested before its subtree, and its whole
    // subtree before the next sibling. A match deep inside the first child therefore wins over a
    // second child of that name. The starting node itself is not tested.
    for (engine::Node* c : n->getChildren()) {
        if (c->getName() == name) return c;
        if (engine::Node* f = findAnyDepth(c, name)) return f;
    }
    return nullptr;
}

// Cuts the path at each slash and steps down one part at a time, ending with nullptr as soon as a
// part is missing. For "a//b" the parts are "a", "" and "b": a is taken among the direct children,
// the empty part sets deep, and b is then searched at any depth below a.
inline engine::Node* nodeAt(engine::Node* root, const std::string& path) {
    engine::OptionalLookup probing;   // a miss here is the checker's finding, reported by the caller
    engine::Node* n = root;
    size_t i = 0;
    bool deep = false;
    // The bound includes path.size() so that the empty part after a trailing slash, or the whole
    // of an empty path, is still visited and ends the loop with the node reached so far.
    while (n && i <= path.size()) {
        size_t j = path.find('/', i);
        std::string part = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
        if (part.empty()) {
            if (j == std::string::npos) break;
            deep = true;
        } else {
            n = deep ? findAnyDepth(n, part) : n->getChildByName(part);
            deep = false;
        }
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return n;
}

// "Node" accepts whatever it is given, so callers must rule out a null node first. A type name not
// listed here gives false, which turns a misspelt type in the manifest into a reported problem.
inline bool hasType(engine::Node* n, const std::string& type) {
    using namespace engine;
    if (type == "Node") return true;
    if (type == "Sprite") return dynamic_cast<Sprite*>(n) != nullptr;
    if (type == "ImageView") return dynamic_cast<ImageView*>(n) != nullptr;
    if (type == "Button") return dynamic_cast<Button*>(n) != nullptr;
    if (type == "Text") return dynamic_cast<Text*>(n) != nullptr;
    if (type == "BitmapFontLabel") return dynamic_cast<BitmapFontLabel*>(n) != nullptr;
    if (type == "LoadingBar") return dynamic_cast<LoadingBar*>(n) != nullptr;
    if (type == "ScrollList") return dynamic_cast<ScrollList*>(n) != nullptr;
    // A ScrollList also passes the cast to Layout, so it is excluded here; the manifest has to
    // name it as ScrollList.
    if (type == "Layout") return dynamic_cast<Layout*>(n) != nullptr && dynamic_cast<ScrollList*>(n) == nullptr;
    if (type == "CheckBox") return dynamic_cast<CheckBox*>(n) != nullptr;
    return false;
}

// The node a timeline track animates when the timeline runs on target: its path from target,
// else target itself when the path's last name is target's name, else the first node of that
// name below target (the engine binds tracks the same way).
inline engine::Node* trackNode(engine::Node* target, const std::string& path) {
    if (path.empty()) return target;
    if (engine::Node* n = nodeAt(target, path)) return n;
    // For "toy/chara_0" this is "chara_0"; a path without a slash is its own last name. The full
    // path was tried first, so the looser match by name cannot override an exact one.
    std::string last = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (target->getName() == last) return target;
    return findAnyDepth(target, last);
}

class AssetChecker {
public:
    // resRoot holds res/; sourceDir is the repository (assets/manifest.json, the master document)
    AssetChecker(std::string resRoot, std::string sourceDir)
        : resRoot_(std::move(resRoot)), sourceDir_(std::move(sourceDir)) {}

    // the game's search paths (the resource root itself is searched last, for names like "res/...")
    void useGameSearchPaths() {
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(resRoot_);
        std::vector<std::string> paths;
        auto sp = manifest().find("search_paths");
        // A manifest without a search_paths array leaves the list empty, and names are then looked
        // up from the resource root alone.
        if (sp != manifest().end() && sp->second.is<picojson::array>())
            for (const auto& p : sp->second.get<picojson::array>()) paths.push_back(p.get<std::string>());
        files.setSearchPaths(paths);
    }

    // A null value means the file has not been read yet. After a failed read an empty object takes
    // its place, so the problem is recorded once and the file is not tried again. The checks that
    // use at() on the result need a readable manifest, because at() throws for a key that is
    // absent.
    const picojson::object& manifest() {
        if (manifest_.is<picojson::null>()) {
            std::string error;
            if (!parseJson(sourceDir_ + "/assets/manifest.json", manifest_, error)) {
                problems_.push_back("manifest: " + error);
                manifest_ = picojson::value(picojson::object());
            }
        }
        return manifest_.get<picojson::object>();
    }

    // Works like manifest(), except that its readers go through rows(), which takes a missing
    // table as an empty one.
    const picojson::object& master() {
        if (master_.is<picojson::null>()) {
            std::string error;
            if (!parseJson(sourceDir_ + "/server/masterdata/static/setting-master.json", master_, error)) {
                problems_.push_back("master document: " + error);
                master_ = picojson::value(picojson::object());
            }
        }
        return master_.get<picojson::object>();
    }

    // Returns copies of the rows. A table that is missing or is not an array gives an empty list,
    // and entries that are not objects are skipped, so callers that need at least one row must
    // check for that themselves.
    std::vector<picojson::object> rows(const std::string& table) {
        std::vector<picojson::object> out;
        auto it = master().find(table);
        if (it == master().end() || !it->second.is<picojson::array>()) return out;
        for (const auto& r : it->second.get<picojson::array>())
            if (r.is<picojson::object>()) out.push_back(r.get<picojson::object>());
        return out;
    }

    // Only text values count: a number stored under the key reads as "", just like a missing key.
    // Callers that pass the result to atoi then get 0.
    static std::string field(const picojson::object& row, const std::string& key) {
        auto it = row.find(key);
        return it != row.end() && it->second.is<std::string>() ? it->second.get<std::string>() : "";
    }

    // --- the checks ---

    Problems checkManifestScenes() {
        Problems out;
        const auto& files = manifest().at("scene_files").get<picojson::object>();
        for (const auto& [file, spec] : files) checkScene(file, spec.get<picojson::object>(), out);
        return out;
    }

    Problems checkNamedFiles() {
        Problems out;
        auto& files = engine::FileUtils::shared();
        for (const char* list : {"pictures", "sounds", "music"}) {
            for (const auto& v : manifest().at(list).get<picojson::array>()) {
                const std::string& name = v.get<std::string>();
                if (files.findFullPath(name).empty()) out.push_back(name + ": not found through the search paths");
            }
        }
        // Resolving a name only proves that a file exists, so the pictures are also loaded, which
        // catches files that are there but cannot be decoded.
        for (const auto& v : manifest().at("pictures").get<picojson::array>())
            if (!engine::TextureCache::shared().addImage(v.get<std::string>())) out.push_back(v.get<std::string>() + ": cannot be read");
        for (const auto& [font, glyphs] : manifest().at("fonts").get<picojson::object>()) checkFont(font, glyphs.get<std::string>(), out);
        return out;
    }

    Problems checkMasterNames() {
        Problems out;
        auto& files = engine::FileUtils::shared();
        // Names from the master document are resolved with the lookup for untrusted names, and an
        // empty name counts as not found. Those ending in .png are loaded as well; the length test
        // comes first so that size() - 4 cannot wrap around for short names.
        auto mustResolve = [&](const std::string& name, const std::string& what) {
            if (name.empty() || files.fullPathForUntrustedName(name).empty()) out.push_back(what + " '" + name + "': not found");
            else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && !engine::TextureCache::shared().addImage(name))
                out.push_back(what + " '" + name + "': cannot be read");
        };
        std::vector<int> creatureTags;
        for (const auto& c : rows("blubby")) {
            // A creature's tag is 1000 plus its id, so id 1 becomes 1001. The toy checks count
            // back from this number to find the creature's texture.
            creatureTags.push_back(1000 + std::atoi(field(c, "id").c_str()));
            mustResolve("thumb_blubby" + field(c, "file_path") + ".png", "creature " + field(c, "id") + " thumbnail");
        }
        for (const auto& t : rows("treasure")) mustResolve(field(t, "file_path"), "treasure " + field(t, "id"));
        for (const auto& e : rows("expandion")) mustResolve("img/" + field(e, "file_path"), "expansion " + field(e, "id"));
        for (const auto& f : rows("food")) {
            mustResolve("img/thumb_" + field(f, "file_path") + ".png", "food " + field(f, "id") + " full bowl");
            mustResolve("img/empty_" + field(f, "file_path") + ".png", "food " + field(f, "id") + " empty bowl");
            mustResolve("img/thumb_food" + field(f, "id") + ".png", "food " + field(f, "id") + " gift picture");
        }
        // Without this line an empty creature table would let the texture loop in checkToy run
        // zero times and pass unnoticed.
        if (creatureTags.empty()) out.push_back("master document: no creatures");
        for (const auto& toy : rows("toy")) checkToy(toy, creatureTags, out);
        checkSpecialPairs(out);
        return out;
    }

    // every scene file below res/ builds (files nothing names yet included)
    Problems checkEveryShippedSceneFile(std::vector<std::string>* names = nullptr) {
        Problems out;
        std::vector<std::string> found;
        collect(resRoot_ + "/res", "", found);
        for (const std::string& f : found) {
            // "Toy/toy_ball.csb" becomes "toy_ball.csb", to be found through the search paths;
            // files in other folders keep their path below res/.
            std::string name = f.rfind("Toy/", 0) == 0 ? f.substr(4) : f;
            engine::Node* root = engine::SceneFileLoader::load(name);
            if (!root) out.push_back(name + ": " + engine::SceneFileLoader::lastError());
            else checkTracksBind(name, root, out);
            // Files that failed to load are added too, so the caller receives the full list of
            // what was tried.
            if (names) names->push_back(name);
        }
        // Finding no files at all is a problem in itself, otherwise a wrong resource root would
        // pass as a clean result.
        if (found.empty()) out.push_back("res/: holds no scene files");
        return out;
    }

    // Filled by the first call of manifest() or master(), so it should be asked after the checks
    // have run; before that it is empty even if a document cannot be read.
    Problems problems() const { return problems_; }   // manifest or master document unreadable

private:
    static void collect(const std::string& dir, const std::string& prefix, std::vector<std::string>& out);

    // Every key of spec is optional and an absent one skips its check. Problems add up, except
    // that a scene that does not load, or lacks a timeline it needs, ends the check for this file.
    void checkScene(const std::string& file, const picojson::object& spec, Problems& out) {
        engine::Node* root = engine::SceneFileLoader::load(file);
        if (!root) {
            out.push_back(file + ": does not load: " + engine::SceneFileLoader::lastError());
            return;
        }
        if (auto it = spec.find("also_as"); it != spec.end()) {
            // asked for by these names too, found through the game's own list of search paths
            auto& files = engine::FileUtils::shared();
            // The current search paths are kept in all and replaced by the manifest's list alone,
            // so that a name cannot be found through a path added elsewhere. They are put back
            // below, before the remaining checks load anything.
            std::vector<std::string> all = files.getSearchPaths(), listed;
            for (const auto& p : manifest().at("search_paths").get<picojson::array>()) listed.push_back(p.get<std::string>());
            files.setSearchPaths(listed);
            for (const auto& v : it->second.get<picojson::array>())
                if (files.findFullPath(v.get<std::string>()).empty())
                    out.push_back(file + ": not found as '" + v.get<std::string>() + "' through the search paths");
            files.setSearchPaths(all);
        }
        if (auto it = spec.find("nodes"); it != spec.end()) {
            for (const auto& [path, type] : it->second.get<picojson::object>()) {
                engine::Node* n = nodeAt(root, path);
                if (!n) out.push_back(file + ": node '" + path + "' not found");
                else if (!hasType(n, type.get<std::string>()))
                    out.push_back(file + ": node '" + path + "' is not a " + type.get<std::string>());
            }
        }
        if (auto it = spec.find("sized"); it != spec.end()) {
            for (const auto& v : it->second.get<picojson::array>()) {
                engine::Node* n = nodeAt(root, v.get<std::string>());
                // A missing node is passed over here; it is reported by the check above if "nodes"
                // lists it.
                if (n && (n->getContentSize().width <= 0 || n->getContentSize().height <= 0))
                    out.push_back(file + ": node '" + v.get<std::string>() + "' has no content size");
            }
        }
        if (auto it = spec.find("width"); it != spec.end() && root->getContentSize().width != it->second.get<double>())
            out.push_back(file + ": laid out " + std::to_string(root->getContentSize().width) + " wide, not " +
                          std::to_string(it->second.get<double>()));
        // Any one of these three keys demands a timeline. The "runs_on" and "runs" entries further
        // down are reached only when one of them is present too.
        bool wantsTimeline = spec.count("frames") || spec.count("clips") || spec.count("timeline");
        if (wantsTimeline && !engine::SceneFileLoader::hasTimeline(file)) {
            out.push_back(file + ": has no timeline");
            return;
        }
        if (!wantsTimeline) return;
        engine::RefPtr<engine::Timeline> t(engine::SceneFileLoader::createTimeline(file));
        if (auto it = spec.find("frames"); it != spec.end()) {
            for (const auto& r : it->second.get<picojson::array>()) {
                int a = static_cast<int>(r.get<picojson::array>()[0].get<double>());
                int b = static_cast<int>(r.get<picojson::array>()[1].get<double>());
                // Only the end of the range is compared, and the last frame itself is allowed:
                // with a last frame of 30, the range 0 to 30 passes and 10 to 31 is reported.
                if (t->getLastFrame() < b)
                    out.push_back(file + ": frames " + std::to_string(a) + " to " + std::to_string(b) + " beyond the last frame " +
                                  std::to_string(t->getLastFrame()));
            }
        }
        if (auto it = spec.find("clips"); it != spec.end()) {
            for (const auto& c : it->second.get<picojson::array>())
                if (!t->hasClip(c.get<std::string>())) out.push_back(file + ": no clip '" + c.get<std::string>() + "'");
        }
        if (auto it = spec.find("runs_on"); it != spec.end()) {
            for (const auto& v : it->second.get<picojson::array>()) {
                engine::Node* target = nodeAt(root, v.get<std::string>());
                if (target) checkTracks(file, t->getData(), target, "'" + v.get<std::string>() + "'", out);
            }
        }
        if (auto it = spec.find("runs"); it != spec.end()) {
            // Each entry maps another scene file to a node path in this scene. That file's
            // timeline is meant to run on the node, so its tracks are bound against this tree and
            // not against the tree of their own file.
            for (const auto& [inner, at] : it->second.get<picojson::object>()) {
                engine::Node* target = nodeAt(root, at.get<std::string>());
                engine::RefPtr<engine::Timeline> innerLine(engine::SceneFileLoader::createTimeline(inner));
                if (!target || !innerLine) out.push_back(file + ": cannot run " + inner + "'s timeline on '" + at.get<std::string>() + "'");
                else checkTracks(inner, innerLine->getData(), target, file + " '" + at.get<std::string>() + "'", out);
            }
        }
    }

    // Adds one problem for each track that trackNode cannot place below target; where goes into
    // the message to tell which node was tried.
    static void checkTracks(const std::string& file, const engine::TimelineData& data, engine::Node* target,
                            const std::string& where, Problems& out) {
        for (const auto& track : data.tracks)
            if (!trackNode(target, track.node)) out.push_back(file + ": track of '" + track.node + "' finds no node on " + where);
    }

    static void checkTracksBind(const std::string& file, engine::Node* root, Problems& out) {
        // Having no timeline is normal for a scene file, so there is nothing to bind and nothing
        // to report.
        if (!engine::SceneFileLoader::hasTimeline(file)) return;
        engine::RefPtr<engine::Timeline> t(engine::SceneFileLoader::createTimeline(file));
        if (t) checkTracks(file, t->getData(), root, "its root", out);
    }

    static void checkFont(const std::string& font, const std::string& glyphs, Problems& out) {
        engine::BitmapFont* f = engine::BitmapFont::load(font);
        if (!f) {
            out.push_back(font + ": does not load");
            return;
        }
        for (size_t i = 0; i < glyphs.size();) {
            uint32_t cp = 0;
            unsigned char c = static_cast<unsigned char>(glyphs[i]);
            // The leading bits of the first UTF-8 byte give the length, the mask keeps its
            // payload, and each following byte adds six bits. For the bytes E3 81 82 the length is
            // 3, the mask 0x0F leaves 3, and the code point becomes 0x3042.
            int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
            cp = len == 1 ? c : c & (0xFF >> (len + 1));
            // The test against size() keeps a character cut off at the end of the string from
            // being read past its last byte.
            for (int k = 1; k < len && i + k < glyphs.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(glyphs[i + k]) & 0x3F);
            if (!f->glyphFor(cp)) out.push_back(font + ": no glyph for '" + glyphs.substr(i, len) + "'");
            i += len;
        }
    }

    // frame names of a toy's sheet as the game orders them (cut at ".png", by the last digit)
    static std::vector<std::string> frameNames(const engine::ValueMap& sheet) {
        std::vector<std::string> names;
        auto it = sheet.find("frames");
        if (it == sheet.end()) return names;
        for (const auto& [key, value] : it->second.asValueMap()) names.push_back(key.substr(0, key.find(".png")));
        // Only the last character is compared, so a name ending in 10 sorts with those ending in
        // 0; names that tie keep the order of the map. Since back() is called on each name, a key
        // needs at least one character before ".png".
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) { return a.back() < b.back(); });
        return names;
    }

    // Checks one toy row: its thumbnail, its sheet, the scene file with a view for each spot and
    // frame, and then the sheet against the texture of each creature.
    void checkToy(const picojson::object& toy, const std::vector<int>& creatureTags, Problems& out) {
        auto& files = engine::FileUtils::shared();
        std::string id = field(toy, "id"), file = field(toy, "file_path") + ".csb", plist = field(toy, "plist_path");
        std::string what = "toy " + id;
        if (files.fullPathForUntrustedName(field(toy, "thumbnail")).empty()) out.push_back(what + " thumbnail '" + field(toy, "thumbnail") + "': not found");
        // A missing or unreadable number gives 0, and checkToyFile then looks at no spots.
        int spots = std::atoi(field(toy, "exist_blubby_num").c_str());
        engine::ValueMap sheet = files.getValueMapFromFile(plist + ".plist");
        std::vector<std::string> frames = frameNames(sheet);
        if (frames.empty()) out.push_back(what + " sheet '" + plist + ".plist': no frames");
        checkToyFile(file, what, spots, frames.size(), out);
        // one texture per creature, each holding every frame of the sheet
        std::string folder = plist.substr(0, plist.find('/'));
        for (int tag : creatureTags) {
            // Textures are numbered from 0, so tag 1001 uses "0.png" and tag 1031 uses "30.png",
            // in the folder that forms the first part of the sheet's path.
            std::string texture = folder + "/" + std::to_string(tag - 1001) + ".png";
            engine::Texture* tex = engine::TextureCache::shared().addImage(texture);
            if (!tex) {
                out.push_back(what + " texture '" + texture + "': not found");
                continue;
            }
            // Every creature's texture is cut by the same frame names, so the frames of the
            // previous texture must go first, or the lookups below could be answered with them.
            // This empties the shared cache for everybody in the process.
            engine::SpriteFrameCache::shared().removeSpriteFrames();
            if (!engine::SpriteFrameCache::shared().addSpriteFramesWithFile(plist + ".plist", texture)) {
                out.push_back(what + " sheet '" + plist + ".plist' does not load with '" + texture + "'");
                continue;
            }
            for (const std::string& f : frames) {
                engine::SpriteFrame* sf = engine::SpriteFrameCache::shared().getSpriteFrameByName(f + ".png");
                if (!sf) continue;
                const engine::Rect& r = sf->getRect();
                engine::Size px = tex->getPixelSize();
                // The frame must lie wholly inside the picture, measured in pixels: on a texture
                // 100 wide, a frame at x 80 with width 30 ends at 110 and is reported.
                if (r.origin.x < 0 || r.origin.y < 0 || r.origin.x + r.size.width > px.width || r.origin.y + r.size.height > px.height)
                    out.push_back(what + " frame '" + f + "' does not fit texture '" + texture + "'");
            }
        }
    }

    // Spots must be direct children of the root, while their parts and panel may lie at any depth
    // inside them. With 2 spots and 3 parts it expects chara_0 and chara_1, and in chara_1 the
    // views chara_1_0 to chara_1_2 and Panel_1. Spots numbered below specialSpots are left out,
    // for files that draw those in their own way.
    void checkToyFile(const std::string& file, const std::string& what, int spots, size_t parts, Problems& out,
                      int specialSpots = 0) {
        engine::Node* root = engine::SceneFileLoader::load(file);
        if (!root) {
            out.push_back(what + " '" + file + "': does not load: " + engine::SceneFileLoader::lastError());
            return;
        }
        engine::Node* thumb = root->getChildByName("thumbnail");
        engine::Node* thumbPanel = thumb ? findAnyDepth(thumb, "Panel_thumbnall") : nullptr;
        if (!thumb) out.push_back(what + " '" + file + "': no 'thumbnail'");
        else if (!thumbPanel || !hasType(thumbPanel, "Layout"))
            out.push_back(what + " '" + file + "': no layout 'thumbnail/Panel_thumbnall'");
        for (int k = specialSpots; k < spots; ++k) {
            std::string spot = "chara_" + std::to_string(k);
            engine::Node* s = root->getChildByName(spot);
            if (!s) {
                out.push_back(what + " '" + file + "': no spot '" + spot + "'");
                // A missing spot is reported once, without a further line for each of its parts.
                continue;
            }
            for (size_t j = 0; j < parts; ++j) {
                std::string part = spot + "_" + std::to_string(j);
                engine::Node* view = findAnyDepth(s, part);
                if (!view || !hasType(view, "ImageView"))
                    out.push_back(what + " '" + file + "': no image view '" + spot + "/" + part + "'");
            }
            engine::Node* panel = findAnyDepth(s, "Panel_" + std::to_string(k));
            if (!panel || !hasType(panel, "Layout")) out.push_back(what + " '" + file + "': no layout '" + spot + "/Panel_" + std::to_string(k) + "'");
        }
        checkTracksBind(file, root, out);
    }

    void checkSpecialPairs(Problems& out) {
        // the pairs the terrace draws with files of their own: toy tag, creature tag, file
        static const struct { int toy, creature; const char* file; } pairs[] = {
            {2001, 1031, "toy_ball_ashika.csb"}, {2002, 1012, "toy_rope_boxer.csb"},
            {2004, 1030, "toy_teaset_gentleman_1.csb"}, {2005, 1030, "toy_teaset_gentleman_0.csb"},
            {2007, 1024, "toy_juce_0_maid.csb"}, {2015, 1020, "toy_slide_legend.csb"},
            {2020, 1018, "toy_supring_prince.csb"}, {2024, 1026, "toy_sofa_2_twin.csb"},
            {2025, 1026, "toy_sofa_4_twin.csb"}, {2026, 1026, "toy_sofa_1_twin.csb"},
            {2027, 1026, "toy_sofa_3_twin.csb"}};
        auto toys = rows("toy");
        for (const auto& p : pairs) {
            // Toy tags are 2000 plus the id in the master document, so the pair with 2015 belongs
            // to the toy with id 15.
            auto row = std::find_if(toys.begin(), toys.end(),
                                    [&](const picojson::object& t) { return std::atoi(field(t, "id").c_str()) == p.toy - 2000; });
            if (row == toys.end()) {
                out.push_back(std::string(p.file) + ": its toy " + std::to_string(p.toy) + " is not in the master document");
                continue;
            }
            std::string what = "pair " + std::to_string(p.toy) + "/" + std::to_string(p.creature);
            engine::Node* root = engine::SceneFileLoader::load(p.file);
            if (!root) {
                out.push_back(what + " '" + p.file + "': does not load: " + engine::SceneFileLoader::lastError());
                continue;
            }
            for (const char* path : {"chara_0", "chara_0/Panel_0", "thumbnail", "thumbnail/Panel_thumbnall"})
                if (!nodeAt(root, path)) out.push_back(what + " '" + p.file + "': no '" + path + "'");
            // The files for creature 1026 need one more node inside the first spot than those of
            // the other pairs.
            if (p.creature == 1026 && !nodeAt(root, "chara_0/chara_0_0")) out.push_back(what + " '" + p.file + "': no 'chara_0/chara_0_0'");
            // companions take the toy's other spots
            int spots = std::atoi(field(*row, "exist_blubby_num").c_str());
            engine::ValueMap sheet = engine::FileUtils::shared().getValueMapFromFile(field(*row, "plist_path") + ".plist");
            // The 1 skips chara_0, whose nodes were checked above. The remaining spots must hold
            // as many parts as the toy's ordinary sheet has frames, so the number is taken from
            // the toy's own row.
            checkToyFile(p.file, what, spots, frameNames(sheet).size(), out, 1);
        }
    }

    std::string resRoot_, sourceDir_;
    // Both stay null until the first call of manifest() or master(), which is how those methods
    // know whether to read the file.
    picojson::value manifest_, master_;
    Problems problems_;
};

inline void AssetChecker::collect(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception, and the caller then reports that no scene files were found.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        if (e.is_directory()) collect(e.path().string(), prefix + name + "/", out);
        else if (e.path().extension() == ".csb") out.push_back(prefix + name);
    }
    // Directory order is unspecified, so sorting keeps the reports in the same order on every
    // machine. Inner calls sort the shared list as well, but the outermost call runs last and
    // settles the final order.
    std::sort(out.begin(), out.end());
}

} // namespace assetcheck
