// The screens outside the command prompt: the language screen, the start menu, setting up
// a new or a continued game, the death screen with its question and the ending.
#include "userInterface/specialScreens.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "cellterm/cellterm.hpp"
#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"
#include "saveSystem.hpp"
#include "saveSystemDisk.hpp"
#include "textUtils.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/statUI.hpp"

namespace specialScreens {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view DATA_FOLDER = "gameData";
using saveSystem::SAVE_FOLDER;  // the language file lives beside the save
constexpr const char* LANGUAGE_FILE = "config.ini";
constexpr std::string_view LOGO_CONFIGURATION =
    "0x1148: ./gameData/graphics/logo.png, size=256x256";
constexpr int LOGO_TILE = 0x1148;
constexpr int LOGO_X = 30;
constexpr int FIELD_LENGTH = 20;

constexpr std::string_view CREDIT_LINE = "Marevanta, by the Marevanta developers";
constexpr std::string_view ADDRESS_LINE = "No website yet: the game lives in its git repository";

constexpr std::string_view SPANISH_LINE = "lang = \"spanish\"";
constexpr std::string_view ENGLISH_LINE = "lang = \"english\"";

// Answers are compared with the lower-cased line exactly: nothing is trimmed.
using Answers = std::span<const std::string_view>;

constexpr auto spanishAnswers =
    std::to_array<std::string_view>({"2", "2)", "(2)", "(2", "dos", "esp", "español", "spanish"});
constexpr auto englishAnswers =
    std::to_array<std::string_view>({"1", "1)", "(1)", "(1", "one", "eng", "english", "inglés"});

constexpr auto continueAnswers = std::to_array<std::string_view>(
    {"1", "1)", "(1", "(1)", "uno", "one", "continuar", "continue", "continuar partida",
     "continuar juego", "cargar", "cargar juego", "cargar partida", "load", "load game",
     "load savegame", "load saved game", "cargar partida guardada"});
constexpr auto newGameAnswers = std::to_array<std::string_view>(
    {"2", "2)", "(2", "(2)", "dos", "two", "new", "new game", "newgame", "nuevo", "nuevo juego",
     "juego nuevo", "partida nueva", "nueva partida", "nueva"});
constexpr auto closeAnswers = std::to_array<std::string_view>({"3",
                                                               "3)",
                                                               "(3",
                                                               "(3)",
                                                               "tres",
                                                               "three",
                                                               "close",
                                                               "close game",
                                                               "exit",
                                                               "exit game",
                                                               "cerrar",
                                                               "cerrar juego",
                                                               "cerrar el juego",
                                                               "cerrar partida",
                                                               "cerrar la partida",
                                                               "salir",
                                                               "salir del juego",
                                                               "salir juego",
                                                               "salir partida",
                                                               "salir de la partida"});
constexpr auto yesAnswers = std::to_array<std::string_view>(
    {"1", "1)", "(1", "(1)", "uno", "one", "sí", "si", "s", "yes", "y"});
constexpr auto noAnswers =
    std::to_array<std::string_view>({"2", "2)", "(2", "(2)", "dos", "two", "no", "n"});

bool is_among(std::string_view answer, Answers answers) {
    return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

// A line of a start-up screen: its cell and its text in each language.
struct ScreenLine {
    int x;
    int y;
    std::string_view spanish;
    std::string_view english;
};

constexpr std::array<ScreenLine, 4> startMenu{{
    {38, 14, "¿Qué quieres hacer?", "What do you want?"},
    {38, 16, "1) Cargar partida", "1) Load saved game"},
    {38, 18, "2) Nueva partida", "2) New game"},
    {38, 20, "3) Cerrar juego", "3) Close game"},
}};
constexpr int MENU_FIELD_X = 38;
constexpr int MENU_FIELD_Y = 22;

constexpr std::array<ScreenLine, 4> newGameConfirmation{{
    {24, 14, "¿Estás segur@? Sobreescribirá la partida guardada.",
     "Are you sure? This will overwrite the saved game."},
    {24, 15, "¿Crear una nueva partida?", "Start a new game?"},
    {24, 17, "1) Sí", "1) Yes"},
    {24, 19, "2) No", "2) No"},
}};
constexpr int CONFIRMATION_FIELD_X = 24;
constexpr int CONFIRMATION_FIELD_Y = 21;

// Another game holds the save folder. The language may not be settled yet (its file lies in
// that folder), so the screen speaks both.
struct FrameLine {
    int x;
    int y;
    std::string_view text;
};
constexpr std::array<FrameLine, 5> saveInUseScreen{{
    {12, 14, "Otro Marevanta abierto ya está usando la partida guardada de esta carpeta."},
    {12, 15, "Este se cerrará sin tocarla. Cierra el otro antes de volver a jugar aquí."},
    {12, 17, "Another Marevanta already open is using the saved game in this folder."},
    {12, 18, "This one will close without touching it. Close the other before playing here again."},
    {12, 20, "Pulsa Intro para salir. / Press Enter to leave."},
}};
constexpr int SAVE_IN_USE_FIELD_X = 12;
constexpr int SAVE_IN_USE_FIELD_Y = 22;

int window_height(const TerminalSettings& terminalSettings) {
    int rows = 0;
    for (char digit : terminalSettings.windowHeight) {
        if (digit < '0' || digit > '9') return 0;
        rows = rows * 10 + (digit - '0');
        if (rows > 10000) return 0;  // no window is that tall; keeps the sum from overflowing
    }
    return rows;
}

// The cleared window with the logo and the two credit lines, shared by every start-up
// screen. The screens set no colours of their own and leave the showing to the read.
void draw_frame(const TerminalSettings& terminalSettings) {
    cellterm::clear();
    cellterm::put(LOGO_X, 0, LOGO_TILE);
    const int rows = window_height(terminalSettings);
    cellterm::print_(1, rows - 3, CREDIT_LINE);
    cellterm::print_(1, rows - 2, ADDRESS_LINE);
}

void draw_lines(const TerminalSettings& terminalSettings, const auto& lines) {
    for (const ScreenLine& line : lines) {
        if (const auto* text =
                terminalManager::in_language(terminalSettings, line.spanish, line.english))
            cellterm::print_(line.x, line.y, *text);
    }
}

struct ScreenAnswer {
    std::string text;  // lower-cased
    bool cancelled;
};

ScreenAnswer read_answer(int x, int y) {
    const cellterm::ReadResult result = cellterm::read_str(x, y, "", FIELD_LENGTH);
    return {textUtils::lower(result.text), result.code == cellterm::TK_INPUT_CANCELLED};
}

// The start-up screens end the run without saving: nothing has been played yet.
[[noreturn]] void close_without_saving() {
    cellterm::close();
    platform::exit_process(0);
}

void say_language_file_unreadable(const std::string& config_path) {
    std::cerr << "Marevanta: cannot read the language file " << config_path
              << "; the language will be asked for." << std::endl;
}

// The accepted language file is exactly one of the two lines, with nothing after it: a longer
// file is never read into memory. Only a regular file is read (a link to one too), and nothing
// waits: a pipe or a folder at the name is told as unreadable at once.
std::optional<std::string> read_language_file(const std::string& config_path) {
    const saveSystem::disk::FileRead file =
        saveSystem::disk::read_file(config_path, SPANISH_LINE.size());
    switch (file.outcome) {
        case saveSystem::disk::ReadOutcome::read:
            if (file.content == SPANISH_LINE) return "spanish";
            if (file.content == ENGLISH_LINE) return "english";
            return std::nullopt;
        case saveSystem::disk::ReadOutcome::missing:
        case saveSystem::disk::ReadOutcome::tooLong:
            return std::nullopt;
        case saveSystem::disk::ReadOutcome::unreadable:
            break;
    }
    say_language_file_unreadable(config_path);
    return std::nullopt;
}

// Written as the save is, whole or not at all: whatever stands at the name (a link, a pipe)
// gives way to a regular file, and nothing it led to is touched.
void write_language_file(const std::string& config_path, std::string_view line) {
    if (const std::error_code error =
            saveSystem::disk::replace_file(config_path, std::string(line))) {
        std::cerr << "Marevanta: cannot write the language file " << config_path << ": "
                  << error.message()
                  << ". The game goes on in the language chosen, and will ask again next time."
                  << std::endl;
    }
}

// Without gameData/ the game has no font, pictures or save folder: most likely it was
// started from another folder.
void require_data_folder() {
    std::error_code error;
    if (fs::is_directory(DATA_FOLDER, error)) return;
    std::cerr << "Marevanta cannot find its data folder gameData/ in "
              << fs::current_path(error).string()
              << ".\nStart it from the folder that holds gameData/ (the project's folder), "
                 "or with ./scripts/play."
              << std::endl;
    platform::exit_process(1);
}

void make_save_folder() {
    if (const std::error_code error = saveSystem::disk::ensure_save_folder()) {
        std::cerr << "Marevanta: cannot create the save folder " << SAVE_FOLDER << ": "
                  << error.message()
                  << ". The game goes on, but neither the language nor the game can be saved."
                  << std::endl;
    }
}

// A second game in a folder whose save another game is using says so, waits for a key
// (Enter, Escape or the window closed) and ends, having read and written nothing there.
[[noreturn]] void refuse_save_in_use(const TerminalSettings& terminalSettings) {
    std::cerr << "Marevanta: another game is already using the saved game in " << SAVE_FOLDER
              << "; this one ends without touching it.\n"
              << "Marevanta: otra partida ya está usando la partida guardada de " << SAVE_FOLDER
              << "; esta termina sin tocarla." << std::endl;
    draw_frame(terminalSettings);
    for (const FrameLine& line : saveInUseScreen) cellterm::print_(line.x, line.y, line.text);
    read_answer(SAVE_IN_USE_FIELD_X, SAVE_IN_USE_FIELD_Y);
    cellterm::close();
    platform::exit_process(SAVE_IN_USE_EXIT_STATUS);
}

// One game per save folder: the lock is taken before anything in the folder is read or
// written, and held for the rest of the run.
void lock_save_folder_at_start_up(const game::GameState& state) {
    const saveSystem::disk::FolderLockResult claim = saveSystem::disk::lock_save_folder();
    switch (claim.lock) {
        case saveSystem::disk::FolderLock::held:
            // No other game can be writing here: a temporary file of the save's or the
            // language file's is what a write cut short left.
            saveSystem::disk::remove_cut_short_saves(state.generalSettings.savefile_name);
            saveSystem::disk::remove_cut_short_saves(LANGUAGE_FILE);
            return;
        case saveSystem::disk::FolderLock::inUse:
            refuse_save_in_use(state.terminalSettings);
        case saveSystem::disk::FolderLock::unavailable:
            std::cerr << "Marevanta: the save folder " << SAVE_FOLDER << " cannot be locked ("
                      << claim.why
                      << "). The game goes on; do not start a second game in this folder "
                         "while this one runs."
                      << std::endl;
            return;
    }
}

// What the player reads when the saved game could not be continued and a new game began
// instead: before its story and again just before its first prompt.
void tell_why_not_continued(game::GameState& state, const saveSystem::SaveRead& read) {
    const TerminalSettings& ts = state.terminalSettings;
    TextBuffer& tb = state.textBuffer;
    const std::string path = saveSystem::savefile_path(state.generalSettings);
    switch (read.result) {
        case saveSystem::LoadResult::loaded:
            return;
        case saveSystem::LoadResult::noSavefile:
            localization::sys_continue_error_1(ts, tb);
            return;
        case saveSystem::LoadResult::damaged:
            if (read.keptAs.empty()) {
                localization::sys_continue_error_3(ts, tb, path);
            } else {
                localization::sys_continue_error_2(ts, tb, read.keptAs);
            }
            return;
        case saveSystem::LoadResult::unreadable:
            if (read.keptAs.empty()) {
                localization::sys_continue_error_5(ts, tb, path);
            } else {
                localization::sys_continue_error_4(ts, tb, read.keptAs);
            }
            return;
    }
}

// The same, on standard error, for a game that ends before its first prompt is read.
void say_why_not_continued(const game::GameState& state, const saveSystem::SaveRead& read) {
    const std::string path = saveSystem::savefile_path(state.generalSettings);
    switch (read.result) {
        case saveSystem::LoadResult::loaded:
            return;
        case saveSystem::LoadResult::noSavefile:
            std::cerr << "Marevanta: there was no saved game at " << path << " to continue";
            break;
        case saveSystem::LoadResult::damaged:
            std::cerr << "Marevanta: the saved game " << path
                      << " is damaged and could not be continued";
            break;
        case saveSystem::LoadResult::unreadable:
            std::cerr << "Marevanta: the saved game " << path
                      << " could not be read, so it was not continued";
            break;
    }
    if (read.result != saveSystem::LoadResult::noSavefile) {
        if (read.keptAs.empty())
            std::cerr << "; it could not be set aside, and stays where it is";
        else
            std::cerr << "; it has been set aside as " << read.keptAs;
    }
    std::cerr << ". A new game began in its place, and the window was closed before its first "
                 "prompt."
              << std::endl;
}

// A new game's island, with the start zone as the current zone and the player in it: all a
// new game has before its story.
void set_up_new_island(game::GameState& state) {
    cellterm::clear();
    state.currentMap =
        mapGenerator::gen_complete_maps(state.terminalSettings, state.generalSettings);
    state.currentZone = classes::zone();
    const auto [x, y] = state.generalSettings.player_coordinates;
    mapManager::update_currentZone(
        state.currentZone,
        *state.currentMap.zone_map.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y)));
    state.currentZone.hasCreatures->push_back(creatureData::gen_player(state.terminalSettings));
}

