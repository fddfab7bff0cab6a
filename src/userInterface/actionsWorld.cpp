// Stealing, moving, fleeing and talking.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "combat.hpp"
#include "dialogue.hpp"
#include "entityChecks.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/specialScreens.hpp"

namespace actions {

namespace {

// Added to the owner's skill in both tests of a theft.
constexpr int baseline_skill = 0;
// A thief must beat the owner's skill by more than this to go unnoticed.
constexpr int UNNOTICED_MARGIN = 5;

std::shared_ptr<classes::zone> zone_at(const classes::terrainMap& currentMap,
                                       classes::Coordinates coords) {
    const auto [x, y] = coords;
    if (x < 0 || x >= static_cast<int>(currentMap.zone_map.size())) return nullptr;
    const auto& column = currentMap.zone_map[static_cast<std::size_t>(x)];
    if (y < 0 || y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(y)];
}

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
    const std::shared_ptr<classes::zone> newZone = zone_at(currentMap, target_coords);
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
