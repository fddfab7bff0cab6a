#include "userInterface/terminalManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/terminal.hpp"
#include "platform.hpp"

namespace terminalManager {
namespace {

using Lines = std::vector<std::string>;
using cellterm::testing::HeadlessSession;

// Settings whose text area is `width` columns wide.
TerminalSettings with_line_width(int width) {
    TerminalSettings settings = default_terminal_settings();
    settings.windowWidth = std::to_string(width + settings.indentLeft + settings.indentRight);
    return settings;
}

// The real font, wherever the tests are run from.
TerminalSettings with_project_font() {
    TerminalSettings settings = default_terminal_settings();
    settings.font = MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf";
    return settings;
}

Lines numbered(const std::string& prefix, int from, int to) {
    Lines lines;
    for (int i = from; i < to; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

// --- settings and window ---

TEST(TerminalSettingsTest, WindowConfigurationFromTheDefaults) {
    EXPECT_EQ(window_configuration(default_terminal_settings()),
              "window: title=Marevanta ,size=102x30, cellsize=8x16, "
              "icon=./gameData/graphics/marevanta_icon.ico; "
              "font: ./gameData/fonts/marevanta_mono.ttf, size=18");
}

TEST(TerminalSettingsTest, ValuesAreInsertedAsTheyAre) {
    TerminalSettings settings = default_terminal_settings();
    settings.title = "{} 100%s {0}";
    EXPECT_EQ(window_configuration(settings).substr(0, 30), "window: title={} 100%s {0} ,si");
}

TEST(TerminalSettingsTest, EveryCallMakesItsOwnTable) {
    TerminalSettings first = default_terminal_settings();
    const TerminalSettings second = default_terminal_settings();
    first.lang = "english";
    EXPECT_EQ(second.lang, "spanish");
}

TEST(OpenTerminalTest, AppliesTheSettingsAndShowsTheWindow) {
    HeadlessSession session;
    const TerminalSettings settings = with_project_font();
    open_and_configure_terminal(settings);

    EXPECT_EQ(session.set_calls(), Lines{window_configuration(settings)});
    EXPECT_EQ(session.terminal().window().columns, 102);
    EXPECT_EQ(session.terminal().window().rows, 30);
    EXPECT_EQ(session.terminal().current_color(), cellterm::color_from_name("white"));
    EXPECT_EQ(session.terminal().current_bkcolor(), cellterm::color_from_name("black"));
    EXPECT_TRUE(session.terminal().composing());
    EXPECT_EQ(session.refreshes(), 1);
}

struct ProcessExit {
    int status;
};

// Turns the end of the process into an exception for the length of a test.
class ExitCatcher {
  public:
    ExitCatcher()
        : previous_(platform::set_exit_handler([](int status) { throw ProcessExit{status}; })) {}
    ~ExitCatcher() { platform::set_exit_handler(std::move(previous_)); }

  private:
    platform::ExitHandler previous_;
};

// Runs `start` expecting the process to end; returns its status and what it said.
std::pair<int, std::string> run_to_exit(const std::function<void()>& start) {
    ExitCatcher catcher;
    ::testing::internal::CaptureStderr();
    int status = -1;
    try {
        start();
    } catch (const ProcessExit& exit) {
        status = exit.status;
    }
    return {status, ::testing::internal::GetCapturedStderr()};
}

TEST(OpenTerminalTest, MissingFontStopsWithStatusOne) {
    HeadlessSession session;
    TerminalSettings settings = default_terminal_settings();
    settings.font = "./gameData/fonts/no_such_font.ttf";
    const auto [status, message] = run_to_exit([&] { open_and_configure_terminal(settings); });
    EXPECT_EQ(status, 1);
    EXPECT_NE(message.find("no_such_font.ttf"), std::string::npos) << message;
}

class NoDisplayBackend : public cellterm::testing::HeadlessBackend {
  public:
    bool open(std::string& error) override {
        error = "no display to show the window on";
        return false;
    }
};

TEST(OpenTerminalTest, NoWindowStopsWithStatusOne) {
    std::unique_ptr<cellterm::Terminal> previous = cellterm::install(
        std::make_unique<cellterm::Terminal>(std::make_unique<NoDisplayBackend>()));
    const auto [status, message] =
        run_to_exit([] { open_and_configure_terminal(with_project_font()); });
    cellterm::install(std::move(previous));
    EXPECT_EQ(status, 1);
    EXPECT_NE(message.find("no display to show the window on"), std::string::npos) << message;
}

// --- measuring and wrapping ---

TEST(MeasureTest, CountsCodePointsAndHidesOnlyKnownTags) {
    struct Case {
        std::string line, word;
        int expected;
    };
    const std::vector<Case> cases = {
        {"", "abc", 4},
        {"ab ", "ñá", 6},
        {"[color=red]ab ", "cd[/color]", 6},
        {"[color=transparent][color=grey]", "[/color][/color]", 1},
        {"", "[color=dark red]x", 18},  // not one of the known tags: every character counts
        {"[color=re", "d]x", 13},       // a tag is looked for in each text on its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(measure_string_length(c.line, c.word), c.expected) << c.line << "|" << c.word;
    }
}

TEST(WrapTest, Table) {
    struct Case {
        int width;
        std::string text;
        Lines expected;
    };
    const std::string word64(64, 'y');
    const std::vector<Case> cases = {
        {10, "aaa bbb ccc ddd", {"aaa bbb ", "ccc ddd  "}},
        {10, "one  two", {"one  two "}},
        {10,
         "You see [color=red]a very big wolf[/color] here",
         {"You see [color=red]a ", "very big ", "wolf[/color] here "}},
        {10, "", {""}},
        {10, "   ", {}},
        {10, " a", {" a "}},
        {10, "ñáé íóú", {"ñáé íóú "}},  // 8 columns, though 14 bytes
        {10,
         "[color=red]abcd[/color] [color=sky]efgh[/color]",
         {"[color=red]abcd[/color] [color=sky]efgh[/color] "}},
        {20, "abcdefgh [color=red]d", {"abcdefgh [color=red]d "}},
        {20, "abcdefgh [color=xy]d", {"abcdefgh ", "[color=xy]d  "}},
        {65, word64, {word64 + " "}},
        {65, std::string(65, 'x'), {std::string(64, 'x') + " ", "x  "}},
        {65,
         std::string(100, 'x') + " end",
         {std::string(64, 'x') + " ", std::string(36, 'x') + " end  "}},
        // Broken words keep their tags, their letters and their "[[" escapes whole.
        {10, "[color=red]abcdefghijkl[/color]", {"[color=red]abcdefghi ", "jkl[/color]  "}},
        {10, "ñññññññññññ", {"ñññññññññ ", "ññ  "}},
        {10, "a[[[[[[[[[[", {"a[[[[[[[[ ", "[[  "}},
    };
    for (const Case& c : cases) {
        Lines lines = {"kept"};
        wrap_lines(with_line_width(c.width), c.text, lines);
        Lines expected = c.expected;
        expected.insert(expected.begin(), "kept");
        EXPECT_EQ(lines, expected) << "width " << c.width << ": \"" << c.text << "\"";
    }
}

TEST(WrapTest, EveryLineFitsTheArea) {
    const TerminalSettings settings = default_terminal_settings();
    const std::string text = "[color=grey]" + std::string(30, 'a') + " " + std::string(150, 'b') +
                             "[/color] " + std::string(70, 'c') + " d";
    Lines lines;
    wrap_lines(settings, text, lines);
    EXPECT_EQ(lines.size(), 6u);
    std::string rejoined;
    for (const std::string& line : lines) {
        EXPECT_LE(measure_string_length(line, "") - 1, 65) << line;
        rejoined += line;
    }
    // Nothing lost or doubled by the breaks.
    std::erase(rejoined, ' ');
    std::string unbroken = text;
    std::erase(unbroken, ' ');
    EXPECT_EQ(rejoined, unbroken);
}

// --- colour carry-over ---

TEST(FixColorTest, CarriesTheLastOpenSpan) {
    struct Case {
        Lines lines, expected;
    };
    const std::vector<Case> cases = {
        {{"You see [color=red]a ", "very big ", "wolf[/color] here "},
         {"You see [color=red]a ", "[color=red]very big ", "[color=red]wolf[/color] here "}},
        {{"a [color=red]b[/color] ", "c "}, {"a [color=red]b[/color] ", "c "}},
        {{"[color=red]a [color=sky]b ", "c "}, {"[color=red]a [color=sky]b ", "[color=sky]c "}},
        {{"[color=red]a[/color] [color=pink]b ", "c "},
         {"[color=red]a[/color] [color=pink]b ", "[color=pink]c "}},
        {{"[color=grey]a [ ", "b "}, {"[color=grey]a [ ", "b "}},  // a typed lone "["
        {{"[color=grey]a "}, {"[color=grey]a "}},
    };
    for (const Case& c : cases) {
        Lines lines = c.lines;
        EXPECT_EQ(fix_color(lines), c.expected) << c.lines.front();
    }
}

class TextAreaTest : public ::testing::Test {
  protected:
    void SetUp() override { open_and_configure_terminal(settings); }

    // The text area's rows as shown, from its first column.
    std::string shown(int line) const {
        return session.text(settings.indentLeft, settings.textStartingLine + line, 65);
    }

    HeadlessSession session;
    TerminalSettings settings = with_project_font();
    TextBuffer textBuffer;
};

TEST_F(TextAreaTest, ASpanShowsInItsColourOnEveryLine) {
    const TerminalSettings narrow = [this] {
        TerminalSettings s = settings;
        s.indentRight = 102 - 35 - 10;
        return s;
    }();
    display_text_in_terminal(narrow, textBuffer, "You see [color=red]a very big wolf[/color] here");
    EXPECT_EQ(textBuffer, (Lines{"You see [color=red]a ", "[color=red]very big ",
                                 "[color=red]wolf[/color] here "}));
    const cellterm::color_t red = cellterm::color_from_name("red");
    const cellterm::color_t white = cellterm::color_from_name("white");
    EXPECT_EQ(session.fg(35, 2), white);  // Y
    EXPECT_EQ(session.fg(43, 2), red);    // a
    EXPECT_EQ(session.fg(35, 3), red);    // very
    EXPECT_EQ(session.fg(35, 4), red);    // wolf
    EXPECT_EQ(session.fg(40, 4), white);  // here
    EXPECT_EQ(shown(1).substr(0, 9), "very big ");
}

TEST_F(TextAreaTest, EmptyTextAddsOneEmptyLineAndBlanksNone) {
    display_text_in_terminal(settings, textBuffer, "");
    display_text_in_terminal(settings, textBuffer, "    ");
    EXPECT_EQ(textBuffer, Lines{""});
    // Both are still shown and paced.
    EXPECT_EQ(session.delays(), (std::vector<int>{125, 125}));
    EXPECT_EQ(session.refreshes(), 1 + 2);
}

TEST(AppendTest, ScrollingKeepsTheLength) {
    struct Case {
        Lines buffer, incoming, expected;
    };
    const Lines full = numbered("old", 0, 25);
    Lines fullPlusOne = numbered("old", 1, 25);
    fullPlusOne.push_back("new");
    Lines twentyPlusTen = numbered("old", 10, 20);
    const Lines ten = numbered("new", 0, 10);
    twentyPlusTen.insert(twentyPlusTen.end(), ten.begin(), ten.end());
    const std::vector<Case> cases = {
        {{}, {"a", "b"}, {"a", "b"}},
        {full, {"new"}, fullPlusOne},
        {numbered("old", 0, 20), ten, twentyPlusTen},
        {numbered("old", 0, 3), numbered("new", 0, 30), numbered("new", 27, 30)},
        {{}, numbered("new", 0, 30), numbered("new", 5, 30)},
    };
    const TerminalSettings settings = default_terminal_settings();
    for (const Case& c : cases) {
        TextBuffer buffer = c.buffer;
        EXPECT_EQ(append_to_text_buffer(buffer, c.incoming, settings), c.expected)
            << c.buffer.size() << " + " << c.incoming.size();
    }
}

TEST_F(TextAreaTest, LinesPrintAsStoredAndOnlyTheAreaIsCleared) {
    session.terminal().print(34, 2, "|");    // left of the area: kept
    session.terminal().print(101, 28, "#");  // last cell the area's clearing reaches
    textBuffer = {"100% {} %s {0}", "[color=grey][[x]] {y}[/color]"};
    print_text_buffer(settings, textBuffer);

    EXPECT_EQ(shown(0).substr(0, 14), "100% {} %s {0}");
    EXPECT_EQ(shown(1).substr(0, 9), "[x] {y}  ");
    EXPECT_EQ(session.fg(35, 3), cellterm::color_from_name("grey"));
    EXPECT_EQ(session.text(34, 2, 1), "|");
    EXPECT_EQ(session.text(101, 28, 1), " ");
    EXPECT_EQ(session.delays(), std::vector<int>{125});
    EXPECT_EQ(session.refreshes(), 2);
}

TEST(GenerateTextBufferTest, MakesEmptyLines) {
    EXPECT_EQ(generate_text_buffer(3), (Lines{"", "", ""}));
    EXPECT_TRUE(generate_text_buffer(0).empty());
}

// --- line input ---

TEST_F(TextAreaTest, ReadsBelowTheLastLine) {
    session.line("  Coger PALO  ");
    EXPECT_EQ(read_player_input(settings, textBuffer).text, "  Coger PALO  ");
    textBuffer = generate_text_buffer(25);
    session.line("ñandú");
    EXPECT_EQ(read_player_input(settings, textBuffer).text, "ñandú");

    ASSERT_EQ(session.reads().size(), 2u);
    EXPECT_EQ(session.reads()[0].x, 35);
    EXPECT_EQ(session.reads()[0].y, 2);
    EXPECT_EQ(session.reads()[0].max, 100);
    EXPECT_EQ(session.reads()[0].initial, "");
    EXPECT_EQ(session.reads()[1].y, 27);
}

TEST_F(TextAreaTest, CancelIsNoTypedLine) {
    session.line("system cancelled input").escape().close_window();
    const PlayerInput typed = read_player_input(settings, textBuffer);
    const PlayerInput escaped = read_player_input(settings, textBuffer);
    const PlayerInput closed = read_player_input(settings, textBuffer);

    EXPECT_FALSE(typed.cancelled);
    EXPECT_EQ(typed.text, "system cancelled input");
    EXPECT_TRUE(escaped.cancelled);
    EXPECT_EQ(escaped.text, "");
    EXPECT_FALSE(escaped.closed);
    EXPECT_TRUE(closed.cancelled);
    EXPECT_TRUE(closed.closed);
}

// --- timed dots ---

TEST_F(TextAreaTest, DotsPauseAsTheyShouldAndLeaveTheirLine) {
    using Dots = void (*)(const TerminalSettings&, TextBuffer&);
    struct Case {
        const char* name;
        Dots dots;
        Lines before;
        std::vector<int> delays;
        Lines after;
    };
    const std::vector<Case> cases = {
        {"dots",
         display_loading_dots,
         {"abc "},
         {125, 1000, 125, 1000, 125, 1000},
         {"abc ", "..."}},
        {"slow",
         display_loading_dots_slow,
         {"abc "},
         {125, 1333, 125, 1333, 125, 1333},
         {"abc ", "..."}},
        {"v_slow",
         display_loading_dots_v_slow,
         {"abc "},
         {1000, 125, 2100, 125, 2100, 125, 2100},
         {"abc ", "..."}},
        {"vvv_slow",
         display_loading_dots_vvv_slow,
         {"abc "},
         {2400, 125, 2400, 125, 2400, 125, 2400},
         {"abc ", "..."}},
        {"inline",
         display_loading_dots_inline,
         {"x ", "abc "},
         {1000, 125, 1000, 125, 1000, 125, 1000},
         {"x ", "abc ..."}},
        // With nothing shown yet, the dots start a line of their own.
        {"inline, empty",
         display_loading_dots_inline,
         {},
         {1000, 125, 1000, 125, 1000, 125, 1000},
         {"..."}},
    };
    for (const Case& c : cases) {
        HeadlessSession fresh;  // a clean clock for each
        open_and_configure_terminal(settings);
        TextBuffer buffer = c.before;
        c.dots(settings, buffer);
        EXPECT_EQ(fresh.delays(), c.delays) << c.name;
        EXPECT_EQ(buffer, c.after) << c.name;
        EXPECT_EQ(fresh.text(35, 2 + static_cast<int>(buffer.size()) - 1, 7),
                  buffer.back() + std::string(7 - buffer.back().size(), ' '))
            << c.name;
    }
}

TEST_F(TextAreaTest, DotsScrollAFullBuffer) {
    textBuffer = numbered("line ", 0, 25);
    display_loading_dots(settings, textBuffer);
    Lines expected = numbered("line ", 1, 25);
    expected.push_back("...");
    EXPECT_EQ(textBuffer, expected);
    EXPECT_EQ(shown(24).substr(0, 4), "... ");
    EXPECT_EQ(session.clock_ms(), 3375);
}

}  // namespace
}  // namespace terminalManager
