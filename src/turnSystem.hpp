// The turn order of a round: the list of the zone's beings, and the turn of a
// being other than the player.
#pragma once

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace turnSystem {

// A new list of the zone's beings in their stored order.
classes::CreatureList make_turn_list(const classes::generalSettings& generalSettings,
                                     const classes::zone& currentZone);
// The player's prompt; the round loop reads commands itself and does not call it.
void player_turn(classes::generalSettings& generalSettings,
                 terminalManager::TerminalSettings& terminalSettings,
                 terminalManager::TextBuffer& textBuffer, const classes::CreaturePtr& player,
                 classes::terrainMap& currentMap, classes::zone& currentZone);
// An aggressive being attacks the player; any other passes.
void other_creature_turn(const terminalManager::TerminalSettings& terminalSettings,
                         terminalManager::TextBuffer& textBuffer,
                         classes::generalSettings& generalSettings,
                         const classes::CreaturePtr& creature, classes::zone& currentZone,
                         classes::terrainMap& currentMap);

}  // namespace turnSystem
