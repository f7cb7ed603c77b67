// Frames per second of the software renderer drawing a tree the size of a full terrace at
// 640 x 1136: the wide background, 14 toys with five visitors each, balloons, the header with
// its texts and buttons, and a clipped list. The baseline is an empty frame (clear and read
// back nothing) in the same run. The same is measured on the shipped pictures and scene files
// when res/ is built (render_fps_shipped_art).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Targets.h"
#include "app/AppDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/render/DrawState.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

// A picture with a soft round body, like the drawings the game ships (alpha edges included).
engine::Texture* picture(int w, int h, Color4B c, const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // dx and dy run from -1 at the left and top edge to just under 1 at the other, so d is
            // the squared distance from the centre of an ellipse that touches the picture's sides,
            // whatever w and h are.
            float dx = (x - w * 0.5f) / (w * 0.5f), dy = (y - h * 0.5f) / (h * 0.5f);
            float d = dx * dx + dy * dy;
            // Opaque up to d = 0.8, then a linear fade to nothing at d = 1. At d = 0.9 the alpha
            // is 0.1 * 5 * 255 = 127. The factor 5 is 1 / (1 - 0.8), so it must change with the
            // 0.8 or the edge jumps.
            Uint8 a = d < 0.8f ? 255 : (d < 1.0f ? static_cast<Uint8>((1.0f - d) * 5 * 255) : 0);
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) = SDL_MapRGBA(s->format, c.r, c.g, c.b, a);
        }
    }
    SDL_UnlockSurface(s);
    return engine::Texture::createFromSurface(s, key);
}

// The null rectangle fills the whole surface with one colour and one alpha, so unlike picture()
// there is no soft edge.
engine::Texture* solid(int w, int h, Color4B c, const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return engine::Texture::createFromSurface(s, key);
}

Sprite* sprite(engine::Texture* t, float x, float y) {
    Sprite* s = Sprite::createWithTexture(t, engine::Rect(0, 0, t->getPixelSize().width, t->getPixelSize().height));
    s->setPosition(x, y);
    return s;
}

// Nodes are placed in their parent's coordinates: toys in the scaled ground, visitors and balloon
// in their toy, buttons and texts in the header. The returned RefPtr has to be held for as long as
// the tree is drawn.
RefPtr<Node> terrace() {
    RefPtr<Node> root = Node::create();
    engine::Layout* view = engine::Layout::create();  // the scroll view clips the terrace to the screen
    view->setContentSize(engine::Size(640, 1136));
    view->setClippingEnabled(true);
    root->addChild(view);

    Node* ground = Node::create();
    // Two thirds: the 2880 x 1704 background becomes 1920 x 1136, exactly the screen's height and
    // three times its width, so the view has plenty to clip.
    ground->setScale(640.0f / 960.0f);
    view->addChild(ground);
    Sprite* background = sprite(solid(2880, 1704, Color4B(120, 190, 230, 255), "bench/background"), 0, 0);
    background->setAnchorPoint(Vec2(0, 0));
    ground->addChild(background);

    // Each texture is made once and shared by its sprites: 14 toys, 70 visitors and 14 balloons
    // draw from these three.
    engine::Texture* toy = picture(240, 200, Color4B(230, 160, 90, 255), "bench/toy");
    engine::Texture* creature = picture(120, 120, Color4B(250, 240, 200, 255), "bench/creature");
    engine::Texture* balloon = picture(90, 70, Color4B(255, 255, 255, 255), "bench/balloon");
    for (int place = 0; place < 14; ++place) {
        // Two rows of seven. Place 9 is column 2, row 1: x = 150 + 760 = 910, y = 420 + 520 = 940,
        // or about (607, 627) after the ground's scale. Columns 3 to 6 start at x = 860 on the
        // screen, past its 640, so they test how cheaply hidden nodes are handled.
        float x = 150 + (place % 7) * 380.0f, y = 420 + (place / 7) * 520.0f;
        Node* spot = sprite(toy, x, y);
        ground->addChild(spot);
        for (int k = 0; k < 5; ++k) {
            Sprite* c = sprite(creature, 30 + k * 45.0f, 150 + (k % 2) * 40.0f);
            // Green falls from 220 to 140 over the five, so each visitor of a toy has its own tint
            // although the texture is the same.
            c->setColor(Color3B(255, 220 - k * 20, 200));
            if (k == 2) c->setRotation(8.0f);
            spot->addChild(c);
        }
        Sprite* b = sprite(balloon, 200, 260);
        // Below 255, so even the opaque middle of the balloon has to be blended.
        b->setOpacity(230);
        spot->addChild(b);
    }

    engine::Layout* header = engine::Layout::create();
    header->setContentSize(engine::Size(640, 130));
    // 1006 + 130 = 1136, the screen's height; the position and the height have to change together.
    header->setPosition(0, 1006);
    header->setBackgroundColorType(engine::Layout::Background::solid);
    header->setBackgroundColor(Color3B(250, 245, 230));
    header->setBackgroundColorOpacity(220);
    root->addChild(header);
    engine::Texture* button = picture(96, 96, Color4B(255, 190, 80, 255), "bench/button");
    for (int i = 0; i < 6; ++i) header->addChild(sprite(button, 60 + i * 104.0f, 50));
    const char* texts[] = {"贝壳", "珍珠贝", "1234", "56"};
    for (int i = 0; i < 4; ++i) {
        engine::Text* t = engine::Text::create(texts[i], "", 26);
        t->setPosition(Vec2(80 + i * 150.0f, 112));
        t->setTextColor(Color4B(80, 50, 40, 255));
        header->addChild(t);
    }

    engine::Layout* list = engine::Layout::create();  // a clipped list of cells, as a popup shows
    list->setContentSize(engine::Size(560, 300));
    list->setPosition(40, 80);
    list->setClippingEnabled(true);
    root->addChild(list);
    engine::Texture* cell = picture(130, 150, Color4B(255, 250, 240, 255), "bench/cell");
    // Cell 7 is column 1, row 1, at (210, 250). The last column's x is 770 in a list 560 wide, so
    // some cells lie outside the clip.
    for (int i = 0; i < 12; ++i) list->addChild(sprite(cell, 70 + (i % 6) * 140.0f, 80 + (i / 6) * 170.0f));
    return root;
}

