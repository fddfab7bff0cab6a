/*
 * Builds the eight upgrades from one static table. Each public gen_ function names an Upgrade
 * value, and make looks up its row through row. make then builds a classes::upgrade from the row's
 * numbers and ability key. It adds the Spanish or English texts that entityText::in_language
 * returns for the terminal settings. The enum value is the array index, so the enum and the table
 * must list upgrades in the same order. Only the read-only table is shared between calls, and
 * every call returns a newly made object.
 */
#include "entityData/upgradeData.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "entityData/entityText.hpp"

namespace upgradeData {

namespace {

using entityText::en_singular;
using entityText::es_feminine;
using entityText::es_feminine_plural;
using entityText::es_masculine;
using terminalManager::TerminalSettings;

// Every upgrade this module makes, in the order of the rows below.
enum class Upgrade : std::size_t {
    // The values 0 to 7 double as row indexes into the table in row, so reordering or inserting
    // here means moving the matching row the same way.
    propeller,
    decoderKey,
    antigrav,
    airFilter,
    radShield,
    templeKey,
    tankTreads,
    spareArm,
    // Not an upgrade: its value, 8, is the number of real upgrades, so it must stay last for the
    // static_assert in row to compare the table length with it.
    count
};

// One language's texts of an upgrade.
struct UpgradeTexts {
    entityText::Texts texts;  // name forms, keywords and description
    std::string text;         // shown on installing it and in the list of installed upgrades
};

// The four combat bonuses count for the player while the upgrade is installed;
// `maxHealth` and `number_of_hands` are added once, on installing.
struct UpgradeRow {
    int mass;                  // kept with the thing; no rule reads it
    bool isHoldable;           // passed on; an upgrade can always be held
    int neededHands;           // hands it takes while a character holds it
    // A view over a string literal, which lives for the whole program, so the table needs no
    // storage of its own; make copies it into a std::string for the upgrade.
    std::string_view ability;  // the key of the player's unlocked_abilities it unlocks
    int maxHealth;             // added to the player's maxHealth and health
    int power;                 // attack bonus
    int defense;               // defence bonus
    int skill;                 // skill bonus
    int perception;            // perception bonus
    int number_of_hands;       // hands added to the player
    // make hands this and english to entityText::in_language, whose result decides which of the
    // two is applied.
    UpgradeTexts spanish;      // texts in Spanish
    UpgradeTexts english;      // texts in English
};

// Returns a reference into a table that lives for the whole program, so callers may keep it;
// upgrade must be one of the eight real values, since count would index one past the end.
const UpgradeRow& row(Upgrade upgrade) {
    // A function-local static, built once on the first call and read-only after. The rows use
    // designated initializers, which C++20 requires in UpgradeRow's declaration order; a field
    // left out would be value-initialized.
    static const UpgradeRow rows[] = {
        // gen_propeller
        {.mass = 3,
         .isHoldable = true,
         .neededHands = 1,
         .ability = "walk_on_water",
         .maxHealth = 2,
         .power = 1,
         .defense = 0,
         .skill = 1,
         .perception = 0,
         .number_of_hands = 0,
         .spanish = {.texts = {.name = es_feminine("hélice"),
                               .keywords = {"helice", ""},
                               .description = "¡Te esperan lugares a los que nadie ha llegado "
                                              "antes!"},
                     .text = "¡Ahora puedes moverte por el Océano!"},
         .english = {.texts = {.name = en_singular("propeller"),
                               .keywords = {"propeller", ""},
                               .description = "Places no one has reached before await you!"},
                     .text = "Now you can move through the Ocean!"}},
        // gen_decoderKey
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .ability = "read_books",
         .maxHealth = 1,
         .power = 0,
         .defense = 0,
         .skill = 2,
         .perception = 0,
         .number_of_hands = 0,
         .spanish = {.texts = {.name = es_feminine("clave decodificadora"),
                               .keywords = {"clave", "clave descodificadora"},
                               .description = "¡Saber es poder!"},
                     .text = "¡Ahora puedes leer lo que guardan las botellas de vacío!"},
         .english = {.texts = {.name = en_singular("decoder key"),
                               .keywords = {"key", "decoder", "decoding key"},
                               .description = "Knowledge is power!"},
                     .text = "You can now read what the void bottles hold!"}},
        // gen_antigrav
        {.mass = 3,
         .isHoldable = true,
         .neededHands = 1,
         .ability = "walk_on_mountain",
         .maxHealth = 2,
         .power = 0,
         .defense = 0,
         .skill = 0,
         .perception = 2,
         .number_of_hands = 0,
         .spanish = {.texts = {.name = es_masculine("motor antigrav"),
                               .keywords = {"motor", "antigrav"},
                               .description = "¡Te alzará hasta los cielos!"},
                     .text = "¡Ahora puedes escalar la Montaña!"},
         .english = {.texts = {.name = en_singular("antigrav engine", "an"),
                               .keywords = {"antigrav", "engine"},
                               .description = "It will lift you up to the skies!"},
                     .text = "You can now climb the Mountain!"}},
        // gen_airFilter
        {.mass = 3,
         .isHoldable = true,
         .neededHands = 1,
         .ability = "walk_on_desert",
         .maxHealth = 2,
         .power = 0,
         .defense = 0,
         .skill = 1,
         .perception = 1,
         .number_of_hands = 0,
         .spanish = {.texts = {.name = es_masculine("filtro de aire"),
                               .keywords = {"filtro", "filtro aire"},
                               .description = "¡Respira hondo!"},
                     .text = "¡Ahora puedes caminar por el Desierto!"},
         .english = {.texts = {.name = en_singular("air filter", "an"),
                               .keywords = {"filter", ""},
                               .description = "Take a deep breath!"},
                     .text = "You can now walk through the Desert!"}},
        // gen_radShield
        {.mass = 3,
         .isHoldable = true,
         .neededHands = 0,
         .ability = "walk_on_poison",
         .maxHealth = 2,
         .power = 0,
         .defense = 2,
         .skill = 0,
         .perception = 0,
         .number_of_hands = 0,
         .spanish = {.texts = {.name = es_masculine("escudo de radiación"),
                               .keywords = {"escudo", "escudo de radiacion", "escudo radiación",
                                            "escudo radiacion"},
                               .description = "¡Cuidado, que pesa lo suyo!"},
                     .text = "¡Ahora puedes cruzar la Zona Ionizada!"},
         .english = {.texts = {.name = en_singular("radiation shield"),
                               .keywords = {"shield", ""},
                               .description = "Careful, it's heavy!"},
                     .text = "You can now cross the Ionized Zone!"}},
        // gen_templeKey
        {.mass = 1,
         .isHoldable = true,
         .neededHands = 1,
         .ability = "enter_temple",
         .maxHealth = 1,
         .power = 0,
         .defense = 0,
         .skill = 0,
         .perception = 0,
         .number_of_hands = 0,
         .spanish = {.texts = {.name = es_feminine("llave del Templo"),
                               .keywords = {"llave", "llave templo"},
                               .description = "¡Es el último paso!"},
                     .text = "¡Ahora puedes abrir la puerta del Templo!"},
         .english = {.texts = {.name = en_singular("Temple key"),
                               .keywords = {"key", ""},
                               .description = "This is the final step!"},
                     .text = "You can now open the door of the Temple!"}},
        // gen_tankTreads
        {.mass = 3,
         .isHoldable = true,
         .neededHands = 1,
         .ability = "walk_on_pebbles",
         .maxHealth = 2,
         .power = 0,
         .defense = 1,
         .skill = 0,
         .perception = 1,
         .number_of_hands = 0,
         .spanish = {.texts = {.name = es_feminine_plural("cadenas de oruga"),
                               .keywords = {"cadenas", "cadena", "cadena de oruga", "cadenas oruga",
                                            "cadena oruga"},
                               .description = "¡Es hora de dejar atrás la carretera!"},
                     .text = "¡Ahora puedes recorrer el camino de grava!"},
         .english = {.texts = {.name = {"tank treads", "the", "some", "", "'", "they", "at the"},
                               .keywords = {"treads", "tread", "tank tread"},
                               .description = "Time to leave the road behind!"},
                     .text = "You can now travel the gravel path!"}},
        // gen_spareArm
        {.mass = 3,
         .isHoldable = true,
         .neededHands = 1,
         .ability = "extra_arm",
         .maxHealth = 1,
         .power = 1,
         .defense = 0,
         .skill = 2,
         .perception = 0,
         .number_of_hands = 1,
         .spanish = {.texts = {.name = es_masculine("brazo de repuesto"),
                               .keywords = {"brazo", "brazo repuesto", "repuesto"},
                               .description = "¿Necesitas una mano?"},
                     .text = "¡Ahora puedes cargar con más cosas!"},
         .english = {.texts = {.name = en_singular("spare arm"),
                               .keywords = {"arm", "spare"},
                               .description = "Need a hand?"},
                     .text = "You can now carry more things!"}},
    };
    // Adding an enum value without a row, or a row without an enum value, stops the build here;
    // two rows in the wrong order still compile, so order is kept by hand.
    static_assert(std::extent_v<decltype(rows)> == static_cast<std::size_t>(Upgrade::count),
                  "one row per upgrade");
    // Example: Upgrade::antigrav has value 2, so this returns rows[2], the third row, the one
    // marked gen_antigrav.
    return rows[static_cast<std::size_t>(upgrade)];
}

// Builds one upgrade: the row's numbers go into the constructor, and texts are added only for the
// language in_language returns.
std::shared_ptr<classes::upgrade> make(Upgrade upgrade, const TerminalSettings& terminalSettings) {
    const UpgradeRow& r = row(upgrade);
    // Arguments are passed by position in UpgradeRow's field order; most are int, so swapping two
    // of them would still compile and only show up as wrong values.
    auto made = std::make_shared<classes::upgrade>(
        r.mass, r.isHoldable, r.neededHands, std::string(r.ability), r.maxHealth, r.power,
        r.defense, r.skill, r.perception, r.number_of_hands);
    // When in_language returns null, set_texts is not called and text is left as the constructor
    // made it, so the upgrade comes back without the row's texts.
    if (const auto* texts = entityText::in_language(terminalSettings, r.spanish, r.english)) {
        entityText::set_texts(*made, texts->texts);
        // Set on its own because set_texts takes only an entityText::Texts, and this message is
        // the one text an upgrade has beyond those.
        made->text = texts->text;
    }
    // Each call makes a new object, so two calls for the same upgrade give two independent
    // upgrades.
    return made;
}

}  // namespace

