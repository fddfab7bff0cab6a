// Every command word of both languages typed at the prompt of a game in each language:
// alone, and followed by a name that matches nothing. Each word must be understood as its
// command, with that command's answer in the language in force; a word the game did not
// know would get "did not understand" instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/inputParser.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

namespace loc = localization;
using cellterm::testing::HeadlessSession;
using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;
using Shows = std::function<void(const TerminalSettings&, TextBuffer&)>;

// The words with answers of their own, swept by their own tests below.
const std::vector<std::string> kCloseWords{"cerrar", "salir", "close", "exit", "quit"};
// Swept under its own command key "closenow". The close test types it with "now" after it, with no
// answer queued, and expects the window to be shut.
const std::vector<std::string> kHiddenCloseWords{"closenow"};
// The only look words that lead on to the hands and upgrades checks. The parser also lists them
// under the look command, so they appear in both sweeps.
const std::vector<std::string> kCheckWords{"comprobar", "mirar", "check", "look"};
const std::vector<std::string> kSaveWords{"guardar", "save"};
const std::vector<std::string> kLoadWords{"cargar", "load"};

// A direction word and the way it walks.
struct Way {
    std::string word;
    // Steps on the island grid. North lowers y and west lowers x, so "n" from (5, 4) walks to (5,
    // 3) and "o" walks to (4, 4).
    int dx, dy;
};
// Compared word for word with the parser's direction_words() in the first test. A direction added
// to the parser fails there until it is listed here with its step.
const std::vector<Way> kWays{{"n", 0, -1},   {"norte", 0, -1}, {"north", 0, -1}, {"s", 0, 1},
                             {"sur", 0, 1},  {"south", 0, 1},  {"e", 1, 0},      {"este", 1, 0},
                             {"east", 1, 0}, {"o", -1, 0},     {"w", -1, 0},     {"oeste", -1, 0},
                             {"west", -1, 0}};

// One command: its words, and what the game answers to a word alone and to a word
// followed by a name that matches nothing, with whether that answer used the turn.
struct Command {
    // The key the sweep test matches against a command name in the parser's command_words(). It
    // must be spelled as the parser spells it.
    const char* name;
    std::vector<std::string> words;
    // Writes the expected answer into a buffer that already holds the echo. `echoed` calls it
    // after the grey line.
    Shows alone;
    // The hasInputAction expected after the word alone. With an unknown name, every command is
    // expected to leave it false.
    bool aloneUsesTheTurn;
    Shows withUnknownName;
};

// Builds a new list on each call, so a test can change an entry's answer without touching the next
// call's list.
std::vector<Command> commands() {
    // Wraps a localization function of any type into a Shows by copying it into the closure. This
    // lets every table entry hold the same std::function type.
    const auto say = [](auto message) -> Shows {
        return [message](const TerminalSettings& ts, TextBuffer& tb) { message(ts, tb); };
    };
    // Look's answer depends on the zone, so the table leaves it empty. The test that sweeps look
    // replaces it.
    const Shows nothing = [](const TerminalSettings&, TextBuffer&) {};
    return {
        {"jump", {"saltar", "jump"}, say(loc::act_jump_1), true, say(loc::ip_jump_error_1)},
        {"help", {"ayuda", "help"}, say(loc::act_help_1), true, say(loc::ip_help_error_1)},
        {"look",
         {"mirar", "observar", "inspeccionar", "comprobar", "ver", "percibir", "look", "observe",
          "inspect", "check", "see", "perceive"},
         nothing,  // the zone's description: filled in by the test, which knows the zone
         true,
         say(loc::ip_look_error_1)},
        {"take",
         {"coger", "agarrar", "equipar", "sujetar", "instalar", "aceptar", "take", "grab", "equip",
          "hold", "pick", "install", "accept"},
         say(loc::ip_take_error_7),
         false,
         say(loc::ip_take_error_1)},
        {"drop",
         {"soltar", "desequipar", "dejar", "quitar", "quitarme", "quitarse", "quitarte",
          "desinstalar", "tirar", "lanzar", "drop", "release", "remove", "uninstall", "throw",
          "launch"},
         say(loc::ip_drop_error_3),
         false,
         say(loc::ip_drop_error_1)},
        {"go",
         {"ir", "andar", "caminar", "moverse", "correr", "escapar", "huir", "go", "walk", "move",
          "run", "escape", "flee"},
         say(loc::ip_go_error_2),
         false,
         say(loc::ip_go_error_2)},
        {"read",
         {"leer", "reproducir", "decodificar", "descodificar", "abrir", "desbloquear", "read",
          "play", "decode", "open", "unlock"},
         say(loc::ip_read_error_4),
         false,
         say(loc::ip_read_error_1)},
        {"talk",
         {"hablar", "conversar", "preguntar", "cotillear", "discutir", "dialogar", "decir", "talk",
          "speak", "ask", "chat", "gossip", "converse", "discuss", "dialogue"},
         say(loc::ip_talk_4),
         false,
         say(loc::ip_talk_1)},
        {"attack",
         {"atacar", "golpear", "pegar", "matar", "disparar", "machacar", "aplastar", "petar",
          "aporrear", "destruir", "aniquilar", "reventar", "attack", "hit", "punch", "kick", "kill",
          "shoot"},
         say(loc::ip_attack_4),
         false,
         say(loc::ip_attack_error_1)},
        {"steal",
         {"robar", "mangar", "sisar", "hurtar", "choricear", "chorizar", "steal", "rob", "snatch",
          "thieve"},
         say(loc::ip_steal_error_8),
         false,
         say(loc::ip_steal_error_1)},
        {"use",
         {"usar", "interaccionar", "interactuar", "use", "interact"},
         say(loc::ip_use_error_3),
         false,
         say(loc::ip_use_error_1)},
        {"give",
         {"dar", "regalar", "ofrecer", "entregar", "give", "gift", "offer"},
         say(loc::ip_give_error_8),
         false,
         say(loc::ip_give_error_1)},
    };
}

