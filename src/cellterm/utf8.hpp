// UTF-8 helpers shared by the terminal and the game's text code.
// One code point fills one cell, so every width is a count of code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cellterm::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it.
// Invalid or truncated sequences yield U+FFFD and advance by one byte.
char32_t decode_next(std::string_view text, std::size_t& pos);

// Every code point of the text, invalid bytes as U+FFFD.
std::u32string decode(std::string_view text);

void append(std::string& out, char32_t cp);
std::string encode(std::u32string_view cps);

// Number of code points (invalid bytes count one each).
std::size_t length(std::string_view text);

// The text without its last code point ("" stays "").
std::string drop_last(std::string_view text);

}  // namespace cellterm::utf8