// Loads the tile table, draws both panels, describes the zone and shows the hint: how
// a new and a continued game both begin.
void begin_play(game::GameState& state) {
    state.generalSettings.tilesetDict = mapManager::load_tileset();
    mapManager::display_full_icon_map(state.generalSettings, state.terminalSettings,
                                      state.currentMap);
    statUI::display_full_stat_UI(state.terminalSettings, state.generalSettings, state.currentZone);
    actions::look_around(state.terminalSettings, state.textBuffer, state.currentZone);
    localization::spec_scre_start_help_msg(state.terminalSettings, state.textBuffer);
}

}  // namespace

std::unique_ptr<game::GameState> initialize_game() {
    require_data_folder();
    auto state = std::make_unique<game::GameState>();
    state->terminalSettings = terminalManager::default_terminal_settings();
    terminalManager::open_and_configure_terminal(state->terminalSettings);
    state->textBuffer.clear();

    if (!cellterm::set(LOGO_CONFIGURATION)) {
        // The logo only decorates the start-up screens: the game can do without it.
        std::cerr << "Marevanta: the logo cannot be shown: " << cellterm::last_error() << std::endl;
    }

    make_save_folder();
    lock_save_folder_at_start_up(*state);
    const std::string savefile_path = saveSystem::savefile_path(state->generalSettings);
    const std::string config_path = std::string(SAVE_FOLDER) + "/" + LANGUAGE_FILE;

    const std::optional<std::string> language = read_language_file(config_path);
    if (language) {
        state->generalSettings.selected_language = *language;
    } else {
        select_language(state->terminalSettings, state->generalSettings, config_path);
    }
    state->terminalSettings.lang = state->generalSettings.selected_language;

    // Anything at the name, a link to nothing included, is a save for the menu to deal with
    // rather than one a new game's first save would silently replace.
    std::error_code error;
    if (fs::exists(fs::symlink_status(savefile_path, error))) {
        new_or_continue(*state);
    } else {
        new_game(*state);
    }
    return state;
}

