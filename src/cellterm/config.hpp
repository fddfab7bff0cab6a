// Parsing of configuration strings given to cellterm::set():
//   "window: title=Marevanta ,size=102x30, cellsize=8x16, icon=./x.ico; font: ./f.ttf, size=18"
//   "0x1100: ./gameData/graphics/tileset.png, size=16x16, spacing=2x1"
// Groups are separated by ';', items by ','; names, keys and values are trimmed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cellterm {

struct WindowConfig {
    std::optional<std::string> title;
    std::optional<int> columns, rows;            // size=WxH, in cells
    std::optional<int> cell_width, cell_height;  // cellsize=WxH, in pixels
    std::optional<std::string> icon;
};

struct FontConfig {
    std::string path;
    int size = 0;  // requested pixel size; 0 when not given
};

// A run of tiles cut from one picture, numbered from `first`.
struct TileRange {
    char32_t first = 0;
    std::string path;
    int tile_w = 0, tile_h = 0;  // size=WxH; the whole picture when not given (0)
    int span_x = 1, span_y = 1;  // spacing=WxH: cells covered by one tile
    // Filled in when the picture is loaded:
    int columns = 0;  // tiles across the picture
    int count = 0;    // tiles in the picture (partial tiles are ignored)
    bool operator==(const TileRange&) const = default;
};

struct ParsedConfig {
    std::optional<WindowConfig> window;
    std::optional<FontConfig> font;
    std::vector<TileRange> tiles;
    std::vector<std::string> errors;  // one per group or item that could not be understood
};

ParsedConfig parse_config(std::string_view text);

}  // namespace cellterm
