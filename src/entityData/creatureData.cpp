/*
 * Builds the player and the island's creatures from one fixed table of stats and two-language
 * texts, and makes the corpse a killed being leaves. Each public generator passes its Being to the
 * template make. make fetches the row through row(), constructs the object from the row's seven
 * values, then copies in the texts of the language the settings choose. The table's order must
 * follow the enum's, and a static_assert ties its length to Being::count. corpse_of reads only the
 * dead being's name forms and keywords and joins them to fixed Spanish or English words.
 */
#include "entityData/creatureData.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "entityData/entityText.hpp"

namespace creatureData {

namespace {

using entityText::en_singular;
using entityText::es_feminine;
using entityText::es_masculine;
using terminalManager::TerminalSettings;

// Every being this module makes, in the order of the rows below.
enum class Being : std::size_t {
    // The enum value is the row index. player is 0, so its row must come first, and moving a value
    // without moving its row gives a being another's stats.
    player,
    dairyCow,
    magicFrog,
    ionoinsect,
    ionomantis,
    marshLizard,
    crocodile,
    foamBird,
    bee,
    sandSnake,
    // count is no being: it equals the number of rows and is read by the static_assert. A new
    // being goes just before it, with its row at the same place in the table.
    count
};

// attitude is held as a string_view, and in every row it points at a string literal, which lives
// for the whole program. make copies it into a std::string.
struct BeingRow {
    int maxHealth;              // the most health it can have; it starts at full health
    int power;                  // attack value
    int defense;                // defence value
    int skill;                  // compared when someone steals from it or it steals
    int perception;             // compared when the player flees; shown as speed
    int number_of_hands;        // hands for holding things
    std::string_view attitude;  // "violent" beings attack on sight; "passive" and "neutral" don't
    entityText::Texts spanish;  // name forms, keywords and description in Spanish
    entityText::Texts english;  // the same in English
};

// Must not be called with Being::count, which would index one past the last row. The table is a
// function-local static, built once on the first call, and C++ makes that first build thread-safe.
const BeingRow& row(Being being) {
    // Every row gives two hands. The player's English name forms differ from what
    // en_singular("Castaway") would give only in the pronoun, "they" instead of "it". Its Spanish
    // name takes the masculine forms, as the crocodile's does.
    static const BeingRow rows[] = {
        // gen_player
        {.maxHealth = 10,
         .power = 2,
         .defense = 2,
         .skill = 3,
         .perception = 1,
         .number_of_hands = 2,
         .attitude = "passive",
         .spanish = {.name = es_masculine("Náufrago"),
                     .keywords = {"jugador", "jugadora", "náufrago", "naufrago", "mí mismo",
                                  "mí misma", "mi mismo", "mi misma", "mí", "yo"},
                     .description = "Eres tú, con el polvo de la caída todavía sobre el casco."},
         .english = {.name = {"Castaway", "the", "a", "", "'s", "they", "at the"},
                     .keywords = {"player", "myself", "castaway", "me"},
                     .description = "It's you, the dust of your fall still on your hull."}},
        // gen_dairyCow
        {.maxHealth = 10,
         .power = 5,
         .defense = 5,
         .skill = 1,
         .perception = 1,
         .number_of_hands = 2,
         .attitude = "passive",
         .spanish = {.name = es_feminine("vaca lechera"),
                     .keywords = {"vaca", ""},
                     .description = "Un animal plácido, de ubres pesadas, que da leche."},
         .english = {.name = en_singular("dairy cow"),
                     .keywords = {"cow", ""},
                     .description = "A placid, heavy-uddered animal that gives milk."}},
        // gen_magicFrog
        {.maxHealth = 3,
         .power = 2,
         .defense = 3,
         .skill = 3,
         .perception = 1,
         .number_of_hands = 2,
         .attitude = "neutral",
         .spanish = {.name = es_feminine("rana mágica"),
                     .keywords = {"rana", "rana magica"},
                     .description = "Un animal verde y reluciente que bien podría ser venenoso."},
         .english = {.name = en_singular("magic frog"),
                     .keywords = {"frog", ""},
                     .description = "A glistening green animal that may well be poisonous."}},
        // gen_ionoinsect
        {.maxHealth = 3,
         .power = 2,
         .defense = 3,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "violent",
         .spanish = {.name = es_masculine("ionoinsecto"),
                     .keywords = {"insecto", "bicho"},
                     .description =
                         "Su exoesqueleto fucsia brilla como el cristal mojado. Sus alas atrapan "
                         "las partículas radiactivas del aire y, de algún modo, se alimenta de "
                         "su energía."},
         .english = {.name = en_singular("ionoinsect", "an"),
                     .keywords = {"insect", "bug"},
                     .description =
                         "Its fuchsia exoskeleton shines like wet glass. Its wings catch "
                         "radioactive particles from the air, and somehow it feeds on their "
                         "energy."}},
        // gen_ionomantis
        {.maxHealth = 5,
         .power = 7,
         .defense = 3,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "violent",
         .spanish = {.name = es_feminine("ionomantis"),
                     .keywords = {"insecto", "bicho", "mantis"},
                     .description = "Pariente del ionoinsecto, pero más grande, más fuerte y "
                                    "bastante menos amistosa."},
         .english = {.name = en_singular("ionomantis", "an"),
                     .keywords = {"insect", "bug", "mantis"},
                     .description = "A relative of the ionoinsect, but larger, stronger and a "
                                    "good deal less friendly."}},
        // gen_marshLizard
        {.maxHealth = 3,
         .power = 5,
         .defense = 3,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "neutral",
         .spanish = {.name = es_masculine("lagarto de marisma"),
                     .keywords = {"lagarto", "lagarto marisma"},
                     .description = "Es pequeño y del color de la tierra mojada. Corretea a tu "
                                    "alrededor sobre sus seis patas."},
         .english = {.name = en_singular("marsh lizard"),
                     .keywords = {"lizard", ""},
                     .description = "It is small and the colour of wet earth. It darts around "
                                    "you on its six legs."}},
        // gen_crocodile
        {.maxHealth = 7,
         .power = 9,
         .defense = 2,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "violent",
         .spanish = {.name = es_masculine("cocodrilo"),
                     .keywords = {"cocodrilo", "lagarto"},
                     .description = "Un lagarto de un tamaño fuera de lo común. No aparta de ti "
                                    "sus cuatro ojos."},
         .english = {.name = en_singular("crocodile"),
                     .keywords = {"crocodile", "lizard", "croc"},
                     .description = "A lizard of uncommon size. It never takes its four eyes "
                                    "off you."}},
        // gen_foamBird
        {.maxHealth = 4,
         .power = 1,
         .defense = 1,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "neutral",
         .spanish = {.name = es_masculine("pájaro de espuma"),
                     .keywords = {"pajaro de espuma", "pájaro espuma", "pajaro espuma", "pájaro",
                                  "pajaro"},
                     .description = "Vive sobre las olas y solo pisa tierra para criar."},
         .english = {.name = en_singular("foam bird"),
                     .keywords = {"bird", "foambird"},
                     .description = "It lives on the waves and only comes ashore to breed."}},
        // gen_bee
        {.maxHealth = 1,
         .power = 1,
         .defense = 1,
         .skill = 1,
         .perception = 10,
         .number_of_hands = 2,
         .attitude = "neutral",
         .spanish = {.name = es_feminine("abeja"),
                     .keywords = {"abeja", "avispa", "bicho", "insecto"},
                     .description =
                         "Un insecto pequeño, a rayas negras y verdes, con un gran aguijón."},
         .english = {.name = en_singular("bee"),
                     .keywords = {"bee", "wasp", "insect", "bug"},
                     .description = "A small insect striped black and green, with a large sting."}},
        // gen_sandSnake
        {.maxHealth = 5,
         .power = 7,
         .defense = 3,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "violent",
         .spanish = {.name = es_feminine("serpiente de arena"),
                     .keywords = {"serpiente", "serpiente arena"},
                     .description = "Esconde bajo la arena su cuerpo de colores vivos y salta "
                                    "sobre la presa que no la espera."},
         .english = {.name = en_singular("sand snake"),
                     .keywords = {"sand", "snake", "sandsnake"},
                     .description = "It hides its brightly coloured body under the sand and "
                                    "leaps on prey that never sees it coming."}},
    };
    // It counts rows only. Adding a value without a row, or a row without a value, stops the
    // build, but a row placed at the wrong index still compiles and hands its stats to a
    // neighbour.
    static_assert(std::extent_v<decltype(rows)> == static_cast<std::size_t>(Being::count),
                  "one row per being");
    return rows[static_cast<std::size_t>(being)];
}

// `Kind` is classes::player or classes::creature; both take the same seven values.
template <typename Kind>
std::shared_ptr<Kind> make(Being being, const TerminalSettings& terminalSettings) {
    const BeingRow& r = row(being);
    // The seven values go in the constructor's order, maxHealth through attitude. Swapping two of
    // the int arguments would still compile and silently mix up the stats.
    auto made = std::make_shared<Kind>(r.maxHealth, r.power, r.defense, r.skill, r.perception,
                                       r.number_of_hands, std::string(r.attitude));
    // For a language that is neither Spanish nor English no texts come back, so the new being
    // keeps whatever name, keywords and description its constructor left.
    if (const auto* texts = entityText::in_language(terminalSettings, r.spanish, r.english)) {
        entityText::set_texts(*made, *texts);
    }
    return made;
}

}  // namespace

// This is the only generator that builds a classes::player; the rest build classes::creature from
// the same table. The player's numbers are therefore edited in its row, like any animal's.
std::shared_ptr<classes::player> gen_player(const TerminalSettings& terminalSettings) {
    return make<classes::player>(Being::player, terminalSettings);
}
std::shared_ptr<classes::creature> gen_dairyCow(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::dairyCow, terminalSettings);
}
std::shared_ptr<classes::creature> gen_magicFrog(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::magicFrog, terminalSettings);
}
std::shared_ptr<classes::creature> gen_ionoinsect(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::ionoinsect, terminalSettings);
}
std::shared_ptr<classes::creature> gen_ionomantis(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::ionomantis, terminalSettings);
}
std::shared_ptr<classes::creature> gen_marshLizard(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::marshLizard, terminalSettings);
}
std::shared_ptr<classes::creature> gen_crocodile(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::crocodile, terminalSettings);
}
std::shared_ptr<classes::creature> gen_foamBird(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::foamBird, terminalSettings);
}
std::shared_ptr<classes::creature> gen_bee(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::bee, terminalSettings);
}
// The sand snake's numbers match the ionomantis row value for value (5, 7, 3, 1, 3, 2, violent),
// so only their texts tell them apart.
std::shared_ptr<classes::creature> gen_sandSnake(const TerminalSettings& terminalSettings) {
    return make<classes::creature>(Being::sandSnake, terminalSettings);
}

