#include "combat.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/localization.hpp"

namespace actions {

void attack(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
            classes::generalSettings& generalSettings, classes::zone& currentZone,
            const classes::CreaturePtr& found, int targetIndex, classes::creatureBase& player) {
    // Our own hold on the target: the caller's may be the zone's entry that a kill removes.
    const classes::CreaturePtr target = found;
    const int damage =
        combat::get_damage(player, *target, currentZone, *generalSettings.randomSource);
    if (damage == 1) {
        combat::deal_damage(damage, *target);
        localization::act_attack_1(terminalSettings, textBuffer, *target, damage);
    } else if (damage > 1) {
        combat::deal_damage(damage, *target);
        localization::act_attack_2(terminalSettings, textBuffer, *target, damage);
    } else {
        localization::act_attack_3(terminalSettings, textBuffer, *target);
    }

    if (combat::check_death(*target)) {
        // The round's turn list is left alone: the player's entry, the one being played, is
        // its last, and the next round is built without the dead being.
        const bool creature_had_items = combat::kill_creature(terminalSettings, generalSettings,
                                                              currentZone, target, targetIndex);
        if (creature_had_items) {
            localization::act_attack_4(terminalSettings, textBuffer, *target);
        } else {
            localization::act_attack_5(terminalSettings, textBuffer, *target);
        }
        return;
    }
    // A passive being takes blows without ever turning on the player.
    if (target->attitude != "passive" && !target->isAgressive) {
        target->isAgressive = true;
        localization::act_attack_6(terminalSettings, textBuffer, *target);
    }
}

}  // namespace actions
