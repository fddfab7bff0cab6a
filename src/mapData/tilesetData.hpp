// The tile sheet's names: the one list that both the game's tile table and the
// program that draws the sheet read, so a tile is always drawn where the game looks.
#pragma once

#include <array>
#include <string_view>

namespace tilesetData {

// The code point of the sheet's first place; the others follow it, row by row.
inline constexpr int FIRST_CODE = 0x1100;
inline constexpr int COLUMNS = 8;  // places in a row of the sheet

// The tile sheet's places, row by row, eight to a row; "" marks a place with no name.
// clang-format off
inline constexpr std::array<std::string_view, 72> NAMES{
    // row 0: 0x1100 to 0x1107
    "grass1", "grass2", "grass3", "flowerGrass",
    "dirt1", "dirt2", "pebbles", "spikyRock",
    // row 1: 0x1108 to 0x110F
    "animalSkull", "humanSkull", "tomb", "signs",
    "flag", "rock", "flowers", "player",
    // row 2: 0x1110 to 0x1117
    "pine", "tree", "trees", "pines",
    "bigTree", "deadTree", "palm", "cactus",
    // row 3: 0x1118 to 0x111F
    "bonfire", "pyramid", "tower", "building",
    "house", "arc", "candle", "lighthouse",
    // row 4: 0x1120 to 0x1127
    "portal", "crown", "tallGrass", "templeDoor",
    "templeWall", "templeFloor", "goddess", "goddess2",
    // row 5: 0x1128 to 0x112F
    "frameTopLeft", "frameTopCenter", "frameTopRight", "poison",
    "desert", "waterTopLeft", "waterTopCenter", "waterTopRight",
    // row 6: 0x1130 to 0x1137
    "frameMidLeft", "frameCenter", "frameMidRight", "waterFixTopLeft",
    "waterFixTopRight", "waterMidLeft", "waterCenter", "waterMidRight",
    // row 7: 0x1138 to 0x113F
    "frameBotLeft", "frameBotCenter", "frameBotRight", "waterFixBotLeft",
    "waterFixBotRight", "waterBotLeft", "waterBotCenter", "waterBotRight",
    // row 8: 0x1140 to 0x1147
    "singleOceanFromSouth", "singleOceanFromWest", "", "",
    "", "singleOceanFromSouth2", "singleOceanFromWest2", "empty",
};
// clang-format on

}  // namespace tilesetData
