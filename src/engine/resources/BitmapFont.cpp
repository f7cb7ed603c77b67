/*
 * Reads text descriptions of bitmap fonts, loads their page picture and places glyphs for a line
 * of text. load() resolves the path and answers from the cache, or else reads the file, has
 * parse() build the font and stores it. The cache holds a reference to each font until
 * removeUnused() finds no other holder.
 */
#include "engine/resources/BitmapFont.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Utf8.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// The map is never destroyed, so no font is released while the process shuts down its statics.
std::map<std::string, RefPtr<BitmapFont>>& cache() {
    static auto* fonts = new std::map<std::string, RefPtr<BitmapFont>>();
    return *fonts;
}

// key=value pairs of one line; quoted values keep their spaces
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> out;
    // Starts after the line's first word. For page id=0 file="my font.png" the result is id -> 0
    // and file -> my font.png.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            size_t close = line.find('"', v + 1);
            // A quote that is never closed takes the rest of the line; i then lies past the end
            // and the loop stops.
            if (close == std::string::npos) close = line.size();
            value = line.substr(v + 1, close - v - 1);
            i = close + 1;
        } else {
            size_t sp = line.find(' ', v);
            value = line.substr(v, sp == std::string::npos ? std::string::npos : sp - v);
            // After the last value this is npos, which ends the loop.
            i = sp;
        }
        out[key] = value;
    }
    return out;
}

} // namespace

BitmapFont* BitmapFont::parse(const std::string& text, const std::string& pageFolder, std::string& error) {
    RefPtr<BitmapFont> font;
    {
        auto* f = new BitmapFont();
        font = f;
        // The RefPtr holds its own reference, so dropping the one from new leaves it the sole
        // owner, and each error return below frees the font.
        f->release();
    }
    std::istringstream in(text);
    std::string line, page;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto kind = line.substr(0, line.find(' '));
        auto f = fieldsOf(line);
        if (kind == "common") {
            // A missing field reads as 0. For lineHeight that is caught by the check after the
            // loop; for a glyph it simply stays 0.
            font->lineHeight_ = std::strtof(f["lineHeight"].c_str(), nullptr);
            font->base_ = std::strtof(f["base"].c_str(), nullptr);
        } else if (kind == "page") {
            // The first page named is the one loaded, and the glyph rectangles are positions in
            // that picture.
            if (page.empty()) page = f["file"];
        } else if (kind == "char") {
            Glyph g;
            g.rect = Rect(std::strtof(f["x"].c_str(), nullptr), std::strtof(f["y"].c_str(), nullptr),
                          std::strtof(f["width"].c_str(), nullptr), std::strtof(f["height"].c_str(), nullptr));
            g.xOffset = std::strtof(f["xoffset"].c_str(), nullptr);
            g.yOffset = std::strtof(f["yoffset"].c_str(), nullptr);
            g.xAdvance = std::strtof(f["xadvance"].c_str(), nullptr);
            font->glyphs_[static_cast<uint32_t>(std::strtoul(f["id"].c_str(), nullptr, 10))] = g;
        }
    }
    if (font->lineHeight_ <= 0) { error = "no \"common lineHeight=\" line"; return nullptr; }
    if (page.empty()) { error = "no \"page file=\" line"; return nullptr; }
    if (font->glyphs_.empty()) { error = "no \"char\" lines"; return nullptr; }
    font->texture_ = TextureCache::shared().addImage(pageFolder + page);
    if (!font->texture_) { error = "its page picture '" + pageFolder + page + "' cannot be loaded"; return nullptr; }
    // The extra reference goes to the release pool, so the font outlives the local RefPtr and
    // reaches the caller alive.
    font->retain();
    font->autorelease();
    return font.get();
}

BitmapFont* BitmapFont::load(const std::string& fntFile) {
    std::string full = FileUtils::shared().fullPathForFilename(fntFile);
    if (full.empty()) return nullptr;
    auto it = cache().find(full);
    if (it != cache().end()) return it->second.get();
    std::string text;
    if (!FileUtils::shared().readFile(full, text)) return nullptr;
    std::string error;
    // The folder keeps its slash: "fonts/a.fnt" gives "fonts/". In a path without one, npos + 1 is
    // 0 and the folder is empty.
    BitmapFont* font = parse(text, full.substr(0, full.rfind('/') + 1), error);
    if (!font) {
        Log::error("bitmap fonts", fntFile, error);
        return nullptr;
    }
    // The cache's reference keeps the font after the pool lets go. Failures are not stored, so a
    // later load tries the file again.
    cache()[full] = font;
    return font;
}

void BitmapFont::removeUnused() {
    for (auto it = cache().begin(); it != cache().end();) {
        // The 1 stands for the cache's own reference. erase() returns the next entry, so the
        // iterator advances by itself only when the font stays.
        if (ReleasePool::isOnlyHeldBy(it->second.get(), 1)) it = cache().erase(it);
        else ++it;
    }
}

const BitmapFont::Glyph* BitmapFont::glyphFor(uint32_t codePoint) const {
    // The pointer leads into this font's table, and layout() stores it in its results, so those
    // must not outlive the font.
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

std::vector<BitmapFont::Placed> BitmapFont::layout(const std::string& utf8, Size& size, std::vector<uint32_t>* missing) const {
    std::vector<Placed> out;
    float pen = 0, right = 0;
    for (uint32_t cp : Utf8::decode(utf8)) {
        const Glyph* g = glyphFor(cp);
        if (!g) {
            // A character without a glyph takes no room and is reported at each occurrence. A
            // newline is looked up like any other character, so the result is a single line.
            if (missing) missing->push_back(cp);
            continue;
        }
        float x = pen + g->xOffset;
        // yOffset runs down from the top of the line while y runs up from its bottom: with line
        // height 40, offset 10 and glyph height 20, y is 10.
        float y = lineHeight_ - g->yOffset - g->rect.size.height;
        out.push_back(Placed{g, x, y});
        right = std::max(right, x + g->rect.size.width);
        pen += g->xAdvance;
    }
    // A last glyph may reach past its advance, and a trailing space advances past the last
    // picture, so the larger of the two counts. Empty text has width 0 and the full line height.
    size = Size(std::max(pen, right), lineHeight_);
    return out;
}

} // namespace engine
