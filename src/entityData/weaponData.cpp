/*
 * Builds the seven weapons from one static table. Each public gen_ function names a Weapon value,
 * and make looks up its row through row. make builds a classes::weapon from the row's mass, hands
 * and four bonuses. It then adds the Spanish or English name, keywords and description that
 * entityText::in_language returns for the terminal settings. The enum value is the array index, so
 * the enum and the table must keep the same order. Only the read-only table is shared between
 * calls.
 */
#include "entityData/weaponData.hpp"

#include <cstddef>
#include <type_traits>

#include "entityData/entityText.hpp"

namespace weaponData {

namespace {

using entityText::en_singular;
using entityText::es_feminine;
using entityText::es_masculine;
using terminalManager::TerminalSettings;

// Every weapon this module makes, in the order of the rows below.
enum class Weapon : std::size_t {
    // The values 0 to 6 are the row indexes in row, so the enum and the table must be reordered
    // together.
    magicSword,
    dagger,
    plasmaShield,
    thermalLance,
    championsSword,
    prototypeSword,
    sceptreOfKnowledge,
    // Not a weapon: its value, 7, is the number of real weapons, and it must stay last for the
    // static_assert in row.
    count
};

// The four bonuses are added to the holder's own values while it holds the
// weapon, and may be negative.
struct WeaponRow {
    int mass;                   // kept with the thing; no rule reads it
    // Two for the Champion's sword and the Sceptre of Knowledge, one for every other weapon.
    int neededHands;            // hands it takes while held
    int power;                  // attack bonus
    int defense;                // defence bonus
    // May be negative: the Champion's sword row sets -2 here.
    int skill;                  // skill bonus
    int perception;             // perception bonus
    // Unlike an upgrade's row, this holds entityText::Texts directly, with no separate message
    // text.
    entityText::Texts spanish;  // name forms, keywords and description in Spanish
    entityText::Texts english;  // the same in English
};

// Returns a reference into a table that lives for the whole program; weapon must be one of the
// seven real values, since count would read past the end.
const WeaponRow& row(Weapon weapon) {
    // Built once on the first call and read-only after; the designated initializers must follow
    // WeaponRow's field order, as C++20 requires.
    static const WeaponRow rows[] = {
        // gen_magicSword
        {.mass = 3,
         .neededHands = 1,
         .power = 2,
         .defense = 0,
         .skill = 0,
         .perception = 0,
         .spanish = {.name = es_feminine("espada mágica"),
                     .keywords = {"espada", "espada magica"},
                     .description = "Un arma de leyenda."},
         .english = {.name = en_singular("magic sword"),
                     .keywords = {"sword", ""},
                     .description = "A weapon of legend."}},
        // gen_dagger
        {.mass = 1,
         .neededHands = 1,
         .power = 2,
         .defense = 0,
         .skill = 0,
         .perception = 0,
         .spanish = {.name = es_masculine("puñal"),
                     .keywords = {"puñal", ""},
                     .description = "No es más que una piedra que el Ladrón ha afilado. No le "
                                    "importará que te la lleves."},
         .english = {.name = en_singular("dagger"),
                     .keywords = {"dagger", ""},
                     .description = "It's only a stone the Thief has sharpened. He won't mind "
                                    "if you take it."}},
        // gen_plasmaShield
        {.mass = 1,
         .neededHands = 1,
         .power = 0,
         .defense = 3,
         .skill = 0,
         .perception = 0,
         .spanish = {.name = es_masculine("escudo de plasma"),
                     .keywords = {"escudo plasma", "plasmaescudo", "escudo"},
                     .description = "Una barrera resplandeciente que detiene los golpes. "
                                    "Alguien la olvidó en el Bosque Turquesa."},
         .english = {.name = en_singular("plasma shield"),
                     .keywords = {"plasmashield", "shield"},
                     .description = "A glowing barrier that stops blows. Someone left it "
                                    "behind in the Turquoise Forest."}},
        // gen_thermalLance
        {.mass = 1,
         .neededHands = 1,
         .power = 4,
         .defense = 0,
         .skill = 0,
         .perception = 0,
         .spanish = {.name = es_feminine("lanza térmica"),
                     .keywords = {"lanza termica", "lanza"},
                     .description = "Un arma temible que atraviesa el metal como si fuera carne."},
         .english = {.name = en_singular("thermal lance"),
                     .keywords = {"lance", "spear"},
                     .description =
                         "A fearsome weapon that cuts through metal as if it were flesh."}},
        // gen_championsSword
        {.mass = 3,
         .neededHands = 2,
         .power = 8,
         .defense = 0,
         .skill = -2,
         .perception = -4,
         .spanish = {.name = es_feminine("espada de la Campeona"),
                     .keywords = {"espada", "espada campeona"},
                     .description = "Una espada descomunal. Pesa tanto que hacen falta las dos "
                                    "manos para cargar con ella."},
         .english = {.name = en_singular("Champion's sword"),
                     .keywords = {"sword", "champion sword"},
                     .description = "A huge weapon. It is so heavy that carrying it takes both "
                                    "hands."}},
        // gen_prototypeSword
        {.mass = 3,
         .neededHands = 1,
         .power = 10,
         .defense = 0,
         .skill = 0,
         .perception = 0,
         .spanish = {.name = es_masculine("prototipo de espada"),
                     .keywords = {"espada", "prototipo", "prototipo espada"},
                     .description = "Un arma experimental. Su filo reluce con el color de la "
                                    "muerte."},
         .english = {.name = en_singular("prototype sword"),
                     .keywords = {"sword", "prototype", "sword prototype"},
                     .description = "An experimental weapon. Its edge gleams with the colour "
                                    "of death."}},
        // gen_sceptreOfKnowledge
        {.mass = 3,
         .neededHands = 2,
         .power = 0,
         .defense = 0,
         .skill = 6,
         .perception = 0,
         .spanish = {.name = es_masculine("Cetro del Conocimiento"),
                     .keywords = {"cetro", "cetro conocimiento", "conocimiento"},
                     .description = "Un bastón de metal con una esfera de cristal engastada en "
                                    "un extremo. Dentro guarda el saber de otras eras."},
         .english = {.name = en_singular("Sceptre of Knowledge"),
                     .keywords = {"sceptre", "sceptre knowledge", "knowledge sceptre", "knowledge",
                                  "scepter of knowledge", "scepter knowledge", "scepter",
                                  "knowledge scepter"},
                     .description = "A metal staff with a glass sphere set into one end. It "
                                    "holds the knowledge of other eras."}},
    };
    // Catches a row added or dropped without the enum following, but not two rows swapped.
    static_assert(std::extent_v<decltype(rows)> == static_cast<std::size_t>(Weapon::count),
                  "one row per weapon");
    // Example: Weapon::thermalLance has value 3, so this returns rows[3], the row marked
    // gen_thermalLance.
    return rows[static_cast<std::size_t>(weapon)];
}

// Builds one weapon from its row's numbers, then adds the texts of the language that in_language
// returns.
std::shared_ptr<classes::weapon> make(Weapon weapon, const TerminalSettings& terminalSettings) {
    const WeaponRow& r = row(weapon);
    // Positional arguments, all int, in WeaponRow's order; a swap here compiles and only shows as
    // wrong values.
    auto made = std::make_shared<classes::weapon>(r.mass, r.neededHands, r.power, r.defense,
                                                  r.skill, r.perception);
    // If in_language returns null, set_texts is skipped and the weapon keeps no texts from the
    // row.
    if (const auto* texts = entityText::in_language(terminalSettings, r.spanish, r.english)) {
        entityText::set_texts(*made, *texts);
    }
    // A fresh object per call; no two calls share one.
    return made;
}

}  // namespace

// Row: hands 1, power 2.
std::shared_ptr<classes::weapon> gen_magicSword(const TerminalSettings& terminalSettings) {
    return make(Weapon::magicSword, terminalSettings);
}
// Row: mass 1, hands 1, power 2; the same bonuses as the magic sword at a third of its mass.
std::shared_ptr<classes::weapon> gen_dagger(const TerminalSettings& terminalSettings) {
    return make(Weapon::dagger, terminalSettings);
}
// Row: hands 1, defense 3, no attack bonus.
std::shared_ptr<classes::weapon> gen_plasmaShield(const TerminalSettings& terminalSettings) {
    return make(Weapon::plasmaShield, terminalSettings);
}
// Row: hands 1, power 4.
std::shared_ptr<classes::weapon> gen_thermalLance(const TerminalSettings& terminalSettings) {
    return make(Weapon::thermalLance, terminalSettings);
}
// Row: both hands, power 8, skill -2, perception -4.
std::shared_ptr<classes::weapon> gen_championsSword(const TerminalSettings& terminalSettings) {
    return make(Weapon::championsSword, terminalSettings);
}
// Row: hands 1, power 10, the largest power in the table.
std::shared_ptr<classes::weapon> gen_prototypeSword(const TerminalSettings& terminalSettings) {
    return make(Weapon::prototypeSword, terminalSettings);
}
// Row: both hands, skill 6, no other bonus.
std::shared_ptr<classes::weapon> gen_sceptreOfKnowledge(const TerminalSettings& terminalSettings) {
    return make(Weapon::sceptreOfKnowledge, terminalSettings);
}

}  // namespace weaponData
