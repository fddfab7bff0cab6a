// One action per command: looking, the player's hands and upgrades, reading, the game
// commands, taking, dropping and installing, stealing, moving and fleeing, talking and
// attacking.
#include "userInterface/actions.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "cellterm/cellterm.hpp"
#include "combat.hpp"
#include "dialogue.hpp"
#include "entityChecks.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveLimits.hpp"
#include "saveSystem.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/specialScreens.hpp"

namespace actions {

namespace {

bool is_in(const std::vector<std::string>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- looking, inventory, game

void jump(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    localization::act_jump_1(terminalSettings, textBuffer);
}

void help(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    localization::act_help_1(terminalSettings, textBuffer);
}

void close(classes::terrainMap& currentMap, classes::generalSettings& generalSettings,
           const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    localization::act_close_1(terminalSettings, textBuffer);
    // The answer is not echoed. Only what is typed once the question shows answers it.
    const terminalManager::PlayerInput answer =
        terminalManager::read_fresh_player_input(terminalSettings, textBuffer);
    // Closing the window is as good as a yes, and it goes as soon as the game is saved, or
    // its loss told, whatever the save does; Escape is no yes.
    const bool yes =
        answer.closed || (!answer.cancelled && terminalManager::is_yes_answer(answer.text));
    if (!yes) {
        localization::act_close_2(terminalSettings, textBuffer);
        return;
    }
    saveSystem::close_game(
        currentMap, generalSettings, terminalSettings, textBuffer,
        answer.closed ? saveSystem::Leaving::windowClosed : saveSystem::Leaving::asked);
    // The save failed, and the player chose to play on rather than lose the game.
    localization::sys_save_error_3(terminalSettings, textBuffer);
}

void closenow() {
    cellterm::close();
}

void look_around(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                 const classes::zone& currentZone) {
    const std::string zoneContentsStr =
        entityChecks::list_entities_in_zone(terminalSettings, currentZone);
    if (zoneContentsStr.empty())
        localization::act_look_around_1(terminalSettings, textBuffer, currentZone);
    else
        localization::act_look_around_2(terminalSettings, textBuffer, currentZone, zoneContentsStr);
}

void look_at_direction(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                       std::string_view direction, std::string_view targetZoneName) {
    localization::act_look_direction_1(terminalSettings, textBuffer, direction, targetZoneName);
}

void look_at_object(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                    const entityChecks::Target& target, std::string_view targetType,
                    const entityChecks::TargetOwner& targetOwner) {
    const auto* thing = std::get_if<classes::ItemPtr>(&target);
    const auto* being = std::get_if<classes::CreaturePtr>(&target);
    const classes::itemBase* item = thing ? thing->get() : nullptr;
    const classes::creatureBase* creature = being ? being->get() : nullptr;
    const auto& ts = terminalSettings;

    if (is_in(ts.types_of_item, targetType) && item) {
        localization::act_look_at_object_1(ts, textBuffer, *item);
    } else if (is_in(ts.types_of_creature, targetType) && creature) {
        if (creature->holding.empty())
            localization::act_look_at_object_2(ts, textBuffer, *creature);
        else
            localization::act_look_at_object_3(ts, textBuffer, *creature,
                                               entityChecks::list_items_in_hands(ts, *creature));
    } else if (is_in(ts.types_of_item_in_player_hands, targetType) && item) {
        localization::act_look_at_object_4(ts, textBuffer, *item);
    } else if (is_in(ts.types_of_item_in_other_hands, targetType) && item) {
        if (targetOwner.holder)
            localization::act_look_at_object_5(ts, textBuffer, *item, *targetOwner.holder);
    } else if (targetType == "upgradeInPlayerUpgrades" && item) {
        localization::act_look_at_object_6(ts, textBuffer, *item);
    }
}

void check_hands(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                 const classes::creatureBase& player) {
    if (player.holding.empty()) {
        localization::act_check_hands_1(terminalSettings, textBuffer);
        return;
    }
    const std::string handsContentsStr =
        entityChecks::list_items_in_hands(terminalSettings, player);
    // The stored count, kept by updateFreeHands whenever the hands change.
    const int freeHands = player.number_of_free_hands;
    if (freeHands == 0)
        localization::act_check_hands_2(terminalSettings, textBuffer, handsContentsStr);
    else if (freeHands == 1)
        localization::act_check_hands_3(terminalSettings, textBuffer, handsContentsStr, freeHands);
    else
        localization::act_check_hands_4(terminalSettings, textBuffer, handsContentsStr, freeHands);
}

void check_upgrades(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                    const classes::creatureBase& player) {
    const auto* installer = dynamic_cast<const classes::player*>(&player);
    if (!installer || installer->upgrades.empty()) {
        localization::act_check_upgrades_1(terminalSettings, textBuffer);
        return;
    }
    localization::act_check_upgrades_2(terminalSettings, textBuffer);
    for (const auto& upgrade : installer->upgrades)
        if (upgrade) localization::act_check_upgrades_3(terminalSettings, textBuffer, *upgrade);
}

void save(TerminalSettings& terminalSettings, TextBuffer& textBuffer, classes::zone&,
          classes::terrainMap& currentMap, classes::generalSettings& generalSettings) {
    // A failed save reports itself; only a save that worked is announced.
    if (saveSystem::save(currentMap, generalSettings, terminalSettings, textBuffer))
        localization::act_save_1(terminalSettings, textBuffer);
}

void load(TerminalSettings& terminalSettings, TextBuffer& textBuffer, classes::zone& currentZone,
          classes::terrainMap& currentMap, classes::generalSettings& generalSettings) {
    // Every outcome, the loaded game included, is reported by the load itself.
    saveSystem::load(currentZone, currentMap, generalSettings, terminalSettings, textBuffer);
}

void read(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::generalSettings& generalSettings, classes::book& target,
          std::string_view targetType) {
    if (targetType == "book")
        localization::act_read_1(terminalSettings, textBuffer, target);
    else if (targetType == "bookInPlayerHands")
        localization::act_read_2(terminalSettings, textBuffer, target);
    else
        return;
    // A book counts once, at its first reading, wherever it lies.
    if (!target.has_been_read) {
        saveLimits::count_one(generalSettings.statistics.books_read);
        target.has_been_read = true;
    }
}

// ---------------------------------------------------------------- taking, dropping, installing

void take(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::zone& currentZone, const classes::ItemPtr& target, int targetIndex,
          classes::creatureBase& creature) {
    if (!target || !currentZone.hasItems ||
        !classes::remove_entry(*currentZone.hasItems, target, targetIndex))
        return;
    creature.holding.push_back(target);
    creature.updateFreeHands();
    localization::act_take_1(terminalSettings, textBuffer, *target);
}

void take_upgrade(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                  classes::zone& currentZone, const std::shared_ptr<classes::upgrade>& upgrade,
                  int upgradeIndex, classes::player& player) {
    if (!upgrade || !currentZone.hasItems ||
        !classes::remove_entry(*currentZone.hasItems, upgrade, upgradeIndex))
        return;
    install_upgrade(player, upgrade);
    localization::act_take_upgrade_1(terminalSettings, textBuffer, *upgrade);
}

void drop(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::zone& currentZone, const classes::ItemPtr& target, int targetIndex,
          classes::creatureBase& creature) {
    if (!target || !currentZone.hasItems ||
        !classes::remove_entry(creature.holding, target, targetIndex))
        return;
    currentZone.hasItems->push_back(target);
    creature.updateFreeHands();
    localization::act_drop_1(terminalSettings, textBuffer, *target);
}

void install_upgrade(classes::player& player, const std::shared_ptr<classes::upgrade>& upgrade) {
    if (!upgrade) return;
    player.upgrades.push_back(upgrade);
    player.maxHealth += upgrade->maxHealth;
    // Health rises by as much as the maximum: the upgrade does not heal.
    player.health += upgrade->maxHealth;
    player.number_of_hands += upgrade->number_of_hands;
    player.updateFreeHands();
    if (bool* ability = player.unlocked_abilities.find(upgrade->ability)) *ability = true;
}

}  // namespace actions

namespace actions {

namespace {

// Added to the owner's skill in both tests of a theft.
constexpr int baseline_skill = 0;
// A thief must beat the owner's skill by more than this to go unnoticed.
constexpr int UNNOTICED_MARGIN = 5;

}  // namespace

// ---------------------------------------------------------------- stealing

void steal(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
           classes::zone& currentZone, const classes::ItemPtr& target, int targetIndex,
           classes::creatureBase& targetOwner, classes::creatureBase& creature,
           std::string_view targetType) {
    localization::act_steal_1(terminalSettings, textBuffer, *target, targetOwner);
    terminalManager::display_loading_dots_inline(terminalSettings, textBuffer);

    // Skill against skill, no chance: the same attempt always ends the same way.
    const int S = creature.get_stats(currentZone).skill;
    const int V = targetOwner.get_stats(currentZone).skill;
    const bool passiveOwner = targetOwner.attitude == "passive";
    bool is_theft_succesful = false;
    if (S > V + baseline_skill + UNNOTICED_MARGIN) {
        is_theft_succesful = true;
        localization::act_steal_2(terminalSettings, textBuffer, *target, targetOwner);
    } else if (S > V + baseline_skill) {
        is_theft_succesful = true;
        if (passiveOwner) {
            localization::act_steal_2(terminalSettings, textBuffer, *target, targetOwner);
        } else {
            targetOwner.isAgressive = true;
            localization::act_steal_3(terminalSettings, textBuffer, *target, targetOwner);
        }
    } else if (passiveOwner) {
        localization::act_steal_5(terminalSettings, textBuffer, *target, targetOwner);
    } else {
        targetOwner.isAgressive = true;
        localization::act_steal_4(terminalSettings, textBuffer, *target, targetOwner);
    }
    if (!is_theft_succesful) return;

    // A stolen upgrade is installed at once, never held.
    const auto stolenUpgrade = std::dynamic_pointer_cast<classes::upgrade>(target);
    auto* thief = dynamic_cast<classes::player*>(&creature);
    if (targetType == "upgradeInOtherHands" && stolenUpgrade && thief != nullptr) {
        install_upgrade(*thief, stolenUpgrade);
        localization::act_take_upgrade_1(terminalSettings, textBuffer, *stolenUpgrade);
    } else {
        creature.holding.push_back(target);
    }
    classes::remove_entry(targetOwner.holding, target, targetIndex);
    creature.updateFreeHands();
    targetOwner.updateFreeHands();
}

// ---------------------------------------------------------------- moving and fleeing

void go(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
        classes::zone& currentZone, classes::terrainMap& currentMap,
        classes::generalSettings& generalSettings, classes::Coordinates target_coords,
        const classes::CreaturePtr& player, int playerIndex, std::string_view direction) {
    const std::shared_ptr<classes::zone> newZone = mapManager::zone_at(currentMap, target_coords);
    if (!newZone) return;  // not a place of the island: nowhere to go

    // Saved before anything changes, so the file holds the player still in the zone it
    // leaves. A failed save has told the player itself; the move goes on.
    saveSystem::save(currentMap, generalSettings, terminalSettings, textBuffer);

    // The beings left behind get over the visit: whole again, and as calm as their nature.
    for (const auto& being : *currentZone.hasCreatures) {
        if (entityChecks::is_player(*being)) continue;
        being->heal_to_maxHealth();
        being->set_agressive_status();
    }

    // Arriving last, the player lets the zone's beings take their turns first.
    newZone->hasCreatures->push_back(player);
    classes::remove_entry(*currentZone.hasCreatures, player, playerIndex);
    generalSettings.player_coordinates = target_coords;
    mapManager::update_currentZone(currentZone, *newZone);

    const std::string zoneDescription = currentZone.description;
    const std::string zoneContentsStr =
        entityChecks::list_entities_in_zone(terminalSettings, currentZone);
    // The beings still waiting in this turn cycle stayed behind.
    generalSettings.should_restart_turn_list = true;

    if (currentZone.has_special_screen && currentZone.associated_special_screen) {
        specialScreens::run_special_screen(*currentZone.associated_special_screen, terminalSettings,
                                           textBuffer, generalSettings, currentMap, currentZone);
        return;
    }
    if (zoneContentsStr.empty()) {
        localization::act_go_1(terminalSettings, textBuffer, direction, zoneDescription);
    } else {
        localization::act_go_2(terminalSettings, textBuffer, direction, zoneDescription,
                               zoneContentsStr);
    }
}

void flee(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::zone& currentZone, classes::terrainMap& currentMap,
          classes::generalSettings& generalSettings, classes::Coordinates target_coords,
          const classes::CreaturePtr& player, int playerIndex, std::string_view direction,
          const classes::CreatureList& agressive_creatures) {
    if (!agressive_creatures.empty()) {
        // One of them, by chance, gets a last chance at the player.
        const int pick = generalSettings.randomSource->uniform_index(
            static_cast<int>(agressive_creatures.size()));
        const classes::creatureBase& attacker = *agressive_creatures[static_cast<std::size_t>(
            std::clamp(pick, 0, static_cast<int>(agressive_creatures.size()) - 1))];

        const classes::Stats player_stats = player->get_stats(currentZone);
        const classes::Stats attacker_stats = attacker.get_stats(currentZone);
        if (player_stats.perception > attacker_stats.perception || player->health == 1) {
            localization::act_flee_4(terminalSettings, textBuffer, attacker);
        } else {
            // A flight that is not free costs at least a point, and never the last one.
            int damage =
                combat::get_damage(attacker, *player, currentZone, *generalSettings.randomSource);
            if (damage <= 0) damage = 1;
            if (player->health <= damage) {
                player->health = 1;
                localization::act_flee_1(terminalSettings, textBuffer, attacker);
            } else if (damage == 1) {
                player->health -= 1;
                localization::act_flee_2(terminalSettings, textBuffer, attacker, damage);
            } else {
                player->health -= damage;
                localization::act_flee_3(terminalSettings, textBuffer, attacker, damage);
            }
        }
    }
    go(terminalSettings, textBuffer, currentZone, currentMap, generalSettings, target_coords,
       player, playerIndex, direction);
}

// ---------------------------------------------------------------- talking

void talk(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          const std::shared_ptr<classes::npc>& target, classes::zone& currentZone,
          classes::generalSettings& generalSettings, classes::terrainMap& currentMap) {
    if (!target) return;
    classes::npc& npc = *target;
    switch (npc.dialogueType) {
        case 0:
            dialogue::dialogue_type_0(terminalSettings, textBuffer, npc);
            break;
        case 1:
            dialogue::dialogue_type_1(terminalSettings, textBuffer, npc, currentZone);
            break;
        case 2:
            dialogue::dialogue_type_2(terminalSettings, textBuffer, npc, currentZone);
            break;
        case 3:
            dialogue::dialogue_type_3(terminalSettings, textBuffer, npc, currentZone);
            break;
        case 4:
            dialogue::dialogue_type_4(terminalSettings, textBuffer, npc, generalSettings,
                                      currentMap);
            break;
        default:
            break;  // a way of talking the game doesn't know: the character keeps silent
    }
}

}  // namespace actions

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
