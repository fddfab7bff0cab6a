#include "mapData/iconMapData.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace iconMapData {

namespace {

constexpr int MAP_WIDTH = 13;
constexpr int MAP_HEIGHT = 10;

using TileRow = std::array<std::string_view, MAP_WIDTH>;

// The island as it looks on the map, one row per line, north at the top and west on
// the left: TILES[y][x]. It is turned column first ([x][y]) when the grid is filled.
constexpr std::array<TileRow, MAP_HEIGHT> TILES{{
    // y = 0
    {"waterCenter", "waterFixTopLeft", "waterBotCenter", "waterBotCenter", "waterFixTopRight",
     "waterFixTopLeft", "waterBotCenter", "waterBotCenter", "waterBotCenter", "waterBotCenter",
     "waterBotCenter", "waterBotCenter", "waterFixTopRight"},
    // y = 1
    {"waterFixTopLeft", "waterBotRight", "lighthouse", "palm", "waterBotLeft", "waterBotRight",
     "tower", "dirt2", "pines", "dirt1", "templeWall", "templeWall", "waterBotLeft"},
    // y = 2
    {"waterMidRight", "desert", "grass3", "grass3", "poison", "trees", "grass1", "dirt2", "dirt1",
     "templeWall", "empty", "goddess2", "templeWall"},
    // y = 3
    {"singleOceanFromWest2", "singleOceanFromWest", "poison", "poison", "grass1", "building",
     "grass1", "poison", "dirt2", "pines", "templeDoor", "templeWall", "waterTopLeft"},
    // y = 4
    {"waterMidRight", "tree", "tallGrass", "trees", "grass1", "grass1", "flowerGrass", "grass1",
     "dirt2", "dirt2", "dirt1", "dirt2", "waterMidLeft"},
    // y = 5
    {"waterMidRight", "tallGrass", "trees", "house", "bigTree", "bigTree", "grass1", "crown",
     "tree", "tower", "dirt2", "waterTopLeft", "waterFixBotRight"},
    // y = 6
    {"waterFixBotLeft", "waterTopCenter", "singleOceanFromWest", "pebbles", "deadTree", "bigTree",
     "grass1", "poison", "grass1", "desert", "desert", "waterBotLeft", "waterFixTopRight"},
    // y = 7
    {"waterFixTopLeft", "waterBotRight", "poison", "pebbles", "pebbles", "singleOceanFromSouth",
     "palm", "spikyRock", "desert", "desert", "palm", "animalSkull", "waterMidLeft"},
    // y = 8
    {"waterMidRight", "pyramid", "pebbles", "waterTopLeft", "waterTopCenter",
     "singleOceanFromSouth2", "waterTopRight", "desert", "cactus", "desert", "waterTopLeft",
     "waterTopCenter", "waterFixBotRight"},
    // y = 9
    {"waterFixBotLeft", "waterTopCenter", "waterTopCenter", "waterFixBotRight", "waterCenter",
     "waterCenter", "waterFixBotLeft", "waterTopCenter", "waterTopCenter", "waterTopCenter",
     "waterFixBotRight", "waterCenter", "waterCenter"},
}};

struct TileColor {
    std::string_view tile;   // a tile name used on the island
    std::string_view color;  // the colour it is drawn in once visited
};

// Colours by tile; the sea tiles are handled by their prefix, a few cells by place.
constexpr std::array<TileColor, 27> TILE_COLORS{{
    {"desert", "light yellow"},    {"grass1", "green"},
    {"grass3", "green"},           {"trees", "darker green"},
    {"cactus", "darker green"},    {"pines", "darkest green"},
    {"palm", "light green"},       {"tallGrass", "darker lime"},
    {"bigTree", "dark turquoise"}, {"poison", "fuchsia"},
    {"pebbles", "grey"},           {"house", "lighter grey"},
    {"building", "lighter grey"},  {"tower", "lighter grey"},
    {"flowerGrass", "orange"},     {"dirt2", "darker orange"},
    {"deadTree", "darker orange"}, {"spikyRock", "darker orange"},
    {"dirt1", "darkest orange"},   {"crown", "yellow"},
    {"pyramid", "darker yellow"},  {"lighthouse", "light cyan"},
    {"templeWall", "white"},       {"templeDoor", "white"},
    {"animalSkull", "white"},      {"empty", "black"},
    {"goddess2", "dark red"},
}};

struct CellColor {
    int x, y;
    std::string_view color;
};

// Cells drawn in a colour other than their tile's: the start cell's desert stands out
// from the other deserts, and the two lone trees differ from each other.
constexpr std::array<CellColor, 3> CELL_COLORS{{
    {1, 2, "lighter yellow"},
    {1, 4, "dark yellow"},
    {8, 5, "darker green"},
}};

// The Goddess's room shows from the first draw on.
constexpr int GODDESS_X = 11;
constexpr int GODDESS_Y = 2;

constexpr bool is_sea(std::string_view tile) {
    return tile.starts_with("water") || tile.starts_with("singleOcean");
}

constexpr std::string_view color_of(std::string_view tile, int x, int y) {
    for (const CellColor& c : CELL_COLORS) {
        if (c.x == x && c.y == y) return c.color;
    }
    if (is_sea(tile)) return "light blue";
    for (const TileColor& c : TILE_COLORS) {
        if (c.tile == tile) return c.color;
    }
    return {};
}

// Every cell of the island has a colour.
constexpr bool every_cell_has_a_color() {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            if (color_of(TILES[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], x, y)
                    .empty()) {
                return false;
            }
        }
    }
    return true;
}
static_assert(every_cell_has_a_color());

}  // namespace

classes::Grid<classes::iconCell>& gen_island_icon_map(
    classes::Grid<classes::iconCell>& newIconMap) {
    // The grid is always the island's size; making sure of it keeps every write in bounds.
    newIconMap.resize(MAP_WIDTH);
    for (auto& column : newIconMap) column.resize(MAP_HEIGHT);

    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            const std::string_view tile =
                TILES[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int level = (x == GODDESS_X && y == GODDESS_Y) ? 2 : 0;
            newIconMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                classes::iconCell{std::string(tile), std::string(color_of(tile, x, y)), level};
        }
    }
    return newIconMap;
}

}  // namespace iconMapData