// Takes any creatureBase by const reference and changes nothing on it. Removing the being and
// laying the corpse down are left to the caller.
std::shared_ptr<classes::item> corpse_of(const TerminalSettings& terminalSettings,
                                         const classes::creatureBase& creature) {
    // Mass 1, not holdable and needing 0 hands, in the same order itemData's make passes a row's
    // mass, isHoldable and neededHands.
    auto corpse = std::make_shared<classes::item>(1, false, 0);
    // Only the noun, ofThe and ending of these forms are read.
    const classes::NameForms& dead = creature.name;
    // Texts are joined, never formatted: a being's name is data, whatever it holds.
    const terminalManager::Language language = terminalManager::language_of(terminalSettings);
    // The two languages exclude each other, so at most one block runs. For any other language
    // neither runs, and the corpse keeps the item constructor's texts.
    if (language == terminalManager::Language::spanish) {
        // Spanish names the corpse after the being. For the crocodile, ofThe "del" and noun
        // "cocodrilo" give "cadáver del cocodrilo"; for the frog they give "cadáver de la rana
        // mágica". The corpse's own forms are masculine whatever the being was.
        corpse->name = {.noun = "cadáver " + dead.ofThe + " " + dead.noun,
                        .definite = "el",
                        .indefinite = "el",
                        .ending = "o",
                        .ofThe = "del",
                        .pronoun = "él",
                        .toThe = "al"};
        // The two composite entries use the being's full noun, while the loop below adds forms
        // built on each of its keywords. For the crocodile these entries are "cadaver del
        // cocodrilo" and "cuerpo del cocodrilo".
        corpse->keywords = {"cadaver", "cuerpo", "cadaver " + dead.ofThe + " " + dead.noun,
                            "cuerpo " + dead.ofThe + " " + dead.noun};
        // The being's ending makes the participle agree: ending "o" gives "Asesinado por ti." and
        // the frog's "a" gives "Asesinada por ti."
        corpse->description = "Asesinad" + dead.ending + " por ti.";
        // Entries are not deduplicated: the crocodile's noun here and its first keyword in the
        // loop both add "cocodrilo".
        corpse->keywords.push_back(dead.noun);
        // Each keyword adds three entries. An empty keyword, such as the cow's second, adds the
        // empty string and two entries that end in a space, such as "cadáver de la ".
        for (const std::string& keyword : creature.keywords) {
            corpse->keywords.push_back(keyword);
            corpse->keywords.push_back("cadáver " + dead.ofThe + " " + keyword);
            corpse->keywords.push_back("cadaver " + dead.ofThe + " " + keyword);
        }
    }
    if (language == terminalManager::Language::english) {
        // English puts the possessive after the noun. The crocodile's "'s" gives "crocodile's
        // corpse", and the player's gives "Castaway's corpse".
        corpse->name = {.noun = dead.noun + dead.ofThe + " corpse",
                        .definite = "the",
                        .indefinite = "the",
                        .ending = "",
                        .ofThe = "'s",
                        .pronoun = "it",
                        .toThe = "at the"};
        corpse->keywords = {"corpse", "body", dead.noun + dead.ofThe + " body"};
        // Unlike the Spanish text, this one needs no agreement, so the being's ending goes unused
        // in English.
        corpse->description = "Dead by your own hand.";
        corpse->keywords.push_back(dead.noun);
        // Each keyword adds four entries here. For "croc" they are "croc", "croc's corpse", "croc
        // corpse" and "corpse of the croc".
        for (const std::string& keyword : creature.keywords) {
            corpse->keywords.push_back(keyword);
            corpse->keywords.push_back(keyword + dead.ofThe + " corpse");
            corpse->keywords.push_back(keyword + " corpse");
            corpse->keywords.push_back("corpse of the " + keyword);
        }
    }
    return corpse;
}

}  // namespace creatureData