// A game on a small window whose typed lines go through the real prompt.
struct Prompt {
    // These are declared before the session and the world, so they are built first and destroyed
    // last. The game directory and exit trap therefore outlast everything that uses them.
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    std::unique_ptr<HeadlessSession> session = std::make_unique<HeadlessSession>();
    testSupport::World world;

    explicit Prompt(const std::string& lang) : world(lang) {
        auto& ts = world.terminalSettings;
        // Both delays are set to 0 so a typed line runs through without waiting.
        ts.delay = 0;
        ts.turnDelay = 0;
        // With a larger buffer, an answer could be cut at the top and no longer equal `echoed`'s
        // whole expectation.
        ts.textBufferSize = 40;  // every answer stays whole in the text area
        // Keeps the settings' width but makes the window 60 rows tall.
        cellterm::set("window: size=" + ts.windowWidth + "x60");
    }

    // Types the line (and the answers to any question it asks) and reads it at the prompt.
    void type(const std::string& line, const std::vector<std::string>& answers = {}) {
        // Emptied so that afterwards the buffer holds only this line's echo and answer, which the
        // tests compare whole.
        world.textBuffer.clear();
        // Reset so the flag read afterwards reflects this line alone, not an earlier one.
        world.generalSettings.hasInputAction = false;
        session->line(line);
        // Queued after the line in order, so a question the command asks reads them as its
        // answers.
        for (const auto& answer : answers) session->line(answer);
        inputParser::listen_to_player(world.terminalSettings, world.textBuffer, world.currentZone,
                                      world.currentMap, world.generalSettings);
    }

    // The grey echo of the line, then what `shows` shows.
    TextBuffer echoed(const std::string& line, const Shows& shows) {
        TextBuffer expected;
        terminalManager::display_text_in_terminal(
            world.terminalSettings, expected,
            "[color=grey]" + terminalManager::escape_markup(line) + "[/color]");
        shows(world.terminalSettings, expected);
        return expected;
    }
};

