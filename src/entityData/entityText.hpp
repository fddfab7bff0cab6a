// What every generator of the catalogue shares: the texts of one language and
// the choice of language when an entity is made.
#pragma once

#include <string>
#include <string_view>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace entityText {

// One language's words for an entity: its name forms, the extra words a player
// may call it by, and what looking at it shows.
struct Texts {
    classes::NameForms name;
    classes::Keywords keywords;
    std::string description;
};

// The Spanish or the English variant by "lang"; nullptr for any other language,
// in which case the entity keeps its empty texts.
using terminalManager::in_language;

template <typename E>
void set_texts(E& entity, const Texts& texts) {
    entity.name = texts.name;
    entity.keywords = texts.keywords;
    entity.description = texts.description;
}

// The regular sets of name forms.
inline classes::NameForms es_masculine(std::string noun) {
    return {std::move(noun), "el", "un", "o", "del", "él", "al"};
}
inline classes::NameForms es_feminine(std::string noun) {
    return {std::move(noun), "la", "una", "a", "de la", "ella", "a la"};
}
inline classes::NameForms es_masculine_plural(std::string noun) {
    return {std::move(noun), "los", "unos", "os", "de los", "ellos", "a los"};
}
inline classes::NameForms es_feminine_plural(std::string noun) {
    return {std::move(noun), "las", "unas", "as", "de las", "ellas", "a las"};
}
// English: `indefinite` is "a" or "an".
inline classes::NameForms en_singular(std::string noun, std::string indefinite = "a") {
    return {std::move(noun), "the", std::move(indefinite), "", "'s", "it", "at the"};
}

}  // namespace entityText
