// Photographs of the built assets with the game's own renderer (640 x 1136, headless): the
// terrace at expansion levels 0 and 4 with toys, food and visitors drawn the way the terrace
// draws them (toy files at their places, each visitor's sprites from its own sheet), every
// popup at its finished frame over the terrace, and the share dialog. The pictures are saved to
// $ZURURIVA_SHOTS_DIR (else build/shots/assets) for people to look at; the tests check that
// nothing was missing (strict lookups) and that the pictures cover the screen where they should.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/AssetChecker.h"
#include "engine/core/Sprite.h"
#include "engine/math/Color4B.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

// Floats, because positions and scales are computed from them; they are cast to int where a pixel
// size or coordinate is needed.
constexpr float kW = 640, kH = 1136;

// Returns the parent directory of res/; an empty environment variable counts as unset.
std::string builtResRoot() {
    const char* root = std::getenv("ZURURIVA_RES_DIR");
    return root && *root ? root : ZURURIVA_BINARY_DIR;
}

// create_directories makes missing parents and accepts a directory that already exists, so this
// can be called for every shot.
std::string shotsDir() {
    const char* dir = std::getenv("ZURURIVA_SHOTS_DIR");
    std::string out = dir && *dir ? dir : std::string(ZURURIVA_BINARY_DIR) + "/shots/assets";
    std::filesystem::create_directories(out);
    return out;
}

// the place fractions of the terrace picture (x, y from its lower left corner)
const float kPlaces[14][2] = {{0.46981555f, 0.6516701f}, {0.3903957f, 0.56951046f}, {0.43518737f, 0.41516775f},
                              {0.5261596f, 0.2831255f},  {0.7811162f, 0.4148841f},  {0.7491385f, 0.24683098f},
                              {0.24715784f, 0.61587197f}, {0.2875774f, 0.43946108f}, {0.2296318f, 0.28488606f},
                              {0.85863787f, 0.62910306f}, {0.9283543f, 0.41126516f}, {0.90706235f, 0.26845413f},
                              {0.05914569f, 0.65519124f}, {0.080434754f, 0.35036922f}};