// The sweeps here hold their own lists of words, so that a word the parser files under the
// wrong command fails; every word the parser knows must be in them, under its command.
TEST(Vocabulary, TheSweepsHoldEveryWordOfTheParserUnderItsCommand) {
    // Starts from the commands with their own tests. The loop below adds each command of the table
    // by its name.
    std::map<std::string, std::vector<std::string>> swept{{"close", kCloseWords},
                                                          {"closenow", kHiddenCloseWords},
                                                          {"check", kCheckWords},
                                                          {"save", kSaveWords},
                                                          {"load", kLoadWords}};
    for (const Command& command : commands()) swept[command.name] = command.words;
    std::map<std::string, std::vector<std::string>> known;
    for (const inputParser::CommandWords& command : inputParser::command_words())
        known[std::string(command.command)].assign(command.words.begin(), command.words.end());
    // `swept[command]` inserts an empty list for a command no sweep holds. Every parser word then
    // shows as missing, and the reverse check below still passes, since the parser knows that
    // command.
    for (const auto& [command, words] : known) {
        testSupport::expect_same_names(
            words, "the parser's words for " + command, swept[command],
            "the words tests/play/vocabulary_test.cpp sweeps for " + command);
    }
    // The reverse check: a command swept here that the parser does not list fails, even if its
    // word lists would match.
    for (const auto& [command, words] : swept) {
        EXPECT_TRUE(known.contains(command))
            << "tests/play/vocabulary_test.cpp sweeps the command " << command
            << ", which the parser's command_words() does not list";
    }
    std::vector<std::string> ways;
    for (const Way& way : kWays) ways.push_back(way.word);
    const std::vector<std::string_view> directions = inputParser::direction_words();
    // Compared as names, in both directions, against the words of kWays.
    testSupport::expect_same_names({directions.begin(), directions.end()},
                                   "the parser's direction words", ways,
                                   "kWays in tests/play/vocabulary_test.cpp");
}

TEST(Vocabulary, EveryCommandWordIsUnderstoodAloneAndWithAName) {
    for (const std::string lang : {"spanish", "english"}) {
        Prompt game(lang);
        game.world.place_player_at(5, 4);  // a pond with nobody about
        const classes::zone& zone = game.world.currentZone;
        // Taken by copy, so look's replacement answer changes only this iteration's entry.
        for (Command command : commands()) {
            if (std::string(command.name) == "look")
                command.alone = [&zone](const TerminalSettings& ts, TextBuffer& tb) {
                    actions::look_around(ts, tb, zone);
                };
            for (const std::string& word : command.words) {
                SCOPED_TRACE("\"" + word + "\" in a game in " + lang);
                game.type(word);
                EXPECT_EQ(game.world.textBuffer, game.echoed(word, command.alone));
                EXPECT_EQ(game.world.generalSettings.hasInputAction, command.aloneUsesTheTurn);

                // A name no thing or being of that pond carries. Each command's not-found answer
                // is expected, not its action.
                const std::string named = word + " xyzzy";
                game.type(named);
                EXPECT_EQ(game.world.textBuffer, game.echoed(named, command.withUnknownName));
                EXPECT_FALSE(game.world.generalSettings.hasInputAction);
            }
        }
    }
}

TEST(Vocabulary, TheCloseWordsAskFirstAndTheHiddenOneClosesTheWindow) {
    for (const std::string lang : {"spanish", "english"}) {
        Prompt game(lang);
        for (const std::string& word : kCloseWords) {
            SCOPED_TRACE("\"" + word + "\" in a game in " + lang);
            // The "n" declines the confirmation question, so the game stays open for the next
            // close word.
            game.type(word, {"n"});  // the question, declined
            EXPECT_EQ(game.world.textBuffer,
                      game.echoed(word, [](const TerminalSettings& ts, TextBuffer& tb) {
                          loc::act_close_1(ts, tb);
                          loc::act_close_2(ts, tb);
                      }));
            // Asking and declining still counts as the turn's action.
            EXPECT_TRUE(game.world.generalSettings.hasInputAction);
            // A close word followed by anything is answered with the close error, not the
            // question.
            game.type(word + " ya");
            EXPECT_EQ(game.world.textBuffer, game.echoed(word + " ya", [](auto& ts, auto& tb) {
                loc::ip_close_error_1(ts, tb);
            }));
        }
        // Typed last in each language because it shuts the window. The next language's Prompt
        // starts a new session.
        game.type(kHiddenCloseWords.front() + " now");
        EXPECT_FALSE(cellterm::is_open());
        EXPECT_TRUE(game.world.generalSettings.hasInputAction);
    }
}

