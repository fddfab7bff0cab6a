// Not written yet.
#include "cellterm/cellterm.hpp"
#include "platform.hpp"
#include "userInterface/specialScreens.hpp"

namespace specialScreens {

bool ask_if_continue(const TerminalSettings&, TextBuffer&) {
    return false;
}
bool ask_if_continue_no_question(const TerminalSettings&, TextBuffer&) {
    return false;
}
void wait_for_close(const TerminalSettings&, TextBuffer&) {
    cellterm::close();
    platform::exit_process(0);
}
void player_dead(const TerminalSettings&, TextBuffer&, classes::terrainMap&, classes::zone&,
                 classes::generalSettings&) {}
void enter_goddess_room(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                        classes::generalSettings&, classes::terrainMap&, classes::zone&) {
    wait_for_close(terminalSettings, textBuffer);
}
}  // namespace specialScreens
