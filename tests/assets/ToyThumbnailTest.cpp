// Every toy's shop picture shows the toy in the middle of its box: the part it draws (shadow
// included) is centred, whatever room the toy's terrace layer leaves around it (the small ball
// once sat low and to the right of its box). Within 4 pixels: the drawn part is measured at the
// toy's terrace scale and drawn again larger.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "assets/AssetChecker.h"

namespace {

std::string builtResRoot() {
    const char* root = std::getenv("ZURURIVA_RES_DIR");
    return root && *root ? root : ZURURIVA_BINARY_DIR;
}

TEST(ToyThumbnails, EveryToyIsDrawnInTheMiddleOfItsBox) {
    if (!std::filesystem::is_directory(builtResRoot() + "/res")) GTEST_SKIP() << "res/ is not built";
    picojson::value doc;
    std::string error;
    ASSERT_TRUE(assetcheck::parseJson(std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json", doc, error))
        << error;
    int checked = 0;
    for (const auto& toy : doc.get("toy").get<picojson::array>()) {
        const std::string name = toy.get("thumbnail").get<std::string>();
        SDL_Surface* loaded = IMG_Load((builtResRoot() + "/res/" + name).c_str());
        ASSERT_NE(loaded, nullptr) << name;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 8) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        SDL_UnlockSurface(s);
        ASSERT_GE(x1, 0) << name << " is empty";
        EXPECT_NEAR((x0 + x1) / 2.0, (s->w - 1) / 2.0, 4) << name << ": drawn from x " << x0 << " to " << x1 << " in " << s->w;
        EXPECT_NEAR((y0 + y1) / 2.0, (s->h - 1) / 2.0, 4) << name << ": drawn from y " << y0 << " to " << y1 << " in " << s->h;
        SDL_FreeSurface(s);
        ++checked;
    }
    EXPECT_EQ(checked, 28);
}

} // namespace
