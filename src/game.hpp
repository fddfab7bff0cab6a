// The game's entry and its round loop: start-up, then rounds of turns for the
// beings of the player's zone, the player's turn being the command prompt.
#pragma once

#include "gameState.hpp"

namespace game {

// Runs start-up, then the round loop for the rest of the process's life. The
// process ends inside the operations the loop calls.
[[noreturn]] void game();

// The round loop on a game already set up.
[[noreturn]] void run_rounds(GameState& state);

}  // namespace game
