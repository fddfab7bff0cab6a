#include "turnSystem.hpp"

#include "creatureActions.hpp"
#include "entityChecks.hpp"
#include "userInterface/inputParser.hpp"

namespace turnSystem {

classes::CreatureList make_turn_list(const classes::generalSettings& /*generalSettings*/,
                                     const classes::zone& currentZone) {
    // A copy: beings that arrive or leave during the round keep this round's order.
    return classes::CreatureList(currentZone.hasCreatures->begin(),
                                 currentZone.hasCreatures->end());
}

void player_turn(classes::generalSettings& generalSettings,
                 terminalManager::TerminalSettings& terminalSettings,
                 terminalManager::TextBuffer& textBuffer, const classes::CreaturePtr& /*player*/,
                 classes::terrainMap& currentMap, classes::zone& currentZone) {
    inputParser::listen_to_player(terminalSettings, textBuffer, currentZone, currentMap,
                                  generalSettings);
}

void other_creature_turn(const terminalManager::TerminalSettings& terminalSettings,
                         terminalManager::TextBuffer& textBuffer,
                         classes::generalSettings& generalSettings,
                         const classes::CreaturePtr& creature, classes::zone& currentZone,
                         classes::terrainMap& currentMap) {
    if (!creature->isAgressive) return;  // peaceful beings pass their turns
    const auto player = entityChecks::get_player(currentZone);
    if (!player) return;  // nobody to attack: the player is always here in a real game
    creatureActions::attack_player(terminalSettings, textBuffer, generalSettings, currentZone,
                                   currentMap, player->player, player->index, creature);
}

}  // namespace turnSystem
