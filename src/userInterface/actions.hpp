// One action per command. The command interpreter has already found the target
// and made every test that can refuse the command: an action only carries the
// command out and tells the player what happened.
#pragma once

#include <memory>
#include <string_view>

#include "classes.hpp"
#include "entityChecks.hpp"
#include "userInterface/terminalManager.hpp"

namespace actions {

using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;

// ---------------------------------------------------------------- looking, inventory, game
void jump(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
void help(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
// Asks whether to save and close; a yes closes the game, anything else goes on.
void close(classes::terrainMap& currentMap, classes::generalSettings& generalSettings,
           const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
// Closes the window and nothing else: no save, no end of the process.
void closenow();
void look_around(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                 const classes::zone& currentZone);
void look_at_direction(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                       std::string_view direction, std::string_view targetZoneName);
void look_at_object(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                    const entityChecks::Target& target, std::string_view targetType,
                    const entityChecks::TargetOwner& targetOwner);
void check_hands(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                 const classes::creatureBase& player);
// A being other than the player has no upgrades.
void check_upgrades(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                    const classes::creatureBase& player);
void save(TerminalSettings& terminalSettings, TextBuffer& textBuffer, classes::zone& currentZone,
          classes::terrainMap& currentMap, classes::generalSettings& generalSettings);
void load(TerminalSettings& terminalSettings, TextBuffer& textBuffer, classes::zone& currentZone,
          classes::terrainMap& currentMap, classes::generalSettings& generalSettings);
void read(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::generalSettings& generalSettings, classes::book& target,
          std::string_view targetType);

// ---------------------------------------------------------------- taking, dropping, installing
// `target` lies at `targetIndex` of the zone's floor; `creature` takes it.
void take(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::zone& currentZone, const classes::ItemPtr& target, int targetIndex,
          classes::creatureBase& creature);
// `upgrade` lies at `upgradeIndex` of the zone's floor; it is installed for good.
void take_upgrade(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                  classes::zone& currentZone, const std::shared_ptr<classes::upgrade>& upgrade,
                  int upgradeIndex, classes::player& player);
// `target` is at `targetIndex` of the holder's hands; it goes to the zone's floor.
void drop(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::zone& currentZone, const classes::ItemPtr& target, int targetIndex,
          classes::creatureBase& creature);
// Installs an upgrade into the player: raised health and hands, its ability unlocked.
// Shared by taking and stealing; shows nothing.
void install_upgrade(classes::player& player, const std::shared_ptr<classes::upgrade>& upgrade);

// ---------------------------------------------------------------- stealing
// `target` is at `targetIndex` of `targetOwner`'s hands; `creature` is the thief.
void steal(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
           classes::zone& currentZone, const classes::ItemPtr& target, int targetIndex,
           classes::creatureBase& targetOwner, classes::creatureBase& creature,
           std::string_view targetType);

// ---------------------------------------------------------------- moving and fleeing
void go(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
        classes::zone& currentZone, classes::terrainMap& currentMap,
        classes::generalSettings& generalSettings, classes::Coordinates target_coords,
        const classes::CreaturePtr& player, int playerIndex, std::string_view direction);
void flee(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          classes::zone& currentZone, classes::terrainMap& currentMap,
          classes::generalSettings& generalSettings, classes::Coordinates target_coords,
          const classes::CreaturePtr& player, int playerIndex, std::string_view direction,
          const classes::CreatureList& agressive_creatures);

// ---------------------------------------------------------------- fighting and talking
// `target` is at `targetIndex` of the zone's beings.
void attack(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
            classes::generalSettings& generalSettings, classes::zone& currentZone,
            const classes::CreaturePtr& target, int targetIndex, classes::creatureBase& player);
void talk(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
          const std::shared_ptr<classes::npc>& target, classes::zone& currentZone,
          classes::generalSettings& generalSettings, classes::terrainMap& currentMap);

}  // namespace actions
