// Saving, loading and closing the one saved game; the file's content is in
// saveSystemFormat.cpp and the disk's part in saveSystemDisk.cpp.
#include "saveSystem.hpp"

#include <exception>
#include <utility>

#include "cellterm/cellterm.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"
#include "saveSystemDisk.hpp"
#include "userInterface/localization.hpp"

namespace saveSystem {

namespace {

constexpr const char* NO_SAVEGAME = "Error: no savegame found.";

}  // namespace

std::string savefile_path(const classes::generalSettings& generalSettings) {
    return std::string(SAVE_FOLDER) + "/" + generalSettings.savefile_name;
}

void put_saved_game(SavedGame&& saved, classes::zone& currentZone, classes::terrainMap& currentMap,
                    classes::generalSettings& generalSettings,
                    terminalManager::TerminalSettings& terminalSettings,
                    terminalManager::TextBuffer& textBuffer) {
    currentMap.zone_map = std::move(saved.currentMap.zone_map);
    currentMap.icon_map = std::move(saved.currentMap.icon_map);
    generalSettings.savefile_name = saved.settings.savefile_name;
    generalSettings.selected_language = saved.settings.selected_language;
    generalSettings.player_coordinates = saved.settings.player_coordinates;
    generalSettings.map_dimensions = saved.settings.map_dimensions;
    generalSettings.respawn_coordinates = saved.settings.respawn_coordinates;
    generalSettings.statistics = saved.settings.statistics;
    terminalSettings.lang = generalSettings.selected_language;
    if (const auto here = mapManager::get_currentZone(generalSettings, currentMap))
        mapManager::update_currentZone(currentZone, *here);
    localization::act_load_1(terminalSettings, textBuffer);
}

bool save(const classes::terrainMap& currentMap, const classes::generalSettings& generalSettings,
          const terminalManager::TerminalSettings& terminalSettings,
          terminalManager::TextBuffer& textBuffer) {
    bool saved = false;
    if (disk::is_plain_file_name(generalSettings.savefile_name)) {
        try {
            const std::string content = encode_savegame(currentMap, generalSettings);
            disk::ensure_save_folder();
            saved = disk::replace_file(savefile_path(generalSettings), content);
        } catch (const std::exception&) {
            saved = false;  // out of memory: the old save stays, as for a full disk
        }
    }
    if (!saved) localization::sys_save_error_1(terminalSettings, textBuffer);
    return saved;
}

SaveRead read_save(const classes::generalSettings& generalSettings) {
    disk::ensure_save_folder();
    const disk::FileRead file = disk::read_file(savefile_path(generalSettings));
    SaveRead read;
    switch (file.outcome) {
        case disk::ReadOutcome::missing:
            read.result = LoadResult::noSavefile;
            return read;
        case disk::ReadOutcome::read:
            read.game = decode_savegame(file.content);
            if (read.game) {
                read.result = LoadResult::loaded;
                return read;
            }
            read.result = LoadResult::damaged;
            break;
        case disk::ReadOutcome::tooLong:
            read.result = LoadResult::damaged;
            break;
        case disk::ReadOutcome::unreadable:
            read.result = LoadResult::unreadable;
            break;
    }
    // Out of the way of the next save, which would otherwise replace it unseen.
    const std::string keptAs = disk::set_aside(SAVE_FOLDER, generalSettings.savefile_name);
    if (!keptAs.empty()) read.keptAs = std::string(SAVE_FOLDER) + "/" + keptAs;
    return read;
}

LoadResult load(classes::zone& currentZone, classes::terrainMap& currentMap,
                classes::generalSettings& generalSettings,
                terminalManager::TerminalSettings& terminalSettings,
                terminalManager::TextBuffer& textBuffer) {
    SaveRead read = read_save(generalSettings);
    const std::string path = savefile_path(generalSettings);
    switch (read.result) {
        case LoadResult::loaded:
            put_saved_game(std::move(*read.game), currentZone, currentMap, generalSettings,
                           terminalSettings, textBuffer);
            break;
        case LoadResult::noSavefile:
            terminalManager::display_text_in_terminal(terminalSettings, textBuffer, NO_SAVEGAME);
            break;
        case LoadResult::damaged:
            if (read.keptAs.empty()) {
                localization::sys_load_error_2(terminalSettings, textBuffer, path);
            } else {
                localization::sys_load_error_1(terminalSettings, textBuffer, read.keptAs);
            }
            break;
        case LoadResult::unreadable:
            if (read.keptAs.empty()) {
                localization::sys_load_error_4(terminalSettings, textBuffer, path);
            } else {
                localization::sys_load_error_3(terminalSettings, textBuffer, read.keptAs);
            }
            break;
    }
    return read.result;
}

void close_game(const classes::terrainMap& currentMap,
                const classes::generalSettings& generalSettings,
                const terminalManager::TerminalSettings& terminalSettings,
                terminalManager::TextBuffer& textBuffer) {
    const bool saved = save(currentMap, generalSettings, terminalSettings, textBuffer);
    // With the window gone nobody could play on: end all the same, the failure having
    // been said. With it open, the game goes on so nothing played is lost.
    if (saved || !cellterm::is_open()) {
        cellterm::close();
        platform::exit_process(0);
    }
}

}  // namespace saveSystem
