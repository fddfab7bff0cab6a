/*
 * Checks the island builder. config_map_properties resets the start, size and respawn points.
 * gen_blank_matrix makes column-major grids of default values, and the two fill functions fill
 * such a grid in place and return it. gen_complete_maps runs the whole build. Grids are indexed
 * [x][y], so the island is 13 columns of 10 cells, and several checks make sure the layout is not
 * transposed. Sets of raw addresses show that every cell, and every separate build, owns objects
 * of its own.
 */
#include "mapUtilities/mapGenerator.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/gameTestSupport.hpp"
#include "support/islandContents.hpp"

namespace {

using classes::Coordinates;

using testSupport::kIslandContents;
using testSupport::settings_in;

// Whatever coordinates the settings held before, (7, 7) here, are overwritten with the fixed
// start.
TEST(MapGenerator, ConfigSetsStartSizeAndRespawn) {
    classes::generalSettings generalSettings("spanish");
    generalSettings.player_coordinates = {7, 7};
    mapGenerator::config_map_properties(generalSettings);
    EXPECT_EQ(generalSettings.player_coordinates, Coordinates(1, 2));
    EXPECT_EQ(generalSettings.map_dimensions, Coordinates(13, 10));
    EXPECT_EQ(generalSettings.respawn_coordinates, Coordinates(3, 1));
}

TEST(MapGenerator, BlankMatrixIsColumnsOfEmptyCells) {
    // The first size is the number of columns (the outer vector), the second the length of each
    // column.
    const auto grid = mapGenerator::gen_blank_matrix<std::shared_ptr<classes::zone>>(3, 5);
    ASSERT_EQ(grid.size(), 3u);
    for (const auto& column : grid) {
        ASSERT_EQ(column.size(), 5u);
        for (const auto& cell : column) EXPECT_EQ(cell, nullptr);
    }
    // A zero size gives an empty grid, but a negative one is refused with invalid_argument.
    EXPECT_TRUE(mapGenerator::gen_blank_matrix<classes::iconCell>(0, 0).empty());
    EXPECT_THROW(mapGenerator::gen_blank_matrix<classes::iconCell>(-1, 4), std::invalid_argument);
}

TEST(MapGenerator, BlankIconCellsAreRecordsOfTheirOwn) {
    auto grid = mapGenerator::gen_blank_matrix<classes::iconCell>(4, 3);
    // The icon fill works in place and hands back the very grid it was given.
    EXPECT_EQ(&mapGenerator::gen_blank_icon_map(grid, 4, 3), &grid);
    const classes::iconCell blank{"grass3", "green", 0};
    // Raising one cell's level must leave every other cell equal to the blank record, so cells are
    // independent values.
    grid[2][1].level = 2;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            if (x != 2 || y != 1) {
                EXPECT_EQ(grid[x][y], blank) << x << ", " << y;
            }

    auto tooSmall = mapGenerator::gen_blank_matrix<classes::iconCell>(2, 2);
    // Asking for three columns of a two-column grid throws out_of_range instead of writing past
    // the end.
    EXPECT_THROW(mapGenerator::gen_blank_icon_map(tooSmall, 3, 2), std::out_of_range);
}

TEST(MapGenerator, BlankZonesAreOceanInTheLanguageInForce) {
    const classes::zone defaults;
    struct Case {
        const char* lang;
        std::string text;
    };
    // French has no ocean text, so name and description fall back to those of a default zone; in
    // Spanish and English both fields hold the same phrase.
    const Case cases[] = {
        {"spanish", "el océano"}, {"english", "the ocean"}, {"french", defaults.name}};
    for (const auto& c : cases) {
        auto grid = mapGenerator::gen_blank_matrix<std::shared_ptr<classes::zone>>(3, 2);
        EXPECT_EQ(&mapGenerator::gen_blank_zone_map(grid, 3, 2, settings_in(c.lang)), &grid);
        std::set<const void*> objects;
        for (const auto& column : grid) {
            for (const auto& cell : column) {
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->terrain, "ocean");
                EXPECT_EQ(cell->name, c.text) << c.lang;
                EXPECT_EQ(cell->description,
                          std::string(c.lang) == "french" ? defaults.description : c.text);
                objects.insert(cell.get());
                objects.insert(cell->hasItems.get());
                objects.insert(cell->hasCreatures.get());
            }
        }
        // A 3 by 2 grid has six cells, and three objects each gives 18 distinct addresses; any
        // sharing between cells would make the count smaller.
        EXPECT_EQ(objects.size(), 18u);  // a zone and two lists of its own per cell
    }
}

