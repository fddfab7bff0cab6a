// The tile sheet of the island map and the panels: 72 places of 16x16 pixels in
// rows of 8, drawn white and grey on transparent so that the colour a tile is put
// with tints it.
#pragma once

#include <array>
#include <string_view>

#include "mapData/tilesetData.hpp"
#include "picture.hpp"

namespace tiles {

constexpr int kTileSize = 16;
constexpr int kColumns = tilesetData::COLUMNS;
constexpr int kPlaces = static_cast<int>(tilesetData::NAMES.size());

// Name of each place; places without a name hold "".
inline constexpr const std::array<std::string_view, kPlaces>& kNames = tilesetData::NAMES;

// Place of a named tile, or -1.
int place_of(std::string_view name);

picture::Image draw_tile(int place);
picture::Image draw_tileset();

}  // namespace tiles
