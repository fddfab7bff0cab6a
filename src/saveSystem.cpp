// Saving, loading and closing the one saved game; the file's content is in
// saveSystemFormat.cpp and the disk's part in saveSystemDisk.cpp.
#include "saveSystem.hpp"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "cellterm/cellterm.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"
#include "saveLimits.hpp"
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

// What the system said, as standard error tells it.
std::string said(std::error_code why) {
    if (why.value() == EWOULDBLOCK) return "another open game is using it";
    return why.message();
}

// Nobody is left to ask: what is lost and what is kept is said on standard error, and only
// then does the window go, so that nothing the window does on its way out can leave it unsaid.
[[noreturn]] void end_without_window(const classes::generalSettings& generalSettings,
                                     std::error_code why) {
    const std::string path = savefile_path(generalSettings);
    std::cerr << "Marevanta: the game could not be saved in " << SAVE_FOLDER << " (" << said(why)
              << ") as it closed, so what was played since it was last saved is lost. ";
    std::error_code error;
    const fs::file_status earlier = fs::status(path, error);
    if (fs::is_regular_file(earlier)) {
        std::cerr << "The last good save, " << path << ", is kept as it was.";
    } else if (earlier.type() != fs::file_type::none) {
        if (const std::string_view keptAs = platform::set_aside_this_run(); !keptAs.empty()) {
            std::cerr << "No save is kept at " << path << "; a saved game it could not use was "
                      << "set aside as " << keptAs << ".";
        } else {
            std::cerr << "There is no earlier save: nothing is kept at " << path << ".";
        }
    } else {
        // The folder could not be looked into: a save may well be there, whole.
        std::cerr << "Whether an earlier save is kept at " << path << " could not be checked ("
                  << error.message() << ").";
    }
    std::cerr << std::endl;
    end_game(EXIT_NOT_SAVED);
}

// The save folder, made when missing and held by this game before anything in it is changed:
// a folder removed while the game runs is made and locked again, and one that another game
// holds meanwhile is left to that game. What went wrong, or nothing.
std::error_code claim_save_folder() {
    if (const std::error_code made = disk::ensure_save_folder()) return made;
    if (disk::lock_save_folder().lock == disk::FolderLock::inUse)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    return {};
}

// Writes the save file, saying nothing: what the system said at the step that failed, or
// nothing when the game is saved.
std::error_code write_save(const classes::terrainMap& currentMap,
                           const classes::generalSettings& generalSettings) {
    if (!disk::is_plain_file_name(generalSettings.savefile_name))
        return std::make_error_code(std::errc::invalid_argument);
    try {
        const platform::MemoryMayRunOut guard;
        // No save is begun without room to let go of it should memory run out.
        if (!hold_memory_reserve()) throw std::bad_alloc();
        const std::string content = encode_savegame(currentMap, generalSettings);
        if (const std::error_code folder = claim_save_folder()) return folder;
        return disk::replace_file(savefile_path(generalSettings), content);
    } catch (const std::exception&) {
        // Out of memory, the one thing encoding throws: the old save stays, as for a full disk.
        // The reserve is taken again as the next save begins, once this one's failure is told
        // in the room it left.
        return std::make_error_code(std::errc::not_enough_memory);
    }
}

// The window is gone, or going: the game is saved and ends with status 0, or, when it cannot
// be saved, says so on standard error and ends with EXIT_NOT_SAVED.
[[noreturn]] void save_and_end_without_window(const classes::terrainMap& currentMap,
                                              const classes::generalSettings& generalSettings) {
    if (const std::error_code failed = write_save(currentMap, generalSettings))
        end_without_window(generalSettings, failed);
    end_game(0);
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
    const std::error_code failed = write_save(currentMap, generalSettings);
    if (failed) localization::sys_save_error_1(terminalSettings, textBuffer, SAVE_FOLDER, failed);
    return !failed;
}

SaveRead read_save(const classes::generalSettings& generalSettings, AfterAFailure after) {
    // Reading takes no lock, but setting a file aside changes the folder.
    const bool folderHeld = !claim_save_folder();
    SaveRead read;
    bool shortOfMemory = false;
    try {
        const platform::MemoryMayRunOut guard;
        // No file is read without room to let go of it should memory run out.
        if (!hold_memory_reserve()) throw std::bad_alloc();
        const disk::FileRead file =
            disk::read_file(savefile_path(generalSettings), saveLimits::MAX_SAVE_BYTES);
        switch (file.outcome) {
            case disk::ReadOutcome::missing:
                read.result = LoadResult::noSavefile;
                return read;
            case disk::ReadOutcome::read:
                read.game = decode_savegame(file.content);
                read.result = read.game ? LoadResult::loaded : LoadResult::damaged;
                break;
            case disk::ReadOutcome::tooLong:
                read.result = LoadResult::damaged;
                break;
            case disk::ReadOutcome::unreadable:
                read.result = LoadResult::unreadable;
                break;
        }
    } catch (const std::exception&) {
        // Memory ran out reading or decoding it: the file may well be whole. The reserve is
        // taken again as the next save's reading or writing begins, once this is told.
        read.game.reset();
        read.result = LoadResult::unreadable;
        shortOfMemory = true;
    }
    if (read.game) return read;
    // A file memory was short for is whole as far as anyone knows: the game that goes on
    // leaves it where it is, for its next save to replace as playing on chooses.
    if (shortOfMemory && after == AfterAFailure::theGameGoesOn) return read;
    // Out of the way of the next save, which would otherwise replace it unseen.
    if (folderHeld) {
        const std::string keptAs = disk::set_aside(SAVE_FOLDER, generalSettings.savefile_name);
        if (!keptAs.empty()) read.keptAs = std::string(SAVE_FOLDER) + "/" + keptAs;
    }
    return read;
}

LoadResult load(classes::zone& currentZone, classes::terrainMap& currentMap,
                classes::generalSettings& generalSettings,
                terminalManager::TerminalSettings& terminalSettings,
                terminalManager::TextBuffer& textBuffer) {
    SaveRead read = read_save(generalSettings, AfterAFailure::theGameGoesOn);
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
                terminalManager::TextBuffer& textBuffer, Leaving leaving) {
    if (leaving == Leaving::windowClosed || !cellterm::is_open())
        save_and_end_without_window(currentMap, generalSettings);
    if (save(currentMap, generalSettings, terminalSettings, textBuffer)) end_game(0);
    // The player has just been told that the game could not be saved.
    localization::sys_save_error_2(terminalSettings, textBuffer);
    const terminalManager::PlayerInput answer =
        terminalManager::read_fresh_player_input(terminalSettings, textBuffer);
    // A window closed now goes too, after one more try, as a closed window saves.
    if (answer.closed) save_and_end_without_window(currentMap, generalSettings);
    if (!answer.cancelled && terminalManager::is_yes_answer(answer.text)) end_game(0);
}

}  // namespace saveSystem
