/*
 * Checks the weapon generators, each of which takes terminal settings and returns a new shared
 * weapon. Most tests loop over the allWeapons table of name and function pairs, calling each
 * generator with Spanish, English or German settings. They compare the two known languages through
 * generatorChecks, require an unknown language to give the same numbers with no texts, and check
 * that each call yields an object of its own. The first test ties the table to the generators
 * declared in the header, so a generator added without a row fails there. Other tests pin nouns,
 * keywords and the champion's sword's effect on a creature's stats.
 */
#include "entityData/weaponData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classes.hpp"
#include "entityData/creatureData.hpp"
#include "generatorChecks.hpp"
#include "textUtils.hpp"

namespace {

using testSupport::settings_in;
using Generator = std::shared_ptr<classes::weapon> (*)(const terminalManager::TerminalSettings&);

// The name serves twice: as the SCOPED_TRACE label in the loops and as the text that must equal
// "gen_" plus the camel-cased English noun.
struct WeaponCase {
    std::string generatorName;
    Generator generate;
};

// Every row must match a generator declared in weaponData.hpp, both by its name string and by its
// function.
const std::vector<WeaponCase> allWeapons{
    {"gen_magicSword", weaponData::gen_magicSword},
    {"gen_dagger", weaponData::gen_dagger},
    {"gen_plasmaShield", weaponData::gen_plasmaShield},
    {"gen_thermalLance", weaponData::gen_thermalLance},
    {"gen_championsSword", weaponData::gen_championsSword},
    {"gen_prototypeSword", weaponData::gen_prototypeSword},
    {"gen_sceptreOfKnowledge", weaponData::gen_sceptreOfKnowledge},
};

// An exact, case-sensitive match against the keyword list, so "Sword" would not count as "sword".
bool has_keyword(const classes::itemBase& thing, const std::string& word) {
    return std::find(thing.keywords.begin(), thing.keywords.end(), word) != thing.keywords.end();
}

// A generator missing from allWeapons would be checked by none of the tests below.
TEST(WeaponData, TheTableHoldsEveryGeneratorOfTheModule) {
    std::vector<std::string> names;
    // Names are collected in table order and handed over with the header path, and a text naming
    // this table is passed as the third argument.
    for (const auto& row : allWeapons) names.emplace_back(row.generatorName);
    generatorChecks::expect_table_names_every_generator(
        "entityData/weaponData.hpp", names, "allWeapons in tests/entityData/weaponData_test.cpp");
}

TEST(WeaponData, EveryWeaponIsCompleteInBothLanguages) {
    // SCOPED_TRACE tags every failure inside the loop with the generator's name, because the
    // checks themselves do not show which row failed.
    for (const auto& [generatorName, generate] : allWeapons) {
        SCOPED_TRACE(generatorName);
        const auto spanish = generate(settings_in("spanish"));
        const auto english = generate(settings_in("english"));
        generatorChecks::expect_both_languages(*spanish, *english);
        // Kind, colour and holdability are read from the Spanish copy only. The two languages are
        // compared by expect_both_languages above.
        EXPECT_EQ(spanish->kind(), "weapon");
        EXPECT_EQ(spanish->displayColor, "green");
        EXPECT_TRUE(spanish->isHoldable);
        // Only one or two hands are accepted, so zero or three fail.
        EXPECT_TRUE(spanish->neededHands == 1 || spanish->neededHands == 2);
        // This links the table's name to the English noun, so a row whose name and function point
        // at different weapons is caught here.
        EXPECT_EQ("gen_" + generatorChecks::camel_case(english->name.noun), generatorName);
    }
}

TEST(WeaponData, AnotherLanguageGivesNumbersButNoTexts) {
    for (const auto& [generatorName, generate] : allWeapons) {
        SCOPED_TRACE(generatorName);
        // German is a language with no weapon texts. The weapon must still come out green and
        // carry the same hands, power and skill as the Spanish one.
        const auto weapon = generate(settings_in("german"));
        const auto reference = generate(settings_in("spanish"));
        generatorChecks::expect_no_texts(*weapon);
        EXPECT_EQ(weapon->displayColor, "green");
        EXPECT_EQ(weapon->neededHands, reference->neededHands);
        EXPECT_EQ(weapon->power, reference->power);
        EXPECT_EQ(weapon->skill, reference->skill);
    }
}

TEST(WeaponData, ChampionsSwordTradesSkillAndPerceptionForPower) {
    const auto en = settings_in("english");
    const auto being = creatureData::gen_marshLizard(en);
    // Both readings use a default-constructed zone, so any difference comes only from the held
    // sword.
    const classes::Stats before = being->get_stats(classes::zone{});
    being->holding.push_back(weaponData::gen_championsSword(en));
    // Pushing into holding does not recount hands by itself. After this call the lizard is
    // expected to have no free hand left.
    being->updateFreeHands();
    const classes::Stats after = being->get_stats(classes::zone{});
    // The worked effect of the sword is power +8, defence 0, skill −2 and perception −4.
    EXPECT_EQ(after.power - before.power, 8);
    EXPECT_EQ(after.defense - before.defense, 0);
    EXPECT_EQ(after.skill - before.skill, -2);
    EXPECT_EQ(after.perception - before.perception, -4);
    EXPECT_EQ(being->number_of_free_hands, 0);
}

// The blacksmith asks for and gives these by their lower-cased nouns.
TEST(WeaponData, NounsTheBlacksmithTradesBy) {
    const auto es = settings_in("spanish");
    const auto en = settings_in("english");
    using textUtils::lower;
    // lower() makes these checks blind to capitals. The English check below pins the exact
    // "Champion's sword" spelling separately.
    EXPECT_EQ(lower(weaponData::gen_championsSword(es)->name.noun), "espada de la campeona");
    EXPECT_EQ(lower(weaponData::gen_prototypeSword(es)->name.noun), "prototipo de espada");
    EXPECT_EQ(lower(weaponData::gen_championsSword(en)->name.noun), "champion's sword");
    EXPECT_EQ(lower(weaponData::gen_prototypeSword(en)->name.noun), "prototype sword");
    EXPECT_EQ(weaponData::gen_championsSword(en)->name.noun, "Champion's sword");
    EXPECT_EQ(lower(weaponData::gen_sceptreOfKnowledge(es)->name.noun), "cetro del conocimiento");
}

TEST(WeaponData, SwordsAnswerToOneWord) {
    // The loop runs over an initializer list of plain function pointers, which works because all
    // three generators share one signature.
    for (const auto& gen : {weaponData::gen_magicSword, weaponData::gen_championsSword,
                            weaponData::gen_prototypeSword}) {
        EXPECT_TRUE(has_keyword(*gen(settings_in("spanish")), "espada"));
        EXPECT_TRUE(has_keyword(*gen(settings_in("english")), "sword"));
    }
    EXPECT_TRUE(has_keyword(*weaponData::gen_plasmaShield(settings_in("spanish")), "escudo"));
    EXPECT_TRUE(has_keyword(*weaponData::gen_plasmaShield(settings_in("english")), "shield"));
}

TEST(WeaponData, EveryCallMakesAnIndependentWeapon) {
    for (const auto& [generatorName, generate] : allWeapons) {
        SCOPED_TRACE(generatorName);
        const auto first = generate(settings_in("spanish"));
        const auto second = generate(settings_in("spanish"));
        // Different pointers show that two calls return two objects rather than a cached one.
        ASSERT_NE(first, second);
        EXPECT_EQ(first->name, second->name);
        // Changing power and emptying keywords on the first weapon must leave the second
        // untouched, so no field storage is shared between calls.
        first->power += 100;
        first->keywords.clear();
        EXPECT_NE(second->power, first->power);
        EXPECT_FALSE(second->keywords.empty());
    }
}

}  // namespace
