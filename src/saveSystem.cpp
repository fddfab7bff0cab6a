// Not written yet.
#include "saveSystem.hpp"

#include "cellterm/cellterm.hpp"
#include "platform.hpp"

namespace saveSystem {

std::string savefile_path(const classes::generalSettings& generalSettings) {
    return std::string(SAVE_FOLDER) + "/" + generalSettings.savefile_name;
}
bool save(const classes::terrainMap&, const classes::generalSettings&,
          const terminalManager::TerminalSettings&, terminalManager::TextBuffer&) {
    return false;
}
LoadResult load(classes::zone&, classes::terrainMap&, classes::generalSettings&,
                terminalManager::TerminalSettings&, terminalManager::TextBuffer&) {
    return LoadResult::noSavefile;
}
void close_game(const classes::terrainMap&, const classes::generalSettings&,
                const terminalManager::TerminalSettings&, terminalManager::TextBuffer&) {
    cellterm::close();
    platform::exit_process(0);
}

}  // namespace saveSystem
