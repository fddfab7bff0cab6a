// The line editor of read_str, driven by scripted key presses, and by key presses sent to
// the real window.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"
#include "cellterm/utf8.hpp"
#include "support/gameTestSupport.hpp"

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
    const std::string a120(120, 'a'), a100(100, 'a'), a66(66, 'a');
    const Case cases[] = {
        {"a command", [](auto& s) { s.line("coger palo"); }, 10, "coger palo", false, "coger palo"},
        {"accented letters count once", [](auto& s) { s.line("ñandú"); }, 5, "ñandú", false,
         "ñandú"},
        {"blanks and case kept", [](auto& s) { s.line("  Sí  "); }, 6, "  Sí  ", false, "  Sí"},
        {"no markup in typed text", [](auto& s) { s.line("[color=red]%s{}"); }, 15,
         "[color=red]%s{}", false, "[color=red]%s{}"},
        // The window shows the line's end: 66 characters and the caret's cell.
        {"at most 100, 66 shown", [&](auto& s) { s.line(a120); }, 100, a100, false, a66},
        {"at most 100, one key at a time",
         [](auto& s) {
             for (int i = 0; i < 120; ++i) s.type("a");
             s.enter();
         },
         100, a100, false, a66},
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

    s.line("ñandú");  // the field runs off the right edge: its end shows, and the caret's cell
    EXPECT_EQ(read_str(99, 3, "", 100).text, "ñandú");
    EXPECT_EQ(s.text(99, 3, 3), "dú ");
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

TEST(LineEditorTest, CaretFollowsTheText) {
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
    read_str(0, 0, "abc", 3);  // a full field: the caret waits after the text
    ASSERT_EQ(carets.size(), 2u);
    ASSERT_TRUE(carets[1]);
    EXPECT_EQ(carets[1]->x, 3);
}

// --- a line longer than the window shows ---

// 110 characters, no two alike, so that which part of the line shows can be told; some take
// two bytes.
std::u32string distinct_characters() {
    std::u32string out;
    for (char32_t c = U'a'; c <= U'z'; ++c) out += c;
    for (char32_t c = U'A'; c <= U'Z'; ++c) out += c;
    for (char32_t c = U'0'; c <= U'9'; ++c) out += c;
    for (char32_t c = U'À'; out.size() < 110; ++c)
        if (c != U'×' && c != U'÷') out += c;
    return out;
}

// The command prompt's field, from column 35 to the window's edge at column 101, and the
// caret, as the player sees them with the keys typed and the line not yet sent.
struct SeenAtThePrompt {
    std::string field;
    std::optional<Caret> caret;
    std::string read;  // the line once sent
};

SeenAtThePrompt type_at_the_prompt(const std::function<void(HeadlessSession&)>& keys) {
    GameWindow s;
    SeenAtThePrompt seen;
    bool looked = false;
    // Once the keys are taken, the read asks for more: look, then send the line.
    s.backend().set_feeder([&](testing::HeadlessBackend& backend) {
        if (std::exchange(looked, true)) return false;
        seen.field = s.text(35, 2, 67);
        seen.caret = backend.caret();
        backend.push({InputEvent::Kind::Enter, {}});
        return true;
    });
    keys(s);
    seen.read = read_str(35, 2, "", 100).text;
    EXPECT_TRUE(looked);
    return seen;
}

TEST(LineEditorTest, ALongLineShowsItsEndWithTheCaretInsideTheWindow) {
    const std::u32string line = distinct_characters();
    const auto first = [&](std::size_t n) { return utf8::encode(line.substr(0, n)); };
    struct Case {
        const char* name;
        std::size_t typed;       // the first characters of the line, typed
        int backspaces;          // then Backspace so many times
        std::size_t shownFrom;   // the first character the field shows
        std::size_t shownCount;  // how many it shows, blanks after them
        int caretX;
    };
    const Case cases[] = {
        {"10 characters", 10, 0, 0, 10, 45},
        {"66: the caret reaches the last column", 66, 0, 0, 66, 101},
        {"67: the first character scrolls out", 67, 0, 1, 66, 101},
        {"68", 68, 0, 2, 66, 101},
        {"100: the line is full", 100, 0, 34, 66, 101},
        {"105: no more than 100 are taken", 105, 0, 34, 66, 101},
        {"Backspace on a scrolled line", 100, 1, 33, 66, 101},
        {"Backspace back across the scroll point", 68, 2, 0, 66, 101},
        {"Backspace back under the width", 100, 40, 0, 60, 95},
    };
    for (const bool oneGo : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oneGo ? ", typed in one go" : ", key by key"));
            const SeenAtThePrompt seen = type_at_the_prompt([&](HeadlessSession& s) {
                if (oneGo) {
                    s.type(first(c.typed));
                } else {
                    for (char32_t ch : line.substr(0, c.typed)) s.type(utf8::encode({&ch, 1}));
                }
                s.backspace(c.backspaces);
            });
            std::u32string field = line.substr(c.shownFrom, c.shownCount);
            field.resize(67, U' ');
            EXPECT_EQ(seen.field, utf8::encode(field));
            ASSERT_TRUE(seen.caret);
            EXPECT_EQ(seen.caret->x, c.caretX);
            EXPECT_EQ(seen.caret->y, 2);
            EXPECT_EQ(seen.read, first(std::min<std::size_t>(c.typed, 100) - c.backspaces));
        }
    }
}

