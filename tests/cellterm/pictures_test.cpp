// Checks the committed pictures in gameData/graphics: their sizes, the tiles the
// game relies on being solid or see-through, frame pieces that join, the clear
// strip under the logo, and an icon SDL_image can read.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads a picture as RGBA32 so pixels can be read byte by byte.
Surface load(const std::string& name) {
    const std::string path = MAREVANTA_SOURCE_DIR "/gameData/graphics/" + name;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Surface(s, SDL_FreeSurface);
}

struct Px {
    std::uint8_t r, g, b, a;
};

Px pixel(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
    return Px{p[0], p[1], p[2], p[3]};
}

constexpr int kTile = 16;

Px tile_pixel(const SDL_Surface* sheet, int place, int x, int y) {
    return pixel(sheet, (place % 8) * kTile + x, (place / 8) * kTile + y);
}

int opaque_pixels(const SDL_Surface* sheet, int place) {
    int n = 0;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) n += tile_pixel(sheet, place, x, y).a > 0;
    return n;
}

bool same(Px a, Px b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(Pictures, TilesetHasEveryPlaceTheGameDraws) {
    const Surface sheet = load("tileset.png");
    ASSERT_TRUE(sheet) << IMG_GetError();
    ASSERT_EQ(sheet->w, 128);
    ASSERT_EQ(sheet->h, 144);

    // "empty" (place 71) fills its cells with the colour it is put with.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const Px p = tile_pixel(sheet.get(), 71, x, y);
            ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255) << x << "," << y;
        }
    // "player" (place 15) lies over the icon of its cell, which must still show.
    EXPECT_LT(opaque_pixels(sheet.get(), 15), kTile * kTile / 2);

    // Every named place is drawn; "frameCenter" (49) and the three unnamed places may be clear.
    for (int place = 0; place < 72; ++place) {
        if (place == 49 || (place >= 66 && place <= 68)) continue;
        EXPECT_GT(opaque_pixels(sheet.get(), place), 0) << "place " << place;
    }
}

TEST(Pictures, FramePiecesJoinAcrossTheirSteps) {
    const Surface sheet = load("tileset.png");
    ASSERT_TRUE(sheet) << IMG_GetError();
    constexpr int kTopLeft = 40, kTopCenter = 41, kTopRight = 42, kMidLeft = 48, kMidRight = 50,
                  kBotLeft = 56, kBotCenter = 57, kBotRight = 58;
    const SDL_Surface* s = sheet.get();
    for (int k = 0; k < kTile; ++k) {
        // Horizontal edges repeat every tile and run into the corners on both sides.
        EXPECT_TRUE(same(tile_pixel(s, kTopCenter, 0, k), tile_pixel(s, kTopCenter, 15, k)));
        EXPECT_TRUE(same(tile_pixel(s, kTopLeft, 15, k), tile_pixel(s, kTopCenter, 15, k)));
        EXPECT_TRUE(same(tile_pixel(s, kTopRight, 0, k), tile_pixel(s, kTopCenter, 0, k)));
        EXPECT_TRUE(same(tile_pixel(s, kBotCenter, 0, k), tile_pixel(s, kBotCenter, 15, k)));
        EXPECT_TRUE(same(tile_pixel(s, kBotLeft, 15, k), tile_pixel(s, kBotCenter, 15, k)));
        EXPECT_TRUE(same(tile_pixel(s, kBotRight, 0, k), tile_pixel(s, kBotCenter, 0, k)));
        // Vertical edges stack one per row and run into the corners above and below.
        EXPECT_TRUE(same(tile_pixel(s, kMidLeft, k, 0), tile_pixel(s, kMidLeft, k, 15)));
        EXPECT_TRUE(same(tile_pixel(s, kTopLeft, k, 15), tile_pixel(s, kMidLeft, k, 15)));
        EXPECT_TRUE(same(tile_pixel(s, kBotLeft, k, 0), tile_pixel(s, kMidLeft, k, 0)));
        EXPECT_TRUE(same(tile_pixel(s, kMidRight, k, 0), tile_pixel(s, kMidRight, k, 15)));
        EXPECT_TRUE(same(tile_pixel(s, kTopRight, k, 15), tile_pixel(s, kMidRight, k, 15)));
        EXPECT_TRUE(same(tile_pixel(s, kBotRight, k, 0), tile_pixel(s, kMidRight, k, 0)));
    }
}

TEST(Pictures, LogoLeavesItsBottomStripClear) {
    const Surface logo = load("logo.png");
    ASSERT_TRUE(logo) << IMG_GetError();
    ASSERT_EQ(logo->w, 256);
    ASSERT_EQ(logo->h, 256);
    for (int y = 256 - 32; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(pixel(logo.get(), x, y).a, 0) << x << "," << y;
    EXPECT_GT(pixel(logo.get(), 128, 100).a, 0);  // and something is drawn above it
}

TEST(Pictures, WindowIconLoads) {
    const Surface icon = load("marevanta_icon.ico");
    ASSERT_TRUE(icon) << IMG_GetError();
    EXPECT_EQ(icon->w, icon->h);
    EXPECT_GE(icon->w, 16);
}

}  // namespace
