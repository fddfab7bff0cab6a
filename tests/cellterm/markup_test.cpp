/*
 * Checks the markup parser against tables of inputs: which code points become cells, the colour
 * each cell takes, how the reader cuts text into character, tag and control pieces, how background
 * spans nest, and where newlines move glyphs. Every parse starts from the same fixed base colours,
 * so any cell that no tag reaches must come back with exactly BASE_FG and BASE_BG. Glyph offsets
 * dx and dy are checked relative to the point where printing starts.
 */
#include "cellterm/markup.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/colors.hpp"
#include "cellterm/utf8.hpp"

namespace cellterm {
namespace {

// Both base colours differ from every colour in the table below, so a cell that keeps the starting
// colour cannot be mistaken for a tagged one.
constexpr color_t BASE_FG = 0xFF123456;
constexpr color_t BASE_BG = 0xFF010203;

// One letter per cell: b = the colour printing started with, w = white, and a few named ones.
color_t colour_of(char letter) {
    // The map is built once, and at() throws std::out_of_range for a letter it lacks, so a
    // mistyped letter in a case fails loudly instead of matching some default colour.
    static const std::map<char, color_t> colours{
        {'b', BASE_FG},
        {'w', 0xFFFFFFFF},
        {'r', color_from_name("red")},
        {'p', color_from_name("pink")},
        {'g', color_from_name("grey")},
        {'d', color_from_name("dark red")},
        {'x', 0xFF181818},
    };
    return colours.at(letter);
}

// No case here holds a newline, so each glyph must sit at dx equal to its index and dy of zero.
TEST(MarkupTest, CellsAndColoursOfOneRow) {
    struct Case {
        const char* input;
        const char* cells;    // the code points shown, in order
        const char* colours;  // one letter per cell (see colour_of)
    };
    // Colour tags nest like a stack. In the fifth case, pink opens over red, so "a" is pink; the
    // first close returns to red for "b"; the second returns to the base for "c"; the third finds
    // nothing open and is ignored, leaving "d" at the base.
    const Case cases[] = {
        {"FUE: 2 [color=pink]+ 1[/color]", "FUE: 2 + 1", "bbbbbbbppp"},
        {"a [color=dark red]b[/color] c", "a b c", "bbdbb"},
        {"[color=grey]coger palo", "coger palo", "gggggggggg"},  // open tag, no close
        {"[/color]abc", "abc", "bbb"},                           // close with nothing open
        {"[color=red][color=pink]a[/color]b[/color]c[/color]d", "abcd", "prbb"},
        {"[color=#181818]x", "x", "x"},
        {"[color=mauve]a", "a", "w"},  // unknown names are white
        {"end [", "end [", "bbbbb"},
        {"[foo] [color=red", "[foo] [color=red", "bbbbbbbbbbbbbbbb"},
        {"%s {} %d{0}", "%s {} %d{0}", "bbbbbbbbbbb"},
        {"[[x]]", "[x]", "bbb"},
        {"[[color=red]]a", "[color=red]a", "bbbbbbbbbbbb"},  // escaped tags print as typed
        {"]", "]", "b"},
        {"[COLOR=red]a", "[COLOR=red]a", "bbbbbbbbbbbb"},
        {"ñandú ¿sí?", "ñandú ¿sí?", "bbbbbbbbbb"},
        {"a\tb\x01\x7f\r\xc2\x85"
         "c",
         "abc", "bbb"},                                     // control characters take no cell
        {"a\xff\xc3", "a\xEF\xBF\xBD\xEF\xBF\xBD", "bbb"},  // each bad byte is one U+FFFD
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto glyphs = markup::parse(c.input, BASE_FG, BASE_BG);
        const std::u32string cells = utf8::decode(c.cells);
        const std::string colours = c.colours;
        // These sizes are asserted before the loop, so indexing cells and colours by a glyph's
        // index stays in range.
        ASSERT_EQ(glyphs.size(), cells.size());
        ASSERT_EQ(colours.size(), cells.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].code, cells[i]) << "cell " << i;
            EXPECT_EQ(glyphs[i].fg, colour_of(colours[i])) << "cell " << i;
            // No case uses a background tag, so every cell keeps BASE_BG.
            EXPECT_EQ(glyphs[i].bg, BASE_BG) << "cell " << i;
            EXPECT_EQ(glyphs[i].dx, static_cast<int>(i));
            EXPECT_EQ(glyphs[i].dy, 0);
        }
    }
}

