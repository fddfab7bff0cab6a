// Draws the game's pictures into gameData/graphics:
//   draw_pictures <graphics folder>      tileset.png, logo.png and marevanta_icon.ico
//   draw_pictures --preview <out.png>    the island map as the game shows it, for checking the
//   tiles
// Everything is drawn by this program; the output is the same byte for byte on every run.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "logo.hpp"
#include "picture.hpp"
#include "tiles.hpp"

namespace {

using picture::Image;
using picture::rgb;
using picture::Rgba;

// --- Window icon --------------------------------------------------------------

void put_le16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_le16(out, v & 0xFFFF);
    put_le16(out, v >> 16);
}

// One icon picture as a classic ICO bitmap: a 32-bit BGRA image stored bottom-up
// with twice its height, followed by a 1-bit transparency mask. Every reader of
// ICO files (SDL_image among them) understands this form.
std::vector<std::uint8_t> ico_bitmap(const Image& img) {
    const int w = img.width(), h = img.height();
    const int mask_stride = ((w + 31) / 32) * 4;
    std::vector<std::uint8_t> out;
    put_le32(out, 40);
    put_le32(out, static_cast<std::uint32_t>(w));
    put_le32(out, static_cast<std::uint32_t>(2 * h));
    put_le16(out, 1);   // planes
    put_le16(out, 32);  // bits per pixel
    put_le32(out, 0);   // no compression
    put_le32(out, static_cast<std::uint32_t>(w * h * 4 + mask_stride * h));
    for (int i = 0; i < 4; ++i) put_le32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = img.get(x, y);
            const Rgba v = c.a ? c : picture::kClear;
            out.push_back(v.b);
            out.push_back(v.g);
            out.push_back(v.r);
            out.push_back(v.a);
        }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_stride), 0);
        for (int x = 0; x < w; ++x)
            if (img.get(x, y).a == 0) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> ico_file(const std::vector<Image>& pictures) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const Image& p : pictures) bodies.push_back(ico_bitmap(p));
    std::vector<std::uint8_t> out;
    put_le16(out, 0);  // reserved
    put_le16(out, 1);  // type: icon
    put_le16(out, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(pictures[i].width() % 256));
        out.push_back(static_cast<std::uint8_t>(pictures[i].height() % 256));
        out.push_back(0);   // colours in palette: none
        out.push_back(0);   // reserved
        put_le16(out, 1);   // planes
        put_le16(out, 32);  // bits per pixel
        put_le32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put_le32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const auto& b : bodies) out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::string write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot open " + path + " for writing";
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) return "cannot write " + path;
    return {};
}

// --- Map preview ----------------------------------------------------------------

struct Cell {
    const char* tile;
    const char* colour;
};

