/*
 * Checks the creature generators listed in all_beings(), a table held against the gen_ names the
 * header declares. Each being is built in Spanish and English and passed through the shared checks
 * of name forms, keywords and descriptions. Its starting numbers are then compared: full health,
 * two free hands, nothing held or carried, and one of three attitudes. The player has its own test
 * for its name, numbers and keywords. Other tests check that an unknown language keeps the
 * numbers, that some animals share words or fighting numbers, and that each call builds a separate
 * being.
 */
#include "entityData/creatureData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classes.hpp"
#include "entityData/weaponData.hpp"
#include "generatorChecks.hpp"

namespace {

using testSupport::settings_in;
using Generator = std::function<classes::CreaturePtr(const terminalManager::TerminalSettings&)>;

// Pairs each generator with its name as the header spells it, so the header check and failure
// traces can refer to it by name.
struct BeingCase {
    std::string generatorName;
    Generator generate;
};

// Built once on the first call and shared by reference by every test in this file.
const std::vector<BeingCase>& all_beings() {
    static const std::vector<BeingCase> cases{
        {"gen_player", creatureData::gen_player},
        {"gen_dairyCow", creatureData::gen_dairyCow},
        {"gen_magicFrog", creatureData::gen_magicFrog},
        {"gen_ionoinsect", creatureData::gen_ionoinsect},
        {"gen_ionomantis", creatureData::gen_ionomantis},
        {"gen_marshLizard", creatureData::gen_marshLizard},
        {"gen_crocodile", creatureData::gen_crocodile},
        {"gen_foamBird", creatureData::gen_foamBird},
        {"gen_bee", creatureData::gen_bee},
        {"gen_sandSnake", creatureData::gen_sandSnake},
    };
    return cases;
}

// Matches one whole keyword exactly, case included; a word that is only part of a keyword does not
// count.
bool has_keyword(const classes::creatureBase& being, const std::string& word) {
    return std::find(being.keywords.begin(), being.keywords.end(), word) != being.keywords.end();
}

// A generator missing from all_beings() would be checked by none of the tests below.
TEST(CreatureData, TheTableHoldsEveryGeneratorOfTheModule) {
    std::vector<std::string> names;
    for (const auto& row : all_beings()) names.emplace_back(row.generatorName);
    generatorChecks::expect_table_names_every_generator(
        "entityData/creatureData.hpp", names,
        "all_beings() in tests/entityData/creatureData_test.cpp");
}

TEST(CreatureData, EveryBeingIsCompleteInBothLanguages) {
    for (const auto& [generatorName, generate] : all_beings()) {
        SCOPED_TRACE(generatorName);
        const auto spanish = generate(settings_in("spanish"));
        const auto english = generate(settings_in("english"));
        // The Spanish and English copies of one being go through the shared checks of forms and
        // keywords, and their descriptions must differ.
        generatorChecks::expect_both_languages(*spanish, *english);

        // Only the player differs in kind and colour, and only its noun does not spell its
        // generator's name.
        const bool isPlayer = generatorName == "gen_player";
        EXPECT_EQ(spanish->kind(), isPlayer ? "player" : "creature");
        EXPECT_EQ(spanish->displayColor, isPlayer ? "yellow" : "orange");
        // Every being starts at full health, with both of its two hands free and nothing held or
        // carried.
        EXPECT_EQ(spanish->health, spanish->maxHealth);
        EXPECT_GT(spanish->maxHealth, 0);
        EXPECT_EQ(spanish->number_of_hands, 2);
        EXPECT_EQ(spanish->number_of_free_hands, spanish->number_of_hands);
        EXPECT_TRUE(spanish->holding.empty());
        EXPECT_TRUE(spanish->inventory.empty());
        const auto& attitude = spanish->attitude;
        EXPECT_TRUE(attitude == "passive" || attitude == "neutral" || attitude == "violent")
            << attitude;
        // isAgressive must agree with the attitude: true for "violent", false for "passive" and
        // "neutral".
        EXPECT_EQ(spanish->isAgressive, attitude == "violent");
        // A row out of place would give a being another's name.
        if (!isPlayer) {
            // camel_case turns "marsh lizard" into "marshLizard", so that row must read
            // gen_marshLizard. The player is skipped because "Castaway" would give gen_castaway.
            EXPECT_EQ("gen_" + generatorChecks::camel_case(english->name.noun), generatorName);
        }
    }
}

TEST(CreatureData, AnotherLanguageGivesNumbersButNoTexts) {
    // The capitalised "Spanish" is tried as an unknown language along with "french" and the empty
    // string.
    for (const std::string lang : {"french", "", "Spanish"}) {
        for (const auto& [generatorName, generate] : all_beings()) {
            SCOPED_TRACE(generatorName + " with lang '" + lang + "'");
            const auto being = generate(settings_in(lang));
            // The English being is the reference, since colour, health, stats and attitude must
            // not depend on the language.
            const auto reference = generate(settings_in("english"));
            generatorChecks::expect_no_texts(*being);
            EXPECT_EQ(being->displayColor, reference->displayColor);
            EXPECT_EQ(being->maxHealth, reference->maxHealth);
            // On both sides the stats are read for a default-built zone.
            EXPECT_EQ(being->get_stats(classes::zone{}), reference->get_stats(classes::zone{}));
            EXPECT_EQ(being->attitude, reference->attitude);
        }
    }
}

TEST(CreatureData, PlayerIsTheCastaway) {
    const auto spanish = creatureData::gen_player(settings_in("spanish"));
    const auto english = creatureData::gen_player(settings_in("english"));
    EXPECT_EQ(spanish->name.noun, "Náufrago");
    EXPECT_EQ(english->name,
              (classes::NameForms{"Castaway", "the", "a", "", "'s", "they", "at the"}));

    EXPECT_EQ(spanish->maxHealth, 10);
    EXPECT_EQ(spanish->get_stats(classes::zone{}), (classes::Stats{2, 2, 3, 1}));
    EXPECT_EQ(spanish->attitude, "passive");
    EXPECT_FALSE(spanish->isAgressive);
    EXPECT_TRUE(spanish->upgrades.empty());
    // A new player has no upgrades, and its abilities equal a default-built UnlockedAbilities.
    EXPECT_EQ(spanish->unlocked_abilities, classes::UnlockedAbilities{});

    // The Spanish keywords include "náufrago" both with and without its accent.
    for (const std::string word : {"jugadora", "mi misma", "yo", "náufrago", "naufrago"}) {
        EXPECT_TRUE(has_keyword(*spanish, word)) << word;
    }
    for (const std::string word : {"me", "myself", "player", "castaway"}) {
        EXPECT_TRUE(has_keyword(*english, word)) << word;
    }
    // No Spanish keyword may appear among the English ones.
    for (const auto& word : spanish->keywords) EXPECT_FALSE(has_keyword(*english, word)) << word;

    // The game tells the player from the other beings by these two nouns alone.
    for (const auto& [generatorName, generate] : all_beings()) {
        // No other being may use either of the player's nouns, in either language.
        if (generatorName == "gen_player") continue;
        EXPECT_NE(generate(settings_in("spanish"))->name.noun, "Náufrago") << generatorName;
        EXPECT_NE(generate(settings_in("english"))->name.noun, "Castaway") << generatorName;
    }
}

TEST(CreatureData, SandSnakeFightsLikeTheIonomantis) {
    const auto snake = creatureData::gen_sandSnake(settings_in("english"));
    const auto mantis = creatureData::gen_ionomantis(settings_in("english"));
    // The two must match in health, stats in a default zone, hands and attitude, while their names
    // and texts may differ.
    EXPECT_EQ(snake->maxHealth, mantis->maxHealth);
    EXPECT_EQ(snake->get_stats(classes::zone{}), mantis->get_stats(classes::zone{}));
    EXPECT_EQ(snake->number_of_hands, mantis->number_of_hands);
    EXPECT_EQ(snake->attitude, mantis->attitude);
}

TEST(CreatureData, SharedWordsNameSeveralAnimals) {
    const auto es = settings_in("spanish");
    const auto en = settings_in("english");
    for (const auto& gen :
         {creatureData::gen_ionoinsect, creatureData::gen_ionomantis, creatureData::gen_bee}) {
        EXPECT_TRUE(has_keyword(*gen(es), "insecto"));
        EXPECT_TRUE(has_keyword(*gen(es), "bicho"));
        EXPECT_TRUE(has_keyword(*gen(en), "insect"));
        EXPECT_TRUE(has_keyword(*gen(en), "bug"));
    }
    for (const auto& gen : {creatureData::gen_marshLizard, creatureData::gen_crocodile}) {
        EXPECT_TRUE(has_keyword(*gen(es), "lagarto"));
        EXPECT_TRUE(has_keyword(*gen(en), "lizard"));
    }
    // Only the English keyword "sand" is checked for the sand snake.
    EXPECT_TRUE(has_keyword(*creatureData::gen_sandSnake(en), "sand"));
}

TEST(CreatureData, EveryCallMakesAnIndependentBeing) {
    const auto en = settings_in("english");
    for (const auto& [generatorName, generate] : all_beings()) {
        SCOPED_TRACE(generatorName);
        const auto first = generate(en);
        const auto second = generate(en);
        ASSERT_NE(first, second);
        EXPECT_EQ(first->name, second->name);

        // The first being is wounded, handed a dagger and has its free hands recounted, and the
        // second must stay at full health with empty hands.
        first->health -= 1;
        first->holding.push_back(weaponData::gen_dagger(en));
        first->updateFreeHands();
        EXPECT_EQ(second->health, second->maxHealth);
        EXPECT_TRUE(second->holding.empty());
        EXPECT_EQ(second->number_of_free_hands, second->number_of_hands);
    }

    const auto player = creatureData::gen_player(en);
    const auto other = creatureData::gen_player(en);
    player->unlocked_abilities.walk_on_water = true;
    // A null entry is enough to make the list non-empty; it is never read here.
    player->upgrades.push_back(nullptr);
    EXPECT_FALSE(other->unlocked_abilities.walk_on_water);
    EXPECT_TRUE(other->upgrades.empty());
}

}  // namespace