TEST(Vocabulary, EveryDirectionWordAloneWalksThatWay) {
    for (const std::string lang : {"spanish", "english"}) {
        Prompt game(lang);
        for (const Way& way : kWays) {
            SCOPED_TRACE("\"" + way.word + "\" in a game in " + lang);
            // Put back before each word so every walk starts from the same cell. For example,
            // "este" is expected to end at (6, 4).
            game.world.place_player_at(5, 4);  // open meadows and forest on every side
            game.type(way.word);
            EXPECT_EQ(game.world.generalSettings.player_coordinates,
                      (classes::Coordinates{5 + way.dx, 4 + way.dy}));
            EXPECT_TRUE(game.world.generalSettings.hasInputAction);
            // With another word after it, a direction is not understood.
            game.world.place_player_at(5, 4);
            game.type(way.word + " ya");
            EXPECT_EQ(game.world.textBuffer,
                      game.echoed(way.word + " ya", [](const TerminalSettings& ts, TextBuffer& tb) {
                          loc::ip_noInput_error_1(ts, tb);
                      }));
            EXPECT_EQ(game.world.generalSettings.player_coordinates, (classes::Coordinates{5, 4}));
        }
    }
}

TEST(Vocabulary, SaveAndLoadWordsAloneOrWithTheirObject) {
    for (const std::string lang : {"spanish", "english"}) {
        Prompt game(lang);
        const std::filesystem::path savefile = game.dir.save_folder() / "savefile1.dat";
        for (const std::string& word : kSaveWords) {
            // The empty entry is the word alone. The other entries carry a leading space, and both
            // languages' objects are tried in a game of either language.
            for (const std::string object : {"", " juego", " partida", " game", " file"}) {
                SCOPED_TRACE("\"" + word + object + "\" in a game in " + lang);
                // Removed before each save, so the file's existence afterwards shows that this
                // save wrote it.
                std::filesystem::remove(savefile);
                game.type(word + object);
                EXPECT_TRUE(std::filesystem::exists(savefile));
                EXPECT_EQ(game.world.textBuffer, game.echoed(word + object, loc::act_save_1));
                // Saving is expected to leave the turn unused.
                EXPECT_FALSE(game.world.generalSettings.hasInputAction);
            }
        }
        // Runs after the saves, so a save file is there to load.
        for (const std::string& word : kLoadWords) {
            for (const std::string object : {"", " juego", " partida", " game", " file"}) {
                SCOPED_TRACE("\"" + word + object + "\" in a game in " + lang);
                game.type(word + object);
                EXPECT_EQ(game.world.textBuffer, game.echoed(word + object, loc::act_load_1));
                EXPECT_FALSE(game.world.generalSettings.hasInputAction);
            }
        }
    }
}

TEST(Vocabulary, TheHandsAndUpgradesWordsReachTheCheckOnlyAfterACheckWord) {
    // The look words absent from kCheckWords. Together with kCheckWords they make up the look
    // command's twelve words.
    const std::vector<std::string> otherLookWords{"observar", "inspeccionar", "ver", "percibir",
                                                  "observe",  "inspect",      "see", "perceive"};
    const std::vector<std::string> handsWords{"manos", "mano", "inventario", "equipamiento",
                                              "hands", "hand", "inventory",  "equipment"};
    const std::vector<std::string> upgradesWords{"mejoras", "mejora", "upgrades", "upgrade"};
    for (const std::string lang : {"spanish", "english"}) {
        Prompt game(lang);
        for (const std::string& look : kCheckWords) {
            for (const std::string& hands : handsWords) {
                SCOPED_TRACE(look + " " + hands + " in a game in " + lang);
                game.type(look + " " + hands);
                EXPECT_EQ(game.world.textBuffer,
                          game.echoed(look + " " + hands, loc::act_check_hands_1));
                // A hands check uses the turn. The upgrades check below asserts only its text.
                EXPECT_TRUE(game.world.generalSettings.hasInputAction);
            }
            for (const std::string& upgrades : upgradesWords) {
                SCOPED_TRACE(look + " " + upgrades + " in a game in " + lang);
                game.type(look + " " + upgrades);
                EXPECT_EQ(game.world.textBuffer,
                          game.echoed(look + " " + upgrades, loc::act_check_upgrades_1));
            }
        }
        for (const std::string& look : otherLookWords) {
            // "manos" and "upgrade", one form from each language, are enough to show the other
            // look words never reach the checks.
            for (const std::string& what : {handsWords.front(), upgradesWords.back()}) {
                SCOPED_TRACE(look + " " + what + " in a game in " + lang);
                game.type(look + " " + what);
                EXPECT_EQ(game.world.textBuffer,
                          game.echoed(look + " " + what, loc::ip_noInput_error_1));
                // The not-understood answer leaves the turn unused.
                EXPECT_FALSE(game.world.generalSettings.hasInputAction);
            }
        }
    }
}

}  // namespace
