// Looking, the player's hands and upgrades, reading, the game commands, and taking,
// dropping and installing.
#include "userInterface/actions.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "cellterm/cellterm.hpp"
#include "saveSystem.hpp"
#include "userInterface/localization.hpp"

namespace actions {

namespace {

bool is_in(const std::vector<std::string>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// The answers that close the game, compared exactly as typed.
constexpr std::string_view kYesWords[] = {"s", "sí", "si", "y", "yes"};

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
    // The answer is not echoed; a cancelled read is no yes.
    const terminalManager::PlayerInput answer =
        terminalManager::read_player_input(terminalSettings, textBuffer);
    const bool yes = !answer.cancelled && std::find(std::begin(kYesWords), std::end(kYesWords),
                                                    answer.text) != std::end(kYesWords);
    if (!yes) {
        localization::act_close_2(terminalSettings, textBuffer);
        return;
    }
    // Returns only when the save failed with the window open; the player has been told.
    saveSystem::close_game(currentMap, generalSettings, terminalSettings, textBuffer);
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
        generalSettings.statistics.books_read += 1;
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
