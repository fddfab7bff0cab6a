// The picture of the island: one icon cell (tile, colour, discovery level) for
// each of the 13 by 10 cells, shown on the map panel as the player uncovers it.
#pragma once

#include "classes.hpp"

namespace iconMapData {

// Writes the island's 130 icon cells into a 13 by 10 grid (grid[x][y]), each cell
// a record of its own, and returns the same grid. Every cell starts undiscovered
// except the Goddess's room at (11, 2), which is shown from the start.
classes::Grid<classes::iconCell>& gen_island_icon_map(classes::Grid<classes::iconCell>& newIconMap);

}  // namespace iconMapData
