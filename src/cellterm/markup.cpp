/*
 * Turns markup text into positioned, coloured glyphs. Reader splits the text into pieces:
 * characters, doubled brackets standing for one bracket, known colour tags, and control codes.
 * GlyphReader walks those pieces, pushing and popping colours as tags open and close, and gives
 * each character a cell offset that a newline moves to the next row. parse gathers every glyph at
 * once.
 */
#include "cellterm/markup.hpp"

#include "cellterm/colors.hpp"
#include "cellterm/utf8.hpp"

namespace cellterm::markup {
namespace {

constexpr std::string_view COLOR = "color=", BKCOLOR = "bkcolor=";

// C0 codes and DEL through the C1 range count as control codes, which yield no glyph.
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// True for what stands between the brackets of a tag the terminal knows.
bool is_tag(std::string_view body) {
    return body.starts_with(COLOR) || body.starts_with(BKCOLOR) || body == "/color" ||
           body == "/bkcolor";
}

}  // namespace

Piece Reader::next() {
    // Callers check done() first, since the byte at pos_ is read without a bounds check.
    const std::size_t start = pos_;
    const char c = text_[pos_];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '[' && c != ']') {  // the common case: plain ASCII
        ++pos_;
        return Piece{Piece::Kind::Character, text_.substr(start, 1), byte};
    }
    if (c == '[' || c == ']') {
        // A doubled bracket is one literal bracket spanning two bytes, so "[[" gives a single '['.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c) {  // "[[" or "]]"
            pos_ += 2;
            return Piece{Piece::Kind::Character, text_.substr(start, 2), static_cast<char32_t>(c)};
        }
        if (c == '[') {
            // The reader only moves on, so a "]" found for an earlier "[" is still the first
            // one for this "[" unless it lies before it.
            if (close_ != std::string_view::npos && close_ <= pos_)
                close_ = text_.find(']', pos_ + 1);
            // Only a known tag is taken whole; "[foo]" falls through and yields "[" alone, then
            // "foo]" as plain characters.
            if (close_ != std::string_view::npos &&
                is_tag(text_.substr(pos_ + 1, close_ - pos_ - 1))) {
                pos_ = close_ + 1;
                return Piece{Piece::Kind::Tag, text_.substr(start, pos_ - start), 0};
            }
        }
        ++pos_;
        return Piece{Piece::Kind::Character, text_.substr(start, 1), static_cast<char32_t>(c)};
    }
    // Anything else is a UTF-8 sequence; decode_next moves pos_ past it, so the piece covers all
    // its bytes.
    const char32_t code = utf8::decode_next(text_, pos_);
    return Piece{is_control(code) ? Piece::Kind::Control : Piece::Kind::Character,
                 text_.substr(start, pos_ - start), code};
}

GlyphReader::GlyphReader(std::string_view text, color_t fg, color_t bg)
    : reader_(text), fg_{fg, {}}, bg_{bg, {}} {}

void GlyphReader::apply(std::string_view tag) {
    if (tag.starts_with(COLOR)) {
        fg_.pushed.push_back(colors::from_name(tag.substr(COLOR.size())));
    } else if (tag.starts_with(BKCOLOR)) {
        bg_.pushed.push_back(colors::from_name(tag.substr(BKCOLOR.size())));
    } else if (tag == "/color") {
        fg_.pop();
    } else if (tag == "/bkcolor") {
        bg_.pop();
    }
}

std::optional<Glyph> GlyphReader::next() {
    while (!reader_.done()) {
        const Piece piece = reader_.next();
        switch (piece.kind) {
            case Piece::Kind::Tag:
                apply(piece.tag_body());
                break;
            case Piece::Kind::Control:
                // Newline starts the next row at offset 0; other control codes take no cell.
                if (piece.code == U'\n') {
                    dx_ = 0;
                    ++dy_;
                }
                break;
            case Piece::Kind::Character:
                // Each character takes one cell: "ab\nc" gives offsets (0,0), (1,0), (0,1).
                return Glyph{dx_++, dy_, piece.code, fg_.top(), bg_.top()};
        }
    }
    return std::nullopt;
}

std::vector<Glyph> parse(std::string_view text, color_t fg, color_t bg) {
    std::vector<Glyph> out;
    GlyphReader reader(text, fg, bg);
    while (const std::optional<Glyph> glyph = reader.next()) out.push_back(*glyph);
    return out;
}

}  // namespace cellterm::markup
