// For now the window only echoes what the player types; the game proper starts here later.
#include "cellterm/cellterm.hpp"
#include "userInterface/terminalManager.hpp"

int main() {
    const terminalManager::TerminalSettings terminalSettings =
        terminalManager::default_terminal_settings();
    terminalManager::TextBuffer textBuffer;
    terminalManager::open_and_configure_terminal(terminalSettings);
    for (;;) {
        const terminalManager::PlayerInput input =
            terminalManager::read_player_input(terminalSettings, textBuffer);
        if (input.cancelled) break;
        terminalManager::display_text_in_terminal(
            terminalSettings, textBuffer,
            "[color=grey]" + terminalManager::escape_markup(input.text) + "[/color]");
    }
    cellterm::close();
    return 0;
}
