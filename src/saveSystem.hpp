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
#include "saveFolder.hpp"
#include "userInterface/terminalManager.hpp"

namespace saveSystem {

// The layout of the file; a file of any other layout is not loaded.
inline constexpr int SAVE_FORMAT = 1;

// "gameData/save/" followed by the general settings' save file name.
std::string savefile_path(const classes::generalSettings& generalSettings);

// Writes the whole island and general settings. The file is replaced only once the
// new one is wholly on disk: a failed save keeps the old file, says so in the text
// area in the language in force, naming the folder and the system's reason, and returns
// false. Shows nothing on success. The save folder is made when missing and locked by this
// game before it is written: a folder removed while the game runs is made and locked again,
// and when another game holds it meanwhile, the save fails.
bool save(const classes::terrainMap& currentMap, const classes::generalSettings& generalSettings,
          const terminalManager::TerminalSettings& terminalSettings,
          terminalManager::TextBuffer& textBuffer);

enum class LoadResult {
    loaded,      // the saved game now runs; act_load_1 was shown
    noSavefile,  // nothing at all at the save file's name
    damaged,     // the file was read but is not a game (not JSON, refused by decoding, too long)
    unreadable,  // something is at the name but could not be opened or read (no permission,
                 // not a regular file, a link to nothing, an I/O error, no memory left to read
                 // it); its bytes may be whole
};
// A damaged or unreadable file changes nothing in the running game, and is set aside as
// "<name>.damaged" (".damaged.2", ... when that is taken) where the folder allows it; at the
// load command, one that memory ran out reading stays where it is (see read_save).

// Puts the saved game into these very objects, in place, once the whole file has been
// read and checked; reports the outcome in the text area: "Error: no savegame found.", or
// which of the two failures it was, where the file now is, and that the game goes on as it
// was.
LoadResult load(classes::zone& currentZone, classes::terrainMap& currentMap,
                classes::generalSettings& generalSettings,
                terminalManager::TerminalSettings& terminalSettings,
                terminalManager::TextBuffer& textBuffer);

// The exit status of a game whose window closed when it could not be saved (1 is for a
// game that could not start).
inline constexpr int EXIT_NOT_SAVED = 2;

// How the player leaves: asked in the window (a command, Escape, a no to going on), or by
// closing the window (a stop signal too, which the window reports as its close button), after
// which nothing can be asked.
enum class Leaving { asked, windowClosed };

// Saves, closes the window and ends the process with status 0. A save that fails is never
// passed over in silence:
// - with the window closed (or closed before), standard error says so, with the system's
//   reason, and names the last good save, and only then is the window closed and the process
//   ended with EXIT_NOT_SAVED;
// - with the window open, the player is told and asked whether to close without saving: a
//   yes ends with status 0, the last good save left as it was; the window closed then ends as
//   above; any other answer returns, and the game goes on.
void close_game(const classes::terrainMap& currentMap,
                const classes::generalSettings& generalSettings,
                const terminalManager::TerminalSettings& terminalSettings,
                terminalManager::TextBuffer& textBuffer, Leaving leaving = Leaving::asked);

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
// where (the path of the value in the file) and why the text was refused (for the developer):
// for every text refused, not JSON or broken, and for one longer than saveLimits::MAX_SAVE_BYTES,
// refused unread. The one exception it lets through is std::bad_alloc, when memory runs out
// reading a text that may be whole: the caller keeps the file and says it could not be read.
std::optional<SavedGame> decode_savegame(std::string_view text, std::string* why = nullptr);

// Holds back, for the first time memory runs out (platform::hold_memory_reserve), what letting
// go of a save's JSON may take then, so that a save or a load that runs out of memory fails as
// told above rather than ending the game: at start-up, and again as each save's reading or
// writing begins (after a failure, once it has been told).
// Returns whether it is held. Without it, encode_savegame and decode_savegame build nothing and
// throw std::bad_alloc at once, as though memory had run out there.
bool hold_memory_reserve();

// The last steps of a load, on a game already decoded: the island's two grids and six of
// the general settings are taken over, "lang" follows the saved language, the current zone
// is refilled from the player's saved cell, and act_load_1 reports it.
void put_saved_game(SavedGame&& saved, classes::zone& currentZone, classes::terrainMap& currentMap,
                    classes::generalSettings& generalSettings,
                    terminalManager::TerminalSettings& terminalSettings,
                    terminalManager::TextBuffer& textBuffer);

// ---------------------------------------------------------------- a load told by its caller

// A save file read from disk and decoded, or why not, with nothing said to the player and
// nothing running changed: the first steps of a load, for a caller that tells the outcome in
// its own words (continuing at start-up, where a new game begins instead).
struct SaveRead {
    LoadResult result = LoadResult::noSavefile;
    std::optional<SavedGame> game;  // when `result` is loaded
    // A damaged or unreadable file set aside: where the player now finds it
    // ("gameData/save/savefile1.dat.damaged"); empty when it could not be moved (or the
    // folder is another game's) and stays at savefile_path.
    std::string keptAs;
};
// What follows a read that fails: continuing at start-up, a new game begins in the save's
// place; at the load command, the game goes on as it was.
enum class AfterAFailure { aNewGameBegins, theGameGoesOn };
// Nothing that happens while reading, running out of memory included, ends the game: it is
// told as an outcome. A damaged or unreadable file is set aside where the folder allows it;
// but one that memory ran out reading stays where it is when the game goes on (the next save
// replaces it, as playing on chooses), and is set aside before a new game begins, whose first
// save would otherwise replace it unseen.
SaveRead read_save(const classes::generalSettings& generalSettings, AfterAFailure after);

}  // namespace saveSystem