// A test builds a node tree with terrace() and, where needed, popupOver(), then hands it to
// shoot(), which draws, saves and reloads it. The checks therefore look at the saved file.
class AssetShots : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::filesystem::is_directory(builtResRoot() + "/res")) GTEST_SKIP() << "res/ is not built";
        checker.useGameSearchPaths();
        // Toys are keyed by their numeric id, while creatures keep the order of their rows:
        // addGifts() finds a creature at index tag - 1001, so that order matters.
        for (const auto& t : checker.rows("toy")) toys[std::atoi(assetcheck::AssetChecker::field(t, "id").c_str())] = t;
        for (const auto& c : checker.rows("blubby")) creatures.push_back(c);
    }

    static std::string field(const picojson::object& row, const char* key) { return assetcheck::AssetChecker::field(row, key); }

    // the timeline of a file shown at one frame on node
    static void showFrame(const std::string& file, engine::Node* node, int frame) {
        // A file without a timeline is left as it was built.
        if (!engine::SceneFileLoader::hasTimeline(file)) return;
        engine::Timeline* t = engine::SceneFileLoader::createTimeline(file);
        node->runAction(t);
        t->pauseAtFrame(frame);
    }

    // one toy at a place with its visitors, as the terrace draws them
    void addToy(engine::Node* terrace, int toyId, int place, const std::vector<int>& visitors, int frame) {
        // at() throws for an id missing from the master rows, so a wrong number in the tables
        // below ends the test instead of drawing nothing.
        const auto& row = toys.at(toyId);
        // the pairs drawn with files of their own, chosen by the first visitor
        static const std::map<std::pair<int, int>, std::string> specials = {
            {{1, 1031}, "toy_ball_ashika.csb"}, {{2, 1012}, "toy_rope_boxer.csb"},
            {{4, 1030}, "toy_teaset_gentleman_1.csb"}, {{5, 1030}, "toy_teaset_gentleman_0.csb"},
            {{7, 1024}, "toy_juce_0_maid.csb"}, {{15, 1020}, "toy_slide_legend.csb"},
            {{20, 1018}, "toy_supring_prince.csb"}, {{24, 1026}, "toy_sofa_2_twin.csb"},
            {{25, 1026}, "toy_sofa_4_twin.csb"}, {{26, 1026}, "toy_sofa_1_twin.csb"}, {{27, 1026}, "toy_sofa_3_twin.csb"}};
        // Only the first visitor selects a special file, and the empty test comes first so that
        // visitors[0] exists. Toy 4 with {1030, 1013} looks up (4, 1030) and gets
        // toy_teaset_gentleman_1.csb.
        auto special = visitors.empty() ? specials.end() : specials.find({toyId, visitors[0]});
        std::string file = special != specials.end() ? special->second : field(row, "file_path") + ".csb";
        engine::Node* toy = engine::SceneFileLoader::load(file);
        // In this void helper ASSERT leaves only addToy(); the failure is recorded and the caller
        // goes on with the next toy.
        ASSERT_NE(toy, nullptr) << file;
        bool big = field(row, "size") == "2";
        float fx = kPlaces[place][0], fy = kPlaces[place][1];
        if (big) {
            // a big toy stands on the first place of its pair, at the pair's position
            static const std::map<int, std::pair<float, float>> pairs = {
                {0, {0.43038195f, 0.6380086f}}, {2, {0.36788195f, 0.41519952f}},
                {4, {0.8585069f, 0.40757042f}}, {8, {0.15642361f, 0.3177817f}}};
            ASSERT_TRUE(pairs.count(place)) << "toy " << toyId << " needs a pair's first place";
            // The pair's position replaces the place's own, and it also feeds the drawing order
            // computed below.
            fx = pairs.at(place).first;
            fy = pairs.at(place).second;
        }
        // The fractions refer to the 2880 x 1704 terrace picture, which is the toy's parent. Place
        // 0 lands at about (1353, 1110).
        toy->setPosition(2880 * fx, 1704 * fy);
        // Toys lower on the picture are nearer and get a higher order: place 3 at 0.283 gives 71,
        // place 0 at 0.652 gives 34.
        toy->setLocalZOrder(static_cast<int>((1 - fy) * 100));
        terrace->addChild(toy);
        std::string plist = field(row, "plist_path");
        // The part before the first slash is the folder that also holds the visitors' pictures; a
        // path with no slash is taken whole, because substr accepts npos.
        std::string folder = plist.substr(0, plist.find('/'));
        engine::ValueMap sheet = engine::FileUtils::shared().getValueMapFromFile(plist + ".plist");
        std::vector<std::string> frames;
        // The extension is cut off here and put back when the sprite is created. The order in
        // which the map yields the names decides which numbered part receives which picture.
        for (const auto& [key, v] : sheet["frames"].asValueMap()) frames.push_back(key.substr(0, key.find(".png")));
        for (engine::Node* c : toy->getChildren()) {
            // rfind with position 0 is a prefix test: only names that begin with chara_ count as
            // visitor spots.
            bool spot = c->getName().rfind("chara_", 0) == 0;
            // Without visitors only the thumbnail shows. With visitors everything shows except the
            // thumbnail and the spots, which are switched on one at a time below, so unused spots
            // stay hidden.
            c->setVisible(visitors.empty() ? c->getName() == "thumbnail" : c->getName() != "thumbnail" && !spot);
        }
        // The toy's row limits how many visitors are drawn; any beyond that number are left out.
        int spots = std::atoi(field(row, "exist_blubby_num").c_str());
        int first = 0;
        // The special file already contains the first visitor's pictures, so the loop starts at
        // spot 1. For toy 4 with {1030, 1013}, only 1013 gets sprites from a sheet.
        if (special != specials.end()) {   // the pair's own pictures on spot 0
            toy->getChildByName("chara_0")->setVisible(true);
            first = 1;
        }
        for (int k = first; k < static_cast<int>(visitors.size()) && k < spots; ++k) {
            engine::Node* spot = toy->getChildByName("chara_" + std::to_string(k));
            ASSERT_NE(spot, nullptr);
            spot->setVisible(true);
            // The sheets of all visitors to a toy use one plist and therefore the same frame
            // names. Emptying the cache first makes those names refer to this visitor's picture
            // and not to the previous one's.
            engine::SpriteFrameCache::shared().removeSpriteFrames();
            // The picture's number is the visitor's id less 1001, so visitor 1013 uses 12.png.
            ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(
                plist + ".plist", folder + "/" + std::to_string(visitors[k] - 1001) + ".png"));
            // Each frame of the plist needs a node named after its spot and index, such as
            // chara_1_0; a missing one stops the toy here with a failure.
            for (size_t j = 0; j < frames.size(); ++j) {
                engine::Node* part = spot->getChildByName("chara_" + std::to_string(k) + "_" + std::to_string(j));
                ASSERT_NE(part, nullptr);
                engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frames[j] + ".png");
                ASSERT_NE(s, nullptr);
                // With the anchor at the lower left corner, the sprite's corner sits on the part's
                // origin.
                s->setAnchorPoint(engine::Vec2(0, 0));
                part->addChild(s);
            }
        }
        // The timeline comes from the same file that was loaded, special or ordinary. An unvisited
        // toy runs none and stays on its thumbnail.
        if (!visitors.empty()) showFrame(file, toy, frame);
    }

    // the terrace at a level: the picture, toys with visitors, the bowl, the header and navigation
    engine::Node* terrace(int level, const std::map<int, std::pair<int, std::vector<int>>>& field, int frame = 0) {
        // Left edge of the visible band for levels 0 to 4, in picture pixels. At the scale below
        // the screen is 640 / (1136 / 1704) = 960 of those pixels wide, so level 0 shows x from
        // 960 to 1920 and level 4 from 0 to 960.
        static const float begin[5] = {960, 960, 480, 480, 0};
        engine::Node* screen = engine::Node::create();
        screen->setContentSize(engine::Size(kW, kH));
        startScene()->addChild(screen);   // timelines run on nodes of the running scene
        engine::Node* view = engine::Node::create();
        // Fits the picture's 1704 pixels of height to the screen's 1136, a factor of two thirds.
        view->setScale(kH / 1704.0f);
        screen->addChild(view);
        engine::Sprite* picture = engine::Sprite::create("img/background.jpg");
        picture->setAnchorPoint(engine::Vec2(0, 0));
        picture->setPosition(-begin[level], 0);
        view->addChild(picture);
        // Toys become children of the picture, so their places stay in its pixels and they shift
        // and scale with it.
        for (const auto& [place, toy] : field) addToy(picture, toy.first, place, toy.second, frame);
        engine::Node* bowl = engine::SceneFileLoader::load("main_food_001.csb");
        bowl->setPosition(2880 * 0.40868345f, 1704 * 0.24295774f);
        // Above every toy, whose order stays below 100 because the place fractions lie between 0
        // and 1.
        bowl->setLocalZOrder(1000);
        picture->addChild(bowl);
        if (level == 0) assetcheck::nodeAt(bowl, "chara_0")->setVisible(true);   // the mother is eating
        engine::Node* main = engine::SceneFileLoader::load("main.csb");
        // The interface goes on the screen and not on the view, so the view's scale and the band's
        // offset do not affect it.
        screen->addChild(main);
        // The header and the TV icon are nodes inside main.csb, but each is posed by the timeline
        // of its own file.
        showFrame("main_header.csb", assetcheck::nodeAt(main, "header"), 20);
        showFrame("tv_icon.csb", assetcheck::nodeAt(main, "header/ProjectNode_1"), 10);
        engine::Node* banner = engine::SceneFileLoader::load("banner_back.csb");
        screen->addChild(banner);
        // The screen already hangs in the start scene, so callers add to it and shoot it without
        // attaching it again.
        return screen;
    }

    // a popup as the factory builds it: dimmed layer, the file's root centred, at a frame
    engine::Node* popupOver(engine::Node* screen, const std::string& file, int frame) {
        engine::Layout* dim = engine::Layout::create();
        dim->setContentSize(engine::Size(kW, kH));
        dim->setBackgroundColorType(engine::Layout::Background::solid);
        dim->setBackgroundColor(engine::Color3B(38, 24, 24));
        // 153 of 255 is 60 percent, so the terrace still shows through around the popup.
        dim->setBackgroundColorOpacity(153);
        screen->addChild(dim);
        engine::Node* popup = engine::SceneFileLoader::load(file);
        EXPECT_NE(popup, nullptr) << file;
        // ASSERT cannot be used in a function that returns a value, so a failed load is recorded
        // above and passed on as null for the caller to test.
        if (!popup) return nullptr;
        popup->setName("popup");
        popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        popup->setPosition(kW / 2, kH / 2);
        // Fits the file's root to the screen's width: a root 960 wide would be scaled by two
        // thirds.
        popup->setScale(kW / popup->getContentSize().width);
        dim->addChild(popup);
        // Comes after the popup is attached, because timelines run on nodes of the running scene.
        showFrame(file, popup, frame);
        return popup;
    }

    // draws the tree and saves it; returns the saved picture (freed by the caller)
    SDL_Surface* shoot(engine::Node* tree, const std::string& name) {
        // The step has to come before the drawing: pauseAtFrame() only chose the frame, and
        // without a step the nodes would be drawn in an earlier pose.
        runner().step(1.0f / 60.0f);   // the paused timelines show their frames
        engine::RefPtr<engine::RenderTarget> target(engine::RenderTarget::create(static_cast<int>(kW), static_cast<int>(kH)));
        target->clear();
        target->draw(tree);
        std::string path = shotsDir() + "/" + name + ".png";
        EXPECT_TRUE(target->savePixelsTo(path)) << path;
        // IMG_Load returns null when the file cannot be read, so each test asserts on the result
        // before it looks at pixels.
        return IMG_Load(path.c_str());
    }

    // yUp counts from the bottom as the engine does, while SDL stores rows from the top: in a
    // picture 1136 high, yUp 0 is row 1135.
    static engine::Color4B pixel(SDL_Surface* s, int x, int yUp) {
        int row = s->h - 1 - yUp;
        SDL_LockSurface(s);
        Uint8* p = static_cast<Uint8*>(s->pixels) + row * s->pitch + x * s->format->BytesPerPixel;
        Uint32 value = 0;
        // Copies only as many bytes as a pixel has; value starts at zero, so the remaining bytes
        // are defined. For a format without alpha, SDL_GetRGBA reports 255.
        std::memcpy(&value, p, s->format->BytesPerPixel);
        SDL_UnlockSurface(s);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
        return engine::Color4B(r, g, b, a);
    }

    // Samples every eighth pixel in both directions, 80 x 142 = 11,360 points on a full shot.
    // Alpha from 250 up counts as opaque, which leaves room for rounding in blending.
    static int transparentPixels(SDL_Surface* s) {
        int n = 0;
        for (int y = 0; y < s->h; y += 8)
            for (int x = 0; x < s->w; x += 8)
                if (pixel(s, x, y).a < 250) ++n;
        return n;
    }

    // three gifts in the shell list, laid out as the list lays out its rows
    void addGifts(engine::Node* popup) {
        engine::Node* list = assetcheck::nodeAt(popup, "//scroll_back");
        ASSERT_NE(list, nullptr);
        // Rows hang from the top of the list: with the anchor at the upper left, row 0 sits at
        // inner and row 1 one row height lower.
        float inner = list->getContentSize().height;
        const int givers[3] = {1001, 1013, 1026};
        for (int row = 0; row < 2; ++row) {
            engine::Node* frame = engine::SceneFileLoader::load("popup_shellget_frame.csb");
            ASSERT_NE(frame, nullptr);
            float h = frame->getContentSize().height;
            frame->setAnchorPoint(engine::Vec2(0, 1));
            frame->setPosition(0, inner - h * row);
            list->addChild(frame);
            // The second condition stops after three gifts: row 1 with k = 1 would be index 3,
            // past the end of givers.
            for (int k = 0; k < 2 && row * 2 + k < 3; ++k) {
                engine::Node* half = frame->getChildByName("contents_" + std::to_string(k));
                int tag = givers[row * 2 + k];
                // Giver 1013 is read from index 12 of creatures.
                const auto& c = creatures.at(tag - 1001);
                set<engine::Text>(half, "name_text", field(c, "name"));
                // Gives the three gifts different numbers: 5, 12 and 6.
                set<engine::BitmapFontLabel>(half, "number", std::to_string(5 + 7 * k + row));
                if (auto* chara = dynamic_cast<engine::Sprite*>(half->getChildByName("chara")))
                    chara->setTexture("thumb_blubby" + field(c, "file_path") + ".png");
                if (auto* toy = dynamic_cast<engine::Sprite*>(half->getChildByName("toy")))
                    toy->setTexture(field(toys.at(1 + row * 2 + k), "thumbnail"));
                // The right-hand gift is the golden one, so both kinds of shell appear in one
                // picture.
                bool gold = k == 1;
                half->getChildByName("shell_normal")->setVisible(!gold);
                half->getChildByName("shell_gold")->setVisible(gold);
            }
            // The fourth half has no gift and would otherwise show the file's own contents.
            if (row == 1) frame->getChildByName("contents_1")->setVisible(false);
        }
    }

    // Does nothing when the path is absent or the node has another type, since the cast then
    // yields null. This lets a test offer the same texts to every popup without knowing which
    // nodes each one has.
    template <class T>
    static void set(engine::Node* root, const std::string& path, const std::string& value) {
        if (auto* n = dynamic_cast<T*>(assetcheck::nodeAt(root, path))) n->setString(value);
    }

    assetcheck::AssetChecker checker{builtResRoot(), ZURURIVA_SOURCE_DIR};
    std::map<int, picojson::object> toys;
    std::vector<picojson::object> creatures;
};

