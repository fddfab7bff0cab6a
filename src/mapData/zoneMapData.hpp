// The island's land: which cells are land, their ground, their names and
// descriptions, the poisoned zones' penalties, and the things and beings each
// zone holds when a game begins.
#pragma once

#include <memory>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace zoneMapData {

using ZoneGrid = classes::Grid<std::shared_ptr<classes::zone>>;

// Turns the 73 land cells of a 13 by 10 grid of ocean zones (grid[x][y]) into
// the island's zones and returns the same grid; every other cell stays ocean.
// Names and descriptions are in the language under "lang" (any other language
// keeps what the cell had); every thing and being is made anew, in that
// language. A grid lacking one of the land cells throws std::out_of_range, one
// holding no zone there std::invalid_argument; zones filled before keep what
// they were given.
ZoneGrid& gen_island_zone_map(ZoneGrid& newZoneMap,
                              const terminalManager::TerminalSettings& terminalSettings);

}  // namespace zoneMapData
