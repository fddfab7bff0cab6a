#include "combat.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "cellterm/cellterm.hpp"
#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveLimits.hpp"
#include "saveSystem.hpp"
#include "userInterface/specialScreens.hpp"
#include "userInterface/statUI.hpp"

namespace combat {

int get_damage(const classes::creatureBase& attacker, const classes::creatureBase& defender,
               const classes::zone& currentZone, platform::RandomSource& random) {
    const int power = attacker.get_stats(currentZone).power;
    const int defense = defender.get_stats(currentZone).defense;
    // The bands are the game's balance as it stands: a lead of 10 hits harder than a lead
    // of 11, and that is kept on purpose.
    if (power > defense + 10) return power - defense - random.uniform_int(3, 4);
    if (power > defense + 5) return power - defense - random.uniform_int(0, 2);
    if (power > defense) return power - defense + random.uniform_int(0, 1);
    if (power == defense) return random.uniform_int(0, 2);
    if (defense - power <= 2) return random.uniform_int(0, 1);
    return 0;
}

void deal_damage(int damage, classes::creatureBase& target) {
    target.health -= damage;
}

bool check_death(const classes::creatureBase& creature) {
    return creature.health <= 0;
}

bool kill_creature(const terminalManager::TerminalSettings& terminalSettings,
                   classes::generalSettings& generalSettings, classes::zone& currentZone,
                   const classes::CreaturePtr& dead, int creatureIndex) {
    // Our own hold on the being: the caller's may be the very entry taken out below.
    const classes::CreaturePtr creature = dead;
    const std::string creatureType = entityChecks::get_creature_type(*creature);
    if (creatureType == "creature")
        saveLimits::count_one(generalSettings.statistics.creatures_killed);
    if (creatureType == "npc") saveLimits::count_one(generalSettings.statistics.npcs_killed);

    classes::ItemList& floor = *currentZone.hasItems;
    floor.push_back(create_corpse(terminalSettings, *creature));
    bool hadItems = false;
    for (const classes::ItemList* carried : {&creature->holding, &creature->inventory}) {
        for (const classes::ItemPtr& thing : *carried) {
            floor.push_back(thing);
            hadItems = true;
        }
    }

    // The index comes from the search that found the being; should it ever point
    // elsewhere, the being itself is taken out rather than whoever stands there.
    classes::CreatureList& beings = *currentZone.hasCreatures;
    classes::remove_entry(beings, creature, creatureIndex);
    return hadItems;
}

std::shared_ptr<classes::item> create_corpse(
    const terminalManager::TerminalSettings& terminalSettings,
    const classes::creatureBase& creature) {
    return creatureData::corpse_of(terminalSettings, creature);
}

void kill_player(const terminalManager::TerminalSettings& terminalSettings,
                 terminalManager::TextBuffer& textBuffer, classes::generalSettings& generalSettings,
                 classes::zone& currentZone, classes::terrainMap& currentMap,
                 const classes::CreaturePtr& dead, int playerIndex) {
    // Our own hold on the player: the caller's may be an entry of a list changed below.
    const classes::CreaturePtr player = dead;
    classes::DisplayFlags& flags = generalSettings.should_display_dict;
    flags.map = false;
    flags.map_border = false;
    flags.map_player_icon = false;
    flags.statUI = false;
    flags.statUI_border = false;
    mapManager::display_full_icon_map(generalSettings, terminalSettings, currentMap);
    statUI::display_full_stat_UI(terminalSettings, generalSettings, currentZone);
    cellterm::clear();

    // The zone forgets the fight: its beings are whole again and only the violent stay hostile.
    for (const classes::CreaturePtr& being : *currentZone.hasCreatures) {
        if (being == player) continue;
        being->heal_to_maxHealth();
        being->set_agressive_status();
    }

    // Off-island respawn coordinates would be a broken save: the player then rises where it fell.
    std::shared_ptr<classes::zone> newZone =
        mapManager::zone_at(currentMap, generalSettings.respawn_coordinates);
    const classes::Coordinates target_coords = newZone != nullptr
                                                   ? generalSettings.respawn_coordinates
                                                   : generalSettings.player_coordinates;
    if (newZone == nullptr) newZone = mapManager::get_currentZone(generalSettings, currentMap);

    if (newZone != nullptr) {
        // Appended first, removed second: dying in the respawn zone leaves the player there once.
        classes::CreatureList& oldBeings = *currentZone.hasCreatures;
        newZone->hasCreatures->push_back(player);
        classes::remove_entry(oldBeings, player, playerIndex);
        generalSettings.player_coordinates = target_coords;
        mapManager::update_currentZone(currentZone, *newZone);
    }

    player->heal_to_maxHealth();
    player->updateFreeHands();
    generalSettings.should_restart_turn_list = true;

    saveSystem::save(currentMap, generalSettings, terminalSettings, textBuffer);
    specialScreens::player_dead(terminalSettings, textBuffer, currentMap, currentZone,
                                generalSettings);
}

}  // namespace combat
