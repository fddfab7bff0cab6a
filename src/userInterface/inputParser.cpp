// Not written yet.
#include "userInterface/inputParser.hpp"

namespace inputParser {

void listen_to_player(terminalManager::TerminalSettings&, terminalManager::TextBuffer&,
                      classes::zone&, classes::terrainMap&, classes::generalSettings&) {}
Words split_input(std::string_view) {
    return {};
}
Words mend_input(const Words& split_text, int) {
    return split_text;
}
void confirm_valid_action(classes::generalSettings& generalSettings) {
    generalSettings.hasInputAction = true;
}
void understand_input(const Words&, terminalManager::TerminalSettings&,
                      terminalManager::TextBuffer&, classes::zone&, classes::terrainMap&,
                      classes::generalSettings&) {}

}  // namespace inputParser
