/*
 * Builds the map for a new game. gen_complete_maps first writes the size and the start and respawn
 * cells into generalSettings, because both grids are sized from map_dimensions. It then makes an
 * icon grid and a zone grid, indexed [x][y]. Each grid is blanked first (grass icons at level 0,
 * an ocean zone in every cell) and then overlaid by the island's data.
 */
#include "mapUtilities/mapGenerator.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "mapData/iconMapData.hpp"
#include "mapData/zoneMapData.hpp"

namespace mapGenerator {

namespace {

// The ocean's name and description, in each language.
constexpr std::string_view OCEAN_ES = "el océano";
constexpr std::string_view OCEAN_EN = "the ocean";

template <typename T>
T& cell_at(classes::Grid<T>& grid, int x, int y) {
    // Unlike mapManager's cell_at, this never yields null: a grid smaller than the asked cell
    // throws std::out_of_range.
    return grid.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
}

}  // namespace

void config_map_properties(classes::generalSettings& generalSettings) {
    generalSettings.player_coordinates = {1, 2};
    generalSettings.map_dimensions = {13, 10};
    generalSettings.respawn_coordinates = {3, 1};
}

classes::Grid<classes::iconCell>& gen_blank_icon_map(classes::Grid<classes::iconCell>& newIconMap,
                                                     int map_width, int map_height) {
    // A record per cell: discovery later raises one cell's level in place.
    for (int y = 0; y < map_height; ++y)
        for (int x = 0; x < map_width; ++x)
            cell_at(newIconMap, x, y) = classes::iconCell{"grass3", "green", 0};
    return newIconMap;
}

classes::Grid<std::shared_ptr<classes::zone>>& gen_blank_zone_map(
    classes::Grid<std::shared_ptr<classes::zone>>& newZoneMap, int map_width, int map_height,
    const terminalManager::TerminalSettings& terminalSettings) {
    for (int y = 0; y < map_height; ++y) {
        for (int x = 0; x < map_width; ++x) {
            // A zone is made per cell, so no two cells share one.
            auto ocean = std::make_shared<classes::zone>();
            // When no wording is found for the language, name and description keep the zone's
            // defaults.
            if (const auto* words =
                    terminalManager::in_language(terminalSettings, OCEAN_ES, OCEAN_EN)) {
                ocean->name = *words;
                ocean->description = *words;
            }
            ocean->terrain = "ocean";
            cell_at(newZoneMap, x, y) = std::move(ocean);
        }
    }
    return newZoneMap;
}

classes::terrainMap gen_complete_maps(const terminalManager::TerminalSettings& terminalSettings,
                                      classes::generalSettings& generalSettings) {
    config_map_properties(generalSettings);
    // After config_map_properties this gives map_width 13 and map_height 10.
    const auto [map_width, map_height] = generalSettings.map_dimensions;

    // With 13 by 10, this is 13 columns of 10 cells, so the last cell is (12, 9).
    auto newIconMap = gen_blank_matrix<classes::iconCell>(map_width, map_height);
    gen_blank_icon_map(newIconMap, map_width, map_height);
    iconMapData::gen_island_icon_map(newIconMap);

    auto newZoneMap = gen_blank_matrix<std::shared_ptr<classes::zone>>(map_width, map_height);
    gen_blank_zone_map(newZoneMap, map_width, map_height, terminalSettings);
    // The island data throws std::invalid_argument on a land cell with no zone, so the ocean pass
    // must fill every cell first.
    zoneMapData::gen_island_zone_map(newZoneMap, terminalSettings);

    classes::terrainMap currentMap;
    currentMap.zone_map = std::move(newZoneMap);
    currentMap.icon_map = std::move(newIconMap);
    return currentMap;
}

}  // namespace mapGenerator
