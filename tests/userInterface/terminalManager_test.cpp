#include "userInterface/terminalManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/markup.hpp"
#include "cellterm/terminal.hpp"
#include "cellterm/utf8.hpp"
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

// --- the language of the moment ---

// Every text the game shows is chosen through language_of: the exact words "spanish" and
// "english" choose their variant, any other value none. "lang" is read afresh on every
// call, so a change holds from the next call on, whichever language came before.
TEST(LanguageOfTest, EachCallChoosesByTheLangOfItsMoment) {
    struct Row {
        std::string lang;
        Language language;
        bool spanish;  // in_language gives the Spanish variant
        bool english;  // ... or the English one; neither for a language the game does not know
    };
    const Row rows[] = {
        {"spanish", Language::spanish, true, false},
        {"english", Language::english, false, true},
        {"none", Language::unknown, false, false},
        {"spanish", Language::spanish, true, false},
        {"Spanish", Language::unknown, false, false},
        {"english", Language::english, false, true},
        {"ENGLISH", Language::unknown, false, false},
        {"spanish ", Language::unknown, false, false},
        {" english", Language::unknown, false, false},
        {"", Language::unknown, false, false},
        {"español", Language::unknown, false, false},
        {"english", Language::english, false, true},
    };
    const std::string spanish = "palo", english = "stick";
    TerminalSettings settings = default_terminal_settings();  // one game's, changed in place
    for (const Row& row : rows) {
        SCOPED_TRACE("lang \"" + row.lang + "\"");
        settings.lang = row.lang;
        EXPECT_EQ(language_of(row.lang), row.language);
        EXPECT_EQ(language_of(settings), row.language);
        const std::string* chosen = in_language(settings, spanish, english);
        EXPECT_EQ(chosen, row.spanish ? &spanish : row.english ? &english : nullptr);
    }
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
        // An escaped bracket shows one bracket; an escaped tag shows all its characters.
        {"[[", "]]", 3},
        {"", "[[color=red]]", 12},
        {"[color=grey][[abc]] ", "[[/color]][/color]", 15},
        {"[[[color=red]a", "", 3},  // "[[" is a bracket, then a real tag
        {"a]", "[", 4},             // lone brackets are one column each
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
        // Broken words keep their tags, their letters and their "[[" escapes whole; an escape
        // shows one bracket and takes one column.
        {10, "[color=red]abcdefghijkl[/color]", {"[color=red]abcdefghi ", "jkl[/color]  "}},
        {10, "ñññññññññññ", {"ñññññññññ ", "ññ  "}},
        {10, "a" + std::string(20, '['), {"a" + std::string(16, '[') + " ", "[[[[  "}},
        {10, "a" + std::string(20, ']'), {"a" + std::string(16, ']') + " ", "]]]]  "}},
        {10, "a[[[[[[[[[", {"a[[[[[[[[[ "}},  // the last "[" is alone: one column too
        {10, "abcd[[color=red]]", {"abcd[[colo ", "r=red]]  "}},  // an escaped tag is text
        {10, "[color=grey]abc[[[[[[[[[[[/color]", {"[color=grey]abc[[[[[[[[[[[/color] "}},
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

// The wrap done the slow way, as the text area is described: the words in a queue, each
// measured whole against the whole line built so far, a word no line can hold cut at the start
// of a line into a head that shows at most W - 1 columns. Only the markup's reading of pieces is
// shared with the game.
class ReferenceWrap {
  public:
    explicit ReferenceWrap(int width) : width_(width) {}

    Lines wrap(std::string_view text) const {
        if (text.empty()) return {""};
        std::deque<std::string> words;
        for (std::size_t start = 0;;) {
            const std::size_t blank = text.find(' ', start);
            words.emplace_back(text.substr(start, blank - start));
            if (blank == std::string_view::npos) break;
            start = blank + 1;
        }
        Lines lines;
        for (;;) {
            std::string line;
            while (!words.empty()) {
                if (line.empty() && 1 + shown(words.front()) > width_) {
                    const std::string word = words.front();
                    const std::size_t cut = head_size(word);
                    words.front() = word.substr(0, cut);
                    if (cut < word.size()) words.insert(words.begin() + 1, word.substr(cut));
                }
                // The first word of a line goes on it whatever its width, so the wrap ends.
                if (!line.empty() && shown(line) + 1 + shown(words.front()) > width_) break;
                line += words.front() + " ";
                words.pop_front();
            }
            if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
            if (words.empty()) return lines;
            words.emplace_back();
        }
    }

  private:
    // Columns a text shows read on its own: the known colour tags none, any other tag all its
    // characters, anything else one.
    static int shown(std::string_view text) {
        static const std::vector<std::string_view> hidden = {
            "[color=red]",     "[color=blue]",        "[color=green]",   "[color=yellow]",
            "[color=orange]",  "[color=grey]",        "[color=gray]",    "[color=flame]",
            "[color=amber]",   "[color=chartreuse]",  "[color=sea]",     "[color=turquoise]",
            "[color=cyan]",    "[color=sky]",         "[color=azure]",   "[color=violet]",
            "[color=purple]",  "[color=fuchsia]",     "[color=magenta]", "[color=pink]",
            "[color=crimson]", "[color=transparent]", "[/color]"};
        int width = 0;
        for (cellterm::markup::Reader reader(text); !reader.done();) {
            const cellterm::markup::Piece piece = reader.next();
            if (piece.kind != cellterm::markup::Piece::Kind::Tag) {
                ++width;
            } else if (std::find(hidden.begin(), hidden.end(), piece.source) == hidden.end()) {
                width += static_cast<int>(cellterm::utf8::length(piece.source));
            }
        }
        return width;
    }

    // The longest head of whole pieces that shows at most W - 1 columns; if even the first
    // piece that shows something is wider, the head up to it. Pieces that show nothing go with
    // the head.
    std::size_t head_size(std::string_view word) const {
        std::vector<std::size_t> ends;
        for (cellterm::markup::Reader reader(word); !reader.done();) {
            reader.next();
            ends.push_back(reader.position());
        }
        std::size_t best = 0;
        for (std::size_t end : ends) {
            const int headWidth = shown(word.substr(0, best));
            const int w = shown(word.substr(0, end));
            if (w <= width_ - 1 || w == headWidth || headWidth == 0) best = end;
        }
        return best;
    }

    int width_;
};

// Texts built of what the game's texts and a save's names can hold: letters, accented ones, a
// letter of four bytes, the game's tags and others, escaped brackets and lone ones, in words of
// every length from none to several lines, with runs of blanks anywhere.
std::string generated_text(std::mt19937& random, int width) {
    static const std::vector<std::string> pieces = {"a",
                                                    "b",
                                                    "c",
                                                    "ñ",
                                                    "á",
                                                    "\xF0\x9D\x84\x9E",
                                                    "[[",
                                                    "]]",
                                                    "[color=red]",
                                                    "[/color]",
                                                    "[color=sky]",
                                                    "[color=nosuch]",
                                                    "[bkcolor=red]",
                                                    "[/bkcolor]",
                                                    "[",
                                                    "]",
                                                    "[color=",
                                                    "\t"};
    // Mostly letters, so that words have widths around the line's.
    std::discrete_distribution<std::size_t> pick{40, 10, 10, 6, 6, 3, 3, 3, 3,
                                                 3,  2,  1,  1, 1, 1, 1, 1, 1};
    std::uniform_int_distribution<int> words(0, 12), blanks(1, 3), chance(0, 9);
    std::uniform_int_distribution<int> length(0, 3 * width);
    std::string text;
    if (chance(random) == 0) text += ' ';
    for (int w = words(random); w > 0; --w) {
        for (int n = chance(random) < 7 ? length(random) % (width + 2) : length(random); n > 0; --n)
            text += pieces[pick(random)];
        text += std::string(chance(random) < 8 ? 1 : blanks(random), ' ');
    }
    if (chance(random) < 5 && !text.empty()) text.pop_back();
    return text;
}

TEST(WrapSlow, GivesTheLinesOfTheReferenceWrap) {
    std::mt19937 random(20240611);
    for (const int width : {2, 3, 4, 5, 7, 10, 16, 33, 65}) {
        const ReferenceWrap reference(width);
        for (int i = 0; i < 400; ++i) {
            const std::string text = generated_text(random, width);
            Lines lines;
            wrap_lines(with_line_width(width), text, lines);
            ASSERT_EQ(lines, reference.wrap(text)) << "width " << width << ": \"" << text << "\"";
        }
    }
}

TEST(WrapTest, AWordOfTwoHundredThousandCharactersGoesOutInLinesOf64) {
    // A name as long as a save could hold one, of letters, accented letters and typed
    // brackets, eight characters to a "Náuf[[r]]o", in a colour span.
    std::string name;
    for (int i = 0; i < 200'000 / 8; ++i) name += "Náuf[[r]]o";
    const std::string word = "[color=yellow]" + name + "[/color]";
    Lines lines;
    wrap_lines(default_terminal_settings(), word + " llega.", lines);

    ASSERT_EQ(lines.size(), 200'000u / 64 + 1);
    std::string rejoined;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_EQ(lines[i].back(), ' ') << "line " << i;
        const std::string piece = lines[i].substr(0, lines[i].size() - 1);
        rejoined += piece;
        // 64 characters shown: the tags show nothing, "[[" and "]]" one bracket each.
        std::string shownText = piece;
        for (const std::string_view hidden : {"[color=yellow]", "[/color]", "[[", "]]"}) {
            const std::size_t keep = hidden.size() == 2 ? 1 : 0;
            for (auto at = shownText.find(hidden); at != std::string::npos;
                 at = shownText.find(hidden, at + keep))
                shownText.erase(at, hidden.size() - keep);
        }
        ASSERT_EQ(cellterm::utf8::length(shownText), 64u) << "line " << i;
    }
    EXPECT_EQ(rejoined, word);
    // The blanks owed to the 3125 breaks fill the last line.
    EXPECT_EQ(lines.back(), "llega." + std::string(59, ' '));
}

TEST(WrapTest, ATagWiderThanTheLineTakesALineOfItsOwn) {
    // A tag of an unknown colour counts all its characters; one wider than any line still goes
    // out, alone, and the wrap goes on after it.
    const std::string tag = "[color=" + std::string(70, 'x') + "]";
    const std::vector<std::pair<std::string, Lines>> cases = {
        {tag, {tag + " "}},
        {"a " + tag + " b", {"a ", tag + " ", "b   "}},
        {tag + "bc", {tag + " ", "bc  "}},
    };
    for (const auto& [text, expected] : cases) {
        Lines lines;
        EXPECT_EQ(wrap_lines(default_terminal_settings(), text, lines), expected) << text;
    }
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
        {{"[color=grey]a "}, {"[color=grey]a "}},
        // Brackets that open no tag are characters, and the span around them goes on: a lone
        // "[", and the typed brackets of an echo, escaped as "[[" and "]]".
        {{"[color=grey]a [ ", "b "}, {"[color=grey]a [ ", "[color=grey]b "}},
        {{"[color=grey][[color=red]] ", "b "}, {"[color=grey][[color=red]] ", "[color=grey]b "}},
        {{"[color=grey][[abc]] ", "b "}, {"[color=grey][[abc]] ", "[color=grey]b "}},
        {{"[color=grey][[/color]] ", "b "}, {"[color=grey][[/color]] ", "[color=grey]b "}},
        {{"[color=grey]a[[[/color] ", "[[color=red]] "},
         {"[color=grey]a[[[/color] ", "[[color=red]] "}},
        {{"[color=red]x [y] ", "z "}, {"[color=red]x [y] ", "[color=red]z "}},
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

// --- the echo of a typed line ---

// The text area as the command reader uses it: a typed line is read at the prompt and shown
// in grey, its brackets escaped.
class EchoTest : public TextAreaTest {
  protected:
    // The rows the echo takes, each read from the text area's first column to the window's
    // edge, and the colour of each of those cells.
    struct Shown {
        std::vector<std::u32string> rows;
        std::vector<std::vector<cellterm::color_t>> colours;
    };

    Shown echo(const TerminalSettings& area, const std::string& typed) {
        textBuffer.clear();
        session.line(typed);
        const PlayerInput input = read_player_input(area, textBuffer);
        display_text_in_terminal(area, textBuffer,
                                 "[color=grey]" + escape_markup(input.text) + "[/color]");
        Shown shown;
        const cellterm::Grid& screen = session.screen();
        for (int row = 0; row < static_cast<int>(textBuffer.size()); ++row) {
            const int y = area.textStartingLine + row;
            std::u32string cells;
            std::vector<cellterm::color_t> colours;
            for (int x = area.indentLeft; x < screen.width(); ++x) {
                const cellterm::Cell& cell = screen.at(x, y);
                cells.push_back(cell.layers.empty() ? U' ' : cell.layers.back().code);
                colours.push_back(cell.layers.empty() ? 0 : cell.layers.back().fg);
            }
            shown.rows.push_back(cells);
            shown.colours.push_back(colours);
        }
        return shown;
    }

    // Settings whose text area is `width` columns wide in the game's window.
    TerminalSettings area_of_width(int width) const {
        TerminalSettings area = settings;
        area.indentRight = 102 - area.indentLeft - width;
        return area;
    }

    const cellterm::color_t grey = cellterm::color_from_name("grey");
};

TEST_F(EchoTest, TypedLinesShowAsTypedOnEveryLine) {
    struct Case {
        std::string typed;
        Lines rows;  // what each line of the echo shows, in grey
    };
    // A text area 12 columns wide: each line shows at most 11 characters and a blank.
    const std::vector<Case> cases = {
        // A typed tag neither colours the next line nor hides: it is 11 characters.
        {"[color=red]abcdefgh tail", {"[color=red]", "abcdefgh", "tail"}},
        // Bracketed text is not carried to the next line.
        {"[abc] defghijk lm", {"[abc]", "defghijk lm"}},
        // Every typed bracket is one bracket on the screen, never halved or doubled.
        {std::string(14, '['), {std::string(11, '['), "[[["}},
        {std::string(14, ']'), {std::string(11, ']'), "]]]"}},
        {"[[ab]] [[[[[[[[[[[[ ]]", {"[[ab]]", "[[[[[[[[[[[", "[ ]]"}},
        // Lone brackets and a typed closing tag at the start and end of lines.
        {"ab[ ]cd [x]y]z[ [/color]q", {"ab[ ]cd", "[x]y]z[", "[/color]q"}},
        {"[ abcdefghij ]", {"[", "abcdefghij", "]"}},
        {"abcdefghi ] k", {"abcdefghi ]", "k"}},
        {"abcdefghi [ k", {"abcdefghi [", "k"}},
        {"abcdefghij[ k", {"abcdefghij[", "k"}},
        {"abcdefghij[[ k", {"abcdefghij[", "[ k"}},
        // A typed tag too long for a line is cut like any word.
        {"[bkcolor=red]x [/bkcolor]", {"[bkcolor=re", "d]x", "[/bkcolor]"}},
    };
    const TerminalSettings area = area_of_width(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Shown shown = echo(area, c.typed);
        ASSERT_EQ(shown.rows.size(), c.rows.size());
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            std::u32string expected = cellterm::utf8::decode(c.rows[row]);
            expected.resize(shown.rows[row].size(), U' ');  // nothing past the text
            EXPECT_EQ(shown.rows[row], expected) << "line " << row;
            for (std::size_t x = 0; x < expected.size(); ++x) {
                if (expected[x] != U' ') {
                    EXPECT_EQ(shown.colours[row][x], grey) << "line " << row << ", cell " << x;
                }
            }
        }
    }
}

TEST_F(EchoTest, TypedBracketsTakeThePlaceOfLetters) {
    // Typed lines of 100 characters that wrap in the game's own text area: one breaks between
    // words, one breaks a word too long for any line. Brackets and tags put anywhere in them
    // must show exactly where letters would, in the same grey.
    std::string words;
    for (int i = 0; i < 9; ++i) words += (i > 0 ? " " : "") + std::string(10, 'a' + i);
    const std::vector<std::string> lines = {
        words, "ab cd " + std::string(70, 'e') + " " + std::string(23, 'f')};
    const std::vector<std::string> marks = {"[",     "]",           "[[",      "]]",
                                            "[abc]", "[color=red]", "[/color]"};
    std::map<std::tuple<std::size_t, std::size_t, std::size_t>, Shown> lettersShown;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (const std::string& mark : marks) {
            for (std::size_t at = 0; at + mark.size() <= lines[line].size(); ++at) {
                std::string typed = lines[line];
                typed.replace(at, mark.size(), mark);
                // The same line with a letter of its own in each of the mark's places.
                const auto key = std::tuple{line, at, mark.size()};
                if (!lettersShown.contains(key)) {
                    std::string letters = lines[line];
                    letters.replace(at, mark.size(), std::string(mark.size(), '#'));
                    lettersShown[key] = echo(settings, letters);
                }
                Shown expected = lettersShown[key];
                std::size_t next = 0;
                for (std::u32string& row : expected.rows) {
                    for (char32_t& cell : row) {
                        if (cell == U'#') cell = static_cast<unsigned char>(mark[next++]);
                    }
                }
                ASSERT_EQ(next, mark.size());
                const Shown shown = echo(settings, typed);
                ASSERT_EQ(shown.rows, expected.rows) << typed;
                ASSERT_EQ(shown.colours, expected.colours) << typed;
            }
        }
    }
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
