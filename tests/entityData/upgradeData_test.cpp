/*
 * Tests every upgradeData generator listed in allUpgrades. Each one is run in Spanish, English and
 * with an empty language name, and the tests check kind, colour, punctuation, and how the English
 * noun maps to the generator's name. They also check that every ability key is given by exactly
 * one upgrade, pin a few values, and check the lower-cased nouns that characters use for the
 * upgrades they give. A last test confirms that each call returns a separate object.
 */
#include "entityData/upgradeData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "classes.hpp"
#include "generatorChecks.hpp"
#include "textUtils.hpp"

namespace {

using testSupport::settings_in;
using Generator = std::shared_ptr<classes::upgrade> (*)(const terminalManager::TerminalSettings&);

struct UpgradeCase {
    std::string generatorName;
    Generator generate;
};

// Every generator of the module by name; the first test checks this list against the header.
const std::vector<UpgradeCase> allUpgrades{
    {"gen_propeller", upgradeData::gen_propeller},
    {"gen_decoderKey", upgradeData::gen_decoderKey},
    {"gen_antigrav", upgradeData::gen_antigrav},
    {"gen_airFilter", upgradeData::gen_airFilter},
    {"gen_radShield", upgradeData::gen_radShield},
    {"gen_templeKey", upgradeData::gen_templeKey},
    {"gen_tankTreads", upgradeData::gen_tankTreads},
    {"gen_spareArm", upgradeData::gen_spareArm},
};

// True when text ends with at least one of ends; an empty list gives false.
bool ends_with_any(const std::string& text, std::initializer_list<std::string_view> ends) {
    return std::any_of(ends.begin(), ends.end(),
                       [&](std::string_view end) { return std::string_view(text).ends_with(end); });
}

// A generator missing from allUpgrades would be checked by none of the tests below.
TEST(UpgradeData, TheTableHoldsEveryGeneratorOfTheModule) {
    std::vector<std::string> names;
    for (const auto& row : allUpgrades) names.emplace_back(row.generatorName);
    generatorChecks::expect_table_names_every_generator(
        "entityData/upgradeData.hpp", names,
        "allUpgrades in tests/entityData/upgradeData_test.cpp");
}

TEST(UpgradeData, EveryUpgradeIsCompleteInBothLanguages) {
    // Two generators carry a shortened name.
    const std::map<std::string, std::string> shortened{{"gen_antigrav", "antigrav engine"},
                                                       {"gen_radShield", "radiation shield"}};
    for (const auto& [generatorName, generate] : allUpgrades) {
        SCOPED_TRACE(generatorName);
        const auto spanish = generate(settings_in("spanish"));
        const auto english = generate(settings_in("english"));
        generatorChecks::expect_both_languages(*spanish, *english);
        EXPECT_EQ(spanish->kind(), "upgrade");
        EXPECT_EQ(spanish->displayColor, "pink");
        EXPECT_TRUE(spanish->isHoldable);
        EXPECT_GT(spanish->maxHealth, 0);

        // Description and text are each one exclamation or question.
        for (const std::string* text : {&spanish->description, &spanish->text}) {
            EXPECT_TRUE(text->starts_with("¡") || text->starts_with("¿")) << *text;
            EXPECT_TRUE(ends_with_any(*text, {"!", "?"})) << *text;
        }
        for (const std::string* text : {&english->description, &english->text}) {
            EXPECT_TRUE(ends_with_any(*text, {"!", "?"})) << *text;
        }
        EXPECT_NE(spanish->text, english->text);

        const auto found = shortened.find(generatorName);
        if (found != shortened.end()) {
            EXPECT_EQ(english->name.noun, found->second);
        } else {
            // For example, gen_airFilter passes only if the English noun camel-cases to airFilter.
            EXPECT_EQ("gen_" + generatorChecks::camel_case(english->name.noun), generatorName);
        }
    }
}

TEST(UpgradeData, EachAbilityHasExactlyOneUpgrade) {
    std::map<std::string, int> count;
    // Counts how many upgrades give each ability, using the English versions.
    for (const auto& entry : allUpgrades) ++count[entry.generate(settings_in("english"))->ability];
    // Equal sizes, together with each key's count of 1 below, mean the abilities and the keys
    // match one to one.
    ASSERT_EQ(count.size(), classes::UnlockedAbilities::keys.size());
    for (const auto key : classes::UnlockedAbilities::keys)
        EXPECT_EQ(count[std::string(key)], 1) << key;
}

TEST(UpgradeData, AnotherLanguageGivesNumbersButNoTexts) {
    for (const auto& [generatorName, generate] : allUpgrades) {
        SCOPED_TRACE(generatorName);
        // With an empty language name, texts must be empty, while ability, health and hands match
        // the English reference.
        terminalManager::TerminalSettings noLanguage = settings_in("");
        const auto upgrade = generate(noLanguage);
        const auto reference = generate(settings_in("english"));
        generatorChecks::expect_no_texts(*upgrade);
        EXPECT_EQ(upgrade->text, "");
        EXPECT_EQ(upgrade->displayColor, "pink");
        EXPECT_EQ(upgrade->ability, reference->ability);
        EXPECT_EQ(upgrade->maxHealth, reference->maxHealth);
        EXPECT_EQ(upgrade->number_of_hands, reference->number_of_hands);
    }
}

TEST(UpgradeData, SpotValues) {
    const auto en = settings_in("english");
    const auto propeller = upgradeData::gen_propeller(en);
    EXPECT_EQ(propeller->ability, "walk_on_water");
    EXPECT_EQ(propeller->maxHealth, 2);
    // Compares the four stats together through classes::Stats, in the order power, defense, skill,
    // perception.
    EXPECT_EQ((classes::Stats{propeller->power, propeller->defense, propeller->skill,
                              propeller->perception}),
              (classes::Stats{1, 0, 1, 0}));

    EXPECT_EQ(upgradeData::gen_spareArm(en)->number_of_hands, 1);
    EXPECT_EQ(upgradeData::gen_radShield(en)->neededHands, 0);
    EXPECT_EQ(upgradeData::gen_tankTreads(en)->name,
              (classes::NameForms{"tank treads", "the", "some", "", "'", "they", "at the"}));

    const auto es = settings_in("spanish");
    const auto decoder = upgradeData::gen_decoderKey(es);
    EXPECT_EQ(decoder->name.noun, "clave decodificadora");
    // The decoder key also answers to the alternative spelling as a keyword.
    EXPECT_NE(
        std::find(decoder->keywords.begin(), decoder->keywords.end(), "clave descodificadora"),
        decoder->keywords.end());
}

// Characters name the upgrades they give by their lower-cased nouns.
TEST(UpgradeData, NounsTheCharactersGiveBy) {
    using textUtils::lower;
    const auto es = settings_in("spanish");
    const auto en = settings_in("english");
    // The Spanish and English nouns, in lower case, that characters use for the upgrades they
    // give.
    const std::vector<std::tuple<Generator, std::string, std::string>> gifts{
        {upgradeData::gen_radShield, "escudo de radiación", "radiation shield"},
        {upgradeData::gen_tankTreads, "cadenas de oruga", "tank treads"},
        {upgradeData::gen_decoderKey, "clave decodificadora", "decoder key"},
        {upgradeData::gen_antigrav, "motor antigrav", "antigrav engine"},
        {upgradeData::gen_airFilter, "filtro de aire", "air filter"},
    };
    for (const auto& [generate, spanishNoun, englishNoun] : gifts) {
        EXPECT_EQ(lower(generate(es)->name.noun), spanishNoun);
        EXPECT_EQ(lower(generate(en)->name.noun), englishNoun);
    }
}

TEST(UpgradeData, EveryCallMakesAnIndependentUpgrade) {
    for (const auto& [generatorName, generate] : allUpgrades) {
        SCOPED_TRACE(generatorName);
        const auto first = generate(settings_in("english"));
        const auto second = generate(settings_in("english"));
        // Separate objects: clearing the first one's text and raising its health must leave the
        // second one unchanged.
        ASSERT_NE(first, second);
        EXPECT_EQ(first->text, second->text);
        first->text.clear();
        first->maxHealth += 5;
        EXPECT_FALSE(second->text.empty());
        EXPECT_NE(second->maxHealth, first->maxHealth);
    }
}

}  // namespace