void select_language(const TerminalSettings& terminalSettings,
                     classes::generalSettings& generalSettings, const std::string& config_path) {
    for (;;) {
        draw_frame(terminalSettings);
        cellterm::print_(38, 14, "Select language:");
        cellterm::print_(38, 16, "1) ENGLISH");
        cellterm::print_(38, 18, "2) ESPAÑOL");
        const ScreenAnswer answer = read_answer(38, 20);
        if (is_among(answer.text, spanishAnswers)) {
            generalSettings.selected_language = "spanish";
            write_language_file(config_path, SPANISH_LINE);
            return;
        }
        if (is_among(answer.text, englishAnswers)) {
            generalSettings.selected_language = "english";
            write_language_file(config_path, ENGLISH_LINE);
            return;
        }
        if (answer.cancelled) close_without_saving();
    }
}

game::GameState& new_or_continue(game::GameState& state) {
    for (;;) {
        draw_frame(state.terminalSettings);
        draw_lines(state.terminalSettings, startMenu);
        const ScreenAnswer choice = read_answer(MENU_FIELD_X, MENU_FIELD_Y);
        if (is_among(choice.text, continueAnswers)) return continue_game(state);
        if (is_among(choice.text, newGameAnswers)) {
            draw_frame(state.terminalSettings);
            draw_lines(state.terminalSettings, newGameConfirmation);
            // A new game replaces the saved one at its first save: only keys pressed once the
            // question shows may confirm it.
            cellterm::drop_typed_ahead();
            const ScreenAnswer sure = read_answer(CONFIRMATION_FIELD_X, CONFIRMATION_FIELD_Y);
            if (is_among(sure.text, yesAnswers)) return new_game(state);
            if (is_among(sure.text, noAnswers)) continue;
            if (sure.cancelled) close_without_saving();
            continue;  // any other answer leads back to the menu, not to the question
        }
        if (choice.cancelled || is_among(choice.text, closeAnswers)) close_without_saving();
    }
}

