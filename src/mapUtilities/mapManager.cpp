#include "mapUtilities/mapManager.hpp"

#include <array>
#include <cstddef>
#include <iostream>
#include <string_view>

#include "cellterm/cellterm.hpp"
#include "mapData/tilesetData.hpp"
#include "saveLimits.hpp"

namespace mapManager {

namespace {

// A cell of a grid, or null when (x, y) lies outside it. Grids may be empty before the
// island is built, so every read goes through here.
template <typename T>
const T* cell_at(const classes::Grid<T>& grid, int x, int y) {
    if (x < 0 || y < 0) return nullptr;
    const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
    if (ux >= grid.size() || uy >= grid[ux].size()) return nullptr;
    return &grid[ux][uy];
}

template <typename T>
T* cell_at(classes::Grid<T>& grid, int x, int y) {
    return const_cast<T*>(cell_at(static_cast<const classes::Grid<T>&>(grid), x, y));
}

// Draws the named tile, if the table knows it; a missing name leaves the cell as it is.
void put_tile(const TilesetDict& tilesetDict, int x, int y, std::string_view tileName) {
    const auto found = tilesetDict.find(std::string(tileName));
    if (found != tilesetDict.end()) cellterm::put(x, y, found->second);
}

// Where the panel sits and how big the island is, read afresh on every draw. The panel is
// laid out in places, one per zone, each `columnsPerPlace` cells wide and `rowsPerPlace` tall.
struct Layout {
    int leftPlace;        // the place of the island's first column, inside the frame
    int topPlace;         // the place of its first row
    int columnsPerPlace;  // the map's width multiplier
    int rowsPerPlace;     // the map's height multiplier
    int islandWidth;      // zones across
    int islandHeight;     // zones down
};

Layout layout_of(const classes::generalSettings& generalSettings,
                 const terminalManager::TerminalSettings& terminalSettings) {
    return {.leftPlace = terminalSettings.mapIndentLeft,
            .topPlace = terminalSettings.mapStartingLine,
            .columnsPerPlace = terminalSettings.map_width_multiplier,
            .rowsPerPlace = terminalSettings.map_height_multiplier,
            .islandWidth = generalSettings.map_dimensions.first,
            .islandHeight = generalSettings.map_dimensions.second};
}

}  // namespace

std::shared_ptr<classes::zone> zone_at(const classes::terrainMap& currentMap,
                                       classes::Coordinates coordinates) {
    const auto* found = cell_at(currentMap.zone_map, coordinates.first, coordinates.second);
    return found != nullptr ? *found : nullptr;
}

std::shared_ptr<classes::zone> get_currentZone(const classes::generalSettings& generalSettings,
                                               const classes::terrainMap& currentMap) {
    return zone_at(currentMap, generalSettings.player_coordinates);
}

void update_currentZone(classes::zone& currentZone, const classes::zone& newZone) {
    currentZone.name = newZone.name;
    currentZone.description = newZone.description;
    currentZone.localizer = newZone.localizer;
    currentZone.terrain = newZone.terrain;
    currentZone.powerMod = newZone.powerMod;
    currentZone.defenseMod = newZone.defenseMod;
    currentZone.skillMod = newZone.skillMod;
    currentZone.perceptionMod = newZone.perceptionMod;
    currentZone.hasItems = newZone.hasItems;
    currentZone.hasCreatures = newZone.hasCreatures;
    currentZone.has_special_screen = newZone.has_special_screen;
    currentZone.associated_special_screen = newZone.associated_special_screen;
}

TilesetDict load_tileset() {
    if (!cellterm::set(TILESET_CONFIGURATION)) {
        // The game goes on without pictures on the map rather than stopping here.
        std::cerr << "Marevanta: the tile sheet " << TILESET_PATH
                  << " could not be loaded: " << cellterm::last_error() << '\n';
    }
    TilesetDict tilesetDict;
    for (std::size_t place = 0; place < tilesetData::NAMES.size(); ++place) {
        if (!tilesetData::NAMES[place].empty()) {
            tilesetDict.emplace(tilesetData::NAMES[place],
                                tilesetData::FIRST_CODE + static_cast<int>(place));
        }
    }
    return tilesetDict;
}

void display_full_icon_map(classes::generalSettings& generalSettings,
                           const terminalManager::TerminalSettings& terminalSettings,
                           classes::terrainMap& currentMap) {
    discover_zones(generalSettings, currentMap);
    visit_zone(generalSettings, currentMap);
    clear_map_area(generalSettings, terminalSettings);
    const TilesetDict& tilesetDict = generalSettings.tilesetDict;
    const classes::DisplayFlags& flags = generalSettings.should_display_dict;
    if (flags.map) display_icon_map(generalSettings, terminalSettings, currentMap, tilesetDict);
    if (flags.map_border) display_icon_map_borders(generalSettings, terminalSettings, tilesetDict);
    if (flags.map_player_icon) display_player_icon(generalSettings, terminalSettings, tilesetDict);
}

void discover_zones(classes::generalSettings& generalSettings, classes::terrainMap& currentMap) {
    const auto [px, py] = generalSettings.player_coordinates;
    const auto [w, h] = generalSettings.map_dimensions;
    for (int i = px - 1; i <= px + 1; ++i) {
        for (int j = py - 1; j <= py + 1; ++j) {
            // Neighbours off the island are skipped before anything of them is read.
            if (i < 0 || i >= w || j < 0 || j >= h) continue;
            classes::iconCell* icon = cell_at(currentMap.icon_map, i, j);
            if (icon == nullptr || icon->level != 0) continue;
            const auto* place = cell_at(currentMap.zone_map, i, j);
            const bool seenWhole =
                place != nullptr && *place != nullptr &&
                ((*place)->terrain == "ocean" || (*place)->terrain == "templeWall");
            // Sea and temple walls can't be entered, so they show in full once seen.
            icon->level = seenWhole ? 2 : 1;
            saveLimits::count_one(generalSettings.statistics.zones_discovered);
        }
    }
}

void visit_zone(classes::generalSettings& generalSettings, classes::terrainMap& currentMap) {
    const auto [px, py] = generalSettings.player_coordinates;
    classes::iconCell* icon = cell_at(currentMap.icon_map, px, py);
    if (icon == nullptr || icon->level == 2) return;
    icon->level = 2;
    saveLimits::count_one(generalSettings.statistics.zones_visited);
}

void clear_map_area(const classes::generalSettings& generalSettings,
                    const terminalManager::TerminalSettings& terminalSettings) {
    const Layout l = layout_of(generalSettings, terminalSettings);
    cellterm::clear_area(l.leftPlace * l.columnsPerPlace - 1, l.topPlace * l.rowsPerPlace - 1,
                         (l.leftPlace + l.islandWidth + 1) * l.columnsPerPlace,
                         (l.topPlace + l.islandHeight + 1) * l.rowsPerPlace);
}

void display_icon_map(const classes::generalSettings& generalSettings,
                      const terminalManager::TerminalSettings& terminalSettings,
                      const classes::terrainMap& currentMap, const TilesetDict& tilesetDict) {
    const Layout l = layout_of(generalSettings, terminalSettings);
    cellterm::bkcolor(terminalSettings.mapBkColor);
    for (int j = 0; j < l.islandHeight; ++j) {
        for (int i = 0; i < l.islandWidth; ++i) {
            const classes::iconCell* icon = cell_at(currentMap.icon_map, i, j);
            if (icon == nullptr) continue;
            std::string_view tile = icon->tile;
            if (icon->level == 2) {
                cellterm::color(cellterm::color_from_name(icon->color));
            } else if (icon->level == 1) {
                cellterm::color(cellterm::color_from_name("light grey"));
            } else {
                // Undiscovered: a tile in the panel's own colour, so the cell looks blank.
                cellterm::color(terminalSettings.mapBkColor);
                tile = "empty";
            }
            put_tile(tilesetDict, (l.leftPlace + i) * l.columnsPerPlace,
                     (l.topPlace + j) * l.rowsPerPlace, tile);
        }
    }
    cellterm::color(terminalSettings.color);
    cellterm::bkcolor(terminalSettings.bkColor);
}

void display_icon_map_borders(const classes::generalSettings& generalSettings,
                              const terminalManager::TerminalSettings& terminalSettings,
                              const TilesetDict& tilesetDict) {
    const Layout l = layout_of(generalSettings, terminalSettings);
    const int left = (l.leftPlace - 1) * l.columnsPerPlace,
              right = (l.leftPlace + l.islandWidth) * l.columnsPerPlace;
    const int top = (l.topPlace - 1) * l.rowsPerPlace,
              bottom = (l.topPlace + l.islandHeight) * l.rowsPerPlace;
    // The frame is drawn on the window's own background, which every other drawing restores.
    cellterm::color(cellterm::color_from_name("white"));
    put_tile(tilesetDict, left, top, "frameTopLeft");
    put_tile(tilesetDict, right, top, "frameTopRight");
    put_tile(tilesetDict, left, bottom, "frameBotLeft");
    put_tile(tilesetDict, right, bottom, "frameBotRight");
    for (int j = 0; j < l.islandHeight; ++j) {
        put_tile(tilesetDict, left, (l.topPlace + j) * l.rowsPerPlace, "frameMidLeft");
        put_tile(tilesetDict, right, (l.topPlace + j) * l.rowsPerPlace, "frameMidRight");
    }
    for (int i = 0; i < l.islandWidth; ++i) {
        put_tile(tilesetDict, (l.leftPlace + i) * l.columnsPerPlace, top, "frameTopCenter");
        put_tile(tilesetDict, (l.leftPlace + i) * l.columnsPerPlace, bottom, "frameBotCenter");
    }
}

void display_player_icon(const classes::generalSettings& generalSettings,
                         const terminalManager::TerminalSettings& terminalSettings,
                         const TilesetDict& tilesetDict) {
    const Layout l = layout_of(generalSettings, terminalSettings);
    const auto [px, py] = generalSettings.player_coordinates;
    cellterm::color(cellterm::color_from_name(terminalSettings.playerIconColor));
    cellterm::bkcolor(terminalSettings.mapBkColor);
    // Composition lays the player over the icon already in the cell.
    put_tile(tilesetDict, (px + l.leftPlace) * l.columnsPerPlace,
             (py + l.topPlace) * l.rowsPerPlace, "player");
    cellterm::color(terminalSettings.color);
    cellterm::bkcolor(terminalSettings.bkColor);
}

}  // namespace mapManager