// level 0: the deck with four toys and their visitors
const std::map<int, std::pair<int, std::vector<int>>> kLevelZero = {
    {0, {4, {1030, 1013}}}, {1, {18, {1005, 1022}}}, {2, {24, {1026, 1006}}}, {3, {1, {1031, 1016}}}};

// the special pairs and a few ordinary visitors on the toys of the other bands
const std::map<int, std::pair<int, std::vector<int>>> kSpecials = {
    {4, {7, {1024, 1001}}}, {5, {2, {1012, 1003}}}, {9, {20, {1018}}}, {11, {15, {1020, 1011}}},
    {3, {27, {1026, 1008, 1014}}}, {2, {5, {1030}}}};

// level 4: every place holds a toy; big toys take their pairs
const std::map<int, std::pair<int, std::vector<int>>> kLevelFour = {
    {0, {12, {1002, 1011, 1019, 1027, 1028}}}, {2, {11, {1021, 1025}}},           {3, {1, {1007, 1016}}},
    {4, {8, {1003, 1014, 1017, 1023}}},         {5, {6, {1010}}},                  {6, {13, {1004, 1008, 1015}}},
    {7, {19, {}}},                              {8, {21, {1005, 1006, 1013, 1022}}}, {9, {3, {1029, 1001}}},
    {11, {22, {1012}}},                         {12, {16, {1031}}}};

