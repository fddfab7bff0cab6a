// Fighting: the one damage rule, dealing damage and telling death, the deaths of
// creatures and characters with their corpses, and the death of the player.
#pragma once

#include <memory>

#include "classes.hpp"
#include "platform.hpp"
#include "userInterface/terminalManager.hpp"

namespace combat {

// The damage `attacker` deals `defender` in one blow, from the attacker's power and
// the defender's defence in `currentZone`; draws at most one number from `random`.
int get_damage(const classes::creatureBase& attacker, const classes::creatureBase& defender,
               const classes::zone& currentZone, platform::RandomSource& random);
void deal_damage(int damage, classes::creatureBase& target);
bool check_death(const classes::creatureBase& creature);

// Counts the kill, lays the corpse and everything the being held and carried on the
// zone's floor, and takes the being out of the zone. True when it had anything.
bool kill_creature(const terminalManager::TerminalSettings& terminalSettings,
                   classes::generalSettings& generalSettings, classes::zone& currentZone,
                   const classes::CreaturePtr& creature, int creatureIndex);
// A new corpse for the being, named in the language under "lang".
std::shared_ptr<classes::item> create_corpse(
    const terminalManager::TerminalSettings& terminalSettings,
    const classes::creatureBase& creature);

// The player's death: panels hidden, the zone's beings healed and calmed, the player
// respawned whole, the game saved, then the death screen.
void kill_player(const terminalManager::TerminalSettings& terminalSettings,
                 terminalManager::TextBuffer& textBuffer, classes::generalSettings& generalSettings,
                 classes::zone& currentZone, classes::terrainMap& currentMap,
                 const classes::CreaturePtr& player, int playerIndex);

}  // namespace combat
