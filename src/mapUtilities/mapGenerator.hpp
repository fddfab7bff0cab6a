// Building the island for a game: its size, the start and respawn cells, and the
// two grids (zones and icons) filled from the island's data.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace mapGenerator {

// Sets the player's cell to (1, 2), the island's size to 13 by 10 and the
// respawn cell to (3, 1), in that order.
void config_map_properties(classes::generalSettings& generalSettings);

// A new grid of `map_width` columns of `map_height` empty cells (a
// value-initialised T: an empty icon cell, a null zone), indexed [x][y].
template <typename T>
classes::Grid<T> gen_blank_matrix(int map_width, int map_height) {
    if (map_width < 0 || map_height < 0) {
        throw std::invalid_argument("a map grid cannot have a negative size");
    }
    return classes::Grid<T>(static_cast<std::size_t>(map_width),
                            std::vector<T>(static_cast<std::size_t>(map_height)));
}

// Puts a fresh ("grass3", "green", 0) cell of its own into every cell and
// returns the same grid. A grid smaller than the size throws std::out_of_range.
classes::Grid<classes::iconCell>& gen_blank_icon_map(classes::Grid<classes::iconCell>& newIconMap,
                                                     int map_width, int map_height);

// Puts a new ocean zone into every cell, named and described in the language
// under "lang" (other languages keep the zone's defaults), and returns the same
// grid. A grid smaller than the size throws std::out_of_range.
classes::Grid<std::shared_ptr<classes::zone>>& gen_blank_zone_map(
    classes::Grid<std::shared_ptr<classes::zone>>& newZoneMap, int map_width, int map_height,
    const terminalManager::TerminalSettings& terminalSettings);

// Builds a wholly new island in the language in force: sets the map properties
// in `generalSettings`, then the icon grid and the zone grid with their contents.
classes::terrainMap gen_complete_maps(const terminalManager::TerminalSettings& terminalSettings,
                                      classes::generalSettings& generalSettings);

}  // namespace mapGenerator
