// The status panel below the map: the player's health and its four combat values,
// each with what upgrades, held weapons and the zone add to it.
#pragma once

#include <map>
#include <string>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace statUI {

using TilesetDict = std::map<std::string, int>;

// Clears the panel, then draws its frame and its lines as the display flags allow.
void display_full_stat_UI(const terminalManager::TerminalSettings& terminalSettings,
                          const classes::generalSettings& generalSettings,
                          const classes::zone& currentZone);
void clear_stat_UI_area(const terminalManager::TerminalSettings& terminalSettings);
void display_stat_UI_borders(const terminalManager::TerminalSettings& terminalSettings,
                             const TilesetDict& tilesetDict);
void display_stat_UI(const terminalManager::TerminalSettings& terminalSettings,
                     const classes::zone& currentZone);

}  // namespace statUI
