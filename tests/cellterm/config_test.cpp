/*
 * Checks `parse_config`, which splits a settings string at semicolons into groups: a window group,
 * a font group, and tile groups keyed by a code point. Each group is a comma-separated list of
 * key=value pairs, and the font and tile groups also take a bare path. The result holds an
 * optional window, an optional font, a list of tiles and a list of errors. Bad values are recorded
 * as errors while the rest of the string is still used.
 */
#include "cellterm/config.hpp"

#include <gtest/gtest.h>

namespace cellterm {
namespace {

TEST(ConfigTest, WindowAndFontStringOfTheGame) {
    const ParsedConfig c = parse_config(
        "window: title=Marevanta ,size=102x30, cellsize=8x16, "
        "icon=./gameData/graphics/marevanta_icon.ico; "
        "font: ./gameData/fonts/marevanta_mono.ttf, size=18");
    EXPECT_TRUE(c.errors.empty());
    ASSERT_TRUE(c.window);
    EXPECT_EQ(c.window->title, "Marevanta");  // the blank before the comma is not part of it
    EXPECT_EQ(c.window->columns, 102);
    EXPECT_EQ(c.window->rows, 30);
    EXPECT_EQ(c.window->cell_width, 8);
    EXPECT_EQ(c.window->cell_height, 16);
    EXPECT_EQ(c.window->icon, "./gameData/graphics/marevanta_icon.ico");
    ASSERT_TRUE(c.font);
    EXPECT_EQ(c.font->path, "./gameData/fonts/marevanta_mono.ttf");
    EXPECT_EQ(c.font->size, 18);
    EXPECT_TRUE(c.tiles.empty());
}

TEST(ConfigTest, TileStringsOfTheGame) {
    struct Case {
        const char* text;
        char32_t first;
        const char* path;
        int tile_w, tile_h, span_x, span_y;
    };
    // The code point may be hex with 0x or 0X, U+ hex, or decimal, so 4352 is 0x1100. Without size
    // the tile size stays 0x0, and spacing defaults to 1x1. Keys ignore case, blanks around tokens
    // are trimmed, and blanks inside a path are kept.
    const Case cases[] = {
        {"0x1100: ./gameData/graphics/tileset.png, size=16x16, spacing=2x1", 0x1100,
         "./gameData/graphics/tileset.png", 16, 16, 2, 1},
        {"0x1148: ./gameData/graphics/logo.png, size=256x256", 0x1148,
         "./gameData/graphics/logo.png", 256, 256, 1, 1},
        {"U+1100: a.png", 0x1100, "a.png", 0, 0, 1, 1},
        {"4352: a.png", 0x1100, "a.png", 0, 0, 1, 1},
        {"  0X1100  :  a b.png  ,  SPACING = 3x2 ", 0x1100, "a b.png", 0, 0, 3, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const ParsedConfig c = parse_config(k.text);
        EXPECT_TRUE(c.errors.empty());
        EXPECT_FALSE(c.window);
        EXPECT_FALSE(c.font);
        ASSERT_EQ(c.tiles.size(), 1u);
        EXPECT_EQ(c.tiles[0].first, k.first);
        EXPECT_EQ(c.tiles[0].path, k.path);
        EXPECT_EQ(c.tiles[0].tile_w, k.tile_w);
        EXPECT_EQ(c.tiles[0].tile_h, k.tile_h);
        EXPECT_EQ(c.tiles[0].span_x, k.span_x);
        EXPECT_EQ(c.tiles[0].span_y, k.span_y);
    }
}

TEST(ConfigTest, UnknownGroupsAndKeysAreIgnored) {
    for (const char* text :
         {"terminal.encoding-affects-put=false", "terminal: encoding-affects-put=false",
          "log: level=trace", "window: vsync=false, fullscreen=true", "", " ; ;"}) {
        SCOPED_TRACE(text);
        const ParsedConfig c = parse_config(text);
        EXPECT_TRUE(c.errors.empty());
        EXPECT_FALSE(c.font);
        EXPECT_TRUE(c.tiles.empty());
        // A window group with only unknown keys may still create a window, so only its fields are
        // required to stay unset.
        if (c.window) {
            EXPECT_FALSE(c.window->title || c.window->columns || c.window->icon);
        }
    }
    // The dotted group.key=value form is accepted as well as the group: key=value form.
    const ParsedConfig dotted = parse_config("window.title=Isla; terminal.encoding=utf8");
    EXPECT_TRUE(dotted.errors.empty());
    ASSERT_TRUE(dotted.window);
    EXPECT_EQ(dotted.window->title, "Isla");
}

TEST(ConfigTest, MalformedPartsAreReportedAndGoodPartsKept) {
    const ParsedConfig c = parse_config(
        "window: size=abcx30, title=Good, cellsize=8x; font: ./f.ttf, size=big; "
        "0x1100: size=16x16; 0x1148: logo.png, spacing=0x1; 0x1200: ok.png; nonsense; "
        "0x11000000: far.png; U+ZZ: z.png");
    // Eight errors: size=abcx30, cellsize=8x, size=big, a tile with no path, spacing 0x1,
    // "nonsense", a code point beyond the Unicode range, and U+ZZ. The other values in each group
    // are still kept.
    EXPECT_EQ(c.errors.size(), 8u);
    ASSERT_TRUE(c.window);
    EXPECT_EQ(c.window->title, "Good");
    EXPECT_FALSE(c.window->columns);
    EXPECT_FALSE(c.window->cell_width);
    ASSERT_TRUE(c.font);
    EXPECT_EQ(c.font->path, "./f.ttf");
    // A font size that fails to parse leaves the size at 0 but keeps the font.
    EXPECT_EQ(c.font->size, 0);
    ASSERT_EQ(c.tiles.size(), 1u);  // a tile group without a usable picture or shape is dropped
    EXPECT_EQ(c.tiles[0].first, 0x1200u);
    // A font group with no path yields no font at all.
    EXPECT_FALSE(parse_config("font: size=18").font);  // no file
}

}  // namespace
}  // namespace cellterm
