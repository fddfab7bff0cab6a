// Small text helpers for the game's UTF-8 strings: lengths in code points,
// case changes that know accented letters, and splitting at blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace textUtils {

// Number of code points (one per character cell); an invalid byte counts as one.
std::size_t length(std::string_view text);

// Every capital letter of ASCII, Latin-1 Supplement and Latin Extended-A to its
// small letter ("Náufrago" -> "náufrago", "ESPAÑOL" -> "español"); every other
// character, accents, blanks and punctuation included, is kept as it is.
std::string lower(std::string_view text);

// The opposite mapping, over the same letters.
std::string upper(std::string_view text);

// The first code point upper-cased and the rest lower-cased ("ÁRBOL" -> "Árbol").
std::string capitalize(std::string_view text);

// Words separated by any run of whitespace (blank, tab, newline, carriage
// return, vertical tab, form feed); no empty words.
std::vector<std::string> split_whitespace(std::string_view text);

// Split at every single blank (U+0020), keeping empty words: "a  b" gives
// {"a", "", "b"} and "" gives {""}.
std::vector<std::string> split_at_blanks(std::string_view text);

// The words joined with `separator` between them.
std::string join(const std::vector<std::string>& words, std::string_view separator);

}  // namespace textUtils
