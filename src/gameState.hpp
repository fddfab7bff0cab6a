// The state of one run: the five objects the game passes to every operation that needs
// them. A header of its own, so that the screens that set a game up can name it without
// depending on the round loop.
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

}  // namespace game
