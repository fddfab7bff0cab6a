// Not written yet.
#include "userInterface/specialScreens.hpp"

#include "cellterm/cellterm.hpp"
#include "platform.hpp"

namespace specialScreens {

std::unique_ptr<game::GameState> initialize_game() {
    return std::make_unique<game::GameState>();
}
void select_language(const TerminalSettings&, classes::generalSettings&, const std::string&) {}
game::GameState& new_or_continue(game::GameState& state) {
    return state;
}
game::GameState& new_game(game::GameState& state) {
    return state;
}
game::GameState& continue_game(game::GameState& state) {
    return state;
}
void story_intro(const TerminalSettings&, TextBuffer&) {}
void run_special_screen(classes::SpecialScreen screen, const TerminalSettings& terminalSettings,
                        TextBuffer& textBuffer, classes::generalSettings& generalSettings,
                        classes::terrainMap& currentMap, classes::zone& currentZone) {
    switch (screen) {
        case classes::SpecialScreen::enter_goddess_room:
            enter_goddess_room(terminalSettings, textBuffer, generalSettings, currentMap,
                               currentZone);
    }
}

}  // namespace specialScreens