game::GameState& new_game(game::GameState& state) {
    set_up_new_island(state);
    story_intro(state.terminalSettings, state.textBuffer);
    begin_play(state);
    return state;
}

game::GameState& continue_game(game::GameState& state) {
    cellterm::clear();
    state.currentZone = classes::zone();
    state.currentMap =
        mapGenerator::gen_complete_maps(state.terminalSettings, state.generalSettings);
    saveSystem::SaveRead read =
        saveSystem::read_save(state.generalSettings, saveSystem::AfterAFailure::aNewGameBegins);
    if (!read.game) {
        // Gone since the menu was shown, or not a game (set aside where it could be). Rather
        // than a game with nobody in it a new one begins, and the player who asked for the
        // saved one is told why first: at the top of the cleared text area, where it stays
        // as the story's first lines come in below it. It is told again last, so that it is
        // on screen at the first prompt too.
        set_up_new_island(state);
        tell_why_not_continued(state, read);
        story_intro(state.terminalSettings, state.textBuffer);
        begin_play(state);
        tell_why_not_continued(state, read);
        // A window closed during the story (or a stop signal) cancels that prompt before it is
        // ever read: the game ends there, and says why on standard error too.
        if (cellterm::close_pending()) say_why_not_continued(state, read);
        return state;
    }
    saveSystem::put_saved_game(std::move(*read.game), state.currentZone, state.currentMap,
                               state.generalSettings, state.terminalSettings, state.textBuffer);
    begin_play(state);
    return state;
}

