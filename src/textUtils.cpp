#include "textUtils.hpp"

#include "cellterm/utf8.hpp"

namespace textUtils {

namespace {

// Simple case mappings of the blocks the game's two languages (and any name a
// player might type) need: ASCII, Latin-1 Supplement and Latin Extended-A.
char32_t to_lower(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
    if (cp < 0xC0) return cp;
    // À..Þ, except the multiplication sign.
    if (cp <= 0xDE) return cp == 0xD7 ? cp : cp + 0x20;
    if (cp < 0x100 || cp > 0x17F) return cp;
    if (cp == 0x130) return U'i';  // İ
    if (cp == 0x178) return 0xFF;  // Ÿ
    // Pairs with the capital on the even code point.
    if ((cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
        return cp % 2 == 0 ? cp + 1 : cp;
    // Pairs with the capital on the odd code point.
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return cp % 2 == 1 ? cp + 1 : cp;
    return cp;
}

char32_t to_upper(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    if (cp < 0xE0) return cp;
    // à..þ, except the division sign.
    if (cp <= 0xFE) return cp == 0xF7 ? cp : cp - 0x20;
    if (cp == 0xFF) return 0x178;  // ÿ
    if (cp < 0x100 || cp > 0x17F) return cp;
    if (cp == 0x131) return U'I';  // dotless ı
    if (cp == 0x17F) return U'S';  // long ſ
    if ((cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
        return cp % 2 == 1 ? cp - 1 : cp;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return cp % 2 == 0 ? cp - 1 : cp;
    return cp;
}

// Maps every code point from `from` on; untouched characters keep their very
// bytes, so even invalid UTF-8 passes through unchanged.
template <typename Map>
void map_into(std::string& out, std::string_view text, std::size_t from, Map map) {
    std::size_t pos = from;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = cellterm::utf8::decode_next(text, pos);
        const char32_t mapped = map(cp);
        if (mapped == cp)
            out.append(text.substr(start, pos - start));
        else
            cellterm::utf8::append(out, mapped);
    }
}

// Unicode's white space: what a player may type between words.
bool is_space(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

}  // namespace

std::size_t length(std::string_view text) {
    return cellterm::utf8::length(text);
}

std::string lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    map_into(out, text, 0, to_lower);
    return out;
}

std::string upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    map_into(out, text, 0, to_upper);
    return out;
}

std::string capitalize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    if (pos < text.size()) {
        const char32_t first = cellterm::utf8::decode_next(text, pos);
        const char32_t mapped = to_upper(first);
        if (mapped == first)
            out.append(text.substr(0, pos));
        else
            cellterm::utf8::append(out, mapped);
    }
    map_into(out, text, pos, to_lower);
    return out;
}

std::vector<std::string> split_whitespace(std::string_view text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    std::size_t wordStart = std::string_view::npos;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = cellterm::utf8::decode_next(text, pos);
        if (is_space(cp)) {
            if (wordStart != std::string_view::npos) {
                words.emplace_back(text.substr(wordStart, start - wordStart));
                wordStart = std::string_view::npos;
            }
        } else if (wordStart == std::string_view::npos) {
            wordStart = start;
        }
    }
    if (wordStart != std::string_view::npos) words.emplace_back(text.substr(wordStart));
    return words;
}

std::vector<std::string> split_at_blanks(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            words.emplace_back(text.substr(start));
            return words;
        }
        words.emplace_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

std::string join(const std::vector<std::string>& words, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(words[i]);
    }
    return out;
}

}  // namespace textUtils
