#include "cellterm/markup.hpp"

#include "cellterm/colors.hpp"
#include "cellterm/utf8.hpp"

namespace cellterm::markup {
namespace {

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A stack of colours whose bottom (the colour at the start of the call) is never popped.
struct ColorStack {
    std::vector<color_t> colors;
    explicit ColorStack(color_t base) : colors{base} {}
    color_t top() const { return colors.back(); }
    void push(color_t c) { colors.push_back(c); }
    void pop() {
        if (colors.size() > 1) colors.pop_back();
    }
};

// Applies the tag between the brackets if it is one we know; false if it is not a tag.
bool apply_tag(std::string_view tag, ColorStack& fg, ColorStack& bg) {
    constexpr std::string_view COLOR = "color=", BKCOLOR = "bkcolor=";
    if (tag.starts_with(COLOR)) {
        fg.push(colors::from_name(tag.substr(COLOR.size())));
    } else if (tag.starts_with(BKCOLOR)) {
        bg.push(colors::from_name(tag.substr(BKCOLOR.size())));
    } else if (tag == "/color") {
        fg.pop();
    } else if (tag == "/bkcolor") {
        bg.pop();
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::vector<Glyph> parse(std::string_view text, color_t fg, color_t bg) {
    std::vector<Glyph> out;
    out.reserve(text.size());
    ColorStack fgs(fg), bgs(bg);
    int dx = 0, dy = 0;
    const auto emit = [&](char32_t code) {
        out.push_back(Glyph{dx, dy, code, fgs.top(), bgs.top()});
        ++dx;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '[' || c == ']') {
            if (pos + 1 < text.size() && text[pos + 1] == c) {  // "[[" or "]]"
                emit(static_cast<char32_t>(c));
                pos += 2;
                continue;
            }
            if (c == '[') {
                const std::size_t close = text.find(']', pos + 1);
                if (close != std::string_view::npos &&
                    apply_tag(text.substr(pos + 1, close - pos - 1), fgs, bgs)) {
                    pos = close + 1;
                    continue;
                }
            }
            emit(static_cast<char32_t>(c));
            ++pos;
            continue;
        }
        const char32_t code = utf8::decode_next(text, pos);
        if (code == U'\n') {
            dx = 0;
            ++dy;
        } else if (!is_control(code)) {
            emit(code);
        }
    }
    return out;
}

}  // namespace cellterm::markup
