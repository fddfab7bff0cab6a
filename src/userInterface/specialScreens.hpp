// The screens outside the command prompt: start-up with the language choice, the
// start menu, a new or continued game, the death screen with its question, and the
// ending in the Goddess's room.
#pragma once

#include <memory>
#include <string>

#include "classes.hpp"
#include "gameState.hpp"
#include "userInterface/terminalManager.hpp"

namespace specialScreens {

using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;

// ---------------------------------------------------------------- start-up
// The status a game ends with when another game is using the save folder: as sysexits'
// EX_TEMPFAIL, a failure that goes away once the other game has closed.
inline constexpr int SAVE_IN_USE_EXIT_STATUS = 75;

// Opens the window, makes and locks the save folder, settles the language and sets up a new
// or a continued game. May end the process instead (a cancelled start-up screen, the choice
// to close, or another game using the save folder: SAVE_IN_USE_EXIT_STATUS).
std::unique_ptr<game::GameState> initialize_game();
void select_language(const TerminalSettings& terminalSettings,
                     classes::generalSettings& generalSettings, const std::string& config_path);
// The start menu: continue, a new game after confirmation, or close. Each of the three
// below sets up `state`'s island and current zone in place and returns the same state.
game::GameState& new_or_continue(game::GameState& state);
game::GameState& new_game(game::GameState& state);
game::GameState& continue_game(game::GameState& state);
void story_intro(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);

// ---------------------------------------------------------------- questions and endings
// The going-on question, asked until answered; true to go on. Only keys pressed once it
// shows answer it. A window closed at the question is closed at once, and counts as no.
bool ask_if_continue(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
bool ask_if_continue_no_question(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
// Reads lines until a closing word, or until the window is gone, then closes and ends the
// process with status 0, without saving. Keys typed before each read are not read.
[[noreturn]] void wait_for_close(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
void player_dead(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                 classes::terrainMap& currentMap, classes::zone& currentZone,
                 classes::generalSettings& generalSettings);
[[noreturn]] void enter_goddess_room(const TerminalSettings& terminalSettings,
                                     TextBuffer& textBuffer,
                                     classes::generalSettings& generalSettings,
                                     classes::terrainMap& currentMap, classes::zone& currentZone);

// Runs the screen a zone names on entering it (the Goddess's room: enter_goddess_room).
void run_special_screen(classes::SpecialScreen screen, const TerminalSettings& terminalSettings,
                        TextBuffer& textBuffer, classes::generalSettings& generalSettings,
                        classes::terrainMap& currentMap, classes::zone& currentZone);

}  // namespace specialScreens
