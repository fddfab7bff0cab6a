// The game: start-up, then rounds of turns until the player closes it.
#include "game.hpp"

int main() {
    game::game();
}
