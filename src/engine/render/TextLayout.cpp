/*
 * Turns UTF-8 text into measured lines for one font and size. The text is split at newlines,
 * LineBreaker breaks each paragraph through a measuring callback, and the finished lines are
 * measured again for their widths and the box. Fonts come from tables that live as long as the
 * process and have no lock, so calls must not overlap on several threads.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/LineBreaker.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// A null font marks one that could not be opened. Copies share the pointer with the table, so
// nobody holding one may close the font.
struct FontMetrics {
    TTF_Font* font = nullptr;
    float lineHeight = 0;
    float ascent = 0;
};

// opened fonts by file and pixel size, kept for the process
FontMetrics metricsFor(const std::string& file, float size) {
    // kept to the end of the process (never destroyed, so fonts stay valid for late labels)
    static auto& fonts = *new std::map<std::pair<std::string, int>, FontMetrics>();
    static auto& reported = *new std::set<std::string>();
    // Whole pixels, at least 1: sizes 23.6 and 24.2 both use the entry for 24.
    int px = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::make_pair(file, px);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    FontMetrics m;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        // insert().second is true only the first time, so a failed start is reported once however
        // many sizes are asked for.
        if (reported.insert("init").second) Log::error("text", "SDL_ttf", std::string("cannot start: ") + TTF_GetError());
    } else {
        m.font = TTF_OpenFont(file.c_str(), px);
        if (!m.font && reported.insert(file).second) Log::error("text", file, std::string("font cannot be opened: ") + TTF_GetError());
    }
    if (m.font) {
        m.lineHeight = static_cast<float>(TTF_FontLineSkip(m.font));
        m.ascent = static_cast<float>(TTF_FontAscent(m.font));
    } else {
        // Without a font the metrics follow the size: 24 gives a line height of 29 (28.8 rounded
        // up) and an ascent of 22 (21.6 rounded up).
        m.lineHeight = std::ceil(size * 1.2f);
        m.ascent = std::ceil(size * 0.9f);
    }
    // Failures are stored too, so the same file and size is not opened again.
    fonts[key] = m;
    return m;
}

float widthWith(const FontMetrics& m, const std::string& utf8, float size) {
    if (utf8.empty()) return 0;
    if (m.font) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(m.font, utf8.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    float w = 0;
    // At size 20, two Latin letters and one Chinese character give 10 + 10 + 20 = 40. This also
    // serves when SDL_ttf fails to measure a text.
    for (uint32_t cp : Utf8::decode(utf8)) w += cp < 0x80 ? size * 0.5f : size;
    return w;
}

} // namespace

const std::string& TextLayout::defaultFontFile() {
    static const std::string file = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return file;
}

std::string TextLayout::resolveFont(const std::string& name) {
    if (name.empty()) return defaultFontFile();
    std::string full = FileUtils::shared().findFullPath(name);
    return full.empty() ? defaultFontFile() : full;
}

float TextLayout::measureWidth(const std::string& utf8, const std::string& fontFile, float fontSize) {
    return widthWith(metricsFor(fontFile, fontSize), utf8, fontSize);
}

TextRun TextLayout::layout(const std::string& utf8, const std::string& fontFile, float fontSize, float maxWidth) {
    TextRun run;
    run.fontFile = fontFile;
    run.fontSize = fontSize;
    FontMetrics m = metricsFor(fontFile, fontSize);
    run.lineHeight = m.lineHeight;
    run.ascent = m.ascent;
    // paragraphs split at newlines, each broken by the rules of the language (LineBreaker)
    const LineBreaker::Measure width = [&](const std::string& line) { return widthWith(m, line, fontSize); };
    size_t start = 0;
    // The <= lets start equal the size, so the empty paragraph after a final newline, or an empty
    // text, still reaches LineBreaker.
    while (start <= utf8.size()) {
        size_t nl = utf8.find('\n', start);
        std::string paragraph = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        for (std::string& line : LineBreaker::breakLines(paragraph, maxWidth, width)) run.lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // The box takes the widest line as measured, not maxWidth.
    float widest = 0;
    for (const std::string& l : run.lines) {
        float w = widthWith(m, l, fontSize);
        run.lineWidths.push_back(w);
        widest = std::max(widest, w);
    }
    run.box = Size(widest, run.lineHeight * static_cast<float>(run.lines.size()));
    return run;
}

} // namespace engine
