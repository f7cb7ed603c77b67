#include "engine/render/SdlCanvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr uint64_t kKeepPicturesFrames = 600;  // a picture nobody drew for 10 s leaves the renderer
constexpr uint64_t kKeepTextFrames = 120;      // text changes often (counters), keep it 2 s
constexpr float kRightAngleTolerance = 1e-3f;

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Axis-aligned in pixel space: the fast blit path applies.
bool keepsAxes(const AffineTransform& t) { return t.b == 0.0f && t.c == 0.0f; }

// True when no pixel of the picture lets what lies below show through.
bool everyPixelOpaque(SDL_Surface* s) {
    const Uint32 alpha = s->format->Amask;
    if (alpha == 0) return !SDL_HasColorKey(s);
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & alpha) != alpha) return false;
        }
    }
    return true;
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::error("canvas", "fonts", TTF_GetError());
    SDL_RendererInfo info;
    isSoftware_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() {
    for (auto& p : pictures_) SDL_DestroyTexture(p.second.texture);
    for (auto& l : lines_) SDL_DestroyTexture(l.second.texture);
    for (auto& s : scaledCopies_) SDL_DestroyTexture(s.second.texture);
    if (kept_) SDL_DestroyTexture(kept_);
    for (auto& f : fonts_) {
        if (f.second.font) TTF_CloseFont(f.second.font);
    }
}

// --- frame --------------------------------------------------------------------------------

void SdlCanvas::beginFrame(const Size& worldSize) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outputWidth_ = w;
    outputHeight_ = h;
    view_ = hasFixed_ ? fixed_ : Viewport::fit(worldSize, Size(static_cast<float>(w), static_cast<float>(h)));
    ++frame_;
    stencils_ = StencilClipper();
    clips_.clear();
    const bool hadFrame = keepsLastFrame() && keptWidth_ == w && keptHeight_ == h;
    drawingKept_ = keepsFrame_ && useKeptFrame();
    const bool partial = drawingKept_ && hadFrame && hasDamage_;
    hasDamage_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Nothing lands outside the design area, as on a phone whose screen ends there.
    SDL_Rect area{static_cast<int>(std::lround(view_.offsetX)), static_cast<int>(std::lround(view_.offsetY)),
                  static_cast<int>(std::lround(view_.design.width * view_.scale)),
                  static_cast<int>(std::lround(view_.design.height * view_.scale))};
    if (partial) {
        // Only the damage is drawn again, over the kept frame; two pixels more on each side
        // for what filtering and rounding spread beyond a picture's own edge.
        const Vec2 a = view_.toPixels(Vec2(damage_.minX(), damage_.maxY()));
        const Vec2 b = view_.toPixels(Vec2(damage_.maxX(), damage_.minY()));
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))) - 2, y0 = static_cast<int>(std::floor(std::min(a.y, b.y))) - 2;
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 2, y1 = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 2;
        SDL_Rect damaged{x0, y0, x1 - x0, y1 - y0}, both{0, 0, 0, 0};
        if (!SDL_IntersectRect(&area, &damaged, &both)) both = SDL_Rect{area.x, area.y, 0, 0};
        area = both;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderFillRect(renderer_, &area);
    } else if (clearsOnBegin_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clips_.push_back(area);
    applyClip();
}

bool SdlCanvas::useKeptFrame() {
    if (!kept_ || keptWidth_ != outputWidth_ || keptHeight_ != outputHeight_) {
        if (kept_) SDL_DestroyTexture(kept_);
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth_, outputHeight_);
        keptWidth_ = kept_ ? outputWidth_ : 0;
        keptHeight_ = kept_ ? outputHeight_ : 0;
        if (!kept_) {
            Log::error("canvas", "kept frame", std::string("cannot be made, drawing every frame whole: ") + SDL_GetError());
            keepsFrame_ = false;
            return false;
        }
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, kept_) != 0) {
        Log::error("canvas", "kept frame", std::string("cannot be drawn into, drawing every frame whole: ") + SDL_GetError());
        keepsFrame_ = false;
        return false;
    }
    return true;
}

