/*
 * Checks gen_island_icon_map, which fills a 13-column, 10-row grid of iconCell, indexed [x][y],
 * with each cell's tile name, colour and level, and returns that grid. Helpers build the island on
 * a grass-filled grid and tell sea tiles apart by their name prefix. The tests spot-check cells at
 * mirrored coordinates, count the sea and the distinct tiles, and look up every tile in the
 * tileset that mapManager::load_tileset loads. They also check that the call fills and returns the
 * grid it is given, that each cell keeps a value of its own, and that a grid of another shape is
 * resized.
 */
#include "mapData/iconMapData.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "cellterm/headless.hpp"
#include "mapUtilities/mapManager.hpp"

namespace iconMapData {
namespace {

using classes::Grid;
using classes::iconCell;

Grid<iconCell> island() {
    // The grid is pre-filled with green grass3 at level 0, so a cell the generator skipped would
    // still show grass and fail a spot check.
    Grid<iconCell> grid(13, std::vector<iconCell>(10, iconCell{"grass3", "green", 0}));
    gen_island_icon_map(grid);
    return grid;
}

bool is_sea(std::string_view tile) {
    // Sea means any tile named water… or singleOcean…. The colour test requires exactly these
    // tiles, and no others, to be light blue.
    return tile.starts_with("water") || tile.starts_with("singleOcean");
}

TEST(IconMap, CellsSitWhereTheIslandHasThem) {
    const Grid<iconCell> grid = island();
    ASSERT_EQ(grid.size(), 13u);
    for (const auto& column : grid) ASSERT_EQ(column.size(), 10u);

    struct Case {
        int x, y;
        iconCell cell;
    };
    // Pairs such as (2, 1)/(1, 2) and (4, 1)/(1, 4) differ, so a grid filled [y][x] fails.
    const Case cases[] = {
        {0, 0, {"waterCenter", "light blue", 0}},
        {12, 0, {"waterFixTopRight", "light blue", 0}},
        {0, 9, {"waterFixBotLeft", "light blue", 0}},
        {12, 9, {"waterCenter", "light blue", 0}},
        {1, 2, {"desert", "lighter yellow", 0}},  // the start cell
        {2, 1, {"lighthouse", "light cyan", 0}},
        {3, 1, {"palm", "light green", 0}},  // the respawn cell
        {1, 3, {"singleOceanFromWest", "light blue", 0}},
        {1, 4, {"tree", "dark yellow", 0}},
        {4, 1, {"waterBotLeft", "light blue", 0}},
        {8, 5, {"tree", "darker green", 0}},
        {5, 8, {"singleOceanFromSouth2", "light blue", 0}},
        {9, 6, {"desert", "light yellow", 0}},
        {7, 5, {"crown", "yellow", 0}},
        {5, 7, {"singleOceanFromSouth", "light blue", 0}},
        {1, 8, {"pyramid", "darker yellow", 0}},
        {10, 3, {"templeDoor", "white", 0}},
        {11, 7, {"animalSkull", "white", 0}},
        {10, 2, {"empty", "black", 0}},  // inside the temple
        {11, 2, {"goddess2", "dark red", 2}},
    };
    for (const Case& c : cases) {
        // Indexing is column first, grid[x][y], which matches the 13 outer vectors of 10 cells
        // each.
        EXPECT_EQ(grid[c.x][c.y], c.cell) << "at (" << c.x << ", " << c.y << ")";
    }
}

TEST(IconMap, OnlyTheGoddessRoomStartsUncoveredAndTheSeaIsLightBlue) {
    const Grid<iconCell> grid = island();
    std::set<std::string> seaTiles, allTiles;
    int seaCells = 0;
    for (int x = 0; x < 13; ++x) {
        for (int y = 0; y < 10; ++y) {
            const iconCell& cell = grid[x][y];
            // Only (11, 2) starts at level 2; every other cell must be at level 0.
            EXPECT_EQ(cell.level, (x == 11 && y == 2) ? 2 : 0) << x << "," << y;
            EXPECT_FALSE(cell.color.empty()) << x << "," << y;
            allTiles.insert(cell.tile);
            if (is_sea(cell.tile)) {
                EXPECT_EQ(cell.color, "light blue") << x << "," << y;
                seaTiles.insert(cell.tile);
                ++seaCells;
            } else {
                EXPECT_NE(cell.color, "light blue") << x << "," << y;
            }
        }
    }
    // Of the 130 cells, 57 are sea. Seventeen different sea tiles appear among them, and 45
    // different tiles in the whole grid.
    EXPECT_EQ(seaCells, 57);
    EXPECT_EQ(seaTiles.size(), 17u);
    EXPECT_EQ(allTiles.size(), 45u);
}

TEST(IconMap, EveryTileIsInTheTileTable) {
    // The headless session gives load_tileset a terminal to work with. Stderr is captured and
    // dropped so a missing sheet does not clutter the output.
    cellterm::testing::HeadlessSession session;
    ::testing::internal::CaptureStderr();  // the sheet itself may not be found from here
    const mapManager::TilesetDict tiles = mapManager::load_tileset();
    ::testing::internal::GetCapturedStderr();
    const Grid<iconCell> grid = island();
    for (int x = 0; x < 13; ++x) {
        for (int y = 0; y < 10; ++y) {
            // Only the tile names are looked up; colours are not checked against the table.
            EXPECT_TRUE(tiles.contains(grid[x][y].tile)) << grid[x][y].tile;
        }
    }
}

TEST(IconMap, FillsTheGridItIsGivenWithCellsOfTheirOwn) {
    Grid<iconCell> grid(13, std::vector<iconCell>(10));
    // The returned reference must be the argument itself, not a copy.
    Grid<iconCell>& returned = gen_island_icon_map(grid);
    EXPECT_EQ(&returned, &grid);

    const Grid<iconCell> before = grid;
    // After one cell's level is changed, every other cell must still equal the copy taken before,
    // so no cell shares storage with another.
    grid[2][2].level = 1;
    for (int x = 0; x < 13; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (x != 2 || y != 2) {
                EXPECT_EQ(grid[x][y], before[x][y]) << x << "," << y;
            }
        }
    }

    // A grid of the wrong shape is brought to the island's size rather than overrun.
    Grid<iconCell> small(2, std::vector<iconCell>(3));
    // A 2×3 grid comes back as 13×10 with the goddess tile at (11, 2), rather than being written
    // past its end.
    gen_island_icon_map(small);
    ASSERT_EQ(small.size(), 13u);
    EXPECT_EQ(small[12].size(), 10u);
    EXPECT_EQ(small[11][2].tile, "goddess2");
}

}  // namespace
}  // namespace iconMapData
