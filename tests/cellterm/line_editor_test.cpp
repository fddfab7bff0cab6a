// The line editor of read_str, driven by scripted key presses.
#include <gtest/gtest.h>

#include <functional>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"

namespace cellterm {
namespace {

using testing::HeadlessSession;

constexpr color_t BLACK = 0xFF000000;
constexpr color_t MAP_BK = 0xFF181818;

struct GameWindow : HeadlessSession {
    explicit GameWindow(testing::OnExhausted on_exhausted = testing::OnExhausted::Throw)
        : HeadlessSession(on_exhausted) {
        EXPECT_TRUE(set("window: size=102x30"));
        composition(TK_ON);
    }
    // The visible field of the prompt, blanks at the end trimmed.
    std::string prompt_row() const {
        std::string row = text(35, 2, 67);
        return row.erase(row.find_last_not_of(' ') + 1);
    }
};

TEST(LineEditorTest, ScriptsAtTheCommandPrompt) {
    struct Case {
        const char* name;
        std::function<void(HeadlessSession&)> script;
        int code;
        std::string text;
        bool closed;
        std::string shown;  // the prompt row after the read
    };
    const std::string a120(120, 'a'), a100(100, 'a'), a67(67, 'a');
    const Case cases[] = {
        {"a command", [](auto& s) { s.line("coger palo"); }, 10, "coger palo", false, "coger palo"},
        {"accented letters count once", [](auto& s) { s.line("ñandú"); }, 5, "ñandú", false,
         "ñandú"},
        {"blanks and case kept", [](auto& s) { s.line("  Sí  "); }, 6, "  Sí  ", false, "  Sí"},
        {"no markup in typed text", [](auto& s) { s.line("[color=red]%s{}"); }, 15,
         "[color=red]%s{}", false, "[color=red]%s{}"},
        {"at most 100, 67 shown", [&](auto& s) { s.line(a120); }, 100, a100, false, a67},
        {"at most 100, one key at a time",
         [](auto& s) {
             for (int i = 0; i < 120; ++i) s.type("a");
             s.enter();
         },
         100, a100, false, a67},
        {"backspace after an accent", [](auto& s) { s.type("á").backspace().line("a"); }, 1, "a",
         false, "a"},
        {"backspace on an empty field", [](auto& s) { s.type("ab").backspace(5).line("c"); }, 1,
         "c", false, "c"},
        {"control characters are not typed",
         [](auto& s) {
             s.line(
                 "a\tb\x7f\xc2\x85"
                 "c\n");
         },
         3, "abc", false, "abc"},
        {"empty line", [](auto& s) { s.enter(); }, 0, "", false, ""},
        {"escape cancels", [](auto& s) { s.type("1").escape(); }, TK_INPUT_CANCELLED, "", false,
         "1"},
        {"window close cancels", [](auto& s) { s.type("cerrar").close_window(); },
         TK_INPUT_CANCELLED, "", true, "cerrar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow s;
        c.script(s);
        const ReadResult r = read_str(35, 2, "", 100);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.closed, c.closed);
        EXPECT_EQ(s.prompt_row(), c.shown);
        EXPECT_EQ(s.pending_input(), 0u);
        EXPECT_FALSE(s.backend().caret());  // hidden once the read is over
    }
}

TEST(LineEditorTest, ShortFieldsAndInitialText) {
    GameWindow s;
    s.line("cargar partida guardada");  // 23 letters do not fit in 20
    EXPECT_EQ(read_str(38, 22, "", 20).text, "cargar partida guard");
    EXPECT_EQ(s.text(38, 22, 21), "cargar partida guard ");

    s.line("x");
    const ReadResult none = read_str(0, 0, "", 0);
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.text, "");

    s.line("c");
    const ReadResult more = read_str(0, 1, "ab\x01", 20);
    EXPECT_EQ(more.code, 3);
    EXPECT_EQ(more.text, "abc");