void SdlCanvas::sceneDrawn() {
    if (!sceneDrawn_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    sceneDrawn_(*this);
    applyClip();
}

void SdlCanvas::endFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (drawingKept_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
        drawingKept_ = false;
    }
    if (frameEnd_) frameEnd_(*this);
    if (frame_ % 60 == 0) evictUnused();
}

SDL_Surface* SdlCanvas::readPixels(const SDL_Rect* area) const {
    SDL_Rect whole{static_cast<int>(std::lround(view_.offsetX)), static_cast<int>(std::lround(view_.offsetY)),
                   static_cast<int>(std::lround(view_.design.width * view_.scale)),
                   static_cast<int>(std::lround(view_.design.height * view_.scale))};
    const SDL_Rect& r = area ? *area : whole;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        Log::error("canvas", "read pixels", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

// --- pictures -----------------------------------------------------------------------------

// Each picture carries a token in its backend slot; the renderer's copy lives as long as the
// token does, so several canvases (window, render targets) can each keep their own copy.
SdlCanvas::Cached* SdlCanvas::pictureFor(Texture* texture) {
    if (!texture || !texture->getSurface()) return nullptr;
    std::shared_ptr<void>& token = texture->backendData();
    if (!token) token = std::make_shared<int>(0);
    auto it = pictures_.find(token.get());
    if (it != pictures_.end() && it->second.owner.expired()) {
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
        it = pictures_.end();
    }
    if (it == pictures_.end()) {
        dropPicturesGone();   // a picture loaded again after a purge must not sit beside its old copy
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, texture->getSurface());
        if (!t) {
            Log::error("canvas", texture->getPath(), std::string("cannot upload picture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Filtering costs the software renderer a third of its speed, and its rounding leaves
        // opaque pictures a shade short of opaque in saved photos, so only the window asks for it.
        SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        Cached c{t, texture->getSurface()->w, texture->getSurface()->h, 0, token, everyPixelOpaque(texture->getSurface())};
        it = pictures_.emplace(token.get(), c).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

void SdlCanvas::drawTexture(Texture* texture, const Rect& source, const Rect& dest, const AffineTransform& transform,
                            const Color4B& tint, bool flipX, bool flipY) {
    if (tint.a == 0 || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    Cached* c = pictureFor(texture);
    if (!c) return;
    drawImage(c, texture, source, dest, transform, tint, flipX, flipY);
}

void SdlCanvas::drawImage(Cached* c, Texture* picture, const Rect& source, const Rect& dest, const AffineTransform& transform,
                          const Color4B& tint, bool flipX, bool flipY) {
    SDL_SetTextureColorMod(c->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(c->texture, tint.a);

    // Corners top left, top right, bottom right, bottom left, as the picture is stored.
    Vec2 tl = toPixels(transform, Vec2(dest.minX(), dest.maxY()));
    Vec2 tr = toPixels(transform, Vec2(dest.maxX(), dest.maxY()));
    Vec2 br = toPixels(transform, Vec2(dest.maxX(), dest.minY()));
    Vec2 bl = toPixels(transform, Vec2(dest.minX(), dest.minY()));
    Vec2 across = tr - tl, down = bl - tl;

    float crossZ = across.x * down.y - across.y * down.x;
    float dot = across.x * down.x + across.y * down.y;
    float scale = std::max(1.0f, across.length() * down.length());
    if (stencils_.empty() && std::fabs(dot) <= kRightAngleTolerance * scale && crossZ != 0.0f) {
        // A rectangle, perhaps turned or mirrored: one blit.
        Vec2 origin = tl;
        bool mirror = crossZ < 0;
        if (mirror) {
            origin = tr;
            across = tl - tr;
        }
        SDL_Rect src{static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
                     static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
        int flip = SDL_FLIP_NONE;
        if (flipX != mirror) flip |= SDL_FLIP_HORIZONTAL;
        if (flipY) flip |= SDL_FLIP_VERTICAL;
        double angle = std::atan2(across.y, across.x) * 180.0 / M_PI;
        SDL_FRect dst{origin.x, origin.y, across.length(), down.length()};
        if (keepsAxes(transform) && !mirror && flip == SDL_FLIP_NONE) {
            // Blending an opaque pixel gives that pixel, so the software renderer may just copy
            // it, which is several times faster (the background is most of every frame).
            const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
            const SDL_BlendMode mode = isSoftware_ && c->opaque && white ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            if (picture && drawScaledCopy(c, picture, src, dst, tint, mode)) return;
            SDL_SetTextureBlendMode(c->texture, mode);
            SDL_RenderCopyExF(renderer_, c->texture, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE);
            return;
        }
        SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
        if (keepsAxes(transform) && !mirror) {
            SDL_RenderCopyExF(renderer_, c->texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        } else {
            SDL_FPoint pivot{0.0f, 0.0f};
            SDL_RenderCopyExF(renderer_, c->texture, &src, &dst, angle, &pivot, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    float u0 = source.minX() / c->width, u1 = source.maxX() / c->width;
    float v0 = source.minY() / c->height, v1 = source.maxY() / c->height;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    ClipPolygon quad{{tl.x, tl.y, u0, v0}, {tr.x, tr.y, u1, v0}, {br.x, br.y, u1, v1}, {bl.x, bl.y, u0, v1}};
    // Triangles carry the tint in their vertices.
    SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(c->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c->texture, 255);
    drawPieces(c->texture, quad, tint);
}

// The software renderer scales a picture that reaches past the output's edge into a fresh
// picture of its whole drawn size, every time it is drawn, and blits that one pixel for pixel:
// a scrolled terrace background costs a full-screen allocation, clear and scale each frame.
// A picture drawn so at the same size again keeps that scaled copy and is blitted straight
// from it, which gives the same pixels. Other renderers, and filtered scaling, draw as usual.
bool SdlCanvas::drawScaledCopy(Cached* c, Texture* picture, const SDL_Rect& source, const SDL_FRect& dest,
                               const Color4B& tint, SDL_BlendMode mode) {
    if (!isSoftware_ || smooth_) return false;
    // The renderer truncates the destination to whole pixels; so does the copy.
    SDL_Rect out{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w), static_cast<int>(dest.h)};
    const bool scaled = out.w != source.w || out.h != source.h;
    const bool crossesEdge = out.x < 0 || out.y < 0 || out.x + out.w > outputWidth_ || out.y + out.h > outputHeight_;
    const SDL_FRect output{0.0f, 0.0f, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)};
    if (!scaled || !crossesEdge || out.w <= 0 || out.h <= 0 || !SDL_HasIntersectionF(&dest, &output)) return false;
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > c->width ||
        source.y + source.h > c->height)
        return false;
    Cached* copy = scaledCopyFor(c, picture, source, out.w, out.h, mode == SDL_BLENDMODE_NONE);
    if (!copy) return false;
    SDL_SetTextureColorMod(copy->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(copy->texture, tint.a);
    SDL_SetTextureBlendMode(copy->texture, mode);
    SDL_RenderCopy(renderer_, copy->texture, nullptr, &out);
    return true;
}

// Made the second time a picture is drawn at that size, so a zooming picture (a new size
// every frame) is not copied over and over; until then it is drawn as usual. A copy that is
// copied rather than blended is kept in the common output format, where the blit is a plain
// memory copy; converting opaque pixels loses nothing.
SdlCanvas::Cached* SdlCanvas::scaledCopyFor(Cached* c, Texture* picture, const SDL_Rect& source, int width, int height,
                                            bool copied) {
    const void* token = picture->backendData().get();
    ScaledKey key{token, source.x, source.y, source.w, source.h, width, height, copied};
    auto it = scaledCopies_.find(key);
    if (it == scaledCopies_.end()) {
        scaledCopies_.emplace(key, Cached{nullptr, width, height, frame_, picture->backendData()});
        return nullptr;
    }
    Cached& copy = it->second;
    copy.lastFrame = frame_;
    if (copy.texture) return &copy;
    if (copy.width == 0) return nullptr;  // could not be made: drawn as usual
    copy.width = 0;
    SDL_Surface* pixels = picture->getSurface();
    Uint32 format = 0;
    // The renderer scales from its own copy of the picture; the copy must hold the same pixels.
    if (SDL_QueryTexture(c->texture, &format, nullptr, nullptr, nullptr) != 0 || format != pixels->format->format) return nullptr;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, pixels->format->BitsPerPixel,
                                                            pixels->pitch, format);
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, pixels->format->BitsPerPixel, format);
    bool made = whole && sized;
    if (made) {
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_Rect from = source;
        SDL_Rect to{0, 0, width, height};
        made = SDL_BlitScaled(whole, &from, sized, &to) == 0;
    }
    if (made && copied) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(sized, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(sized);
        sized = converted;
        format = SDL_PIXELFORMAT_ARGB8888;
        made = sized != nullptr;
    }
    SDL_Texture* t = made ? SDL_CreateTextureFromSurface(renderer_, sized) : nullptr;
    SDL_FreeSurface(whole);
    SDL_FreeSurface(sized);
    if (!t) return nullptr;
    Uint32 uploaded = 0;
    if (SDL_QueryTexture(t, &uploaded, nullptr, nullptr, nullptr) != 0 || uploaded != format) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    copy.texture = t;
    copy.width = width;
    return &copy;
}

// --- shapes -------------------------------------------------------------------------------

void SdlCanvas::fillRect(const Rect& rect, const AffineTransform& transform, const Color4B& color) {
    if (color.a == 0 || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    if (stencils_.empty() && keepsAxes(transform)) {
        Vec2 a = toPixels(transform, Vec2(rect.minX(), rect.maxY()));
        Vec2 b = toPixels(transform, Vec2(rect.maxX(), rect.minY()));
        SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    fillPolygon({Vec2(rect.minX(), rect.minY()), Vec2(rect.maxX(), rect.minY()), Vec2(rect.maxX(), rect.maxY()),
                 Vec2(rect.minX(), rect.maxY())},
                transform, color);
}

void SdlCanvas::fillPolygon(const std::vector<Vec2>& points, const AffineTransform& transform, const Color4B& color) {
    if (points.size() < 3 || color.a == 0 || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    ClipPolygon poly;
    for (const Vec2& p : points) {
        Vec2 px = toPixels(transform, p);
        poly.push_back({px.x, px.y, 0, 0});
    }
    drawPieces(nullptr, poly, color);
}

void SdlCanvas::drawPieces(SDL_Texture* texture, const ClipPolygon& polygon, const Color4B& tint) {
    std::vector<ClipPolygon> pieces = stencils_.empty() ? std::vector<ClipPolygon>{polygon} : stencils_.apply(polygon);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Color color = sdlColor(tint);
    for (const ClipPolygon& piece : pieces) {
        int first = static_cast<int>(vertices.size());
        for (const ClipVertex& v : piece) vertices.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, color, SDL_FPoint{v.u, v.v}});
        for (size_t i = 1; i + 1 < piece.size(); ++i) {
            indices.push_back(first);
            indices.push_back(first + static_cast<int>(i));
            indices.push_back(first + static_cast<int>(i) + 1);
        }
    }
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// --- text ---------------------------------------------------------------------------------

TTF_Font* SdlCanvas::fontFor(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
        if (!font) Log::missing("canvas", file, std::string("font cannot be opened: ") + TTF_GetError());
        it = fonts_.emplace(key, OpenFont{font, 0}).first;  // a font that failed is not tried again every frame
    }
    it->second.lastFrame = frame_;
    return it->second.font;
}

SdlCanvas::Cached* SdlCanvas::lineFor(const std::string& fontFile, int pixelSize, const std::string& line) {
    TextKey key{fontFile, pixelSize, line};
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        TTF_Font* font = fontFor(fontFile, pixelSize);
        if (!font) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        Cached c{t, s->w, s->h, 0, {}};
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = lines_.emplace(key, c).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

void SdlCanvas::drawText(const TextRun& run, const AffineTransform& transform, const Color4B& color) {
    if (run.lines.empty() || color.a == 0 || run.fontSize <= 0 || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    // Glyphs are made at the size they land on screen, so they are never scaled up blurry.
    float onScreen = view_.scale * std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * onScreen)));
    float perUnit = pixelSize / run.fontSize;  // glyph pixels per node unit
    TTF_Font* font = fontFor(run.fontFile, pixelSize);
    if (!font) return;
    float fontAscent = TTF_FontAscent(font) / perUnit;

    float total = run.lineHeight * run.lines.size();
    float top = run.box.height;
    if (run.vAlign == TextVAlign::center) top = (run.box.height + total) * 0.5f;
    if (run.vAlign == TextVAlign::bottom) top = total;

    for (size_t i = 0; i < run.lines.size(); ++i) {
        if (run.lines[i].empty()) continue;
        Cached* c = lineFor(run.fontFile, pixelSize, run.lines[i]);
        if (!c) continue;
        float w = c->width / perUnit, h = c->height / perUnit;
        float measured = i < run.lineWidths.size() ? run.lineWidths[i] : w;
        float x = 0;
        if (run.hAlign == TextHAlign::center) x = (run.box.width - measured) * 0.5f;
        if (run.hAlign == TextHAlign::right) x = run.box.width - measured;
        float baseline = top - i * run.lineHeight - run.ascent;
        float imageTop = baseline + fontAscent;
        drawImage(c, nullptr, Rect(0, 0, static_cast<float>(c->width), static_cast<float>(c->height)), Rect(x, imageTop - h, w, h),
                  transform, color, false, false);
    }
}

// --- clipping -----------------------------------------------------------------------------

void SdlCanvas::pushClip(const Rect& worldRect) {
    Vec2 a = view_.toPixels(Vec2(worldRect.minX(), worldRect.maxY()));
    Vec2 b = view_.toPixels(Vec2(worldRect.maxX(), worldRect.minY()));
    int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    SDL_Rect wanted{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&clips_.back(), &wanted, &inside)) inside = SDL_Rect{0, 0, 0, 0};
    clips_.push_back(inside);
    applyClip();
}

void SdlCanvas::popClip() {
    if (clips_.size() <= 1) {
        Log::error("canvas", "clip", "popped more clips than were pushed");
        return;
    }
    clips_.pop_back();
    applyClip();
}

// An empty rectangle would switch SDL's clipping off; drawing is skipped instead while it holds.
void SdlCanvas::applyClip() {
    const SDL_Rect& r = clips_.back();
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::pushStencil(const std::vector<std::vector<Vec2>>& worldShapes, bool inverted) {
    std::vector<std::vector<Vec2>> shapes;
    for (const auto& shape : worldShapes) {
        std::vector<Vec2> px;
        for (const Vec2& p : shape) px.push_back(view_.toPixels(p));
        shapes.push_back(std::move(px));
    }
    stencils_.push(std::move(shapes), inverted);
}

void SdlCanvas::popStencil() {
    if (stencils_.empty()) {
        Log::error("canvas", "stencil", "popped more stencils than were pushed");
        return;
    }
    stencils_.pop();
}

// --- memory -------------------------------------------------------------------------------

void SdlCanvas::dropPicturesGone() {
    auto sweep = [](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.owner.expired()) {
                SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(pictures_);
    sweep(scaledCopies_);
}

void SdlCanvas::evictUnused() {
    auto sweep = [this](auto& cache, uint64_t keep, bool owned) {
        for (auto it = cache.begin(); it != cache.end();) {
            bool gone = owned && it->second.owner.expired();
            if (gone || frame_ - it->second.lastFrame > keep) {
                SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(pictures_, kKeepPicturesFrames, true);
    sweep(lines_, kKeepTextFrames, false);
    sweep(scaledCopies_, kKeepPicturesFrames, true);
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        bool failed = it->second.font == nullptr;  // kept, so a missing font is reported once
        if (!failed && frame_ - it->second.lastFrame > kKeepTextFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
