// The one saved game: written whole to "gameData/save/<savefile_name>", read back
// over a running game, and the closing of the game that saves first.
#pragma once

#include <string>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace saveSystem {

inline constexpr const char* SAVE_FOLDER = "gameData/save";

// "gameData/save/" followed by the general settings' save file name.
std::string savefile_path(const classes::generalSettings& generalSettings);

// Writes the whole island and general settings. The file is replaced only once the
// new one is wholly on disk: a failed save keeps the old file, says so in the text
// area in the language in force, and returns false. Shows nothing on success.
bool save(const classes::terrainMap& currentMap, const classes::generalSettings& generalSettings,
          const terminalManager::TerminalSettings& terminalSettings,
          terminalManager::TextBuffer& textBuffer);

enum class LoadResult {
    loaded,      // the saved game now runs; act_load_1 was shown
    noSavefile,  // "Error: no savegame found." was shown; nothing changed
    damaged,     // the file could not be read or decoded: it was set aside, the player told,
                 // and nothing changed
};

// Puts the saved game into these very objects, in place, once the whole file has been
// read and checked; reports the outcome in the text area.
LoadResult load(classes::zone& currentZone, classes::terrainMap& currentMap,
                classes::generalSettings& generalSettings,
                terminalManager::TerminalSettings& terminalSettings,
                terminalManager::TextBuffer& textBuffer);

// Saves, closes the window and ends the process with status 0. Returns only when the
// save failed while the window is still open: the player has been told, and the game
// goes on rather than lose what was played.
void close_game(const classes::terrainMap& currentMap,
                const classes::generalSettings& generalSettings,
                const terminalManager::TerminalSettings& terminalSettings,
                terminalManager::TextBuffer& textBuffer);

}  // namespace saveSystem
