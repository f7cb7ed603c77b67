#pragma once
// The canvas on SDL2's 2D renderer: draws the node tree into a window or, with SDL's software
// renderer, into an off-screen picture. World space (design units, y up) is fitted into the
// renderer's pixels; pictures and text are drawn at the pixel density they land on, so text
// stays sharp when the window is scaled or on HiDPI screens.
//
// Clips are scissor rectangles in pixels (nested clips intersect). Stencils cut each shape
// against the stencil's shapes before drawing (see StencilClipper).

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/StencilClipper.h"
#include "engine/render/Viewport.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);  // draws with it; does not own it
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // --- set-up ---
    void setClearColor(const Color4B& c) { clear_ = c; }                  // opaque black unless set
    void setClearsOnBegin(bool on) { clearsOnBegin_ = on; }               // false: frames draw over what is there
    void setFixedViewport(const Viewport& v) { fixed_ = v; hasFixed_ = true; }  // instead of fitting the output
    void setSmoothScaling(bool on) { smooth_ = on; }                      // filtered scaling (the window); off: nearest pixel
    void setFrameEndHandler(std::function<void(SdlCanvas&)> h) { frameEnd_ = std::move(h); }  // after each frame (present)
    void setSceneDrawnHandler(std::function<void(SdlCanvas&)> h) { sceneDrawn_ = std::move(h); }  // before the host's overlay (screen capture)
    void setKeepsFrame(bool on) { keepsFrame_ = on; }                     // frames draw into a kept picture copied to the output, so one may redraw a part (the window)
    SDL_Renderer* renderer() const { return renderer_; }
    const Viewport& viewport() const { return view_; }                    // of the frame being drawn (or the last)
    SDL_Surface* readPixels(const SDL_Rect* area = nullptr) const;        // copy of the drawn pixels (ARGB); caller frees

    // --- the canvas ---
    void beginFrame(const Size& worldSize) override;
    void sceneDrawn() override;
    void endFrame() override;
    bool keepsLastFrame() const override { return keepsFrame_ && kept_ != nullptr; }
    void setNextFrameDamage(const Rect& worldArea) override { damage_ = worldArea; hasDamage_ = true; }
    void drawTexture(Texture* texture, const Rect& source, const Rect& dest, const AffineTransform& transform,
                     const Color4B& tint, bool flipX, bool flipY) override;
    void fillRect(const Rect& rect, const AffineTransform& transform, const Color4B& color) override;
    void fillPolygon(const std::vector<Vec2>& points, const AffineTransform& transform, const Color4B& color) override;
    void drawText(const TextRun& run, const AffineTransform& transform, const Color4B& color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void pushStencil(const std::vector<std::vector<Vec2>>& worldShapes, bool inverted) override;
    void popStencil() override;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
        std::weak_ptr<void> owner;   // the picture's token: expires when the picture is gone
        bool opaque = false;         // every pixel fully opaque
    };
    struct OpenFont {
        TTF_Font* font = nullptr;    // null: the file could not be opened (not tried again)
        uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, std::string>;  // font file, pixel size, line
    using ScaledKey = std::tuple<const void*, int, int, int, int, int, int, bool>;  // picture token, source x y w h, size w h, copied


    Cached* pictureFor(Texture* texture);                        // the renderer's copy of a picture
    Cached* lineFor(const std::string& font, int pixelSize, const std::string& line);  // one rendered line of text
    TTF_Font* fontFor(const std::string& file, int pixelSize);
    void drawImage(Cached* c, Texture* picture, const Rect& source, const Rect& dest, const AffineTransform& transform,
                   const Color4B& tint, bool flipX, bool flipY);  // a picture's rectangle (picture null for text), blitted or cut into pieces
    bool drawScaledCopy(Cached* c, Texture* picture, const SDL_Rect& source, const SDL_FRect& dest, const Color4B& tint,
                        SDL_BlendMode mode);
    Cached* scaledCopyFor(Cached* c, Texture* picture, const SDL_Rect& source, int width, int height, bool copied);
    void drawPieces(SDL_Texture* texture, const ClipPolygon& polygon, const Color4B& tint);
    void applyClip();
    void evictUnused();
    void dropPicturesGone();                                      // the copies of pictures that no longer exist
    Vec2 toPixels(const AffineTransform& t, const Vec2& p) const { return view_.toPixels(t.apply(p)); }

    SDL_Renderer* renderer_;
    Color4B clear_{0, 0, 0, 255};
    bool clearsOnBegin_ = true;
    bool smooth_ = false;
    Viewport view_;
    Viewport fixed_;
    bool hasFixed_ = false;
    std::function<void(SdlCanvas&)> frameEnd_;
    std::function<void(SdlCanvas&)> sceneDrawn_;
    std::vector<SDL_Rect> clips_;      // pixel rectangles, each already intersected with the one below
    StencilClipper stencils_;
    std::map<const void*, Cached> pictures_;   // by the token each picture carries
    std::map<TextKey, Cached> lines_;
    std::map<ScaledKey, Cached> scaledCopies_;   // pictures kept at the size they are drawn across the output's edge
    bool isSoftware_ = false;                     // the renderer is SDL's software one
    int outputWidth_ = 0, outputHeight_ = 0;
    std::map<std::pair<std::string, int>, OpenFont> fonts_;  // by file and pixel size; a zooming popup opens many
    uint64_t frame_ = 0;
    bool keepsFrame_ = false;
    SDL_Texture* kept_ = nullptr;                 // the frame as drawn, when kept; output size
    int keptWidth_ = 0, keptHeight_ = 0;
    bool drawingKept_ = false;                    // this frame draws into kept_
    Rect damage_;                                 // world area the next frame redraws
    bool hasDamage_ = false;
    bool useKeptFrame();                          // kept_ of the output's size as the target; false: draw straight
};

} // namespace engine
