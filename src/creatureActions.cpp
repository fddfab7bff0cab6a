/*
 * Carries out an aggressive being's attack on the player. The damage comes from combat's one rule
 * and is worked out before the loading dots play. The message depends on how much damage was
 * dealt. A player left at zero health or below goes through combat's death, respawn and save.
 */
#include "creatureActions.hpp"

#include "combat.hpp"
#include "userInterface/localization.hpp"

namespace creatureActions {

void attack_player(const terminalManager::TerminalSettings& terminalSettings,
                   terminalManager::TextBuffer& textBuffer,
                   classes::generalSettings& generalSettings, classes::zone& currentZone,
                   classes::terrainMap& currentMap, const classes::CreaturePtr& target,
                   int targetIndex, const classes::CreaturePtr& creature) {
    const int damage =
        combat::get_damage(*creature, *target, currentZone, *generalSettings.randomSource);
    // The blow lands after the dots, so the player feels it coming.
    terminalManager::display_loading_dots(terminalSettings, textBuffer);
    // get_damage never returns below zero, so exactly one point gets one message, more than one
    // another, and zero falls to the miss, which deals nothing.
    if (damage == 1) {
        combat::deal_damage(damage, *target);
        localization::creat_act_attack_1(terminalSettings, textBuffer, *creature, damage);
    } else if (damage > 1) {
        combat::deal_damage(damage, *target);
        localization::creat_act_attack_2(terminalSettings, textBuffer, *creature, damage);
    } else {
        localization::creat_act_attack_3(terminalSettings, textBuffer, *creature);
    }
    // Checked after a miss too; targetIndex lets kill_player take the player out of this zone's
    // list of beings.
    if (combat::check_death(*target)) {
        combat::kill_player(terminalSettings, textBuffer, generalSettings, currentZone, currentMap,
                            target, targetIndex);
    }
}

}  // namespace creatureActions