void story_intro(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    localization::spec_scre_story_intro_full(terminalSettings, textBuffer);
}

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

namespace specialScreens {

namespace {

// Answers are taken exactly as typed: no change of case, no blanks removed.
constexpr auto closingWords =
    std::to_array<std::string_view>({"cerrar", "salir", "close", "exit", "quit"});

// An answer to the going-on question.
enum class GoingOn { goOn, stop, windowClosed };

// One read of the going-on question; nothing to ask again. Keys typed during the death lines
// were meant for the game before it: they are dropped. A closed window stops; Escape is just
// an answer that is not on the lists.
std::optional<GoingOn> read_going_on_answer(const TerminalSettings& terminalSettings,
                                            TextBuffer& textBuffer) {
    const terminalManager::PlayerInput input =
        terminalManager::read_fresh_player_input(terminalSettings, textBuffer);
    if (input.cancelled) {
        if (!input.closed) return std::nullopt;
        return GoingOn::windowClosed;
    }
    if (terminalManager::is_yes_answer(input.text)) return GoingOn::goOn;
    if (terminalManager::is_no_answer(input.text)) return GoingOn::stop;
    return std::nullopt;
}

// The going-on question, asked (when `withQuestion`) and read until answered.
GoingOn ask_going_on(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     bool withQuestion) {
    while (true) {
        if (withQuestion) localization::spec_scre_ask_if_continue_1(terminalSettings, textBuffer);
        if (const auto answer = read_going_on_answer(terminalSettings, textBuffer)) return *answer;
    }
}

// True to go on; a window closed at the question is closed at once.
bool goes_on(GoingOn answer) {
    if (answer == GoingOn::windowClosed) cellterm::close();
    return answer == GoingOn::goOn;
}

}  // namespace

bool ask_if_continue(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    return goes_on(ask_going_on(terminalSettings, textBuffer, true));
}

bool ask_if_continue_no_question(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    return goes_on(ask_going_on(terminalSettings, textBuffer, false));
}

void wait_for_close(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    while (true) {
        // What was typed during the ending is not a closing word.
        const terminalManager::PlayerInput input =
            terminalManager::read_fresh_player_input(terminalSettings, textBuffer);
        // A closed window ends the game as a closing word does; Escape is read past.
        const bool windowGone = input.cancelled && input.closed;
        if (windowGone || (!input.cancelled && is_among(input.text, closingWords))) {
            cellterm::close();
            platform::exit_process(0);
        }
    }
}

void player_dead(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                 classes::terrainMap& currentMap, classes::zone& currentZone,
                 classes::generalSettings& generalSettings) {
    localization::spec_scre_player_dead_1(terminalSettings, textBuffer);
    terminalManager::display_loading_dots(terminalSettings, textBuffer);
    localization::spec_scre_player_dead_2(terminalSettings, textBuffer);
    terminalManager::display_loading_dots_slow(terminalSettings, textBuffer);
    localization::spec_scre_player_dead_3(terminalSettings, textBuffer);
    terminalManager::display_loading_dots(terminalSettings, textBuffer);

    // close_game comes back only when its save failed and the player, asked whether to close
    // without saving, would not: the going-on question comes again. A window closed at the
    // question goes once the game is saved, or its loss told.
    for (;;) {
        const GoingOn answer = ask_going_on(terminalSettings, textBuffer, true);
        if (answer == GoingOn::goOn) break;
        saveSystem::close_game(currentMap, generalSettings, terminalSettings, textBuffer,
                               answer == GoingOn::windowClosed ? saveSystem::Leaving::windowClosed
                                                               : saveSystem::Leaving::asked);
    }

    const std::string zoneDescription = currentZone.description;
    const std::string zoneContentsStr =
        entityChecks::list_entities_in_zone(terminalSettings, currentZone);
    terminalManager::display_loading_dots(terminalSettings, textBuffer);
    generalSettings.should_display_dict = classes::DisplayFlags{};
    if (zoneContentsStr.empty()) {
        localization::spec_scre_player_dead_4(terminalSettings, textBuffer, zoneDescription);
    } else {
        localization::spec_scre_player_dead_5(terminalSettings, textBuffer, zoneDescription,
                                              zoneContentsStr);
    }
}

void enter_goddess_room(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                        classes::generalSettings& generalSettings, classes::terrainMap& currentMap,
                        classes::zone& currentZone) {
    mapManager::display_full_icon_map(generalSettings, terminalSettings, currentMap);
    statUI::display_full_stat_UI(terminalSettings, generalSettings, currentZone);
    localization::spec_scre_endgame_room_full(terminalSettings, textBuffer, generalSettings);
    wait_for_close(terminalSettings, textBuffer);
}

}  // namespace specialScreens