// Each piece keeps its source text. An escaped "[[" or "]]" is a single character piece that
// stands for one cell.
TEST(MarkupTest, ReaderSplitsTextIntoThePiecesPrintingShows) {
    using Kind = markup::Piece::Kind;
    struct Case {
        const char* input;
        std::vector<std::pair<Kind, std::string>> pieces;
    };
    const Case cases[] = {
        {"a[color=red]b[/color]",
         {{Kind::Character, "a"},
          {Kind::Tag, "[color=red]"},
          {Kind::Character, "b"},
          {Kind::Tag, "[/color]"}}},
        {"[[color=]]",  // an escaped tag is characters
         {{Kind::Character, "[["},
          {Kind::Character, "c"},
          {Kind::Character, "o"},
          {Kind::Character, "l"},
          {Kind::Character, "o"},
          {Kind::Character, "r"},
          {Kind::Character, "="},
          {Kind::Character, "]]"}}},
        {"[[[/color]]]]",
         {{Kind::Character, "[["},
          {Kind::Tag, "[/color]"},
          {Kind::Character, "]]"},
          {Kind::Character, "]"}}},
        {"[x][bkcolor=blue]",
         {{Kind::Character, "["},
          {Kind::Character, "x"},
          {Kind::Character, "]"},
          {Kind::Tag, "[bkcolor=blue]"}}},
        {"[color=a b]", {{Kind::Tag, "[color=a b]"}}},
        // Several "[" before one "]": each is read against that same "]".
        {"[a[[b[color=red]",
         {{Kind::Character, "["},
          {Kind::Character, "a"},
          {Kind::Character, "[["},
          {Kind::Character, "b"},
          {Kind::Tag, "[color=red]"}}},
        {"ñ\n[", {{Kind::Character, "ñ"}, {Kind::Control, "\n"}, {Kind::Character, "["}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<Kind, std::string>> pieces;
        // next() is only called while done() is false.
        for (markup::Reader reader(c.input); !reader.done();) {
            const markup::Piece piece = reader.next();
            pieces.emplace_back(piece.kind, std::string(piece.source));
        }
        EXPECT_EQ(pieces, c.pieces) << c.input;
    }
}

// Background spans are tracked apart from foreground spans. The first "[/bkcolor]" restores
// BASE_BG for "d" while red stays on, and the second closes nothing, so "e" stays at the base.
TEST(MarkupTest, BackgroundSpans) {
    const auto glyphs =
        markup::parse("a[bkcolor=#181818]b[color=red]c[/bkcolor]d[/bkcolor]e", BASE_FG, BASE_BG);
    ASSERT_EQ(glyphs.size(), 5u);
    const color_t bgs[] = {BASE_BG, 0xFF181818, 0xFF181818, BASE_BG, BASE_BG};
    const color_t fgs[] = {BASE_FG, BASE_FG, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(glyphs[i].bg, bgs[i]) << i;
        EXPECT_EQ(glyphs[i].fg, fgs[i]) << i;
    }
}

// A newline resets dx to zero and adds one to dy. Two newlines in a row leave row 2 empty, so "d"
// lands at (0, 3).
TEST(MarkupTest, NewlineGoesToTheStartColumnOfTheNextRow) {
    const auto glyphs = markup::parse("ab\n[color=red]c\n\nd", BASE_FG, BASE_BG);
    ASSERT_EQ(glyphs.size(), 4u);
    const std::pair<int, int> at[] = {{0, 0}, {1, 0}, {0, 1}, {0, 3}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::pair(glyphs[i].dx, glyphs[i].dy), at[i]) << i;
    EXPECT_EQ(glyphs[3].fg, 0xFFFF0000u);  // spans run on across rows within one call
}

}  // namespace
}  // namespace cellterm