TEST(LineEditorTest, AShortFieldShowsAllItsTextAndTheCaretAfterIt) {
    // The start-up screens' fields of 20 characters fit the window: nothing scrolls, and once
    // the field is full the caret waits in the cell after it.
    const std::u32string line = distinct_characters();
    for (const auto& [typed, caretX] : {std::pair{19, 57}, {20, 58}, {23, 58}}) {
        SCOPED_TRACE(typed);
        GameWindow s;
        std::optional<Caret> caret;
        s.backend().set_feeder([&](testing::HeadlessBackend& backend) {
            if (caret) return false;
            caret = backend.caret();
            backend.push({InputEvent::Kind::Enter, {}});
            return true;
        });
        s.type(utf8::encode(line.substr(0, static_cast<std::size_t>(typed))));
        const std::string shown = utf8::encode(line.substr(0, std::min(typed, 20)));
        EXPECT_EQ(read_str(38, 20, "", 20).text, shown);
        EXPECT_EQ(s.text(38, 20, 21), shown + std::string(21 - std::min(typed, 20), ' '));
        ASSERT_TRUE(caret);
        EXPECT_EQ(caret->x, caretX);
    }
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

// --- keys typed ahead of the prompt ---

using Kind = InputEvent::Kind;

// Keys pressed on a terminal: while no line is being read, or once a read has started.
class Keyboard : public Observer {
  public:
    virtual void ahead(const InputEvent& key) = 0;
    // The keys to press as soon as the next read starts.
    void at_prompt(std::vector<InputEvent> keys) { prompt_ = std::move(keys); }
    void on_read_start(int, int, std::string_view, int) override {
        for (const InputEvent& key : std::exchange(prompt_, {})) press(key);
    }

  protected:
    virtual void press(const InputEvent& key) = 0;

  private:
    std::vector<InputEvent> prompt_;
};

// The script of the headless terminal.
class ScriptKeys : public Keyboard {
  public:
    explicit ScriptKeys(testing::HeadlessBackend& backend) : backend_(backend) {}
    void ahead(const InputEvent& key) override { backend_.push_ahead(key); }

  protected:
    void press(const InputEvent& key) override { backend_.push(key); }

  private:
    testing::HeadlessBackend& backend_;
};

// SDL's event queue, as the window's keyboard and close button fill it.
class WindowKeys : public Keyboard {
  public:
    void ahead(const InputEvent& key) override { press(key); }
    // An Escape after the prompt's keys: a read that waits for more than a case gives ends
    // cancelled rather than waiting for ever. One left over is dropped at the next pause, as
    // an Escape typed ahead is.
    void on_read_start(int x, int y, std::string_view initial, int max) override {
        Keyboard::on_read_start(x, y, initial, max);
        press({Kind::Escape, {}});
    }

  protected:
    void press(const InputEvent& key) override {
        ASSERT_TRUE(testSupport::push_to_window(key)) << SDL_GetError();
    }
};

// A game's turn seen from the keyboard: keys pressed while the game shows its answers with
// their pauses, then the prompt.
class Turn {
  public:
    Turn(Terminal& terminal, Keyboard& keys) : terminal_(terminal), keys_(keys) {}

    // Typed while no line is being read, a key at a time.
    Turn& ahead(std::string_view text) {
        for (const InputEvent& key : testSupport::keys_typing(text)) keys_.ahead(key);
        return *this;
    }
    Turn& ahead(Kind kind) {
        keys_.ahead({kind, {}});
        return *this;
    }
    // A message shown with its pause.
    Turn& message() {
        terminal_.print(0, 0, "Ves un palo.");
        terminal_.refresh();
        terminal_.delay(1);
        return *this;
    }
    // The prompt: `typed` and `end` pressed there, once the read has started. What it read, as
    // "<cancelled>" or "<closed>" when it was cancelled.
    std::string prompt(std::string_view typed = "", std::optional<Kind> end = Kind::Enter) {
        std::vector<InputEvent> keys = testSupport::keys_typing(typed);
        if (end) keys.push_back({*end, {}});
        keys_.at_prompt(std::move(keys));
        const ReadResult r = terminal_.read_str(0, 2, "", 100);
        if (r.code != TK_INPUT_CANCELLED) return r.text;
        return r.closed ? "<closed>" : "<cancelled>";
    }
    // A question no key typed before it showed may answer: what was typed ahead is dropped,
    // then `typed` and Enter are pressed at it.
    std::string question(std::string_view typed) {
        terminal_.drop_typed_ahead();
        return prompt(typed);
    }

  private:
    Terminal& terminal_;
    Keyboard& keys_;
};

TEST(LineEditorTest, KeysTypedAheadReachTheNextReadInTheWindowAsInScripts) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>(Turn&)> play;
        std::vector<std::string> read;
    };
    using Lines = std::vector<std::string>;
    const Case cases[] = {
        {"across a pause",
         [](Turn& t) { return Lines{t.ahead("dos").message().prompt()}; },
         {"dos"}},
        {"across several messages",
         [](Turn& t) {
             t.ahead("d").message().message().ahead("o").message().ahead("s").message();
             return Lines{t.prompt()};
         },
         {"dos"}},
        {"while the game works, with no pause",
         [](Turn& t) { return Lines{t.ahead("dos").prompt()}; },
         {"dos"}},
        {"ahead, then at the prompt",
         [](Turn& t) { return Lines{t.ahead("d").message().prompt("os")}; },
         {"dos"}},
        {"Backspace typed ahead",
         [](Turn& t) {
             t.ahead("dox").message().ahead(Kind::Backspace).ahead("s").message();
             return Lines{t.prompt()};
         },
         {"dos"}},
        {"an Enter typed ahead answers the next read",
         [](Turn& t) {
             t.ahead("uno").ahead(Kind::Enter).ahead("d").message();
             Lines read{t.prompt("", std::nullopt)};
             read.push_back(t.message().prompt("os"));
             return read;
         },
         {"uno", "dos"}},
        {"Escape typed ahead is dropped",
         [](Turn& t) {
             t.ahead("d").ahead(Kind::Escape).message().ahead("os").ahead(Kind::Escape);
             return Lines{t.prompt()};
         },
         {"dos"}},
        {"Escape at the prompt still cancels",
         [](Turn& t) { return Lines{t.ahead("dos").message().prompt("", Kind::Escape)}; },
         {"<cancelled>"}},
        {"a close during a pause cancels the next read",
         [](Turn& t) {
             t.ahead("d").ahead(Kind::CloseRequest).message().message();
             return Lines{t.prompt("os")};
         },
         {"<closed>"}},
        // A player walking north and looking around while the death lines show.
        {"keys typed during the death lines do not answer the question",
         [](Turn& t) {
             t.message().ahead("n").ahead(Kind::Enter).message().ahead("look").ahead(Kind::Enter);
             t.message().ahead("lo");
             return Lines{t.question("s")};
         },
         {"s"}},
        {"the same keys typed ahead of a command prompt still reach it",
         [](Turn& t) {
             t.message().ahead("n").ahead(Kind::Enter).message().ahead("look").ahead(Kind::Enter);
             t.message().ahead("lo");
             Lines read{t.prompt("", std::nullopt)};
             read.push_back(t.prompt("", std::nullopt));
             read.push_back(t.prompt("ok"));
             return read;
         },
         {"n", "look", "look"}},
        {"keys typed with no pause before the question do not answer it",
         [](Turn& t) { return Lines{t.ahead("n").ahead(Kind::Enter).question("s")}; },
         {"s"}},
        {"a close among the dropped keys still cancels the question",
         [](Turn& t) {
             t.message().ahead("n").ahead(Kind::CloseRequest).message();
             return Lines{t.question("s")};
         },
         {"<closed>"}},
        {"a close among keys not yet taken in still cancels the question",
         [](Turn& t) { return Lines{t.ahead("n").ahead(Kind::CloseRequest).question("s")}; },
         {"<closed>"}},
    };
    for (const bool window : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(window ? "window: " : "script: ") + c.name);
            std::unique_ptr<Terminal> terminal;
            std::shared_ptr<Keyboard> keys;
            if (window) {
                terminal = std::make_unique<Terminal>(make_sdl_backend_for_tests(false));
                keys = std::make_shared<WindowKeys>();
            } else {
                auto backend = std::make_unique<testing::HeadlessBackend>();
                keys = std::make_shared<ScriptKeys>(*backend);
                terminal = std::make_unique<Terminal>(std::move(backend));
            }
            ASSERT_TRUE(terminal->open()) << terminal->last_error();
            ASSERT_TRUE(terminal->set("window: size=20x4"));
            terminal->set_observer(keys);
            Turn turn(*terminal, *keys);
            EXPECT_EQ(c.play(turn), c.read);
            terminal->close();
        }
    }
}

}  // namespace
}  // namespace cellterm