TEST_F(AssetShots, TheTerraceAtLevelZeroAndFour) {
    // These levels show different bands of the picture, and no sampled point of either may be left
    // uncovered.
    for (int level : {0, 4}) {
        engine::Node* screen = terrace(level, level == 0 ? kLevelZero : kLevelFour, 15);
        SDL_Surface* shot = shoot(screen, "terrace_level_" + std::to_string(level));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(transparentPixels(shot), 0) << "the terrace leaves holes at level " << level;
        SDL_FreeSurface(shot);
    }
}

TEST_F(AssetShots, TheSpecialPairsAtTheirToys) {
    for (int level : {1, 3}) {
        // The view's shift adds to the offset terrace() has already given the picture. Level 1
        // shows picture x from 960 + 480 = 1440 to 2400, and level 3 from 480 + 1440 = 1920 to
        // 2880, exactly the right edge.
        engine::Node* screen = terrace(level, kSpecials, 30);
        // the view's default offset for these levels shows the beach and pier bands too
        screen->getChildren()[0]->setPositionX(-(level == 1 ? 480.0f : 1440.0f) * kH / 1704.0f);
        SDL_Surface* shot = shoot(screen, "special_pairs_" + std::to_string(level));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(transparentPixels(shot), 0);
        SDL_FreeSurface(shot);
    }
}

