// The zone under the player, the tile table, and the map panel: the island's icons
// in their frame with the player's tile, uncovering the cells around the player and
// marking the player's cell visited on every redraw.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace mapManager {

using TilesetDict = std::map<std::string, int>;

// The tile sheet and how it is cut: 16x16 tiles, each covering two cells across.
inline constexpr const char* TILESET_PATH = "./gameData/graphics/tileset.png";
inline constexpr const char* TILESET_CONFIGURATION =
    "0x1100: ./gameData/graphics/tileset.png, size=16x16, spacing=2x1";

// The island's own zone under the player (not a copy), or null when the player's
// coordinates lie outside the island.
std::shared_ptr<classes::zone> get_currentZone(const classes::generalSettings& generalSettings,
                                               const classes::terrainMap& currentMap);

// The island's own zone at `coordinates`, or null outside the island's grid.
std::shared_ptr<classes::zone> zone_at(const classes::terrainMap& currentMap,
                                       classes::Coordinates coordinates);

// Makes `currentZone` mirror `newZone`: all twelve fields, the two lists shared rather
// than copied, so what happens in the current zone happens on the island.
void update_currentZone(classes::zone& currentZone, const classes::zone& newZone);

// Registers the tile sheet with the terminal and returns a new table of its 69 tile
// names. A sheet that cannot be loaded is reported on standard error; the table is
// returned all the same.
TilesetDict load_tileset();

// Uncovers and visits, clears the panel, then draws the icons, the frame and the
// player's tile as the display flags say.
void display_full_icon_map(classes::generalSettings& generalSettings,
                           const terminalManager::TerminalSettings& terminalSettings,
                           classes::terrainMap& currentMap);
// Uncovers the player's cell and its eight neighbours that lie on the island.
void discover_zones(classes::generalSettings& generalSettings, classes::terrainMap& currentMap);
// Marks the player's cell visited.
void visit_zone(classes::generalSettings& generalSettings, classes::terrainMap& currentMap);
void clear_map_area(const classes::generalSettings& generalSettings,
                    const terminalManager::TerminalSettings& terminalSettings);
void display_icon_map(const classes::generalSettings& generalSettings,
                      const terminalManager::TerminalSettings& terminalSettings,
                      const classes::terrainMap& currentMap, const TilesetDict& tilesetDict);
void display_icon_map_borders(const classes::generalSettings& generalSettings,
                              const terminalManager::TerminalSettings& terminalSettings,
                              const TilesetDict& tilesetDict);
void display_player_icon(const classes::generalSettings& generalSettings,
                         const terminalManager::TerminalSettings& terminalSettings,
                         const TilesetDict& tilesetDict);

}  // namespace mapManager
