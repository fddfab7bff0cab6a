// Not written yet.
#include "creatureActions.hpp"

namespace creatureActions {

void attack_player(const terminalManager::TerminalSettings&, terminalManager::TextBuffer&,
                   classes::generalSettings&, classes::zone&, classes::terrainMap&,
                   const classes::CreaturePtr&, int, const classes::CreaturePtr&) {}

}  // namespace creatureActions
