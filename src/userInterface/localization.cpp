// The catalogue's frame. The messages themselves live beside it, one source file
// per family: localizationComplaints.cpp (ip_), localizationResults.cpp (act_),
// localizationScreens.cpp (dial_, creat_act_, spec_scre_), localizationSystem.cpp (sys_).
#include "userInterface/localization.hpp"

#include <stdexcept>

#include "textUtils.hpp"
#include "userInterface/localizationFrame.hpp"

namespace localization {

// Picks the constructor by the entity's dynamic type, trying a thing before a being, and assigns
// the result to itself. An entity that casts to both is therefore named as a thing.
Named::Named(const classes::Entity& entity) {
    if (const auto* thing = dynamic_cast<const classes::itemBase*>(&entity)) {
        *this = Named(*thing);
    } else if (const auto* being = dynamic_cast<const classes::creatureBase*>(&entity)) {
        *this = Named(*being);
    } else {
        // Neither cast succeeded, so there are no name forms, colour or description to point at.
        throw std::invalid_argument("a message can only name a thing or a being");
    }
}

namespace frame {

namespace {

// Returns a reference into `forms` itself, so the text stays valid only as long as the named
// entity does.
const std::string& form(const classes::NameForms& forms, Slot which) {
    switch (which) {
        case Slot::noun:
            return forms.noun;
        case Slot::definite:
            return forms.definite;
        case Slot::indefinite:
            return forms.indefinite;
        case Slot::ending:
            return forms.ending;
        case Slot::ofThe:
            return forms.ofThe;
        case Slot::pronoun:
            return forms.pronoun;
        case Slot::toThe:
            return forms.toThe;
    }
    // Reached only for a Slot outside the listed cases, such as one cast from an integer; the noun
    // is the fall-back.
    return forms.noun;
}

}  // namespace

// Escaped so that markup characters in a stored name cannot open or close spans in the message
// around it.
std::string slot(const Named& entity, Slot which) {
    return terminalManager::escape_markup(form(entity.name(), which));
}

std::string noun(const Named& entity) {
    return slot(entity, Slot::noun);
}

std::string capitalised(std::string_view text) {
    return textUtils::capitalize(text);
}

// Replaces each "{}" left to right with the next value and stops when either runs out. For
// example, "a {} b {}" with {"x"} gives "a x b {}", and values past the last brace are dropped.
std::string fill(std::string_view pattern, const Values& values) {
    std::string out;
    out.reserve(pattern.size() + 16 * values.size());
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t at = pattern.find("{}", pos);
        if (at == std::string_view::npos || next >= values.size()) {
            out.append(pattern.substr(pos));
            break;
        }
        out.append(pattern.substr(pos, at - pos));
        out.append(values[next++]);
        pos = at + 2;
    }
    return out;
}

const Text* choose(const TerminalSettings& terminalSettings, const Text& spanish,
                   const Text& english) {
    // Read afresh on every call: a change of language holds from the next message on.
    return terminalManager::in_language(terminalSettings, spanish, english);
}

void show(const TerminalSettings& terminalSettings, TextBuffer& textBuffer, const Text& spanish,
          const Text& english) {
    const Text* text = choose(terminalSettings, spanish, english);
    // A null choice means a language other than the two, so nothing is shown and the buffer is
    // untouched.
    if (text == nullptr) return;
    // A text without values is shown as it stands, braces and all.
    if (text->values.empty()) {
        terminalManager::display_text_in_terminal(terminalSettings, textBuffer, text->pattern);
    } else {
        terminalManager::display_text_in_terminal(terminalSettings, textBuffer,
                                                  fill(text->pattern, text->values));
    }
}

Values phrase(const Named& entity, Slot which, bool capitalise) {
    const std::string text = slot(entity, which);
    // Three values, in the order every "{} [color={}]{}[/color]" triple reads them: the slot's
    // text (capitalised on request), the span's colour, and the escaped noun.
    return {capitalise ? capitalised(text) : text, entity.displayColor(), noun(entity)};
}

// Two triples, target first: its definite phrase, then the owner's ofThe phrase.
Values es_possessive(const Named& target, const Named& owner, bool capitalise) {
    return values(phrase(target, Slot::definite, capitalise), phrase(owner, Slot::ofThe));
}

// Six values for the English pattern "{} [color={}]{}[/color]{} [color={}]{}[/color]": the owner's
// definite triple, its ofThe slot placed right after the span, then the target's colour and noun
// with no article. `capitalise` touches only the owner's article.
Values en_possessive(const Named& target, const Named& owner, bool capitalise) {
    return values(phrase(owner, Slot::definite, capitalise), slot(owner, Slot::ofThe),
                  target.displayColor(), noun(target));
}

}  // namespace frame
}  // namespace localization
