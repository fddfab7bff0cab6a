// Not written yet.
#include "userInterface/statUI.hpp"

namespace statUI {

void display_full_stat_UI(const terminalManager::TerminalSettings&, const classes::generalSettings&,
                          const classes::zone&) {}
void clear_stat_UI_area(const terminalManager::TerminalSettings&) {}
void display_stat_UI_borders(const terminalManager::TerminalSettings&, const TilesetDict&) {}
void display_stat_UI(const terminalManager::TerminalSettings&, const classes::zone&) {}

}  // namespace statUI
