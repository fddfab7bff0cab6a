// The game's entry and its round loop: start-up, then rounds of turns for the
// beings of the player's zone, the player's turn being the command prompt.
#pragma once

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace game {

// The five objects that carry a run from start-up to its end. They are made once and
// never replaced: loads, moves and respawns change them in place.
struct GameState {
    terminalManager::TerminalSettings terminalSettings;
    terminalManager::TextBuffer textBuffer;
    classes::generalSettings generalSettings{"spanish"};
    classes::terrainMap currentMap;
    classes::zone currentZone;

    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
};

// Runs start-up, then the round loop for the rest of the process's life. The
// process ends inside the operations the loop calls.
[[noreturn]] void game();

// The round loop on a game already set up.
[[noreturn]] void run_rounds(GameState& state);

}  // namespace game
