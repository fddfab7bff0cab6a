// For now the window only echoes what the player types; the game proper starts here later.
#include <string>
#include <string_view>

#include "cellterm/cellterm.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

// Brackets are doubled so the terminal prints a typed "[color=red]" as typed.
std::string escape_markup(std::string_view typed) {
    std::string escaped;
    escaped.reserve(typed.size());
    for (char c : typed) {
        if (c == '[' || c == ']') escaped.push_back(c);
        escaped.push_back(c);
    }
    return escaped;
}

}  // namespace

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
            terminalSettings, textBuffer, "[color=grey]" + escape_markup(input.text) + "[/color]");
    }
    cellterm::close();
    return 0;
}
