// Colour markup of printed text: "[color=NAME]" ... "[/color]" (and the same
// with "bkcolor" for the background) push and pop colours; "[[" and "]]" are
// literal brackets; everything else is printed as it is, one code point per
// cell.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "cellterm/cellterm.hpp"

namespace cellterm::markup {

// One piece of a printed text as the terminal reads it.
struct Piece {
    enum class Kind {
        Character,  // one code point that takes one cell; "[[" and "]]" are one bracket each
        Tag,        // a colour tag: takes no cell
        Control,    // a control character: takes no cell ("\n" starts the next row)
    };
    Kind kind = Kind::Character;
    std::string_view source;  // the bytes it was read from
    char32_t code = 0;        // the code point, for a character or a control character

    // What stands between a tag's brackets ("color=red", "/color").
    std::string_view tag_body() const { return source.substr(1, source.size() - 2); }
};

// Reads a text piece by piece, as printing does: code that measures, wraps or splits markup
// reads it with this too, so that what it measures is what is shown. A "[" opens a tag only
// when the text up to the next "]" is one ("color=...", "bkcolor=...", "/color", "/bkcolor");
// otherwise it is a character, as is every "]" that closes no tag.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool done() const { return pos_ >= text_.size(); }
    // Byte offset of the next piece.
    std::size_t position() const { return pos_; }
    // The next piece; only called while !done().
    Piece next();

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    // The first "]" at or after the last place one was looked for (npos: none there). Kept so
    // that a text of many "[" and few "]" is read in one pass, not searched to its end at each.
    std::size_t close_ = 0;
};

struct Glyph {
    int dx = 0, dy = 0;  // cell offset from where printing starts
    char32_t code = U' ';
    color_t fg = 0, bg = 0;
    bool operator==(const Glyph&) const = default;
};

// The cells a printed text fills, one at a time, starting with colours fg and bg. Tags show no
// cell; "\n" goes to the next row at the starting column; other control characters are
// skipped; invalid UTF-8 gives one U+FFFD per bad byte.
class GlyphReader {
  public:
    GlyphReader(std::string_view text, color_t fg, color_t bg);
    // The next cell, or nothing once the text is read.
    std::optional<Glyph> next();

  private:
    // A stack of colours whose bottom (the colour at the start) is never popped.
    struct ColorStack {
        color_t base;
        std::vector<color_t> pushed;
        color_t top() const { return pushed.empty() ? base : pushed.back(); }
        void pop() {
            if (!pushed.empty()) pushed.pop_back();
        }
    };
    void apply(std::string_view tag);

    Reader reader_;
    ColorStack fg_, bg_;
    int dx_ = 0, dy_ = 0;
};

// Every cell a printed text fills, in order (see GlyphReader).
std::vector<Glyph> parse(std::string_view text, color_t fg, color_t bg);

}  // namespace cellterm::markup
