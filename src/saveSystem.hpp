// The one saved game: written whole to "gameData/save/<savefile_name>", read back
// over a running game, and the closing of the game that saves first.
//
// The file is JSON that a person can read and mend: {"format": 1, "currentMap": ...,
// "generalSettings": ...}, fields named as the model names them, every thing and being
// with its "kind", grids as arrays of columns ([x][y]).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace saveSystem {

inline constexpr const char* SAVE_FOLDER = "gameData/save";
// The layout of the file; a file of any other layout is not loaded.
inline constexpr int SAVE_FORMAT = 1;
// A save file longer than this is not a save of this game: it is not read into memory.
inline constexpr std::size_t MAX_SAVEFILE_BYTES = 64u << 20;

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
    damaged,     // the file could not be read or decoded: the player was told, nothing
                 // changed, and the file was set aside as "<name>.damaged" where it could be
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

// ---------------------------------------------------------------- the file's content

// The text `save` writes for this game.
std::string encode_savegame(const classes::terrainMap& currentMap,
                            const classes::generalSettings& generalSettings);

// A saved game read back into objects of its own, shared with nothing that runs.
struct SavedGame {
    classes::terrainMap currentMap;
    classes::generalSettings settings{"spanish"};
};

// Reads and checks a whole save file's text. A text is refused unless a game could have
// written it: nested no deeper than a save, every value of its shape and within its range,
// texts and lists no longer than the game's by far, a world a game can reach, and the game's
// own save file name. Nothing outside the result is touched, so a text that fails leaves the
// running game as it was. On failure returns nothing and, when `why` is given, puts there
// where (the path of the value in the file) and why the text was refused (for the developer).
std::optional<SavedGame> decode_savegame(std::string_view text, std::string* why = nullptr);

// The last steps of a load, on a game already decoded: the island's two grids and six of
// the general settings are taken over, "lang" follows the saved language, the current zone
// is refilled from the player's saved cell, and act_load_1 reports it.
void put_saved_game(SavedGame&& saved, classes::zone& currentZone, classes::terrainMap& currentMap,
                    classes::generalSettings& generalSettings,
                    terminalManager::TerminalSettings& terminalSettings,
                    terminalManager::TextBuffer& textBuffer);

}  // namespace saveSystem
