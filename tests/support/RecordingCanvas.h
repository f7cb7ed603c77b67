#pragma once
// A canvas that remembers what was drawn instead of drawing it: one entry per call, with the
// world-space rectangle it covers and its colour. Tests of nodes, widgets and scene files read
// the entries to see what a player would see, without any renderer.

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

namespace testsupport {

class RecordingCanvas : public engine::Canvas {
public:
    struct Entry {
        std::string kind;          // "texture", "rect", "polygon", "text", "clip", "unclip", "stencil", "unstencil"
        engine::Rect world;        // covered area in world space
        engine::Rect source;       // texture part (textures only)
        engine::Color4B color;     // tint or fill colour
        std::string text;          // text runs: the lines joined by "\n"; textures: the texture's path
        bool flipX = false, flipY = false;
    };

    std::vector<Entry> entries;
    int frames = 0;

    void beginFrame(const engine::Size&) override { entries.clear(); }
    void endFrame() override { ++frames; }
    void drawTexture(engine::Texture* texture, const engine::Rect& source, const engine::Rect& dest,
                     const engine::AffineTransform& t, const engine::Color4B& tint, bool flipX, bool flipY) override {
        entries.push_back({"texture", t.applyToRect(dest), source, tint, texture ? texture->getPath() : "", flipX, flipY});
    }
    void fillRect(const engine::Rect& rect, const engine::AffineTransform& t, const engine::Color4B& color) override {
        entries.push_back({"rect", t.applyToRect(rect), {}, color, ""});
    }
    void fillPolygon(const std::vector<engine::Vec2>& points, const engine::AffineTransform& t, const engine::Color4B& color) override {
        engine::Rect box;
        if (!points.empty()) {
            box = engine::Rect(t.apply(points[0]), engine::Size());
            for (const auto& p : points) box = box.unionWith(engine::Rect(t.apply(p), engine::Size()));
        }
        entries.push_back({"polygon", box, {}, color, ""});
    }
    void drawText(const engine::TextRun& run, const engine::AffineTransform& t, const engine::Color4B& color) override {
        std::string joined;
        for (size_t i = 0; i < run.lines.size(); ++i) joined += (i ? "\n" : "") + run.lines[i];
        entries.push_back({"text", t.applyToRect(engine::Rect(engine::Vec2(), run.box)), {}, color, joined});
    }
    void pushClip(const engine::Rect& world) override { entries.push_back({"clip", world, {}, {}, ""}); }
    void popClip() override { entries.push_back({"unclip", {}, {}, {}, ""}); }
    void pushStencil(const std::vector<std::vector<engine::Vec2>>&, bool) override { entries.push_back({"stencil", {}, {}, {}, ""}); }
    void popStencil() override { entries.push_back({"unstencil", {}, {}, {}, ""}); }

    std::vector<Entry> ofKind(const std::string& kind) const {
        std::vector<Entry> out;
        for (const auto& e : entries) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
};

} // namespace testsupport
