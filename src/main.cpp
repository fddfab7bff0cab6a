// The game: start-up, then rounds of turns until the player closes it.
#include "cellterm/signals.hpp"
#include "game.hpp"
#include "saveSystem.hpp"

int main() {
    // While memory is plentiful: what a save or a load that runs out of it needs to fail
    // without ending the game.
    saveSystem::hold_memory_reserve();
    // Before the window opens, so that SDL leaves them to us: a stop signal (the terminal
    // that started the game closing, among them) is answered as the window's close button,
    // and what was played is saved.
    cellterm::catch_stop_signals();
    game::game();
}
