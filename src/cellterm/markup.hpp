// Colour markup of printed text: "[color=NAME]" ... "[/color]" (and the same
// with "bkcolor" for the background) push and pop colours; "[[" and "]]" are
// literal brackets; everything else is printed as it is, one code point per
// cell.
#pragma once

#include <string_view>
#include <vector>

#include "cellterm/cellterm.hpp"

namespace cellterm::markup {

struct Glyph {
    int dx = 0, dy = 0;  // cell offset from where printing starts
    char32_t code = U' ';
    color_t fg = 0, bg = 0;
    bool operator==(const Glyph&) const = default;
};

// The cells a printed text fills, in order, starting with colours fg and bg. Tags show no cell;
// "\n" goes to the next row at the starting column; other control characters are skipped;
// invalid UTF-8 gives one U+FFFD per bad byte.
std::vector<Glyph> parse(std::string_view text, color_t fg, color_t bg);

}  // namespace cellterm::markup
