// Start-up: the language screen and its file, the start menu and its confirmation, and
// the setting up of a new or a continued game, played on the headless terminal in a
// working folder of the test's own.
#include "userInterface/specialScreens.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/terminal.hpp"
#include "cellterm/utf8.hpp"
#include "entityChecks.hpp"
#include "game.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/localization.hpp"

namespace specialScreens {
namespace {

namespace fs = std::filesystem;
using cellterm::testing::HeadlessSession;
using cellterm::testing::ReadCall;
using testSupport::ExitCalled;
using testSupport::folder_names;
using testSupport::free_to_lock;
using testSupport::OtherGame;
using testSupport::read_bytes;
using testSupport::write_bytes;
using Cell = std::pair<int, int>;

const Cell LANGUAGE_FIELD{38, 20};
const Cell MENU_FIELD{38, 22};
const Cell CONFIRMATION_FIELD{24, 21};
constexpr char32_t LOGO_TILE = 0x1148;

// A start of the game in a folder of its own, on a headless window, with the end of the
// process trapped.
class StartUp : public ::testing::Test {
  protected:
    StartUp() {
        session.on_read([this](const ReadCall& call, HeadlessSession& s) {
            shown.push_back(s.dump());
            if (onRead) onRead(call);
        });
    }

    fs::path config() const { return dir.save_folder() / "config.ini"; }
    fs::path savefile() const { return dir.save_folder() / "savefile1.dat"; }

    // Runs the start-up: the state it hands over, or none when the process ended.
    std::unique_ptr<game::GameState> start() {
        try {
            return initialize_game();
        } catch (const ExitCalled& exit) {
            exitStatus = exit.status;
            return nullptr;
        }
    }

    // The cell of each read, in order.
    std::vector<Cell> read_cells() const {
        std::vector<Cell> cells;
        for (const ReadCall& call : session.reads()) cells.emplace_back(call.x, call.y);
        return cells;
    }

