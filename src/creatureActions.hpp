// What the island's beings do on their turns: an aggressive one attacks the player.
#pragma once

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace creatureActions {

// `creature` attacks `target`, the player, found at `targetIndex` of the zone's beings.
void attack_player(const terminalManager::TerminalSettings& terminalSettings,
                   terminalManager::TextBuffer& textBuffer,
                   classes::generalSettings& generalSettings, classes::zone& currentZone,
                   classes::terrainMap& currentMap, const classes::CreaturePtr& target,
                   int targetIndex, const classes::CreaturePtr& creature);

}  // namespace creatureActions