// The island as the game lays it out (rows north to south), with each cell's colour.
constexpr int kMapW = 13, kMapH = 10;
// clang-format off
constexpr std::array<std::array<Cell, kMapW>, kMapH> kIsland = {{
    {{{"waterCenter", "light blue"}, {"waterFixTopLeft", "light blue"}, {"waterBotCenter", "light blue"}, {"waterBotCenter", "light blue"}, {"waterFixTopRight", "light blue"}, {"waterFixTopLeft", "light blue"}, {"waterBotCenter", "light blue"}, {"waterBotCenter", "light blue"}, {"waterBotCenter", "light blue"}, {"waterBotCenter", "light blue"}, {"waterBotCenter", "light blue"}, {"waterBotCenter", "light blue"}, {"waterFixTopRight", "light blue"}}},
    {{{"waterFixTopLeft", "light blue"}, {"waterBotRight", "light blue"}, {"lighthouse", "light cyan"}, {"palm", "light green"}, {"waterBotLeft", "light blue"}, {"waterBotRight", "light blue"}, {"tower", "lighter grey"}, {"dirt2", "darker orange"}, {"pines", "darkest green"}, {"dirt1", "darkest orange"}, {"templeWall", "white"}, {"templeWall", "white"}, {"waterBotLeft", "light blue"}}},
    {{{"waterMidRight", "light blue"}, {"desert", "lighter yellow"}, {"grass3", "green"}, {"grass3", "green"}, {"poison", "fuchsia"}, {"trees", "darker green"}, {"grass1", "green"}, {"dirt2", "darker orange"}, {"dirt1", "darkest orange"}, {"templeWall", "white"}, {"empty", "black"}, {"goddess2", "dark red"}, {"templeWall", "white"}}},
    {{{"singleOceanFromWest2", "light blue"}, {"singleOceanFromWest", "light blue"}, {"poison", "fuchsia"}, {"poison", "fuchsia"}, {"grass1", "green"}, {"building", "lighter grey"}, {"grass1", "green"}, {"poison", "fuchsia"}, {"dirt2", "darker orange"}, {"pines", "darkest green"}, {"templeDoor", "white"}, {"templeWall", "white"}, {"waterTopLeft", "light blue"}}},
    {{{"waterMidRight", "light blue"}, {"tree", "dark yellow"}, {"tallGrass", "darker lime"}, {"trees", "darker green"}, {"grass1", "green"}, {"grass1", "green"}, {"flowerGrass", "orange"}, {"grass1", "green"}, {"dirt2", "darker orange"}, {"dirt2", "darker orange"}, {"dirt1", "darkest orange"}, {"dirt2", "darker orange"}, {"waterMidLeft", "light blue"}}},
    {{{"waterMidRight", "light blue"}, {"tallGrass", "darker lime"}, {"trees", "darker green"}, {"house", "lighter grey"}, {"bigTree", "dark turquoise"}, {"bigTree", "dark turquoise"}, {"grass1", "green"}, {"crown", "yellow"}, {"tree", "darker green"}, {"tower", "lighter grey"}, {"dirt2", "darker orange"}, {"waterTopLeft", "light blue"}, {"waterFixBotRight", "light blue"}}},
    {{{"waterFixBotLeft", "light blue"}, {"waterTopCenter", "light blue"}, {"singleOceanFromWest", "light blue"}, {"pebbles", "grey"}, {"deadTree", "darker orange"}, {"bigTree", "dark turquoise"}, {"grass1", "green"}, {"poison", "fuchsia"}, {"grass1", "green"}, {"desert", "light yellow"}, {"desert", "light yellow"}, {"waterBotLeft", "light blue"}, {"waterFixTopRight", "light blue"}}},
    {{{"waterFixTopLeft", "light blue"}, {"waterBotRight", "light blue"}, {"poison", "fuchsia"}, {"pebbles", "grey"}, {"pebbles", "grey"}, {"singleOceanFromSouth", "light blue"}, {"palm", "light green"}, {"spikyRock", "darker orange"}, {"desert", "light yellow"}, {"desert", "light yellow"}, {"palm", "light green"}, {"animalSkull", "white"}, {"waterMidLeft", "light blue"}}},
    {{{"waterMidRight", "light blue"}, {"pyramid", "darker yellow"}, {"pebbles", "grey"}, {"waterTopLeft", "light blue"}, {"waterTopCenter", "light blue"}, {"singleOceanFromSouth2", "light blue"}, {"waterTopRight", "light blue"}, {"desert", "light yellow"}, {"cactus", "darker green"}, {"desert", "light yellow"}, {"waterTopLeft", "light blue"}, {"waterTopCenter", "light blue"}, {"waterFixBotRight", "light blue"}}},
    {{{"waterFixBotLeft", "light blue"}, {"waterTopCenter", "light blue"}, {"waterTopCenter", "light blue"}, {"waterFixBotRight", "light blue"}, {"waterCenter", "light blue"}, {"waterCenter", "light blue"}, {"waterFixBotLeft", "light blue"}, {"waterTopCenter", "light blue"}, {"waterTopCenter", "light blue"}, {"waterTopCenter", "light blue"}, {"waterFixBotRight", "light blue"}, {"waterCenter", "light blue"}, {"waterCenter", "light blue"}}},
}};
// clang-format on

// Close to the terminal's named colours.
Rgba colour_of(std::string_view name) {
    struct Named {
        std::string_view name;
        std::uint32_t hex;
    };
    static constexpr Named kColours[] = {
        {"light blue", 0x4040FF},     {"light yellow", 0xFFFF40},  {"lighter yellow", 0xFFFF80},
        {"dark yellow", 0xBFBF00},    {"darker yellow", 0x808000}, {"yellow", 0xFFFF00},
        {"green", 0x00FF00},          {"light green", 0x40FF40},   {"darker green", 0x008000},
        {"darkest green", 0x004000},  {"darker lime", 0x608000},   {"dark turquoise", 0x00BF8F},
        {"fuchsia", 0xFF00FF},        {"grey", 0x808080},          {"lighter grey", 0xC0C0C0},
        {"light grey", 0xA0A0A0},     {"orange", 0xFF8000},        {"darker orange", 0x804000},
        {"darkest orange", 0x402000}, {"light cyan", 0x40FFFF},    {"white", 0xFFFFFF},
        {"black", 0x000000},          {"dark red", 0xBF0000},      {"mapBk", 0x181818},
    };
    for (const Named& c : kColours)
        if (c.name == name) return rgb(c.hex);
    return rgb(0xFFFFFF);
}

constexpr int kCellW = 8, kCellH = 16;

// What the terminal does with a tile: fill the covered cells with the background,
// then lay the tile over it, multiplied by the foreground colour.
void put(Image& canvas, const Image& sheet, int cx, int cy, std::string_view tile, Rgba fg,
         Rgba bg) {
    const int place = tiles::place_of(tile);
    if (place < 0) return;
    const int sx = (place % tiles::kColumns) * tiles::kTileSize;
    const int sy = (place / tiles::kColumns) * tiles::kTileSize;
    const int x0 = cx * kCellW, y0 = cy * kCellH;
    canvas.fill_rect(x0, y0, tiles::kTileSize, tiles::kTileSize, bg);
    for (int y = 0; y < tiles::kTileSize; ++y)
        for (int x = 0; x < tiles::kTileSize; ++x) {
            const Rgba t = sheet.get(sx + x, sy + y);
            canvas.blend(x0 + x, y0 + y,
                         Rgba{static_cast<std::uint8_t>(t.r * fg.r / 255),
                              static_cast<std::uint8_t>(t.g * fg.g / 255),
                              static_cast<std::uint8_t>(t.b * fg.b / 255), t.a});
        }
}

