// The game: start-up, then rounds of turns until the player closes it.
#include "cellterm/signals.hpp"
#include "game.hpp"

int main() {
    // Before the window opens, so that SDL leaves them to us: a stop signal (the terminal
    // that started the game closing, among them) is answered as the window's close button,
    // and what was played is saved.
    cellterm::catch_stop_signals();
    game::game();
}
