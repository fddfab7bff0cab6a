#include "combat.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/weaponData.hpp"
#include "support/gameTestSupport.hpp"

namespace combat {
namespace {

using testSupport::BoundRandom;
using testSupport::QueuedRandom;
using testSupport::settings_in;
using Words = std::vector<std::string>;

// A being with the given power and defence and nothing else of note.
std::shared_ptr<classes::creature> fighter(int power, int defense) {
    return std::make_shared<classes::creature>(10, power, defense, 1, 1, 2, "neutral");
}

// ---------------------------------------------------------------- the damage rule

// Every lead of power over defence from -7 to +16, with the source forced to each end of
// its range: the lowest and highest damage the rule can give. The bands are not monotonic
// (a lead of 10 can hit for 10, a lead of 11 for 8 at most), and that is the game's rule.
TEST(Damage, EveryLeadGivesItsBandsEnds) {
    struct Band {
        int lead, lowest, highest;
        bool draws;
    };
    const Band bands[] = {
        {-7, 0, 0, false},  {-4, 0, 0, false}, {-3, 0, 0, false}, {-2, 0, 1, true},
        {-1, 0, 1, true},   {0, 0, 2, true},   {1, 1, 2, true},   {2, 2, 3, true},
        {4, 4, 5, true},    {5, 5, 6, true},   {6, 4, 6, true},   {7, 5, 7, true},
        {9, 7, 9, true},    {10, 8, 10, true}, {11, 7, 8, true},  {12, 8, 9, true},
        {16, 12, 13, true},
    };
    const classes::zone plain;
    for (const int defense : {0, 2, 9}) {
        for (const Band& band : bands) {
            SCOPED_TRACE(::testing::Message() << "lead " << band.lead << ", defence " << defense);
            const auto attacker = fighter(defense + band.lead, 0);
            const auto defender = fighter(0, defense);
            BoundRandom low(BoundRandom::Bound::low), high(BoundRandom::Bound::high);
            const int atLow = get_damage(*attacker, *defender, plain, low);
            const int atHigh = get_damage(*attacker, *defender, plain, high);
            EXPECT_EQ(std::min(atLow, atHigh), band.lowest);
            EXPECT_EQ(std::max(atLow, atHigh), band.highest);
            // One number at most per blow, none when the defence is out of reach.
            EXPECT_EQ(low.draws(), band.draws ? 1 : 0);
            EXPECT_EQ(high.draws(), band.draws ? 1 : 0);
        }
    }
}

TEST(Damage, AnEvenFightCanAlsoDealOne) {
    const classes::zone plain;
    QueuedRandom middle({1});
    EXPECT_EQ(get_damage(*fighter(4, 0), *fighter(0, 4), plain, middle), 1);
}

// Weapons, installed upgrades and the zone's modifiers all count, on either side.
TEST(Damage, ComesFromTheValuesThatTheBeingsFightWith) {
    testSupport::World world("spanish");
    const auto crocodile = creatureData::gen_crocodile(world.terminalSettings);  // power 9
    classes::zone zone;
    // The damage with the source at its low end, then at its high end.
    const auto ends = [&](const classes::creatureBase& attacker,
                          const classes::creatureBase& defender) {
        BoundRandom low(BoundRandom::Bound::low), high(BoundRandom::Bound::high);
        return std::pair{get_damage(attacker, defender, zone, low),
                         get_damage(attacker, defender, zone, high)};
    };

    // A new player (defence 2) against the crocodile: 5, 6 or 7.
    EXPECT_EQ(ends(*crocodile, *world.player), std::pair(7, 5));
    // A zone that gives the player 3 defence narrows the lead to 4: 4 or 5.
    zone.defenseMod = 3;
    EXPECT_EQ(ends(*crocodile, *world.player), std::pair(4, 5));
    // A weapon in the crocodile's hands counts for it (a lead of 10), the zone does not.
    crocodile->holding.push_back(std::make_shared<classes::weapon>(1, 1, 6, 0, 0, 0));
    zone.powerMod = 5;
    EXPECT_EQ(ends(*crocodile, *world.player), std::pair(10, 8));
    // The player strikes with its power 2, a weapon of 4, an upgrade of 1 and the zone's 5:
    // 12 against the crocodile's defence 2, a lead of 10 again.
    zone.defenseMod = 0;
    world.player->holding.push_back(std::make_shared<classes::weapon>(1, 1, 4, 0, 0, 0));
    world.player->upgrades.push_back(
        std::make_shared<classes::upgrade>(1, true, 1, "extra_arm", 0, 1, 0, 0, 0, 0));
    EXPECT_EQ(ends(*world.player, *crocodile), std::pair(10, 8));
    world.player->holding.clear();
    EXPECT_EQ(ends(*world.player, *crocodile), std::pair(6, 4));  // a lead of 6
    EXPECT_EQ(crocodile->health, crocodile->maxHealth);           // nothing changed
}

TEST(Damage, IsTakenOffHealthWithNoFloor) {
    struct Case {
        int health, damage, after;
        bool dead;
    };
    const Case cases[] = {
        {1, 1, 0, true}, {2, 5, -3, true}, {3, 0, 3, false}, {3, 2, 1, false}, {-1, 0, -1, true},
    };
    for (const Case& c : cases) {
        auto being = fighter(1, 1);
        being->health = c.health;
        deal_damage(c.damage, *being);
        EXPECT_EQ(being->health, c.after) << c.health << " - " << c.damage;
        EXPECT_EQ(check_death(*being), c.dead) << c.health << " - " << c.damage;
    }
}

// ---------------------------------------------------------------- corpses

TEST(Corpse, NamedAndKeywordedInTheLanguageInForce) {
    struct Case {
        const char* lang;
        std::shared_ptr<classes::creature> (*gen)(const terminalManager::TerminalSettings&);
        classes::NameForms name;
        const char* description;
        Words keywords;
    };
    const Case cases[] = {
        {"spanish",
         creatureData::gen_crocodile,
         {"cadáver del cocodrilo", "el", "el", "o", "del", "él", "al"},
         "Asesinado por ti.",
         {"cadaver", "cuerpo", "cadaver del cocodrilo", "cuerpo del cocodrilo", "cocodrilo",
          "cocodrilo", "cadáver del cocodrilo", "cadaver del cocodrilo", "lagarto",
          "cadáver del lagarto", "cadaver del lagarto"}},
        {"english",
         creatureData::gen_crocodile,
         {"crocodile's corpse", "the", "the", "", "'s", "it", "at the"},
         "Dead by your own hand.",
         {"corpse", "body", "crocodile's body", "crocodile", "crocodile", "crocodile's corpse",
          "crocodile corpse", "corpse of the crocodile", "lizard", "lizard's corpse",
          "lizard corpse", "corpse of the lizard", "croc", "croc's corpse", "croc corpse",
          "corpse of the croc"}},
        {"spanish",
         creatureData::gen_bee,
         {"cadáver de la abeja", "el", "el", "o", "del", "él", "al"},
         "Asesinada por ti.",
         {"cadaver", "cuerpo", "cadaver de la abeja", "cuerpo de la abeja", "abeja", "abeja",
          "cadáver de la abeja", "cadaver de la abeja", "avispa", "cadáver de la avispa",
          "cadaver de la avispa", "bicho", "cadáver de la bicho", "cadaver de la bicho", "insecto",
          "cadáver de la insecto", "cadaver de la insecto"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto ts = settings_in(c.lang);
        const auto dead = c.gen(ts);
        const auto corpse = create_corpse(ts, *dead);
        EXPECT_EQ(corpse->name, c.name);
        EXPECT_EQ(corpse->description, c.description);
        EXPECT_EQ(corpse->keywords, c.keywords);
        // A fixed thing of the zone: not to be taken, shown in the colour of scenery.
        EXPECT_EQ(corpse->kind(), "item");
        EXPECT_FALSE(corpse->isHoldable);
        EXPECT_EQ(corpse->neededHands, 0);
        EXPECT_EQ(corpse->mass, 1);
        EXPECT_EQ(corpse->displayColor, "azure");
    }
}

// A being's texts are joined as they are: braces, markup and empty keywords stay data.
TEST(Corpse, KeepsTheBeingsTextsAsTheyAre) {
    const auto ts = settings_in("english");
    auto odd = fighter(1, 1);
    odd->name = {"{} [color=red]x", "the", "a", "", "'", "it", "at the"};
    odd->keywords = {"", "{0}"};
    const auto corpse = create_corpse(ts, *odd);
    EXPECT_EQ(corpse->name.noun, "{} [color=red]x' corpse");
    EXPECT_EQ(corpse->keywords, (Words{"corpse", "body", "{} [color=red]x' body", "{} [color=red]x",
                                       "", "' corpse", " corpse", "corpse of the ", "{0}",
                                       "{0}' corpse", "{0} corpse", "corpse of the {0}"}));
}

TEST(Corpse, InAnUnknownLanguageHasNoWords) {
    const auto ts = settings_in("klingon");
    const auto corpse = create_corpse(ts, *creatureData::gen_crocodile(settings_in("english")));
    EXPECT_EQ(corpse->name, classes::NameForms{});
    EXPECT_TRUE(corpse->keywords.empty());
    EXPECT_EQ(corpse->description, "");
    EXPECT_FALSE(corpse->isHoldable);
}

// Typed names are lower-cased, so a character's capitalised noun finds its corpse only
// through the noun itself and the forms made from its own lower-case keywords.
TEST(Corpse, IsFoundByTheNamesAPlayerCanType) {
    struct Case {
        const char* typed;
        bool found;
    };
    const auto ts = settings_in("spanish");
    const auto botanist = npcData::gen_botanist(ts);
    ASSERT_EQ(botanist->name.noun, "Botánica");
    const auto crocodile = creatureData::gen_crocodile(ts);
    classes::zone zone;
    zone.hasItems->push_back(create_corpse(ts, *botanist));
    zone.hasItems->push_back(create_corpse(ts, *crocodile));
    const Case cases[] = {
        {"cadáver de la botánica", true},  // the corpse's noun, lower-cased
        {"cuerpo de la botánica", false},  // made from the capitalised noun
        {"cadaver de la botánica", false},
        {"botánica", false},
        {"cadáver de la botanica", true},  // made from the keyword "botanica"
        {"botanica", true},
        {"cuerpo del cocodrilo", true},
        {"cadaver del lagarto", true},
        {"cadaver", true},
    };
    for (const Case& c : cases) {
        const auto result = entityChecks::search_zone_items(zone, c.typed);
        EXPECT_EQ(result.hasFoundTarget, c.found) << c.typed;
    }
    const auto botanistsOnly = entityChecks::search_zone_items(zone, "botanica");
    EXPECT_EQ(botanistsOnly.targetIndex, 0);
    EXPECT_EQ(entityChecks::search_zone_items(zone, "cuerpo del cocodrilo").targetIndex, 1);
}

// ---------------------------------------------------------------- killing

TEST(KillCreature, LaysTheCorpseThenWhatWasHeldThenWhatWasCarried) {
    testSupport::World world("english");
    const auto& ts = world.terminalSettings;
    const auto stick = itemData::gen_stick(ts);
    world.currentZone.hasItems->assign({stick});
    const auto crocodile = creatureData::gen_crocodile(ts);
    const auto dagger = weaponData::gen_dagger(ts);
    const auto lamp = itemData::gen_oilLamp(ts);
    const auto eye = itemData::gen_frogEye(ts);
    crocodile->holding = {dagger, lamp};
    crocodile->inventory = {eye};
    const auto bee = creatureData::gen_bee(ts);
    auto& beings = *world.currentZone.hasCreatures;
    beings.assign({bee, crocodile, world.player});

    EXPECT_TRUE(kill_creature(ts, world.generalSettings, world.currentZone, crocodile, 1));

    const auto& floor = *world.currentZone.hasItems;
    ASSERT_EQ(floor.size(), 5u);
    EXPECT_EQ(floor[0], stick);
    EXPECT_EQ(floor[1]->name.noun, "crocodile's corpse");
    EXPECT_EQ(floor[2], dagger);  // the very things, not copies
    EXPECT_EQ(floor[3], lamp);
    EXPECT_EQ(floor[4], eye);
    EXPECT_EQ(beings, (classes::CreatureList{bee, world.player}));
    // The island's zone under the player is the one that changed.
    EXPECT_EQ(world.zone_at(1, 2).hasItems->size(), 5u);
    EXPECT_EQ(world.generalSettings.statistics.creatures_killed, 1);
    EXPECT_EQ(world.generalSettings.statistics.npcs_killed, 0);
}

TEST(KillCreature, CountsCreaturesAndCharactersApart) {
    struct Case {
        const char* what;
        bool character;
        bool holding;
        int creatures, npcs;
    };
    const Case cases[] = {
        {"creature with empty hands", false, false, 1, 0},
        {"creature holding a thing", false, true, 1, 0},
        {"character with empty hands", true, false, 0, 1},
        {"character holding a thing", true, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testSupport::World world("spanish");
        const auto& ts = world.terminalSettings;
        world.currentZone.hasItems->clear();
        classes::CreaturePtr dead;
        if (c.character)
            dead = npcData::gen_fighter(ts);
        else
            dead = creatureData::gen_foamBird(ts);
        dead->holding.clear();
        dead->inventory.clear();
        if (c.holding) dead->holding.push_back(itemData::gen_stick(ts));
        world.currentZone.hasCreatures->assign({dead, world.player});
        world.generalSettings.statistics.books_read = 4;

        EXPECT_EQ(kill_creature(ts, world.generalSettings, world.currentZone, dead, 0), c.holding);
        EXPECT_EQ(world.generalSettings.statistics.creatures_killed, c.creatures);
        EXPECT_EQ(world.generalSettings.statistics.npcs_killed, c.npcs);
        EXPECT_EQ(world.generalSettings.statistics.books_read, 4);
        EXPECT_EQ(world.currentZone.hasItems->size(), c.holding ? 2u : 1u);
        EXPECT_EQ(*world.currentZone.hasCreatures, classes::CreatureList{world.player});
        // The dead being's own lists are left as they were.
        EXPECT_EQ(dead->holding.size(), c.holding ? 1u : 0u);
    }
}

// Should the index not point at the dead being, it is the dead being that leaves.
TEST(KillCreature, TakesOutTheDeadBeingNotWhoeverStandsAtTheIndex) {
    testSupport::World world("spanish");
    const auto& ts = world.terminalSettings;
    const auto bee = creatureData::gen_bee(ts);
    const auto bird = creatureData::gen_foamBird(ts);
    auto& beings = *world.currentZone.hasCreatures;
    beings.assign({bee, bird, world.player});
    kill_creature(ts, world.generalSettings, world.currentZone, bird, 0);
    EXPECT_EQ(beings, (classes::CreatureList{bee, world.player}));
    kill_creature(ts, world.generalSettings, world.currentZone, bee, 7);
    EXPECT_EQ(beings, classes::CreatureList{world.player});
}

}  // namespace
}  // namespace combat
