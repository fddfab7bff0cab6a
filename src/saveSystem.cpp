// Saving, loading and closing the one saved game; the file's content is in
// saveSystemFormat.cpp and the disk's part in saveSystemDisk.cpp.
#include "saveSystem.hpp"

#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include "cellterm/cellterm.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"
#include "saveSystemDisk.hpp"
#include "userInterface/localization.hpp"

namespace saveSystem {

namespace {

namespace fs = std::filesystem;

constexpr const char* NO_SAVEGAME = "Error: no savegame found.";

[[noreturn]] void end_game(int status) {
    cellterm::close();
    platform::exit_process(status);
}

// Nobody is left to ask: what is lost and what is kept is said on standard error.
[[noreturn]] void end_without_window(const classes::generalSettings& generalSettings) {
    const std::string path = savefile_path(generalSettings);
    std::error_code ec;
    std::cerr << "Marevanta: the game could not be saved as it closed, so what was played "
                 "since it was last saved is lost. ";
    if (fs::is_regular_file(path, ec))
        std::cerr << "The last good save, " << path << ", is kept as it was.";
    else
        std::cerr << "There is no earlier save: nothing is kept at " << path << ".";
    std::cerr << std::endl;
    end_game(EXIT_NOT_SAVED);
}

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
    if (save(currentMap, generalSettings, terminalSettings, textBuffer)) end_game(0);
    if (!cellterm::is_open()) end_without_window(generalSettings);
    // The player has just been told that the game could not be saved.
    localization::sys_save_error_2(terminalSettings, textBuffer);
    const terminalManager::PlayerInput answer =
        terminalManager::read_fresh_player_input(terminalSettings, textBuffer);
    if (answer.closed) {
        // The window goes as asked; the save is tried once more, as a closed window saves.
        cellterm::close();
        if (save(currentMap, generalSettings, terminalSettings, textBuffer)) end_game(0);
        end_without_window(generalSettings);
    }
    if (!answer.cancelled && terminalManager::is_yes_answer(answer.text)) end_game(0);
}

}  // namespace saveSystem
