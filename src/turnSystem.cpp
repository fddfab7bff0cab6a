// Not written yet.
#include "turnSystem.hpp"

namespace turnSystem {

classes::CreatureList make_turn_list(const classes::generalSettings&,
                                     const classes::zone& currentZone) {
    return *currentZone.hasCreatures;
}
void player_turn(classes::generalSettings&, terminalManager::TerminalSettings&,
                 terminalManager::TextBuffer&, const classes::CreaturePtr&, classes::terrainMap&,
                 classes::zone&) {}
void other_creature_turn(const terminalManager::TerminalSettings&, terminalManager::TextBuffer&,
                         classes::generalSettings&, const classes::CreaturePtr&, classes::zone&,
                         classes::terrainMap&) {}

}  // namespace turnSystem