    s.line("ñandú");  // the field runs off the right edge
    EXPECT_EQ(read_str(99, 3, "", 100).text, "ñandú");
    EXPECT_EQ(s.text(99, 3, 3), "ñan");
}

TEST(LineEditorTest, TypedTextStaysInTheCurrentColours) {
    GameWindow s;
    color("light blue");
    bkcolor("#181818");
    s.line("sí");
    read_str(35, 2, "", 100);
    EXPECT_EQ(s.text(35, 2, 3), "sí ");
    EXPECT_EQ(s.fg(36, 2), color_from_name("light blue"));
    EXPECT_EQ(s.bg(36, 2), MAP_BK);
    EXPECT_EQ(s.bg(37, 2), MAP_BK);  // the whole field
    EXPECT_EQ(s.bg(35 + 67 - 1, 2), MAP_BK);
    EXPECT_EQ(s.bg(34, 2), BLACK);
    EXPECT_EQ(s.scene(), s.screen());  // the scene holds it too
}

TEST(LineEditorTest, EachReadShowsTheSceneAndStartsWithABlankField) {
    GameWindow s;
    s.register_tiles(0x1100, 72, 2, 1);
    print(38, 14, "Select language:");  // never refreshed: the read shows it
    put(40, 20, 0x1147);                // a tile where the field will be
    std::vector<std::string> seen;
    s.on_read([&](const testing::ReadCall& call, HeadlessSession& session) {
        seen.push_back(session.row_text(14).substr(38, 16) + "|" + session.text(call.x, call.y, 6) +
                       "|");
        EXPECT_EQ(session.backend().caret()->x, call.x);
    });
    s.line("abcdef").line("xy");
    EXPECT_EQ(read_str(38, 20, "", 20).text, "abcdef");
    EXPECT_EQ(read_str(38, 20, "", 20).text, "xy");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Select language:|      |", "Select language:|      |"}));
    EXPECT_EQ(s.text(38, 20, 6), "xy    ");
    for (int x = 38; x < 58; ++x) EXPECT_LE(s.scene().at(x, 20).layers.size(), 1u) << x;
    EXPECT_EQ(s.refreshes(), 0);  // showing the scene for a read is not a refresh
    ASSERT_EQ(s.reads().size(), 2u);
    EXPECT_EQ(s.reads()[1].x, 38);
    EXPECT_EQ(s.reads()[1].y, 20);
    EXPECT_EQ(s.reads()[1].max, 20);
    EXPECT_EQ(s.reads()[1].result.text, "xy");
}

TEST(LineEditorTest, CaretFollowsTheTextWhileInsideTheField) {
    GameWindow s;
    color("pink");
    std::vector<std::optional<Caret>> carets;
    s.type("ab");
    s.on_read([&](const testing::ReadCall&, HeadlessSession& session) {
        carets.push_back(session.backend().caret());
    });
    s.enter();
    read_str(100, 0, "", 3);  // the field runs past the window's edge
    ASSERT_EQ(carets.size(), 1u);
    ASSERT_TRUE(carets[0]);
    EXPECT_EQ(carets[0]->x, 100);
    EXPECT_EQ(carets[0]->fg, color_from_name("pink"));

    s.on_read([&](const testing::ReadCall&, HeadlessSession& session) {
        carets.push_back(session.backend().caret());
    });
    s.enter();
    read_str(0, 0, "abc", 3);  // full field: no caret
    ASSERT_EQ(carets.size(), 2u);
    EXPECT_FALSE(carets[1]);
}

TEST(LineEditorTest, RunningOutOfScript) {
    {
        GameWindow s;
        s.type("abc");
        EXPECT_THROW(read_str(35, 2, "", 100), testing::ScriptExhausted);
    }
    GameWindow s(testing::OnExhausted::Cancel);
    s.type("abc");
    const ReadResult r = read_str(35, 2, "", 100);
    EXPECT_EQ(r.code, TK_INPUT_CANCELLED);
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.closed);
}

TEST(LineEditorDeathTest, EndlessQuestionsStopTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GameWindow s(testing::OnExhausted::Cancel);
            s.line("tal vez");
            for (;;) read_str(35, 2, "", 100);
        },
        ::testing::ExitedWithCode(testing::EXHAUSTED_EXIT_STATUS), "reads in a row");
}

}  // namespace
}  // namespace cellterm
