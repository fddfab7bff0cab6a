// Not written yet.
#include "combat.hpp"

namespace combat {

int get_damage(const classes::creatureBase&, const classes::creatureBase&, const classes::zone&,
               platform::RandomSource&) {
    return 0;
}
void deal_damage(int, classes::creatureBase&) {}
bool check_death(const classes::creatureBase& creature) {
    return creature.health <= 0;
}
bool kill_creature(const terminalManager::TerminalSettings&, classes::generalSettings&,
                   classes::zone&, const classes::CreaturePtr&, int) {
    return false;
}
std::shared_ptr<classes::item> create_corpse(const terminalManager::TerminalSettings&,
                                             const classes::creatureBase&) {
    return std::make_shared<classes::item>(1, false, 0);
}
void kill_player(const terminalManager::TerminalSettings&, terminalManager::TextBuffer&,
                 classes::generalSettings&, classes::zone&, classes::terrainMap&,
                 const classes::CreaturePtr&, int) {}

}  // namespace combat