TEST(MapGenerator, BuildsTheIslandAndItsCoordinates) {
    classes::generalSettings generalSettings("english");
    // The full build applies the map configuration too, so these stale coordinates must be
    // replaced.
    generalSettings.player_coordinates = {5, 5};  // as a finished game left it
    const auto island = mapGenerator::gen_complete_maps(settings_in("english"), generalSettings);
    EXPECT_EQ(generalSettings.player_coordinates, Coordinates(1, 2));
    EXPECT_EQ(generalSettings.map_dimensions, Coordinates(13, 10));
    EXPECT_EQ(generalSettings.respawn_coordinates, Coordinates(3, 1));

    ASSERT_EQ(island.zone_map.size(), 13u);
    ASSERT_EQ(island.icon_map.size(), 13u);
    for (int x = 0; x < 13; ++x) {
        ASSERT_EQ(island.zone_map[x].size(), 10u);
        ASSERT_EQ(island.icon_map[x].size(), 10u);
        for (const auto& cell : island.zone_map[x]) ASSERT_NE(cell, nullptr);
    }
    // North-west and south-east corners: open sea.
    for (const auto& corner : {Coordinates{0, 0}, Coordinates{12, 9}}) {
        const auto& zone = *island.zone_map[corner.first][corner.second];
        EXPECT_EQ(zone.terrain, "ocean");
        EXPECT_EQ(zone.name, "the ocean");
        EXPECT_EQ(zone.description, "the ocean");
    }
    // Indexing is [x][y], so the start (1, 2) is column 1, row 2.
    const auto& start = *island.zone_map[1][2];
    EXPECT_EQ(start.name, "a beach");
    ASSERT_EQ(start.hasCreatures->size(), 1u);
    EXPECT_EQ(start.hasCreatures->front()->name.noun, "Lightkeeper");
    const auto& respawn = *island.zone_map[3][1];
    EXPECT_EQ(respawn.terrain, "normal");
    ASSERT_EQ(respawn.hasItems->size(), 1u);
    EXPECT_EQ(respawn.hasItems->front()->name.noun, "machine among the bushes");
    // Transposed, the start would be (2, 1), the cliff, and the respawn (1, 3), the sea.
    EXPECT_EQ(island.zone_map[2][1]->name, "a cliff");
    EXPECT_EQ(island.zone_map[1][3]->terrain, "ocean");
}

TEST(MapGenerator, UntouchedCellsStayOceanInAnyLanguage) {
    const classes::zone defaults;
    // A language with no texts still builds; only the ocean's wording falls back, while terrain
    // such as (7, 7)'s does not depend on language.
    for (const char* lang : {"spanish", "klingon"}) {
        classes::generalSettings generalSettings(lang);
        const auto island = mapGenerator::gen_complete_maps(settings_in(lang), generalSettings);
        const auto& sea = *island.zone_map[6][9];
        EXPECT_EQ(sea.terrain, "ocean");
        EXPECT_EQ(sea.name, std::string(lang) == "spanish" ? "el océano" : defaults.name);
        EXPECT_EQ(sea.description,
                  std::string(lang) == "spanish" ? "el océano" : defaults.description);
        EXPECT_EQ(island.zone_map[7][7]->terrain, "bigRock");
    }
}

// Every object reachable from an island: zones, their lists, things, beings, held things.
std::set<const void*> objects_of(const classes::terrainMap& island) {
    // Items held by creatures are gathered as well, so sharing at any depth would show.
    std::set<const void*> objects;
    for (const auto& column : island.zone_map) {
        for (const auto& zone : column) {
            objects.insert(zone.get());
            objects.insert(zone->hasItems.get());
            objects.insert(zone->hasCreatures.get());
            for (const auto& thing : *zone->hasItems) objects.insert(thing.get());
            for (const auto& being : *zone->hasCreatures) {
                objects.insert(being.get());
                for (const auto& thing : being->holding) objects.insert(thing.get());
            }
        }
    }
    return objects;
}

TEST(MapGenerator, TwoBuildsShareNothing) {
    classes::generalSettings generalSettings("spanish");
    const auto terminalSettings = settings_in("spanish");
    auto first = mapGenerator::gen_complete_maps(terminalSettings, generalSettings);
    auto second = mapGenerator::gen_complete_maps(terminalSettings, generalSettings);

    const auto firstObjects = objects_of(first);
    const auto secondObjects = objects_of(second);
    // Three per zone, then one for each thing and being the island's zones place.
    const auto placed = static_cast<std::size_t>(kIslandContents.things + kIslandContents.beings +
                                                 kIslandContents.held);
    // 13 × 10 = 130 zones, each with a zone object and two lists, plus one object per placed
    // thing, being and held thing.
    EXPECT_EQ(firstObjects.size(), 130u * 3 + placed);
    // No address reached from the first island may be reached from the second.
    for (const void* object : firstObjects) EXPECT_EQ(secondObjects.count(object), 0u);

    // Taking the stick and uncovering a cell on the first island leaves the second alone.
    const classes::iconCell secondCorner = second.icon_map[0][0];
    first.zone_map[5][2]->hasItems->clear();
    first.icon_map[0][0].level = 2;
    // The second island's cell (5, 2) must still hold its single item.
    EXPECT_EQ(second.zone_map[5][2]->hasItems->size(), 1u);
    EXPECT_EQ(second.icon_map[0][0], secondCorner);
}

}  // namespace
