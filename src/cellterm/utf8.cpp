/*
 * Converts between UTF-8 bytes and code points. decode_next reads one sequence and moves a byte
 * cursor; decode, length and drop_last each loop it over a string, while encode loops append over
 * code points. Every failed decode still moves the cursor by one byte, so these loops always end
 * on malformed text.
 */
#include "cellterm/utf8.hpp"

namespace cellterm::utf8 {

// `pos` must be below text.size(); every caller here loops only while that holds. On success `pos`
// moves past the whole sequence, on failure by exactly one byte.
char32_t decode_next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte's high bits give the count of continuation bytes. `min` is the smallest code
    // point that needs that length, so overlong forms such as C0 80 are rejected below.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return REPLACEMENT;
    }
    // The sequence needs bytes pos to pos+extra, so pos+extra must be below the size. E2 82 at the
    // end of the text yields U+FFFD.
    if (pos + extra >= text.size()) {  // truncated sequence
        ++pos;
        return REPLACEMENT;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. That is at least 0x80 and not a
    // surrogate, so it is accepted and `pos` advances by 2.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return REPLACEMENT;
    }
    pos += extra + 1;
    return cp;
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(decode_next(text, pos));
    return out;
}

void append(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF are written as U+FFFD. Example: U+20AC becomes E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) append(out, cp);
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) decode_next(text, pos);
    return n;
}

// `last` ends at the start of the final decoded unit, so "ab€" gives "ab". A trailing invalid byte
// counts as one unit, so only that byte is dropped.
std::string drop_last(std::string_view text) {
    std::size_t pos = 0, last = 0;
    while (pos < text.size()) {
        last = pos;
        decode_next(text, pos);
    }
    return std::string(text.substr(0, last));
}

}  // namespace cellterm::utf8