    // The text of `n` cells from (x, y) of the screen shown at read `read`.
    std::string text_at(std::size_t read, int x, int y, std::size_t n) const {
        std::vector<std::string> rows;
        std::string row;
        for (char c : shown.at(read)) {
            if (c == '\n') {
                rows.push_back(row);
                row.clear();
            } else {
                row.push_back(c);
            }
        }
        rows.push_back(row);
        if (y >= static_cast<int>(rows.size())) return "";
        // The dump is UTF-8: walk code points to reach the column.
        const std::string& line = rows[static_cast<std::size_t>(y)];
        std::size_t at = 0;
        for (int column = 0; column < x && at < line.size(); ++column) {
            ++at;
            while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
        }
        std::size_t end = at;
        for (std::size_t taken = 0; taken < n && end < line.size(); ++taken) {
            ++end;
            while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
                ++end;
        }
        return at < line.size() ? line.substr(at, end - at) : "";
    }

    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    std::vector<std::string> shown;  // the screen at each read
    std::function<void(const ReadCall&)> onRead;
    std::optional<int> exitStatus;
};

// ---------------------------------------------------------------- the language file

struct LanguageFileCase {
    const char* what;
    std::optional<std::string> content;  // none: no file
    bool asks;                           // the language screen is shown
    const char* language;                // what the game is played in ("1" is typed if asked)
};

class LanguageFile : public StartUp, public ::testing::WithParamInterface<LanguageFileCase> {};

TEST_P(LanguageFile, IsTrustedOnlyWhenItIsExactlyOneLanguageLine) {
    const LanguageFileCase& c = GetParam();
    if (c.content) write_bytes(config(), *c.content);
    session.line("1");

    const auto state = start();
    ASSERT_NE(state, nullptr);
    const std::vector<Cell> expectedReads =
        c.asks ? std::vector<Cell>{LANGUAGE_FIELD} : std::vector<Cell>{};
    EXPECT_EQ(read_cells(), expectedReads);
    EXPECT_EQ(state->generalSettings.selected_language, c.language);
    EXPECT_EQ(state->terminalSettings.lang, c.language);
    // The file ends up holding the accepted line alone, so the next start asks nothing.
    const std::string expected = std::string("lang = \"") + c.language + "\"";
    EXPECT_EQ(read_bytes(config()), expected);
    const std::size_t readsBefore = session.reads().size();
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(session.reads().size(), readsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, LanguageFile,
    ::testing::Values(
        LanguageFileCase{"missing", std::nullopt, true, "english"},
        LanguageFileCase{"spanish", "lang = \"spanish\"", false, "spanish"},
        LanguageFileCase{"english", "lang = \"english\"", false, "english"},
        LanguageFileCase{"trailingLineBreak", "lang = \"spanish\"\n", true, "english"},
        LanguageFileCase{"secondLine", "lang = \"spanish\"\nlang = \"spanish\"", true, "english"},
        LanguageFileCase{"noBlanks", "lang=\"spanish\"", true, "english"},
        LanguageFileCase{"capital", "lang = \"Spanish\"", true, "english"},
        LanguageFileCase{"empty", "", true, "english"},
        LanguageFileCase{"longerWord", "lang = \"spanishes\"", true, "english"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------- the language screen

TEST_F(StartUp, LanguageScreenShowsTheLogoTheChoicesAndTheCredits) {
    session.line("2");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(session.reads().size(), 1u);
    EXPECT_EQ(session.reads()[0].max, 20);
    EXPECT_EQ(session.reads()[0].initial, "");
    EXPECT_EQ(text_at(0, 38, 14, 16), "Select language:");
    EXPECT_EQ(text_at(0, 38, 16, 10), "1) ENGLISH");
    EXPECT_EQ(text_at(0, 38, 18, 10), "2) ESPAÑOL");
    EXPECT_EQ(text_at(0, 1, 27, 9), "Marevanta");
    EXPECT_NE(text_at(0, 1, 28, 5), "     ");
    // The logo's tile sits in its cell (the dump shows a tile by its code point).
    std::string logo;
    cellterm::utf8::append(logo, LOGO_TILE);
    EXPECT_EQ(text_at(0, 30, 0, 1), logo);
}

struct LanguageAnswer {
    const char* typed;
    const char* language;  // "" when the answer is not accepted
};

class LanguageScreen : public StartUp, public ::testing::WithParamInterface<LanguageAnswer> {};

TEST_P(LanguageScreen, AcceptsTheListedAnswersInAnyCaseAndNothingElse) {
    const LanguageAnswer& a = GetParam();
    session.line(a.typed).line("2");  // Spanish, when the screen asks again
    const auto state = start();
    ASSERT_NE(state, nullptr);
    const bool accepted = *a.language != '\0';
    const std::vector<Cell> expectedReads = accepted
                                                ? std::vector<Cell>{LANGUAGE_FIELD}
                                                : std::vector<Cell>{LANGUAGE_FIELD, LANGUAGE_FIELD};
    EXPECT_EQ(read_cells(), expectedReads);
    const std::string language = accepted ? a.language : "spanish";
    EXPECT_EQ(state->generalSettings.selected_language, language);
    EXPECT_EQ(read_bytes(config()), "lang = \"" + language + "\"");
    // The screen asked again is drawn whole once more.
    if (!accepted) {
        EXPECT_EQ(text_at(1, 38, 14, 16), "Select language:");
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, LanguageScreen,
    ::testing::Values(LanguageAnswer{"español", "spanish"}, LanguageAnswer{"ESPAÑOL", "spanish"},
                      LanguageAnswer{"(2", "spanish"}, LanguageAnswer{"Dos", "spanish"},
                      LanguageAnswer{"spanish", "spanish"}, LanguageAnswer{"inglés", "english"},
                      LanguageAnswer{"INGLÉS", "english"}, LanguageAnswer{"eng", "english"},
                      LanguageAnswer{"1)", "english"}, LanguageAnswer{"One", "english"},
                      LanguageAnswer{"(1)", "english"}, LanguageAnswer{" 2", ""},
                      LanguageAnswer{"2 ", ""}, LanguageAnswer{"two", ""},
                      LanguageAnswer{"uno", ""}, LanguageAnswer{"es", ""}, LanguageAnswer{"en", ""},
                      LanguageAnswer{"", ""}, LanguageAnswer{"3", ""}),
    [](const auto& info) { return testSupport::name_of_typed(info.param.typed); });

struct Cancel {
    const char* what;
    bool byClosingTheWindow;
    std::optional<std::string> fileBefore;
};

class CancelledLanguageScreen : public StartUp, public ::testing::WithParamInterface<Cancel> {};

TEST_P(CancelledLanguageScreen, EndsTheRunAndLeavesTheFileAsItWas) {
    const Cancel& c = GetParam();
    if (c.fileBefore) write_bytes(config(), *c.fileBefore);
    if (c.byClosingTheWindow) {
        session.close_window();
    } else {
        session.escape();
    }
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_FALSE(session.is_open());
    EXPECT_EQ(read_bytes(config()), c.fileBefore);
    EXPECT_FALSE(fs::exists(savefile()));
}

INSTANTIATE_TEST_SUITE_P(StartUp, CancelledLanguageScreen,
                         ::testing::Values(Cancel{"escapeWithoutFile", false, std::nullopt},
                                           Cancel{"closeWithoutFile", true, std::nullopt},
                                           Cancel{"escapeWithBadFile", false, "lang = english"},
                                           Cancel{"closeWithBadFile", true,
                                                  "lang = \"english\"\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(StartUp, TheSaveFolderIsMadeWhenMissing) {
    ASSERT_FALSE(fs::exists(dir.save_folder()));
    session.line("1");
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(fs::is_directory(dir.save_folder()));
    EXPECT_TRUE(fs::exists(config()));
}

// ---------------------------------------------------------------- the start menu

TEST_F(StartUp, WithASaveAndNoLanguageFileTheMenuFollowsInTheLanguageChosen) {
    write_bytes(savefile(), "a saved game");
    session.line("español").line("salir");
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(read_cells(), (std::vector<Cell>{LANGUAGE_FIELD, MENU_FIELD}));
    EXPECT_EQ(text_at(1, 38, 14, 19), "¿Qué quieres hacer?");
    EXPECT_EQ(read_bytes(savefile()), "a saved game");
}

struct MenuTexts {
    const char* lang;
    std::vector<std::pair<Cell, std::string>> menu;
    std::vector<std::pair<Cell, std::string>> confirmation;
};

class MenuScreens : public StartUp, public ::testing::WithParamInterface<MenuTexts> {};

TEST_P(MenuScreens, ShowTheirTextsInTheLanguageInForce) {
    const MenuTexts& t = GetParam();
    write_bytes(config(), std::string("lang = \"") + t.lang + "\"");
    write_bytes(savefile(), "a saved game");
    session.line("2").line("2").line("3");  // to the question, back, and close
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(read_cells(), (std::vector<Cell>{MENU_FIELD, CONFIRMATION_FIELD, MENU_FIELD}));
    // The menu is drawn whole again after the question; each text stands alone on its row.
    const auto check = [&](std::size_t read, const auto& lines) {
        for (const auto& [cell, text] : lines)
            EXPECT_EQ(text_at(read, cell.first, cell.second, 200), text) << "read " << read;
        EXPECT_EQ(text_at(read, 1, 27, 9), "Marevanta");
    };
    check(0, t.menu);
    check(1, t.confirmation);
    check(2, t.menu);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, MenuScreens,
    ::testing::Values(MenuTexts{"spanish",
                                {{{38, 14}, "¿Qué quieres hacer?"},
                                 {{38, 16}, "1) Cargar partida"},
                                 {{38, 18}, "2) Nueva partida"},
                                 {{38, 20}, "3) Cerrar juego"}},
                                {{{24, 14}, "¿Estás segur@? Sobreescribirá la partida guardada."},
                                 {{24, 15}, "¿Crear una nueva partida?"},
                                 {{24, 17}, "1) Sí"},
                                 {{24, 19}, "2) No"}}},
                      MenuTexts{"english",
                                {{{38, 14}, "What do you want?"},
                                 {{38, 16}, "1) Load saved game"},
                                 {{38, 18}, "2) New game"},
                                 {{38, 20}, "3) Close game"}},
                                {{{24, 14}, "Are you sure? This will overwrite the saved game."},
                                 {{24, 15}, "Start a new game?"},
                                 {{24, 17}, "1) Yes"},
                                 {{24, 19}, "2) No"}}}),
    [](const auto& info) { return std::string(info.param.lang); });

enum class Outcome { play, confirm, close, again };

struct MenuAnswer {
    const char* typed;
    Outcome outcome;
};

class StartMenu : public StartUp, public ::testing::WithParamInterface<MenuAnswer> {};

// Each answer is followed by Escape, which ends the run wherever it is read.
TEST_P(StartMenu, LeadsEachListedAnswerWhereItBelongs) {
    const MenuAnswer& a = GetParam();
    write_bytes(config(), "lang = \"english\"");
    write_bytes(savefile(), "a saved game");
    session.line(a.typed).escape();
    const auto state = start();
    switch (a.outcome) {
        case Outcome::play:  // continued (or, the file being no game, a new game instead)
            EXPECT_NE(state, nullptr);
            EXPECT_EQ(read_cells(), std::vector<Cell>{MENU_FIELD});
            break;
        case Outcome::confirm:
            EXPECT_EQ(exitStatus, 0);
            EXPECT_EQ(read_cells(), (std::vector<Cell>{MENU_FIELD, CONFIRMATION_FIELD}));
            break;
        case Outcome::close:
            EXPECT_EQ(exitStatus, 0);
            EXPECT_FALSE(session.is_open());
            EXPECT_EQ(read_cells(), std::vector<Cell>{MENU_FIELD});
            EXPECT_EQ(read_bytes(savefile()), "a saved game");
            break;
        case Outcome::again:
            EXPECT_EQ(exitStatus, 0);
            EXPECT_EQ(read_cells(), (std::vector<Cell>{MENU_FIELD, MENU_FIELD}));
            EXPECT_EQ(read_bytes(savefile()), "a saved game");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, StartMenu,
    ::testing::Values(
        MenuAnswer{"1", Outcome::play}, MenuAnswer{"one", Outcome::play},
        MenuAnswer{"uno", Outcome::play}, MenuAnswer{"cargar", Outcome::play},
        MenuAnswer{"load game", Outcome::play}, MenuAnswer{"LOAD GAME", Outcome::play},
        MenuAnswer{"Continuar Partida", Outcome::play}, MenuAnswer{"(1)", Outcome::play},
        MenuAnswer{"2", Outcome::confirm}, MenuAnswer{"nueva", Outcome::confirm},
        MenuAnswer{"new game", Outcome::confirm}, MenuAnswer{"NUEVA PARTIDA", Outcome::confirm},
        MenuAnswer{"two", Outcome::confirm}, MenuAnswer{"3", Outcome::close},
        MenuAnswer{"salir", Outcome::close}, MenuAnswer{"exit game", Outcome::close},
        MenuAnswer{"Cerrar el Juego", Outcome::close}, MenuAnswer{"tres", Outcome::close},
        MenuAnswer{"", Outcome::again}, MenuAnswer{" 1", Outcome::again},
        MenuAnswer{"1 ", Outcome::again}, MenuAnswer{"4", Outcome::again},
        MenuAnswer{"cargar partida guardada", Outcome::again}),
    [](const auto& info) { return testSupport::name_of_typed(info.param.typed); });

TEST_F(StartUp, TheLongestContinueAnswerDoesNotFitTheField) {
    write_bytes(config(), "lang = \"spanish\"");
    write_bytes(savefile(), "a saved game");
    session.line("cargar partida guardada").line("3");
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(session.reads().size(), 2u);
    EXPECT_EQ(session.reads()[0].result.text, "cargar partida guard");
}

TEST_F(StartUp, CancellingTheMenuEndsTheRunWithoutSaving) {
    write_bytes(config(), "lang = \"spanish\"");
    write_bytes(savefile(), "a saved game");
    session.close_window();
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_FALSE(session.is_open());
    EXPECT_EQ(read_bytes(savefile()), "a saved game");
}

struct ConfirmationAnswer {
    const char* typed;
    bool newGame;  // else back to the start menu
};

class Confirmation : public StartUp, public ::testing::WithParamInterface<ConfirmationAnswer> {};

TEST_P(Confirmation, StartsANewGameOnlyOnAYes) {
    const ConfirmationAnswer& a = GetParam();
    write_bytes(config(), "lang = \"spanish\"");
    write_bytes(savefile(), "a saved game");
    session.line("2").line(a.typed).escape();
    const auto state = start();
    if (a.newGame) {
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(read_cells(), (std::vector<Cell>{MENU_FIELD, CONFIRMATION_FIELD}));
        EXPECT_EQ(state->generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
    } else {
        EXPECT_EQ(exitStatus, 0);
        EXPECT_EQ(read_cells(), (std::vector<Cell>{MENU_FIELD, CONFIRMATION_FIELD, MENU_FIELD}));
    }
    // A new game leaves the old save alone until it is first saved.
    EXPECT_EQ(read_bytes(savefile()), "a saved game");
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, Confirmation,
    ::testing::Values(ConfirmationAnswer{"y", true}, ConfirmationAnswer{"s", true},
                      ConfirmationAnswer{"sí", true}, ConfirmationAnswer{"SÍ", true},
                      ConfirmationAnswer{"uno", true}, ConfirmationAnswer{"Yes", true},
                      ConfirmationAnswer{"n", false}, ConfirmationAnswer{"dos", false},
                      ConfirmationAnswer{"", false}, ConfirmationAnswer{"maybe", false},
                      ConfirmationAnswer{"3", false}, ConfirmationAnswer{" y", false}),
    [](const auto& info) { return testSupport::name_of_typed(info.param.typed); });

// "1" typed right after "2", before the confirmation showed, does not confirm a new game that
// would replace the saved one: only what is typed at the confirmation answers it.
TEST_F(StartUp, AYesTypedAheadOfTheConfirmationDoesNotAnswerIt) {
    write_bytes(config(), "lang = \"spanish\"");
    write_bytes(savefile(), "a saved game");
    onRead = [this](const ReadCall& call) {
        if (call.number == 1) {
            session.line("2");
            session.typed_ahead().line("1");
        } else {
            session.line(call.number == 2 ? "no" : "3");
        }
    };
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(read_cells(), (std::vector<Cell>{MENU_FIELD, CONFIRMATION_FIELD, MENU_FIELD}));
    EXPECT_EQ(session.reads().at(1).result.text, "no");
    EXPECT_EQ(session.pending_input(), 0u);
    EXPECT_EQ(read_bytes(savefile()), "a saved game");
}

TEST_F(StartUp, CancellingTheConfirmationEndsTheRun) {
    write_bytes(config(), "lang = \"english\"");
    write_bytes(savefile(), "a saved game");
    session.line("new").escape().line("1");
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(read_cells(), (std::vector<Cell>{MENU_FIELD, CONFIRMATION_FIELD}));
    EXPECT_FALSE(session.is_open());
}

// ---------------------------------------------------------------- a new game

TEST_F(StartUp, WithALanguageAndNoSaveANewGameBeginsAtOnce) {
    write_bytes(config(), "lang = \"english\"");
    ASSERT_TRUE(cellterm::set("window: size=102x30"));
    cellterm::print(0, 29, "left over");  // the new game clears the window first
    const auto state = start();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(session.reads().empty());
    EXPECT_EQ(session.scene().at(0, 29).layers.size(), 0u);

    classes::generalSettings& gs = state->generalSettings;
    EXPECT_EQ(gs.player_coordinates, (classes::Coordinates{1, 2}));
    classes::zone& start = *state->currentMap.zone_map.at(1).at(2);
    EXPECT_EQ(state->currentZone.hasCreatures, start.hasCreatures);
    EXPECT_EQ(state->currentZone.hasItems, start.hasItems);
    EXPECT_EQ(state->currentZone.name, start.name);
    ASSERT_FALSE(start.hasCreatures->empty());
    EXPECT_EQ(start.hasCreatures->back()->name.noun, "Castaway");
    EXPECT_EQ(entityChecks::get_player(state->currentZone)->index,
              static_cast<int>(start.hasCreatures->size()) - 1);
    EXPECT_EQ(gs.tilesetDict, mapManager::load_tileset());
    // The map was drawn: the start zone is visited and its neighbours uncovered.
    EXPECT_EQ(state->currentMap.icon_map[1][2].level, 2);
    EXPECT_EQ(gs.statistics.zones_visited, 1);
    EXPECT_EQ(gs.statistics.zones_discovered, 9);
    EXPECT_EQ(gs.should_display_dict, classes::DisplayFlags{});
}

// A state as start-up makes it, with a text area long enough to keep every line shown.
struct Prepared {
    game::GameState state;
    explicit Prepared(const std::string& lang) {
        state.terminalSettings = testSupport::settings_in(lang);
        state.terminalSettings.textBufferSize = 500;
        state.generalSettings.selected_language = lang;
    }
};

// What the player reads, rendered by the catalogue itself on a text area of its own.
terminalManager::TextBuffer shown_by(const terminalManager::TerminalSettings& ts,
                                     const auto&... steps) {
    terminalManager::TextBuffer lines;
    (steps(ts, lines), ...);
    return lines;
}

TEST(NewGame, TellsTheStoryThenDescribesTheStartZoneAndGivesTheHint) {
    for (const std::string lang : {"spanish", "english"}) {
        testSupport::TempGameDir dir;
        HeadlessSession session;
        Prepared p(lang);
        game::GameState& returned = new_game(p.state);
        EXPECT_EQ(&returned, &p.state);
        const auto& ts = p.state.terminalSettings;
        const classes::zone& zone = p.state.currentZone;
        EXPECT_EQ(p.state.textBuffer,
                  shown_by(
                      ts, localization::spec_scre_story_intro_full,
                      [&](const auto& t, auto& b) { actions::look_around(t, b, zone); },
                      localization::spec_scre_start_help_msg))
            << lang;
        EXPECT_EQ(entityChecks::get_player_noindex(zone)->name.noun,
                  lang == "spanish" ? "Náufrago" : "Castaway");
    }
}

// ---------------------------------------------------------------- a continued game

// Saves a game in `lang` with the player moved to (x, y), as the game's own save would.
void save_a_game(const std::string& lang, int x, int y) {
    testSupport::World world(lang);
    world.place_player_at(x, y);
    world.generalSettings.statistics.books_read = 2;
    ASSERT_TRUE(saveSystem::save(world.currentMap, world.generalSettings, world.terminalSettings,
                                 world.textBuffer));
}

TEST_F(StartUp, AGameSavedInEnglishContinuesInEnglishUnderASpanishLanguageFile) {
    save_a_game("english", 3, 1);
    write_bytes(config(), "lang = \"spanish\"");
    session.line("cargar");
    const auto state = start();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(text_at(0, 38, 14, 19), "¿Qué quieres hacer?");  // the menu spoke Spanish

    EXPECT_EQ(state->terminalSettings.lang, "english");
    EXPECT_EQ(state->generalSettings.selected_language, "english");
    EXPECT_EQ(read_bytes(config()), "lang = \"spanish\"");
    EXPECT_EQ(state->generalSettings.player_coordinates, (classes::Coordinates{3, 1}));
    EXPECT_EQ(state->generalSettings.statistics.books_read, 2);
    const classes::zone& saved = *state->currentMap.zone_map.at(3).at(1);
    EXPECT_EQ(state->currentZone.hasCreatures, saved.hasCreatures);
    EXPECT_EQ(state->currentZone.name, saved.name);
    const auto player = entityChecks::get_player_noindex(state->currentZone);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name.noun, "Castaway");
    // Only one player on the island: the continued game makes none.
    int players = 0;
    for (const auto& column : state->currentMap.zone_map)
        for (const auto& zone : column)
            for (const auto& being : *zone->hasCreatures) players += being->kind() == "player";
    EXPECT_EQ(players, 1);
    EXPECT_FALSE(state->generalSettings.tilesetDict.empty());
    EXPECT_EQ(state->currentMap.icon_map[3][1].level, 2);
}

TEST(ContinueGame, ReportsTheLoadWithoutAStoryThenDescribesTheZone) {
    testSupport::TempGameDir dir;
    HeadlessSession session;
    save_a_game("spanish", 3, 1);
    Prepared p("english");
    continue_game(p.state);
    const auto& ts = p.state.terminalSettings;
    EXPECT_EQ(ts.lang, "spanish");
    const classes::zone& zone = p.state.currentZone;
    EXPECT_EQ(p.state.textBuffer,
              shown_by(
                  ts, localization::act_load_1,
                  [&](const auto& t, auto& b) { actions::look_around(t, b, zone); },
                  localization::spec_scre_start_help_msg));
}

// The save is gone by the time the player chooses to continue: a new game starts, with a
// player in it, and the player is told before its story and again last, where it is still on
// screen at the first prompt.
TEST(ContinueGame, WhenTheSaveHasVanishedANewGameStartsAndThePlayerIsTold) {
    testSupport::TempGameDir dir;
    HeadlessSession session;
    fs::create_directories(dir.save_folder());
    Prepared p("english");
    continue_game(p.state);
    const auto& ts = p.state.terminalSettings;
    const classes::zone& zone = p.state.currentZone;
    EXPECT_EQ(p.state.textBuffer,
              shown_by(
                  ts, localization::sys_continue_error_1, localization::spec_scre_story_intro_full,
                  [&](const auto& t, auto& b) { actions::look_around(t, b, zone); },
                  localization::spec_scre_start_help_msg, localization::sys_continue_error_1));
    EXPECT_EQ(p.state.generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
    EXPECT_NE(entityChecks::get_player_noindex(zone), nullptr);
    EXPECT_EQ(p.state.currentZone.hasCreatures, p.state.currentMap.zone_map[1][2]->hasCreatures);
}

constexpr const char* KEPT_AS = "gameData/save/savefile1.dat.damaged";

// A save that is no game: set aside, a new game in its place, and the words for it (damaged,
// where it now is, a new game begun) come first, before the story, and again last, after the
// new game's first lines.
TEST(ContinueGame, ADamagedSaveIsSetAsideAndANewGameStarts) {
    testSupport::TempGameDir dir;
    HeadlessSession session;
    const fs::path savefile = dir.save_folder() / "savefile1.dat";
    write_bytes(savefile, "{\"format\": 1, \"currentMap\": [");
    Prepared p("spanish");
    continue_game(p.state);
    EXPECT_FALSE(fs::exists(savefile));
    EXPECT_EQ(read_bytes(dir.save_folder() / "savefile1.dat.damaged"),
              "{\"format\": 1, \"currentMap\": [");
    EXPECT_EQ(p.state.terminalSettings.lang, "spanish");
    EXPECT_EQ(p.state.generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
    const auto player = entityChecks::get_player_noindex(p.state.currentZone);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name.noun, "Náufrago");
    const auto& ts = p.state.terminalSettings;
    const classes::zone& zone = p.state.currentZone;
    const auto notice = [](const auto& t, auto& b) {
        localization::sys_continue_error_2(t, b, KEPT_AS);
    };
    EXPECT_EQ(p.state.textBuffer,
              shown_by(
                  ts, notice, localization::spec_scre_story_intro_full,
                  [&](const auto& t, auto& b) { actions::look_around(t, b, zone); },
                  localization::spec_scre_start_help_msg, notice));
}

// What stands at the save file's name when the player continues it.
struct ContinueFailure {
    const char* name;
    const char* lang;
    std::function<void(const testSupport::TempGameDir&)> make;
    // The line that should be on screen at the first prompt, given where the file now is.
    void (*notice)(const terminalManager::TerminalSettings&, terminalManager::TextBuffer&,
                   std::string_view);
};

void PrintTo(const ContinueFailure& c, std::ostream* os) {
    *os << c.name;
}

class ContinueNotice : public StartUp, public ::testing::WithParamInterface<ContinueFailure> {};

// The story plays, the new game's zone is described, and at the first prompt the screen
// still says why the saved game was not continued, where it now is, and that a new game has
// begun: in the language of the game, for a damaged file and for one the player may not read
// (its bytes whole). Played as an ordinary user up to that prompt.
TEST_P(ContinueNotice, IsOnScreenAtTheFirstPrompt) {
    const ContinueFailure& c = GetParam();
    write_bytes(config(), std::string("lang = \"") + c.lang + "\"");
    c.make(dir);
    const std::optional<std::string> bytes = read_bytes(savefile());
    fs::permissions(dir.save_folder(), fs::perms::all);
    session.line("1");
    std::unique_ptr<game::GameState> state;
    {
        testSupport::OrdinaryUser user(dir);
        ASSERT_TRUE(user.ok()) << "cannot act as an ordinary user here";
        state = start();
        ASSERT_NE(state, nullptr);
        // Up to the first prompt, where the script has nothing more to type.
        EXPECT_THROW(game::run_rounds(*state), cellterm::testing::ScriptExhausted);
    }
    ASSERT_EQ(shown.size(), 2u) << "the menu, then the first prompt";
    const std::string& screen = shown.back();

    terminalManager::TextBuffer notice;
    c.notice(state->terminalSettings, notice, KEPT_AS);
    ASSERT_FALSE(notice.empty());
    for (std::string line : notice) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        EXPECT_NE(screen.find(line), std::string::npos) << "not on screen: " << line << "\n"
                                                        << screen;
    }
    EXPECT_NE(screen.find(KEPT_AS), std::string::npos) << screen;
    EXPECT_EQ(entityChecks::get_player_noindex(state->currentZone)->name.noun,
              std::string(c.lang) == "spanish" ? "Náufrago" : "Castaway");
    EXPECT_EQ(read_bytes(dir.save_folder() / "savefile1.dat.damaged"), bytes);
}

void damaged_save(const testSupport::TempGameDir& dir) {
    write_bytes(dir.save_folder() / "savefile1.dat", "{\"format\": 1, \"currentMap\": [");
}

// A whole saved game that nobody but root may read.
void unreadable_save(const testSupport::TempGameDir& dir) {
    save_a_game("english", 3, 1);
    fs::permissions(dir.save_folder() / "savefile1.dat", fs::perms::none);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ContinueNotice,
    ::testing::Values(ContinueFailure{"damagedInSpanish", "spanish", damaged_save,
                                      localization::sys_continue_error_2},
                      ContinueFailure{"damagedInEnglish", "english", damaged_save,
                                      localization::sys_continue_error_2},
                      ContinueFailure{"unreadableInSpanish", "spanish", unreadable_save,
                                      localization::sys_continue_error_4},
                      ContinueFailure{"unreadableInEnglish", "english", unreadable_save,
                                      localization::sys_continue_error_4}),
    [](const auto& info) { return std::string(info.param.name); });

// Every screen the window shows, as it shows it: the scene at each refresh.
class ShownScreens : public cellterm::Observer {
  public:
    explicit ShownScreens(const cellterm::Terminal& terminal) : terminal_(terminal) {}
    void on_refresh() override {
        screens.push_back(cellterm::testing::dump_grid(terminal_.scene()));
    }
    std::vector<std::string> screens;

  private:
    const cellterm::Terminal& terminal_;
};

// The lines a message adds, as they stand on screen (the blanks at their ends are not drawn).
std::vector<std::string> on_screen(const terminalManager::TextBuffer& lines) {
    std::vector<std::string> shown;
    for (std::string line : lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        shown.push_back(line);
    }
    return shown;
}

// The first of `screens` that shows `text`, or none.
std::optional<std::size_t> first_showing(const std::vector<std::string>& screens,
                                         const std::string& text) {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].find(text) != std::string::npos) return i;
    return std::nullopt;
}

// A player who chose to continue a damaged save is told why a new game begins before its
// story does: at the top of the text area, at the text area's own size, where it stays, above
// the story's lines, from before the story's first line until well into it (the fourth line,
// some twenty seconds on).
TEST(ContinueGame, ADamagedSaveIsToldBeforeTheStoryAndStaysOnScreenAsItBegins) {
    struct Case {
        const char* lang;
        std::string firstLine;   // the story's first line
        std::string fourthLine;  // and its fourth
    };
    for (const Case& c : {Case{"spanish", "Reiniciando sistemas.", "Objetivo en superficie"},
                          Case{"english", "Rebooting systems.", "Located target on surface."}}) {
        SCOPED_TRACE(c.lang);
        testSupport::TempGameDir dir;
        HeadlessSession session;
        const auto shown = std::make_shared<ShownScreens>(session.terminal());
        session.terminal().set_observer(shown);
        write_bytes(dir.save_folder() / "savefile1.dat", "{\"format\": 1, \"currentMap\": [");
        game::GameState state;
        state.terminalSettings = testSupport::settings_in(c.lang);
        state.generalSettings.selected_language = c.lang;
        terminalManager::open_and_configure_terminal(state.terminalSettings);
        continue_game(state);

        terminalManager::TextBuffer told;
        localization::sys_continue_error_2(state.terminalSettings, told, KEPT_AS);
        const std::vector<std::string> notice = on_screen(told);
        ASSERT_FALSE(notice.empty());
        const auto toldAt = first_showing(shown->screens, notice.front());
        const auto storyAt = first_showing(shown->screens, c.firstLine);
        const auto fourthAt = first_showing(shown->screens, c.fourthLine);
        ASSERT_TRUE(toldAt && storyAt && fourthAt);
        EXPECT_LT(*toldAt, *storyAt) << "told before the story's first line";
        for (std::size_t i = *storyAt; i <= *fourthAt; ++i) {
            const std::string& screen = shown->screens[i];
            for (const std::string& line : notice) {
                const std::size_t at = screen.find(line);
                EXPECT_NE(at, std::string::npos) << "gone from screen " << i << ": " << line << "\n"
                                                 << screen;
                EXPECT_LT(at, screen.find(c.firstLine)) << "above the story\n" << screen;
            }
        }
    }
}

// How the window goes when a new game has begun in place of a saved one that could not be
// continued.
struct ClosedWhen {
    const char* name;
    std::function<void(HeadlessSession&)> close;
    bool saidOnStandardError;
};

void PrintTo(const ClosedWhen& c, std::ostream* os) {
    *os << c.name;
}

class ClosedAfterAFailedContinue : public StartUp,
                                   public ::testing::WithParamInterface<ClosedWhen> {};

// A window closed while the new game's story plays: its first prompt, where the notice would
// be read again, is never read. The game ends there as a closed window ends it (the new game
// saved, status 0), and standard error says why the saved game was not continued and where it
// was set aside. A window closed at the first prompt, with the notice on screen, ends the same
// way with nothing said on standard error.
TEST_P(ClosedAfterAFailedContinue, SaysWhyOnStandardErrorOnlyBeforeTheFirstPrompt) {
    const std::string damaged = "{\"format\": 1, \"currentMap\": [";
    write_bytes(config(), "lang = \"english\"");
    write_bytes(savefile(), damaged);
    session.line("1");
    GetParam().close(session);
    std::optional<int> status;
    ::testing::internal::CaptureStderr();
    const std::unique_ptr<game::GameState> state = start();
    if (state) {
        try {
            game::run_rounds(*state);
        } catch (const ExitCalled& exit) {
            status = exit.status;
        }
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(session.is_open());
    EXPECT_EQ(read_bytes(dir.save_folder() / "savefile1.dat.damaged"), damaged);
    if (GetParam().saidOnStandardError) {
        EXPECT_NE(said.find("is damaged and could not be continued"), std::string::npos) << said;
        EXPECT_NE(said.find(KEPT_AS), std::string::npos) << said;
        EXPECT_NE(said.find("A new game began"), std::string::npos) << said;
    } else {
        EXPECT_EQ(said, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ClosedAfterAFailedContinue,
    ::testing::Values(ClosedWhen{"duringTheStory",
                                 [](HeadlessSession& s) { s.typed_ahead().close_window(); }, true},
                      ClosedWhen{"atTheFirstPrompt", [](HeadlessSession& s) { s.close_window(); },
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Something that is no file at the save's name: the menu still shows (a link that leads
// nowhere included, rather than a new game replacing it unseen), continuing does not wait on
// it, and it is set aside as it is, with the words for a save that could not be read.
struct SpecialFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
};

void PrintTo(const SpecialFile& f, std::ostream* os) {
    *os << f.name;
}

class SpecialFileAtStartUp : public StartUp, public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(SpecialFileAtStartUp, IsSetAsideWithoutWaitingAndANewGameBegins) {
    write_bytes(config(), "lang = \"english\"");
    fs::create_directories(dir.save_folder());
    GetParam().make(savefile());
    session.line("1");
    std::unique_ptr<game::GameState> state;
    {
        testSupport::PipeHangBreaker breaker(savefile());
        state = start();
        EXPECT_FALSE(breaker.stop()) << "continuing waited for the pipe's writer";
    }
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(read_cells(), std::vector<Cell>{MENU_FIELD});
    EXPECT_FALSE(fs::exists(fs::symlink_status(savefile())));
    EXPECT_EQ(fs::symlink_status(dir.save_folder() / "savefile1.dat.damaged").type(),
              GetParam().type);
    terminalManager::TextBuffer notice;
    localization::sys_continue_error_4(state->terminalSettings, notice, KEPT_AS);
    ASSERT_GE(state->textBuffer.size(), notice.size());
    EXPECT_TRUE(std::equal(notice.begin(), notice.end(),
                           state->textBuffer.end() - static_cast<std::ptrdiff_t>(notice.size())));
    EXPECT_EQ(state->generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
    EXPECT_NE(entityChecks::get_player_noindex(state->currentZone), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, SpecialFileAtStartUp,
    ::testing::Values(
        SpecialFile{"namedPipe",
                    [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
                    fs::file_type::fifo},
        SpecialFile{"folder", [](const fs::path& at) { fs::create_directory(at); },
                    fs::file_type::directory},
        SpecialFile{"linkToNothing", [](const fs::path& at) { fs::create_symlink("gone", at); },
                    fs::file_type::symlink}),
    [](const auto& info) { return std::string(info.param.name); });

// What stands at the language file's name: `config` is that name, `elsewhere` a file of the
// player's outside the save folder.
struct OddLanguageFile {
    const char* name;
    std::function<void(const fs::path& config, const fs::path& elsewhere)> make;
    bool elsewhereIsAPipe;
};

void PrintTo(const OddLanguageFile& f, std::ostream* os) {
    *os << f.name;
}

class LanguageFileInTheWay : public StartUp,
                             public ::testing::WithParamInterface<OddLanguageFile> {};

// A link or a named pipe at the language file's name: start-up neither waits on it nor writes
// through it. The language is asked for and written as a regular file of its own at the name,
// and whatever the link led to stays as it was.
TEST_P(LanguageFileInTheWay, IsNeitherWaitedOnNorWrittenThrough) {
    const OddLanguageFile& odd = GetParam();
    const fs::path elsewhere = dir.path() / "notes.txt";
    if (odd.elsewhereIsAPipe) {
        ASSERT_EQ(::mkfifo(elsewhere.c_str(), 0644), 0);
    } else {
        write_bytes(elsewhere, "the player's own notes");
    }
    fs::create_directories(dir.save_folder());
    odd.make(config(), elsewhere);
    session.line("1");
    std::unique_ptr<game::GameState> state;
    ::testing::internal::CaptureStderr();
    {
        testSupport::PipeHangBreaker breaker(config());
        state = start();
        EXPECT_FALSE(breaker.stop()) << "start-up waited on the pipe";
    }
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(read_cells(), std::vector<Cell>{LANGUAGE_FIELD});
    EXPECT_EQ(state->terminalSettings.lang, "english");
    EXPECT_EQ(fs::symlink_status(config()).type(), fs::file_type::regular);
    EXPECT_EQ(read_bytes(config()), "lang = \"english\"");
    if (odd.elsewhereIsAPipe) {
        EXPECT_EQ(fs::symlink_status(elsewhere).type(), fs::file_type::fifo);
    } else {
        EXPECT_EQ(read_bytes(elsewhere), "the player's own notes");
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, LanguageFileInTheWay,
    ::testing::Values(OddLanguageFile{"linkToAFile",
                                      [](const fs::path& config, const fs::path& elsewhere) {
                                          fs::create_symlink(elsewhere, config);
                                      },
                                      false},
                      OddLanguageFile{"namedPipe",
                                      [](const fs::path& config, const fs::path&) {
                                          ASSERT_EQ(::mkfifo(config.c_str(), 0644), 0);
                                      },
                                      false},
                      OddLanguageFile{"linkToANamedPipe",
                                      [](const fs::path& config, const fs::path& elsewhere) {
                                          fs::create_symlink(elsewhere, config);
                                      },
                                      true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- one game per save folder

struct LeavingKey {
    const char* name;
    std::function<void(HeadlessSession&)> press;
};

void PrintTo(const LeavingKey& k, std::ostream* os) {
    *os << k.name;
}

class SaveInUse : public StartUp, public ::testing::WithParamInterface<LeavingKey> {};

// While another game holds the save folder, a second one says so in both languages (its own
// language is not known: that file is in the folder), on the start-up frame and on standard
// error, waits for a key, and ends with its own status, having read and written nothing in
// the folder: no language asked for, no leftover cleared, the save as it was.
TEST_P(SaveInUse, ASecondGameIsToldAndEndsWithoutTouchingTheSave) {
    write_bytes(savefile(), "the other game's save");
    write_bytes(dir.save_folder() / "savefile1.dat.tmp-Ab3dE9", "the other game, saving");
    const std::vector<std::string> before = folder_names(dir.save_folder());

    const OtherGame other(dir.save_folder());
    ASSERT_TRUE(other.holds());
    GetParam().press(session);
    ::testing::internal::CaptureStderr();
    std::unique_ptr<game::GameState> state;
    EXPECT_NO_THROW(state = start()) << "it asked for more than the one key";
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(exitStatus, SAVE_IN_USE_EXIT_STATUS);
    EXPECT_NE(SAVE_IN_USE_EXIT_STATUS, 0);
    EXPECT_FALSE(session.is_open());
    ASSERT_EQ(read_cells(), (std::vector<Cell>{{12, 22}}));
    EXPECT_EQ(text_at(0, 12, 14, 200),
              "Otro Marevanta abierto ya está usando la partida guardada de esta carpeta.");
    EXPECT_EQ(text_at(0, 12, 17, 200),
              "Another Marevanta already open is using the saved game in this folder.");
    EXPECT_EQ(text_at(0, 1, 27, 9), "Marevanta");
    EXPECT_NE(said.find("gameData/save"), std::string::npos) << said;

    const std::vector<std::string> after = folder_names(dir.save_folder());
    EXPECT_EQ(after, before);
    EXPECT_EQ(read_bytes(savefile()), "the other game's save");
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, SaveInUse,
    ::testing::Values(LeavingKey{"enter", [](HeadlessSession& s) { s.line(""); }},
                      LeavingKey{"escape", [](HeadlessSession& s) { s.escape(); }},
                      LeavingKey{"closedWindow", [](HeadlessSession& s) { s.close_window(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A game holds its save folder for as long as it runs; a game started in another folder (as
// tests do, one after another in one process) lets the first go and holds the second.
TEST_F(StartUp, TheSaveFolderStaysLockedAndTheLockFollowsTheFolder) {
    write_bytes(config(), "lang = \"english\"");
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(free_to_lock(dir.save_folder()));
    ASSERT_NE(start(), nullptr) << "started again in the same folder, it still holds it";
    EXPECT_FALSE(free_to_lock(dir.save_folder()));

    const fs::path first = dir.save_folder();
    testSupport::TempGameDir elsewhere;
    write_bytes(elsewhere.save_folder() / "config.ini", "lang = \"english\"");
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(free_to_lock(first));
    EXPECT_FALSE(free_to_lock(elsewhere.save_folder()));
}

// At start-up, with the folder held, temporary files of saves and language files cut short
// are cleared; nothing else is, however like them it looks.
TEST_F(StartUp, LeftoversOfSavesCutShortAreClearedAndNothingElse) {
    write_bytes(config(), "lang = \"english\"");
    for (const char* leftover : {"savefile1.dat.tmp-Ab3dE9", "savefile1.dat.tmp-000000"})
        write_bytes(dir.save_folder() / leftover, "{\"format\": 1, \"curr");
    write_bytes(dir.save_folder() / "config.ini.tmp-x9Yz01", "lang = \"eng");
    const std::vector<std::string> kept = {
        "config.ini",
        "other.dat.tmp-Ab3dE9",
        "savefile1.dat.tmp",
        "savefile1.dat.tmp-Ab3dE",
        "savefile1.dat.tmp-Ab3dE9x",
        "savefile1.dat.tmp-Ab_dE9",
        "savefile1.dat.tmp-FOLDER",
        "savefile1.dat.tmp-LINK00",
    };
    for (const std::string& name : kept) {
        if (name.ends_with("FOLDER")) {
            fs::create_directory(dir.save_folder() / name);
        } else if (name.ends_with("LINK00")) {
            fs::create_symlink("nowhere", dir.save_folder() / name);
        } else if (name != "config.ini") {
            write_bytes(dir.save_folder() / name, "kept");
        }
    }
    ASSERT_NE(start(), nullptr);
    const std::vector<std::string> names = folder_names(dir.save_folder());
    EXPECT_EQ(names, kept);
}

// ---------------------------------------------------------------- when the machine fails

TEST_F(StartUp, StartedAwayFromItsDataTheGameSaysWhereToStartIt) {
    const fs::path elsewhere = dir.path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::current_path(elsewhere);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(start(), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    fs::current_path(dir.path());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_NE(said.find("gameData/"), std::string::npos) << said;
    EXPECT_NE(said.find("scripts/play"), std::string::npos) << said;
    EXPECT_TRUE(session.reads().empty());
    EXPECT_FALSE(fs::exists(elsewhere / "gameData"));
}

TEST_F(StartUp, ASaveFolderThatCannotBeMadeIsReportedAndPlayGoesOn) {
    write_bytes(dir.path() / "gameData" / "save", "a file where the folder should be");
    session.line("2");
    ::testing::internal::CaptureStderr();
    const auto state = start();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(state, nullptr);
    EXPECT_NE(said.find("gameData/save"), std::string::npos) << said;
    EXPECT_NE(said.find("config.ini"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot be locked"), std::string::npos) << said;
    EXPECT_EQ(state->terminalSettings.lang, "spanish");
    EXPECT_NE(entityChecks::get_player_noindex(state->currentZone), nullptr);
}

TEST_F(StartUp, ALanguageFileThatCannotBeReadOrWrittenIsReportedAndTheChoiceHolds) {
    fs::create_directories(config());  // a folder where the file should be
    session.line("english");
    ::testing::internal::CaptureStderr();
    const auto state = start();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(read_cells(), std::vector<Cell>{LANGUAGE_FIELD});
    EXPECT_NE(said.find("cannot read the language file"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot write the language file"), std::string::npos) << said;
    EXPECT_EQ(state->terminalSettings.lang, "english");
    EXPECT_EQ(state->generalSettings.selected_language, "english");
}

}  // namespace
}  // namespace specialScreens