// Row: ability walk_on_water, maxHealth 2, power 1, skill 1.
std::shared_ptr<classes::upgrade> gen_propeller(const TerminalSettings& terminalSettings) {
    return make(Upgrade::propeller, terminalSettings);
}
// Row: ability read_books, maxHealth 1, skill 2.
std::shared_ptr<classes::upgrade> gen_decoderKey(const TerminalSettings& terminalSettings) {
    return make(Upgrade::decoderKey, terminalSettings);
}
// Row: ability walk_on_mountain, maxHealth 2, perception 2.
std::shared_ptr<classes::upgrade> gen_antigrav(const TerminalSettings& terminalSettings) {
    return make(Upgrade::antigrav, terminalSettings);
}
// Row: ability walk_on_desert, maxHealth 2, skill 1, perception 1.
std::shared_ptr<classes::upgrade> gen_airFilter(const TerminalSettings& terminalSettings) {
    return make(Upgrade::airFilter, terminalSettings);
}
// Row: ability walk_on_poison, maxHealth 2, defense 2, and the only upgrade with neededHands 0.
std::shared_ptr<classes::upgrade> gen_radShield(const TerminalSettings& terminalSettings) {
    return make(Upgrade::radShield, terminalSettings);
}
// Row: ability enter_temple, maxHealth 1, no combat bonus.
std::shared_ptr<classes::upgrade> gen_templeKey(const TerminalSettings& terminalSettings) {
    return make(Upgrade::templeKey, terminalSettings);
}
// Row: ability walk_on_pebbles, maxHealth 2, defense 1, perception 1.
std::shared_ptr<classes::upgrade> gen_tankTreads(const TerminalSettings& terminalSettings) {
    return make(Upgrade::tankTreads, terminalSettings);
}
// Row: ability extra_arm, maxHealth 1, power 1, skill 2, and the only row with number_of_hands 1.
std::shared_ptr<classes::upgrade> gen_spareArm(const TerminalSettings& terminalSettings) {
    return make(Upgrade::spareArm, terminalSettings);
}

}  // namespace upgradeData