TEST_F(AssetShots, EveryPopupAtItsFinishedFrame) {
    // The guard keeps an empty creature table from being indexed; the popups then get an empty
    // name.
    const std::string name = creatures.empty() ? "" : field(creatures[0], "name");
    struct Shot { const char* file; int frame; };
    const Shot shots[] = {{"popup_common.csb", 20}, {"popup_common_tv.csb", 20}, {"popup_character.csb", 20},
                          {"popup_treasure_get.csb", 210}, {"popup_food_001.csb", 20}, {"popup_food_002.csb", 20},
                          {"popup_shellget.csb", 20}, {"popup_food_003.csb", 20}, {"popup_item.csb", 20},
                          {"popup_item_description.csb", 20}, {"popup_shop_exchange.csb", 20}, {"popup_picture.csb", 20},
                          {"popup_treasure.csb", 20}, {"tutorial_consent.csb", 15}, {"tutorial_scenario.csb", 15},
                          {"tutorial_popup.csb", 15}};
    auto treasures = checker.rows("treasure");
    auto foods = checker.rows("food");
    for (const auto& s : shots) {
        // Each popup gets a terrace of its own, so texts and visibility set for one do not carry
        // over to the next picture.
        engine::Node* screen = terrace(0, kLevelZero);
        engine::Node* p = popupOver(screen, s.file, s.frame);
        ASSERT_NE(p, nullptr);
        std::string file = s.file;
        // the texts the screens put in, so the picture shows the finished dialog
        set<engine::Text>(p, "Panel/text", "要换上新的食物吗？碗里剩下的食物会被吃完哦。");
        // Text and text are different node names, and a popup takes whichever it has.
        set<engine::Text>(p, "Panel/Text", "小伙伴们会在你离开的时候来露台玩。");
        set<engine::Text>(p, "Panel/name_text", name);
        set<engine::BitmapFontLabel>(p, "Panel/number_001", "28");
        set<engine::BitmapFontLabel>(p, "Panel/number_002", "12");
        if (file == "popup_character.csb") {
            if (auto* bar = dynamic_cast<engine::LoadingBar*>(assetcheck::nodeAt(p, "Panel/love_bar"))) bar->setPercent(64);
        }
        if (file == "popup_food_001.csb" && !foods.empty()) {
            // Replaces the creature's name set above, since this popup uses the same node for the
            // food's name.
            set<engine::Text>(p, "Panel/name_text", field(foods[0], "name"));
            set<engine::BitmapFontLabel>(p, "Panel/number", "75");
            if (auto* bar = dynamic_cast<engine::LoadingBar*>(assetcheck::nodeAt(p, "Panel/food_bar"))) bar->setPercent(75);
        }
        if (file == "popup_treasure_get.csb" && !treasures.empty() && !creatures.empty()) {
            if (auto* s2 = dynamic_cast<engine::Sprite*>(assetcheck::nodeAt(p, "chara_nomal")))
                s2->setTexture("thumb_blubby" + field(creatures[0], "file_path") + ".png");
            if (auto* s3 = dynamic_cast<engine::Sprite*>(assetcheck::nodeAt(p, "treasure_thumb")))
                s3->setTexture(field(treasures[0], "file_path"));
            set<engine::Text>(p, "treasure_name", field(treasures[0], "name"));
            set<engine::Text>(p, "treasure_description", field(treasures[0], "description"));
        }
        // Fills the list before the shot. A failed ASSERT inside returns only from addGifts(), so
        // the popup is still photographed.
        if (file == "popup_shellget.csb") addGifts(p);
        // Drops the four characters of ".csb", so popup_item.csb is saved as popup_item.png.
        std::string shotName = file.substr(0, file.size() - 4);
        SDL_Surface* shot = shoot(screen, shotName);
        ASSERT_NE(shot, nullptr);
        engine::Color4B centre = pixel(shot, static_cast<int>(kW / 2), static_cast<int>(kH / 2));
        // The centre lies on the popup and must be fully opaque, a stricter test than the 250
        // allowed for the sampled points.
        EXPECT_EQ(centre.a, 255) << shotName;
        EXPECT_EQ(transparentPixels(shot), 0) << shotName;
        SDL_FreeSurface(shot);
    }
}

