/*
 * Checks the game's entity and world classes by building them directly. Things (item, book,
 * weapon, upgrade) are checked for display colour and holdability. Beings (creature, npc, player)
 * are checked through get_stats, which adds held weapons, and for the player alone also installed
 * upgrades and zone modifiers. Zone, terrainMap and generalSettings are checked for their
 * defaults. Several tests build two objects from the same arguments and change one, to show that
 * lists and tables belong to each object, while copying a zone shares its item and creature lists.
 * Keyed lookups such as find return a pointer into the struct, or null for an unknown key.
 */
#include "classes.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace classes;

// The ability and the four stat bonuses vary; every other constructor argument is fixed, for tests
// that care only about the bonuses.
std::shared_ptr<upgrade> make_upgrade(std::string ability, int power, int defense, int skill,
                                      int perception) {
    return std::make_shared<upgrade>(1, true, 0, std::move(ability), 0, power, defense, skill,
                                     perception, 0);
}

// ---------------------------------------------------------------- things

TEST(Classes, ThingsTakeTheirClassColourAndFixedItemsTurnAzure) {
    // An item whose second argument is true shows cyan, and one whose second argument is false
    // shows azure.
    EXPECT_EQ(item(1, true, 1).displayColor, "cyan");
    EXPECT_EQ(item(1, false, 0).displayColor, "azure");
    EXPECT_EQ(book(1, false, 0).displayColor, "purple");
    // A book shows purple whatever its second argument.
    EXPECT_EQ(book(1, true, 1).displayColor, "purple");
    EXPECT_EQ(weapon(2, 1, 1, 0, 0, 0).displayColor, "green");

    // An upgrade with false as its second argument still stays holdable and pink; the azure rule
    // for items does not apply to it.
    const upgrade fixedUpgrade(1, false, 1, "read_books", 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(fixedUpgrade.isHoldable);
    EXPECT_EQ(fixedUpgrade.displayColor, "pink");
    EXPECT_TRUE(weapon(2, 1, 1, 0, 0, 0).isHoldable);
}

TEST(Classes, EveryEntityReportsItsClassName) {
    const std::vector<std::pair<std::shared_ptr<Entity>, std::string>> rows = {
        {std::make_shared<item>(1, true, 1), "item"},
        {std::make_shared<weapon>(1, 1, 0, 0, 0, 0), "weapon"},
        {std::make_shared<book>(1, true, 1), "book"},
        {make_upgrade("extra_arm", 0, 0, 0, 0), "upgrade"},
        {std::make_shared<creature>(5, 1, 1, 1, 1, 0, "passive"), "creature"},
        {std::make_shared<npc>(5, 1, 1, 1, 1, 2, "neutral", 0, 1), "npc"},
        {std::make_shared<player>(10, 2, 2, 3, 1, 2, "neutral"), "player"},
    };
    // kind() is called through a pointer to Entity, so each class must give its own name, not the
    // base's.
    for (const auto& [entity, kind] : rows) EXPECT_EQ(entity->kind(), kind);
}

TEST(Classes, NewThingsAndBeingsHaveEmptyTextsAndTheirOwnLists) {
    const item stick(1, true, 1);
    EXPECT_EQ(stick.name, NameForms{});
    EXPECT_TRUE(stick.keywords.empty());
    EXPECT_EQ(stick.description, "");

    const book diary(1, true, 1);
    EXPECT_EQ(diary.text, "");
    EXPECT_FALSE(diary.has_been_read);

    creature a(10, 1, 2, 3, 4, 2, "passive");
    const creature b(10, 1, 2, 3, 4, 2, "passive");
    EXPECT_EQ(a.health, 10);
    // Free hands start at 2 here, before anything is held.
    EXPECT_EQ(a.number_of_free_hands, 2);
    a.holding.push_back(std::make_shared<item>(1, true, 1));
    a.inventory.push_back(std::make_shared<item>(1, true, 1));
    a.states.push_back("wet");
    // b was built from the same arguments as a, yet none of a's additions show up in it.
    EXPECT_TRUE(b.holding.empty());
    EXPECT_TRUE(b.inventory.empty());
    EXPECT_TRUE(b.states.empty());
}

// ---------------------------------------------------------------- beings

TEST(Classes, GetStatsAddsHeldWeaponsOnly) {
    creature being(10, 2, 2, 3, 1, 2, "passive");
    // The four Stats equal the second to fifth constructor arguments: power, defense, skill and
    // perception.
    EXPECT_EQ(being.get_stats(zone()), (Stats{2, 2, 3, 1}));

    being.holding = {std::make_shared<item>(1, true, 1), std::make_shared<book>(1, true, 1)};
    EXPECT_EQ(being.get_stats(zone()), (Stats{2, 2, 3, 1}));

    being.holding.push_back(std::make_shared<weapon>(5, 2, 8, 0, -2, -4));
    // The weapon adds its last four values, (8, 0, -2, -4), giving (2 + 8, 2 + 0, 3 - 2, 1 - 4) =
    // (10, 2, 1, -3); a stat can go below zero.
    EXPECT_EQ(being.get_stats(zone()), (Stats{10, 2, 1, -3}));

    // An upgrade in a being's hands is not installed: it adds nothing.
    npc character(10, 2, 2, 3, 1, 2, "neutral", 0, 1);
    character.holding.push_back(make_upgrade("walk_on_water", 5, 5, 5, 5));
    EXPECT_EQ(character.get_stats(zone()), (Stats{2, 2, 3, 1}));
}

TEST(Classes, OnlyThePlayerCountsTheZoneModifiersAndUpgrades) {
    zone windy;
    windy.powerMod = 1;
    windy.perceptionMod = -1;

    creature animal(10, 2, 2, 3, 1, 2, "violent");
    // A creature ignores the zone, so windy and the default zone give the same stats.
    EXPECT_EQ(animal.get_stats(windy), animal.get_stats(zone()));

    auto castaway = std::make_shared<player>(10, 2, 2, 3, 1, 2, "neutral");
    castaway->holding.push_back(std::make_shared<weapon>(5, 2, 8, 0, -2, -4));
    castaway->upgrades.push_back(make_upgrade("walk_on_water", 1, 2, 0, 0));
    castaway->upgrades.push_back(make_upgrade("read_books", 0, 0, 1, 3));
    // Own (2,2,3,1) + weapon (8,0,-2,-4) + upgrades (1,2,1,3) + zone (1,0,0,-1).
    EXPECT_EQ(castaway->get_stats(windy), (Stats{12, 4, 2, -1}));
    // Without the zone's (1, 0, 0, -1): power 2 + 8 + 1 = 11, defense 2 + 2 = 4, skill 3 - 2 + 1 =
    // 2, perception 1 - 4 + 3 = 0.
    EXPECT_EQ(castaway->get_stats(zone()), (Stats{11, 4, 2, 0}));

    // Called through the base, as combat does.
    const creatureBase& asBeing = *castaway;
    // The player's extra terms still count when get_stats is called through a creatureBase
    // reference.
    EXPECT_EQ(asBeing.get_stats(windy), (Stats{12, 4, 2, -1}));
}

TEST(Classes, HealingStopsAtMaxHealth) {
    creature being(10, 1, 1, 1, 1, 2, "passive");
    being.health = 8;
    // 8 + 5 is capped at the maxHealth of 10 given by the first constructor argument, while 3 + 2
    // below stays at 5.
    being.heal(5);
    EXPECT_EQ(being.health, 10);
    being.health = 3;
    being.heal(2);
    EXPECT_EQ(being.health, 5);
    being.health = -1;
    // Healing to the maximum works from a negative health too.
    being.heal_to_maxHealth();
    EXPECT_EQ(being.health, 10);
}

TEST(Classes, AggressionFollowsAttitude) {
    // Only the exact strings passive and neutral give a calm being; anything else is aggressive,
    // including the empty string and the capitalised Passive.
    const std::vector<std::pair<std::string, bool>> rows = {
        {"passive", false}, {"neutral", false}, {"violent", true},
        {"grumpy", true},   {"", true},         {"Passive", true},
    };
    for (const auto& [attitude, agressive] : rows) {
        EXPECT_EQ(creature(5, 1, 1, 1, 1, 0, attitude).isAgressive, agressive) << attitude;
        npc character(5, 1, 1, 1, 1, 2, attitude, 0, 1);
        EXPECT_EQ(character.isAgressive, agressive) << attitude;
        // Provoked beings calm down again from their attitude.
        character.isAgressive = !agressive;
        // set_agressive_status recomputes the flag from the attitude, whatever the flag held
        // before.
        character.set_agressive_status();
        EXPECT_EQ(character.isAgressive, agressive) << attitude;
    }
}

TEST(Classes, FreeHandsAreRecountedOnlyOnRequest) {
    creature being(10, 1, 1, 1, 1, 2, "passive");
    being.holding.push_back(std::make_shared<weapon>(5, 2, 8, 0, 0, 0));
    // Changing holding does not update the count; only updateFreeHands recounts it, and the weapon
    // here takes both hands.
    EXPECT_EQ(being.number_of_free_hands, 2);
    being.updateFreeHands();
    EXPECT_EQ(being.number_of_free_hands, 0);
    being.holding.clear();
    being.updateFreeHands();
    EXPECT_EQ(being.number_of_free_hands, 2);
}

TEST(Classes, NpcDialogueCountsStartByType) {
    struct Row {
        int dialogueType;
        int talkTimes;
        int storedTalkTimes;
        int counter;
    };
    // Dialogue types 1 and 2 store one talk more than asked and start the counter at 1; the other
    // types keep the number as given and start at 0.
    const std::vector<Row> rows = {
        {0, 3, 3, 0}, {1, 3, 4, 1}, {2, 3, 4, 1}, {3, 3, 3, 0}, {4, 3, 3, 0},
    };
    for (const auto& row : rows) {
        const npc character(10, 1, 1, 1, 1, 2, "neutral", row.dialogueType, row.talkTimes);
        EXPECT_EQ(character.talk_times_for_action, row.storedTalkTimes) << row.dialogueType;
        EXPECT_EQ(character.dialogueCounter, row.counter) << row.dialogueType;
        EXPECT_EQ(character.wanted_item, "none");
        EXPECT_EQ(character.gift_item, "none");
        EXPECT_FALSE(character.zone_to_discover.has_value());
        EXPECT_TRUE(character.dialogueList.empty());
        EXPECT_EQ(character.displayColor, "yellow");
    }
}

TEST(Classes, TwoPlayersKeepTheirOwnUpgradesAndAbilities) {
    player first(10, 2, 2, 3, 1, 2, "neutral");
    const player second(10, 2, 2, 3, 1, 2, "neutral");
    EXPECT_EQ(first.displayColor, "yellow");
    first.upgrades.push_back(make_upgrade("walk_on_water", 0, 0, 0, 0));
    *first.unlocked_abilities.find("walk_on_water") = true;

    EXPECT_TRUE(second.upgrades.empty());
    EXPECT_EQ(second.unlocked_abilities, UnlockedAbilities{});
    EXPECT_TRUE(first.unlocked_abilities.walk_on_water);
}

TEST(Classes, AbilitiesAreFoundByTheirKeys) {
    UnlockedAbilities abilities;
    // Every listed key is found and starts false, and setting each through its pointer sets every
    // named field, as the check below confirms.
    for (auto key : UnlockedAbilities::keys) {
        ASSERT_NE(abilities.find(key), nullptr) << key;
        EXPECT_FALSE(*abilities.find(key)) << key;
        *abilities.find(key) = true;
    }
    EXPECT_TRUE(abilities.walk_on_water && abilities.walk_on_mountain &&
                abilities.walk_on_pebbles && abilities.walk_on_desert && abilities.walk_on_poison &&
                abilities.read_books && abilities.enter_temple && abilities.extra_arm);
    // An unknown key and the empty key both give null, and so does the const overload.
    EXPECT_EQ(abilities.find("fly"), nullptr);
    EXPECT_EQ(std::as_const(abilities).find(""), nullptr);
}

// ---------------------------------------------------------------- places

TEST(Classes, NewZoneHasSpanishDefaultsAndListsOfItsOwn) {
    zone first;
    const zone second;
    EXPECT_EQ(first.name, "una zona vacía");
    EXPECT_EQ(first.description, "una zona vacía, en la que podría haber cosas, o no haberlas");
    EXPECT_EQ(first.terrain, "neutral");
    EXPECT_EQ(first.localizer, "on");
    EXPECT_EQ(first.powerMod + first.defenseMod + first.skillMod + first.perceptionMod, 0);
    EXPECT_FALSE(first.has_special_screen);
    EXPECT_FALSE(first.associated_special_screen.has_value());

    // Both list pointers are set for every new zone, and each zone gets its own lists.
    ASSERT_TRUE(first.hasItems && first.hasCreatures);
    first.hasItems->push_back(std::make_shared<item>(1, true, 1));
    first.hasCreatures->push_back(std::make_shared<creature>(5, 1, 1, 1, 1, 0, "passive"));
    EXPECT_TRUE(second.hasItems->empty());
    EXPECT_TRUE(second.hasCreatures->empty());
}

TEST(Classes, CurrentZoneSharesTheIslandZonesLists) {
    terrainMap island;
    // zone_map holds columns of zones: [1][2] is column 1, row 2.
    island.zone_map.assign(2, {});
    for (auto& column : island.zone_map)
        for (int y = 0; y < 3; ++y) column.push_back(std::make_shared<zone>());
    zone& beach = *island.zone_map[1][2];
    beach.name = "la playa";
    beach.terrain = "normal";
    beach.skillMod = 2;
    beach.has_special_screen = true;
    beach.associated_special_screen = SpecialScreen::enter_goddess_room;

    zone currentZone;
    const auto* currentZoneAddress = &currentZone;
    // Copy-assigning a zone copies its fields and its list pointers, so currentZone then shares
    // beach's lists while keeping its own address.
    currentZone = beach;  // how the game refreshes it when the player's cell changes
    EXPECT_EQ(&currentZone, currentZoneAddress);
    EXPECT_EQ(currentZone.name, "la playa");
    EXPECT_EQ(currentZone.skillMod, 2);
    EXPECT_EQ(currentZone.associated_special_screen, SpecialScreen::enter_goddess_room);

    auto stick = std::make_shared<item>(1, true, 1);
    currentZone.hasItems->push_back(stick);
    ASSERT_EQ(beach.hasItems->size(), 1u);
    EXPECT_EQ(beach.hasItems->front(), stick);  // the same object, not a copy
    auto castaway = std::make_shared<player>(10, 2, 2, 3, 1, 2, "neutral");
    currentZone.hasCreatures->push_back(castaway);
    EXPECT_EQ(beach.hasCreatures->back(), castaway);
    // Other zones of the island keep their own, still empty, lists.
    EXPECT_TRUE(island.zone_map[0][2]->hasItems->empty());

    // Moving on re-points the lists; the zone left behind keeps its own.
    currentZone = *island.zone_map[0][2];
    currentZone.hasItems->push_back(std::make_shared<item>(1, true, 1));
    EXPECT_EQ(beach.hasItems->size(), 1u);
    // Both the zone left behind and the zone entered now hold one item each.
    EXPECT_EQ(island.zone_map[0][2]->hasItems->size(), 1u);
}

TEST(Classes, NewGeneralSettingsHaveDefaultsAndTablesOfTheirOwn) {
    generalSettings english("english");
    const generalSettings spanish("spanish");
    EXPECT_EQ(english.selected_language, "english");
    EXPECT_EQ(english.savefile_name, "savefile1.dat");
    EXPECT_EQ(english.player_coordinates, (Coordinates{0, 0}));
    EXPECT_EQ(english.map_dimensions, (Coordinates{0, 0}));
    EXPECT_EQ(english.respawn_coordinates, (Coordinates{0, 0}));
    EXPECT_EQ(english.current_turn_index, 0);
    EXPECT_FALSE(english.hasInputAction || english.should_restart_turn_list ||
                 english.player_goes_first);
    // Every display flag starts true, and every statistic below starts at 0.
    for (auto key : DisplayFlags::keys) {
        ASSERT_NE(english.should_display_dict.find(key), nullptr) << key;
        EXPECT_TRUE(*english.should_display_dict.find(key)) << key;
    }
    for (auto key : Statistics::keys) {
        ASSERT_NE(english.statistics.find(key), nullptr) << key;
        EXPECT_EQ(*english.statistics.find(key), 0) << key;
    }

    *english.should_display_dict.find("map border") = false;
    *english.statistics.find("npcs killed") += 1;
    english.tilesetDict["ocean"] = 0xE000;
    english.turnList.push_back(std::make_shared<creature>(5, 1, 1, 1, 1, 0, "passive"));
    EXPECT_FALSE(english.should_display_dict.map_border);
    EXPECT_EQ(english.statistics.npcs_killed, 1);
    // Changes to english leave spanish untouched, both its structs and its tables.
    EXPECT_EQ(spanish.should_display_dict, DisplayFlags{});
    EXPECT_EQ(spanish.statistics, Statistics{});
    EXPECT_TRUE(spanish.tilesetDict.empty());
    EXPECT_TRUE(spanish.turnList.empty());
    EXPECT_EQ(english.should_display_dict.find("map"), &english.should_display_dict.map);
    EXPECT_EQ(english.should_display_dict.find("statUI border"),
              &english.should_display_dict.statUI_border);
    EXPECT_EQ(english.statistics.find("zones visited"), &english.statistics.zones_visited);
    // The underscore form of a key is not accepted; only the spaced form is.
    EXPECT_EQ(english.statistics.find("zones_visited"), nullptr);
}

}  // namespace
