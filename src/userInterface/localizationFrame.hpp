// What every message of the catalogue shares: choosing the language, filling a
// template in one pass, and the phrases by which things and beings are named.
// Only the catalogue's own source files include this.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "userInterface/localization.hpp"

namespace localization::frame {

using Values = std::vector<std::string>;

// The seven name forms, by the words the messages use for them.
enum class Slot { noun, definite, indefinite, ending, ofThe, pronoun, toThe };

// A name's texts come from the island's data or a save file: they are shown as written, their
// brackets escaped, never read as markup.
std::string slot(const Named& entity, Slot which);
// The entity's noun, as written.
std::string noun(const Named& entity);
// The first character upper case, every other lower case ("a la" -> "A la").
std::string capitalised(std::string_view text);

// Fills each "{}" with the next value, left to right, in one pass: inserted text is
// never scanned again, so braces or markup in a value stay as they are. A template
// with fewer values than placeholders keeps the rest as "{}"; extra values are unused.
std::string fill(std::string_view pattern, const Values& values);

// One language's text: its template and the values that fill it.
struct Text {
    std::string_view pattern;
    Values values = {};
};

// Shows the Spanish text when "lang" is "spanish", else the English one when it is
// "english", else nothing: the frame of every message. One display call.
void show(const TerminalSettings& terminalSettings, TextBuffer& textBuffer, const Text& spanish,
          const Text& english);
// The language's text by "lang", or nullptr for any other language; for the messages
// that show several texts or pace them.
const Text* choose(const TerminalSettings& terminalSettings, const Text& spanish,
                   const Text& english);

// ---- values

// The entity phrase of a slot: three values for "{} [color={}]{}[/color]", the slot
// text (capitalised when asked), the entity's colour and its noun.
Values phrase(const Named& entity, Slot which, bool capitalise = false);

// The possessive pair, a thing held by its owner, for the fragment
// "{} [color={}]{}[/color] {} [color={}]{}[/color]": the thing's definite phrase and
// the owner's ofThe phrase ("el palo de la Botánica").
Values es_possessive(const Named& target, const Named& owner, bool capitalise = false);
// The English pair, for "{} [color={}]{}[/color]{} [color={}]{}[/color]": the owner's
// definite phrase, then the owner's ofThe, the thing's colour and its noun ("the
// Botanist's stick").
Values en_possessive(const Named& target, const Named& owner, bool capitalise = false);

inline void append_value(Values& values, const Values& more) {
    values.insert(values.end(), more.begin(), more.end());
}
inline void append_value(Values& values, std::string_view text) {
    values.emplace_back(text);
}
inline void append_value(Values& values, const std::string& text) {
    values.push_back(text);
}
inline void append_value(Values& values, const char* text) {
    values.emplace_back(text);
}
inline void append_value(Values& values, int number) {
    values.push_back(std::to_string(number));
}

// The values of a template from texts, numbers and phrases, flattened in order:
// values(phrase(target, Slot::definite, true), damage).
template <typename... Parts>
Values values(const Parts&... parts) {
    Values all;
    (append_value(all, parts), ...);
    return all;
}

}  // namespace localization::frame
