// Not written yet.
#include "game.hpp"

#include "platform.hpp"

namespace game {

void game() {
    platform::exit_process(0);
}
void run_rounds(GameState&) {
    platform::exit_process(0);
}

}  // namespace game