TEST_F(AssetShots, TheLoadingScreen) {
    engine::Node* screen = engine::Node::create();
    startScene()->addChild(screen);
    engine::Node* loading = engine::SceneFileLoader::load("loading.csb");
    ASSERT_NE(loading, nullptr);
    // as the loading scene places it: width-fitted, hanging from the top centre
    loading->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    loading->setScale(kW / loading->getContentSize().width);
    // With the anchor at the top centre this puts the file's upper edge on the screen's upper
    // edge.
    loading->setPosition(kW * 0.5f, kH);
    screen->addChild(loading);
    showFrame("loading.csb", loading, 20);
    SDL_Surface* shot = shoot(screen, "loading");
    ASSERT_NE(shot, nullptr);
    // No terrace lies behind this screen, so loading.csb alone has to cover every sampled point
    // after scaling.
    EXPECT_EQ(transparentPixels(shot), 0);
    SDL_FreeSurface(shot);
}

TEST_F(AssetShots, TheShareDialog) {
    engine::Node* screen = terrace(0, kLevelZero);
    engine::Node* share = engine::SceneFileLoader::load("common_share_alert.csb");
    ASSERT_NE(share, nullptr);
    // as the share dialog sets itself up on a 640-wide window
    float f = kW / 960.0f;
    // 640 / 960 is two thirds, which fits a layout 960 wide to the window.
    share->setScale(f);
    engine::Node* panel = share->getChildByName("alert_panel");
    ASSERT_NE(panel, nullptr);
    panel->setPosition(kW * 0.5f, kH * 0.5f);
    set<engine::Text>(panel, "alert_title", "Twitter");
    // Looked up by name at any depth, so the view may sit anywhere below the panel; one of the
    // game's own pictures fills the place of the screenshot.
    if (auto* shotView = dynamic_cast<engine::ImageView*>(assetcheck::findAnyDepth(panel, "alert_screenshot")))
        shotView->loadTexture("img/expansion_lv1.png");
    // The high order draws the dialog over the other children of the screen, and attaching it here
    // lets its timeline run.
    screen->addChild(share, 100000);
    showFrame("common_share_alert.csb", share, 15);
    SDL_Surface* shot = shoot(screen, "common_share_alert");
    ASSERT_NE(shot, nullptr);
    // the dialog's panel covers the window's centre
    engine::Color4B centre = pixel(shot, static_cast<int>(kW / 2), static_cast<int>(kH / 2));
    EXPECT_EQ(centre.a, 255);
    SDL_FreeSurface(shot);
}

} // namespace