void put_frame(Image& canvas, const Image& sheet, int left, int top, int w, int h) {
    const Rgba white = colour_of("white"), black = colour_of("black");
    const int right = left + 2 * (w + 1), bottom = top + h + 1;
    put(canvas, sheet, left, top, "frameTopLeft", white, black);
    put(canvas, sheet, right, top, "frameTopRight", white, black);
    put(canvas, sheet, left, bottom, "frameBotLeft", white, black);
    put(canvas, sheet, right, bottom, "frameBotRight", white, black);
    for (int j = 0; j < h; ++j) {
        put(canvas, sheet, left, top + 1 + j, "frameMidLeft", white, black);
        put(canvas, sheet, right, top + 1 + j, "frameMidRight", white, black);
    }
    for (int i = 0; i < w; ++i) {
        put(canvas, sheet, left + 2 + 2 * i, top, "frameTopCenter", white, black);
        put(canvas, sheet, left + 2 + 2 * i, bottom, "frameBotCenter", white, black);
    }
}

// levels[y][x]: 0 undiscovered, 1 discovered, 2 visited (as the map panel draws them).
void put_map(Image& canvas, const Image& sheet, int left, int top,
             const std::array<std::array<int, kMapW>, kMapH>& levels, int px, int py) {
    const Rgba bk = colour_of("mapBk");
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x) {
            const Cell& c = kIsland[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int level = levels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int cx = left + 2 + 2 * x, cy = top + 1 + y;
            if (level == 0)
                put(canvas, sheet, cx, cy, "empty", bk, bk);
            else
                put(canvas, sheet, cx, cy, c.tile, colour_of(level == 2 ? c.colour : "light grey"),
                    bk);
        }
    put_frame(canvas, sheet, left, top, kMapW, kMapH);
    put(canvas, sheet, left + 2 + 2 * px, top + 1 + py, "player", colour_of("dark red"), bk);
}

std::string preview(const std::string& out_path, int scale) {
    const Image sheet = tiles::draw_tileset();
    // Two map panels side by side, the status panel under the first.
    Image canvas(70 * kCellW, 28 * kCellH, colour_of("black"));
    std::array<std::array<int, kMapW>, kMapH> all{};
    for (auto& row : all) row.fill(2);
    put_map(canvas, sheet, 2, 2, all, 1, 2);

    // Part way through a game: a walk from the start, the cells around it uncovered.
    std::array<std::array<int, kMapW>, kMapH> seen{};
    const int walk[][2] = {{1, 2}, {2, 2}, {3, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {7, 4}, {8, 3}};
    for (const auto& step : walk) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = step[0] + dx, y = step[1] + dy;
                if (x < 0 || y < 0 || x >= kMapW || y >= kMapH) continue;
                int& level = seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                const std::string_view tile =
                    kIsland[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].tile;
                const bool always = tile.starts_with("water") || tile.starts_with("singleOcean") ||
                                    tile == "templeWall";
                if (level == 0) level = always ? 2 : 1;
            }
        seen[static_cast<std::size_t>(step[1])][static_cast<std::size_t>(step[0])] = 2;
    }
    seen[2][11] = 2;
    put_map(canvas, sheet, 36, 2, seen, 8, 3);

    // Status panel: the frame around a filled inside.
    const Rgba bk = colour_of("mapBk");
    for (int j = 0; j < 9; ++j)
        for (int i = 0; i < 13; ++i) put(canvas, sheet, 4 + 2 * i, 17 + j, "empty", bk, bk);
    put_frame(canvas, sheet, 2, 16, 13, 9);
    return picture::save_png(canvas.scaled(scale), out_path);
}

std::string draw_all(const std::string& dir) {
    if (std::string e = picture::save_png(tiles::draw_tileset(), dir + "/tileset.png"); !e.empty())
        return e;
    if (std::string e = picture::save_png(logo::draw_logo(), dir + "/logo.png"); !e.empty())
        return e;
    return write_file(dir + "/marevanta_icon.ico",
                      ico_file({logo::draw_icon(32), logo::draw_icon(16)}));
}

int usage() {
    std::fprintf(stderr,
                 "usage: draw_pictures <graphics folder>\n"
                 "       draw_pictures --preview <out.png> [scale]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "draw_pictures: PNG support is missing: %s\n", IMG_GetError());
        return 1;
    }
    std::string error;
    try {
        if (args[0] == "--preview") {
            if (args.size() < 2 || args.size() > 3) return usage();
            int scale = 3;
            if (args.size() == 3) {
                try {
                    scale = std::stoi(args[2]);
                } catch (const std::exception&) {
                    scale = 0;
                }
                if (scale < 1 || scale > 8) return usage();
            }
            error = preview(args[1], scale);
        } else {
            if (args.size() != 1) return usage();
            error = draw_all(args[0]);
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    IMG_Quit();
    if (!error.empty()) {
        std::fprintf(stderr, "draw_pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