// The shipped art: the background at level 4's width, 14 toy scene files with five creature
// pictures each, and the main screen's file on top. Null when res/ is not built.
RefPtr<Node> shippedTerrace() {
    const char* rootEnv = std::getenv("ZURURIVA_RES_DIR");
    // The root is the folder that contains res, not res itself; the environment variable wins over
    // the build folder.
    std::string root = rootEnv ? rootEnv : ZURURIVA_BINARY_DIR;
    std::filesystem::path toys = std::filesystem::path(root) / "res" / "Toy";
    // Leaves before the shared FileUtils is touched, so a build without res/ keeps its settings.
    if (!std::filesystem::is_directory(toys)) return nullptr;
    engine::FileUtils::shared().setResourceRoot(root);
    engine::FileUtils::shared().setSearchPaths(AppDelegate::searchPaths());
    std::vector<std::string> toyFiles;
    for (const auto& e : std::filesystem::directory_iterator(toys)) {
        if (e.path().extension() == ".csb") toyFiles.push_back(e.path().filename().string());
    }
    // Directory order is unspecified; sorting first makes the cut to 14 pick the same files in
    // every run.
    std::sort(toyFiles.begin(), toyFiles.end());
    if (toyFiles.size() > 14) toyFiles.resize(14);

    RefPtr<Node> rootNode = Node::create();
    Node* ground = Node::create();
    ground->setScale(640.0f / 960.0f);
    rootNode->addChild(ground);
    Sprite* background = Sprite::create("img/background.jpg");
    if (!background) return nullptr;
    background->setAnchorPoint(Vec2(0, 0));
    ground->addChild(background);
    for (size_t i = 0; i < toyFiles.size(); ++i) {
        Node* toy = engine::SceneFileLoader::load(toyFiles[i]);
        // A scene file that does not load leaves its place in the grid empty, along with its five
        // visitors.
        if (!toy) continue;
        float x = 150 + (i % 7) * 380.0f, y = 420 + (i / 7) * 520.0f;
        toy->setPosition(x, y);
        ground->addChild(toy);
        for (int k = 0; k < 5; ++k) {
            char name[64];
            // Numbers run from 001 to 030 and wrap: toy 5's last visitor gets 1 + 29 = 030, toy
            // 6's first gets 1 + 30 % 30 = 001.
            std::snprintf(name, sizeof name, "thumb_blubby_%03d.png", static_cast<int>(1 + (i * 5 + k) % 30));
            if (Sprite* c = Sprite::create(name)) {
                c->setScale(0.5f);
                // Visitors are children of the ground here, not of the toy as in terrace(), so the
                // toy's own x and y are added.
                c->setPosition(x - 100 + k * 50.0f, y + 60);
                ground->addChild(c);
            }
        }
    }
    // Added to the root, not the ground, so the two-thirds scale does not apply to it.
    if (Node* main = engine::SceneFileLoader::load("main.csb")) rootNode->addChild(main);
    return rootNode;
}

// The surface must stay declared before the canvas: the canvas is built from its renderer, and
// members are destroyed in reverse order, so the canvas goes first.
struct Frame {
    std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas{surface->renderer()};
    Frame() { canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f)); }
    void draw(Node* root) {
        canvas.beginFrame(engine::Size(640, 1136));
        // A null root leaves just the begin and end of a frame, which is the baseline.
        if (root) root->visit(canvas, engine::DrawState());
        canvas.endFrame();
    }
};

// Divides the frames of the whole loop by the time on its own clock: 120 frames in 1.5 seconds
// give 80. The draw before the loop is not counted.
double framesPerSecond(benchmark::State& state, Node* root) {
    Frame frame;
    frame.draw(root);  // pictures reach the renderer before timing starts
    auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        frame.draw(root);
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double fps = seconds > 0 ? frames / seconds : 0;
    state.counters["fps"] = fps;
    return fps;
}

void BM_RenderEmptyFrame(benchmark::State& state) {
    double fps = framesPerSecond(state, nullptr);
    bench::reportTarget("render_empty_frame_fps", fps, "fps", "baseline");
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);

// The library may call this several times while it settles on an iteration count; the tree is
// rebuilt in each call, before the clock starts.
void BM_RenderTerrace(benchmark::State& state) {
    RefPtr<Node> root = terrace();
    double fps = framesPerSecond(state, root);
    bench::reportTarget("render_fps", fps, "fps", "target >= 60");
}
BENCHMARK(BM_RenderTerrace)->Unit(benchmark::kMillisecond);

void BM_RenderShippedTerrace(benchmark::State& state) {
    RefPtr<Node> root = shippedTerrace();
    // Null also comes back when the background picture cannot be loaded, so the message below
    // covers that case too.
    if (!root) {
        bench::fail(state, "res/ is not built");
        return;
    }
    double fps = framesPerSecond(state, root);
    bench::reportTarget("render_fps_shipped_art", fps, "fps", "target >= 60");
}
BENCHMARK(BM_RenderShippedTerrace)->Unit(benchmark::kMillisecond);

} // namespace
