// The questions of the death screen, the wait for a closing word, and the ending screen in
// the Goddess's room, played headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cellterm/headless.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/specialScreens.hpp"

namespace specialScreens {
namespace {

namespace fs = std::filesystem;
using cellterm::testing::HeadlessSession;
using Script = std::function<void(HeadlessSession&)>;

// The text area after the going-on question has been shown `times` times from `start`.
TextBuffer with_questions(const TerminalSettings& ts, TextBuffer start, int times) {
    HeadlessSession quiet;
    for (int i = 0; i < times; ++i) localization::spec_scre_ask_if_continue_1(ts, start);
    return start;
}

// Runs `body`, which must end the process; gives the exit status.
std::optional<int> exit_status_of(const std::function<void()>& body) {
    try {
        body();
    } catch (const testSupport::ExitCalled& exit) {
        return exit.status;
    }
    return std::nullopt;
}

TEST(GoingOnQuestion, TakesOnlyTheListedAnswersExactlyAsTyped) {
    struct Case {
        const char* what;
        Script script;
        bool goOn;
        int reads;
    };
    const Case cases[] = {
        {"s", [](HeadlessSession& s) { s.line("s"); }, true, 1},
        {"sí", [](HeadlessSession& s) { s.line("sí"); }, true, 1},
        {"si", [](HeadlessSession& s) { s.line("si"); }, true, 1},
        {"y", [](HeadlessSession& s) { s.line("y"); }, true, 1},
        {"yes", [](HeadlessSession& s) { s.line("yes"); }, true, 1},
        {"n", [](HeadlessSession& s) { s.line("n"); }, false, 1},
        {"no", [](HeadlessSession& s) { s.line("no"); }, false, 1},
        {"capitals, blanks and an empty line are no answers",
         [](HeadlessSession& s) {
             s.line("Sí").line("SI").line("Yes").line("N").line(" s").line("no ").line("").line(
                 "n");
         },
         false, 8},
        {"the words a cancel once stood for are just words",
         [](HeadlessSession& s) { s.line("system cancelled input").line("si"); }, true, 2},
        {"Escape is no answer", [](HeadlessSession& s) { s.escape().escape().line("yes"); }, true,
         3},
        {"a closed window declines", [](HeadlessSession& s) { s.close_window(); }, false, 1},
        {"a closed window after other lines declines",
         [](HeadlessSession& s) { s.line("quizá").escape().close_window(); }, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool withQuestion : {true, false}) {
            HeadlessSession session;
            const TerminalSettings ts = testSupport::settings_in("spanish");
            TextBuffer textBuffer{"earlier line"};
            c.script(session);
            const bool goOn = withQuestion ? ask_if_continue(ts, textBuffer)
                                           : ask_if_continue_no_question(ts, textBuffer);
            EXPECT_EQ(goOn, c.goOn);
            EXPECT_EQ(session.reads().size(), static_cast<std::size_t>(c.reads));
            EXPECT_EQ(session.pending_input(), 0u);  // every line was read
            // The question before every read, or nothing at all; typed lines are never shown.
            EXPECT_EQ(textBuffer, with_questions(ts, {"earlier line"}, withQuestion ? c.reads : 0));
        }
    }
}

// A player who walks north and looks around while the death lines show: neither line answers
// the question, which is asked once and answered by what is typed once it shows.
TEST(GoingOnQuestion, KeysTypedDuringTheDeathLinesDoNotAnswerIt) {
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    testSupport::World world("spanish");
    world.terminalSettings.delay = 0;
    world.terminalSettings.turnDelay = 0;
    session.typed_ahead().line("n").line("mirar");
    session.line("s");

    player_dead(world.terminalSettings, world.textBuffer, world.currentMap, world.currentZone,
                world.generalSettings);

    ASSERT_EQ(session.reads().size(), 1u);
    EXPECT_EQ(session.reads()[0].result.text, "s");
    EXPECT_EQ(session.pending_input(), 0u);
    EXPECT_TRUE(session.is_open());
    EXPECT_EQ(world.generalSettings.should_display_dict, classes::DisplayFlags{});
}

TEST(ClosingWord, EndsTheProcessWithoutSavingOnlyOnAListedWord) {
    struct Case {
        const char* what;
        Script script;
        int reads;
    };
    const Case cases[] = {
        {"cerrar", [](HeadlessSession& s) { s.line("cerrar"); }, 1},
        {"salir", [](HeadlessSession& s) { s.line("salir"); }, 1},
        {"close", [](HeadlessSession& s) { s.line("close"); }, 1},
        {"exit", [](HeadlessSession& s) { s.line("exit"); }, 1},
        {"quit", [](HeadlessSession& s) { s.line("quit"); }, 1},
        {"capitals, blanks, answers and Escape are read past",
         [](HeadlessSession& s) {
             s.line("Cerrar").line("QUIT").line(" exit").line("s").line("").escape().line("quit");
         },
         7},
        {"a closed window", [](HeadlessSession& s) { s.close_window(); }, 1},
        {"a closed window after Escape", [](HeadlessSession& s) { s.escape().close_window(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testSupport::TempGameDir dir;
        testSupport::ExitTrap trap;
        HeadlessSession session;
        const TerminalSettings ts = testSupport::settings_in("english");
        TextBuffer textBuffer{"Type \"close\" to exit."};
        c.script(session);

        EXPECT_EQ(exit_status_of([&] { wait_for_close(ts, textBuffer); }), 0);
        EXPECT_EQ(session.reads().size(), static_cast<std::size_t>(c.reads));
        EXPECT_FALSE(session.is_open());
        EXPECT_EQ(textBuffer, TextBuffer{"Type \"close\" to exit."});
        EXPECT_FALSE(fs::exists(dir.save_folder()));
    }
}

// The player in the Goddess's room, as the move leaves it, with the panels' tiles at hand.
struct InTheRoom {
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    testSupport::World world{"spanish"};
    std::optional<cellterm::Grid> sceneAtFirstRead;

    InTheRoom() {
        world.open_panels(session);
        world.place_player_at(11, 2);
        world.generalSettings.statistics.npcs_killed = 1;
        session.on_read([this](const cellterm::testing::ReadCall&, HeadlessSession& s) {
            if (!sceneAtFirstRead) sceneAtFirstRead = s.scene();
        });
    }

    std::optional<int> enter() {
        auto& w = world;
        return exit_status_of([&] {
            enter_goddess_room(w.terminalSettings, w.textBuffer, w.generalSettings, w.currentMap,
                               w.currentZone);
        });
    }
};

// The ending's own sequence, replayed on a terminal of its own with the same answer: what
// it shows and how long it pauses.
struct Replay {
    TextBuffer textBuffer;
    std::vector<int> delays;
};
Replay ending_sequence(const testSupport::World& world, const std::string& answer) {
    HeadlessSession quiet;
    quiet.line(answer);
    Replay replay;
    localization::spec_scre_endgame_room_full(world.terminalSettings, replay.textBuffer,
                                              world.generalSettings);
    replay.delays = quiet.delays();
    return replay;
}

TEST(EndingScreen, DrawsThePanelsPlaysTheEndingAndWaitsForAClosingWord) {
    InTheRoom room;
    // The answer to the Goddess, then lines that do not close, then the closing word.
    room.session.line("s").line("Salir").escape().line("salir");
    const Replay expected = ending_sequence(room.world, "s");

    EXPECT_EQ(room.enter(), 0);

    // Both panels were there from the start, the room uncovered and the player on it.
    ASSERT_TRUE(room.sceneAtFirstRead.has_value());
    const cellterm::Grid& scene = *room.sceneAtFirstRead;
    EXPECT_EQ(scene.at((2 + 11) * 2, 3 + 2).layers.back().code, U'\x110F');
    EXPECT_EQ(room.world.currentMap.icon_map[11][2].level, 2);
    EXPECT_EQ(room.world.currentMap.icon_map[10][3].level, 1);
    ASSERT_FALSE(scene.at(2, 16).layers.empty());
    EXPECT_EQ(scene.at(2, 16).layers.back().code, U'\x1128');  // the status panel's frame
    EXPECT_EQ(room.session.text(5, 17, 10), "SAL: 10/10");

    // The ending showed what it shows, with its pauses and nothing more; the closing word
    // came after it, and nothing was saved.
    EXPECT_EQ(room.world.textBuffer, expected.textBuffer);
    EXPECT_EQ(room.session.delays(), expected.delays);
    EXPECT_EQ(room.session.pending_input(), 0u);
    EXPECT_FALSE(room.session.is_open());
    EXPECT_FALSE(fs::exists(room.dir.save_folder()));
}

// Keys typed while the scene plays do not answer the Goddess, and those typed during the
// ending are no closing word: each question takes only what is typed once it shows.
TEST(EndingScreen, KeysTypedAheadAnswerNeitherTheGoddessNorTheClosingWord) {
    InTheRoom room;
    room.session.typed_ahead().line("s");  // taken in during the scene
    room.session.on_read([](const cellterm::testing::ReadCall& call, HeadlessSession& s) {
        if (call.number == 1) {
            s.line("n");
            s.typed_ahead().line("cerrar");  // typed during the ending
        } else {
            s.line("salir");
        }
    });
    const Replay refused = ending_sequence(room.world, "n");

    EXPECT_EQ(room.enter(), 0);

    const auto& reads = room.session.reads();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].result.text, "n");
    EXPECT_EQ(reads[1].result.text, "salir");
    EXPECT_EQ(room.world.textBuffer, refused.textBuffer);
    EXPECT_EQ(room.session.pending_input(), 0u);
}

TEST(EndingScreen, AClosedWindowEndsItWithoutSaving) {
    InTheRoom room;
    room.session.close_window();
    EXPECT_EQ(room.enter(), 0);
    EXPECT_FALSE(room.session.is_open());
    EXPECT_FALSE(fs::exists(room.dir.save_folder()));
    EXPECT_EQ(room.session.pending_input(), 0u);
}

}  // namespace
}  // namespace specialScreens
