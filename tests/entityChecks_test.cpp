/*
 * Checks the entityChecks searches, listings and lookups on zones built by hand from small builder
 * helpers. The search tests fix the order of the lists walked: floor, creatures, the player's
 * hands, other beings' hands and installed upgrades, with a second order that puts the player
 * first. Within a list, or across all other beings' hands, every noun is tried before any keyword,
 * and the tests pin down what a miss reports in targetType, targetIndex and targetOwner. The
 * listing tests check how colour-tagged names are joined in Spanish, English and a third language.
 * The lookup tests cover finding the player, collecting aggressive creatures, class names, and
 * characters wanting an item.
 */
#include "entityChecks.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/gameTestSupport.hpp"

namespace {

using namespace classes;
using entityChecks::TargetOwner;
using entityChecks::TargetSearchResult;
using testSupport::settings_in;

// Entities are built by hand here, with just the texts the searches and
// listings read.
NameForms es_m(std::string noun) {
    return {std::move(noun), "el", "un", "o", "del", "él", "al"};
}
NameForms es_f(std::string noun) {
    return {std::move(noun), "la", "una", "a", "de la", "ella", "a la"};
}
// English forms; the listing tests read articles and colours from whichever forms an entity is
// given, not from the language.
NameForms en(std::string noun) {
    return {std::move(noun), "the", "a", "", "'s", "it", "at the"};
}

// Overwrites name and keywords on any entity type and returns the same pointer, so each builder
// below constructs and names in one expression.
template <typename T>
std::shared_ptr<T> named(std::shared_ptr<T> entity, NameForms name, Keywords keywords = {}) {
    entity->name = std::move(name);
    entity->keywords = std::move(keywords);
    return entity;
}

// Things built with holdable false, the rock and the moon, are listed in azure rather than cyan.
std::shared_ptr<item> thing(NameForms name, Keywords keywords = {}, bool holdable = true) {
    return named(std::make_shared<item>(1, holdable, 1), std::move(name), std::move(keywords));
}
std::shared_ptr<weapon> arm(NameForms name, Keywords keywords = {}) {
    return named(std::make_shared<weapon>(3, 1, 2, 0, 0, 0), std::move(name), std::move(keywords));
}
std::shared_ptr<upgrade> part(NameForms name, Keywords keywords = {}) {
    return named(std::make_shared<upgrade>(1, true, 0, "walk_on_water", 0, 0, 0, 0, 0, 0),
                 std::move(name), std::move(keywords));
}
std::shared_ptr<creature> animal(NameForms name, Keywords keywords = {},
                                 std::string attitude = "passive") {
    return named(std::make_shared<creature>(5, 1, 1, 1, 1, 0, std::move(attitude)), std::move(name),
                 std::move(keywords));
}
std::shared_ptr<npc> character(NameForms name, Keywords keywords = {}) {
    return named(std::make_shared<npc>(10, 1, 1, 1, 1, 2, "neutral", 0, 1), std::move(name),
                 std::move(keywords));
}
// The keywords let the player be found without the accented noun. The default noun is the one
// get_player looks for, and the tests pass other nouns to build lookalikes.
std::shared_ptr<player> castaway(std::string noun = "Náufrago") {
    return named(std::make_shared<player>(10, 2, 2, 3, 1, 2, "neutral"),
                 {std::move(noun), "el", "un", "o", "del", "él", "al"},
                 {"yo", "naufrago", "jugador"});
}

// Checks the four things every hit carries: the found flag, the entity, the type string, and the
// index within the list where the hit was found.
void expect_hit(const TargetSearchResult& result, const std::shared_ptr<Entity>& expected,
                const std::string& type, int index) {
    EXPECT_TRUE(result.hasFoundTarget);
    EXPECT_EQ(result.entity(), expected);
    EXPECT_EQ(result.targetType, type);
    EXPECT_EQ(result.targetIndex, index);
}

// ---------------------------------------------------------------- searches

TEST(EntityChecksSearch, FloorFirstInTheThoroughSearchHandsFirstWhenPrioritizingThePlayer) {
    zone currentZone;
    auto me = castaway();
    auto floorStick = thing(es_m("palo"), {"palo", ""});
    auto heldStick = thing(es_m("palo"), {"palo", ""});
    currentZone.hasItems->assign({thing(es_f("piedra")), floorStick});
    me->holding.assign({thing(es_f("cuerda")), heldStick});
    currentZone.hasCreatures->push_back(me);

    // The thorough search reaches the floor before the player's hands, so the floor stick at index
    // 1 wins and no owner is set.
    auto fromFloor = entityChecks::search_zone_thorough(currentZone, "palo", me);
    expect_hit(fromFloor, floorStick, "item", 1);
    EXPECT_EQ(fromFloor.item(), floorStick);
    EXPECT_EQ(fromFloor.creature(), nullptr);
    EXPECT_TRUE(fromFloor.targetOwner.has_no_value());

    // The prioritizing search looks in the player's hands first, reports a type naming them, and
    // names the player as holder.
    auto fromHands = entityChecks::search_zone_thorough_prioritize_player(currentZone, "palo", me);
    expect_hit(fromHands, heldStick, "itemInPlayerHands", 1);
    EXPECT_EQ(fromHands.targetOwner, TargetOwner::held_by(me));
}

TEST(EntityChecksSearch, PlayerIsFoundByLowerCasedNounOrByKeyword) {
    zone currentZone;
    auto me = castaway();
    currentZone.hasCreatures->assign({animal(es_f("vaca lechera")), me});

    // The lower-cased noun and either keyword all find the player at creature index 1, with type
    // player.
    for (const char* typed : {"náufrago", "yo", "naufrago"}) {
        auto result = entityChecks::search_zone_thorough(currentZone, typed, me);
        expect_hit(result, me, "player", 1);
        EXPECT_EQ(result.as<player>(), me) << typed;
        EXPECT_TRUE(result.targetOwner.has_no_value()) << typed;
    }
    // The typed name is compared as given: capitals never match a noun.
    EXPECT_FALSE(entityChecks::search_zone_thorough(currentZone, "Náufrago", me).hasFoundTarget);
    // Nothing is trimmed either: a trailing space makes the search miss.
    EXPECT_FALSE(entityChecks::search_zone_thorough(currentZone, "náufrago ", me).hasFoundTarget);
}

TEST(EntityChecksSearch, CapitalisedNounMatchesOnlyInLowerCase) {
    zone currentZone;
    auto moon = thing(en("broken Moon"), {"moon"}, false);
    currentZone.hasItems->push_back(moon);
    // The stored noun is lower-cased before the comparison, which is whole-string, so broken alone
    // matches neither the noun nor the keyword moon.
    expect_hit(entityChecks::search_zone_items(currentZone, "broken moon"), moon, "item", 0);
    EXPECT_FALSE(entityChecks::search_zone_items(currentZone, "broken Moon").hasFoundTarget);
    EXPECT_FALSE(entityChecks::search_zone_items(currentZone, "broken").hasFoundTarget);
}

TEST(EntityChecksSearch, EmptyNameMatchesAnEmptyKeywordOrAnEmptyNoun) {
    zone currentZone;
    auto rock = thing(es_f("roca"), {"roca"});
    auto stick = thing(es_m("palo"), {"palo", ""});
    currentZone.hasItems->assign({rock, stick});
    // The rock has no empty keyword, so the stick's empty keyword is the first match for an empty
    // name, at index 1.
    expect_hit(entityChecks::search_zone_items(currentZone, ""), stick, "item", 1);

    // A noun match anywhere in the list comes before the keyword match.
    auto nameless = thing(NameForms{});
    currentZone.hasItems->push_back(nameless);
    expect_hit(entityChecks::search_zone_items(currentZone, ""), nameless, "item", 2);
}

TEST(EntityChecksSearch, NounBeatsKeywordWithinAListAndEarlierListsBeatLaterOnes) {
    zone currentZone;
    auto me = castaway();
    auto byKeyword = thing(es_m("cubo"), {"vaca"});
    auto byNoun = thing(es_f("vaca"));
    currentZone.hasItems->assign({byKeyword, byNoun});
    // byNoun at index 1 beats byKeyword at index 0, because every noun in the list is tried before
    // any keyword.
    expect_hit(entityChecks::search_zone_thorough(currentZone, "vaca", me), byNoun, "item", 1);

    // A keyword on the floor still comes before a noun among the beings.
    currentZone.hasItems->assign({byKeyword});
    auto cow = animal(es_f("vaca"));
    currentZone.hasCreatures->assign({cow, me});
    // search_zone_creatures on its own finds the cow, at creature index 0.
    expect_hit(entityChecks::search_zone_thorough(currentZone, "vaca", me), byKeyword, "item", 0);
    expect_hit(entityChecks::search_zone_creatures(currentZone, "vaca"), cow, "creature", 0);
    EXPECT_EQ(entityChecks::search_zone_creatures(currentZone, "vaca").creature(), cow);

    // Two matches by the same test: the earlier one.
    auto secondCow = animal(es_f("vaca"));
    currentZone.hasItems->clear();
    currentZone.hasCreatures->assign({me, cow, secondCow});
    // The index counts within the creature list; the player at index 0 does not match.
    expect_hit(entityChecks::search_zone(currentZone, "vaca"), cow, "creature", 1);
}

TEST(EntityChecksSearch, EveryBeingsHandsAreWalkedByNounBeforeKeyword) {
    zone currentZone;
    auto me = castaway();
    auto smith = character(es_m("Herrero"));
    auto thief = character(es_m("Ladrón"));
    auto hammer = arm(es_m("martillo"), {"puñal"});
    auto dagger = arm(es_m("puñal"));
    smith->holding.assign({hammer});
    thief->holding.assign({thing(es_f("bolsa")), thing(es_f("llave")), dagger});
    currentZone.hasCreatures->assign({smith, thief, me});

    auto result = entityChecks::search_zone_thorough(currentZone, "puñal", me);
    // The dagger matches by noun at index 2 of the thief's hands and beats the hammer's keyword in
    // the smith's hands. The noun pass covers every holder before any keyword is tried, and the
    // index counts within the holder's own hands.
    expect_hit(result, dagger, "weaponInOtherHands", 2);
    EXPECT_EQ(result.targetOwner, TargetOwner::held_by(thief));
    EXPECT_EQ(result.as<weapon>(), dagger);

    // Only a keyword matches: the first holder's thing, counted in its own hands.
    auto byKeyword =
        entityChecks::search_zone_thorough_prioritize_player(currentZone, "martillo", me);
    expect_hit(byKeyword, hammer, "weaponInOtherHands", 0);
    EXPECT_EQ(byKeyword.targetOwner, TargetOwner::held_by(smith));
}

TEST(EntityChecksSearch, PlayersOwnHandsComeBeforeOtherBeingsHands) {
    zone currentZone;
    auto me = castaway();
    auto smith = character(es_m("Herrero"));
    auto smithsRope = thing(es_f("cuerda"));
    auto myRope = thing(es_m("cordel"), {"cuerda"});
    smith->holding.assign({smithsRope});
    me->holding.assign({myRope});
    currentZone.hasCreatures->assign({smith, me});

    // The player's keyword match beats a noun match in an earlier being's hands...
    auto result = entityChecks::search_zone_thorough(currentZone, "cuerda", me);
    expect_hit(result, myRope, "itemInPlayerHands", 0);
    EXPECT_EQ(result.targetOwner, TargetOwner::held_by(me));
    // ...and what the player holds is never reported as someone else's.
    auto own = entityChecks::search_zone_thorough(currentZone, "cordel", me);
    expect_hit(own, myRope, "itemInPlayerHands", 0);
}

TEST(EntityChecksSearch, InstalledUpgradesComeLastOrSecondWhenPrioritizingThePlayer) {
    zone currentZone;
    auto me = castaway();
    auto installed = part(es_f("hélice"), {"helice"});
    auto lying = part(es_f("hélice"));
    me->upgrades.assign({part(es_m("brazo")), installed});
    currentZone.hasItems->assign({lying});
    currentZone.hasCreatures->assign({me});

    // The thorough search reaches the floor before installed upgrades, so the loose propeller at
    // floor index 0 wins, with the type named from its class.
    expect_hit(entityChecks::search_zone_thorough(currentZone, "hélice", me), lying, "upgrade", 0);
    auto prioritized =
        entityChecks::search_zone_thorough_prioritize_player(currentZone, "hélice", me);
    // When the player is prioritized, installed upgrades come right after the player's hands.
    // Upgrades never carry a holder.
    expect_hit(prioritized, installed, "upgradeInPlayerUpgrades", 1);
    EXPECT_TRUE(prioritized.targetOwner.has_no_value());
    EXPECT_EQ(prioritized.as<upgrade>(), installed);

    auto onlyInstalled = entityChecks::search_zone_thorough(currentZone, "helice", me);
    expect_hit(onlyInstalled, installed, "upgradeInPlayerUpgrades", 1);
    EXPECT_TRUE(onlyInstalled.targetOwner.has_no_value());
    // search_upgrades alone reports the same type and index.
    expect_hit(entityChecks::search_upgrades("helice", *me), installed, "upgradeInPlayerUpgrades",
               1);
}

TEST(EntityChecksSearch, SearchHandsLabelsEveryHitAsThePlayersHands) {
    auto smith = character(es_m("Herrero"));
    auto hammer = arm(es_m("martillo"));
    smith->holding.assign({thing(es_f("tenaza")), hammer});
    // The type names the player's hands even for the smith, so callers must know whose hands they
    // passed.
    auto result = entityChecks::search_hands("martillo", *smith);
    expect_hit(result, hammer, "weaponInPlayerHands", 1);
    EXPECT_TRUE(result.targetOwner.has_no_value());  // only the thorough searches name a holder
}

TEST(EntityChecksSearch, MissInAZoneWithTwoUpgradesInstalled) {
    zone currentZone;
    auto me = castaway();
    me->upgrades.assign({part(es_m("brazo")), part(es_f("hélice"))});
    currentZone.hasItems->assign({thing(es_m("palo"))});
    currentZone.hasCreatures->assign({animal(es_f("vaca")), me});

    auto result = entityChecks::search_zone_thorough(currentZone, "espada", me);
    // A miss leaves the target as monostate and the type as none, and puts the owner in its
    // none-text state, which is distinct from has_no_value. The index is 1, one less than the two
    // upgrades walked last.
    EXPECT_FALSE(result.hasFoundTarget);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result.target));
    EXPECT_EQ(result.entity(), nullptr);
    EXPECT_EQ(result.targetType, "none");
    EXPECT_EQ(result.targetIndex, 1);
    EXPECT_TRUE(result.targetOwner.is_none_text());
    EXPECT_FALSE(result.targetOwner.has_no_value());
    EXPECT_EQ(result.targetOwner.holder, nullptr);
}

TEST(EntityChecksSearch, MissIndexIsTheLengthOfTheLastListWalkedMinusOne) {
    zone currentZone;
    auto me = castaway();
    auto smith = character(es_m("Herrero"));
    currentZone.hasItems->assign({thing(es_m("palo")), thing(es_f("roca")), thing(es_f("hoja"))});
    me->holding.assign({thing(es_f("cuerda"))});
    me->upgrades.assign({part(es_m("brazo")), part(es_f("hélice"))});
    smith->holding.assign({thing(es_f("a")), thing(es_f("b")), thing(es_f("c")), thing(es_f("d"))});
    currentZone.hasCreatures->assign({me, smith});

    const std::string none = "nada";
    struct Row {
        const char* search;
        TargetSearchResult result;
        int index;
        bool ownerIsNoneText;
    };
    // Thorough ends on the player's two upgrades (index 1), and prioritize ends on the smith's
    // four held things (3). search_zone ends on the two creatures (1) and search_zone_items on the
    // three floor things (2). The smith has no upgrades, which gives -1. Only the two thorough
    // searches set the none-text owner.
    const std::vector<Row> rows = {
        {"thorough", entityChecks::search_zone_thorough(currentZone, none, me), 1, true},
        {"prioritize", entityChecks::search_zone_thorough_prioritize_player(currentZone, none, me),
         3, true},
        {"hands of player", entityChecks::search_hands(none, *me), 0, false},
        {"hands of smith", entityChecks::search_hands(none, *smith), 3, false},
        {"upgrades", entityChecks::search_upgrades(none, *me), 1, false},
        {"upgrades of a non-player", entityChecks::search_upgrades(none, *smith), -1, false},
        {"zone", entityChecks::search_zone(currentZone, none), 1, false},
        {"zone items", entityChecks::search_zone_items(currentZone, none), 2, false},
        {"zone creatures", entityChecks::search_zone_creatures(currentZone, none), 1, false},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(row.result.hasFoundTarget) << row.search;
        EXPECT_EQ(row.result.targetType, "none") << row.search;
        EXPECT_EQ(row.result.targetIndex, row.index) << row.search;
        EXPECT_EQ(row.result.targetOwner.is_none_text(), row.ownerIsNoneText) << row.search;
    }
}

TEST(EntityChecksSearch, MissIndexInEmptyListsIsMinusOne) {
    const zone empty;
    auto me = castaway();
    // With every list empty, the last list walked has size 0, which gives -1.
    EXPECT_EQ(entityChecks::search_zone_thorough(empty, "x", me).targetIndex, -1);
    EXPECT_EQ(entityChecks::search_zone_thorough_prioritize_player(empty, "x", me).targetIndex, -1);
    // A zone with no player at all is searched as if its player held nothing.
    auto result = entityChecks::search_zone_thorough(empty, "x", nullptr);
    EXPECT_EQ(result.targetIndex, -1);
    EXPECT_TRUE(result.targetOwner.is_none_text());
    EXPECT_EQ(entityChecks::search_zone(empty, "x").targetIndex, -1);
}

// ---------------------------------------------------------------- listings

struct ListingZone {
    zone currentZone;
    // Each row starts with a fresh zone and a castaway ready to add; the castaway is never listed.
    std::shared_ptr<player> me = castaway();
};

TEST(EntityChecksListing, ZoneWithOnlyThePlayerListsNothing) {
    ListingZone z;
    z.currentZone.hasCreatures->push_back(z.me);
    // A zone holding only the player gives an empty string in either language, and so do empty
    // hands.
    EXPECT_EQ(entityChecks::list_entities_in_zone(settings_in("spanish"), z.currentZone), "");
    EXPECT_EQ(entityChecks::list_entities_in_zone(settings_in("english"), z.currentZone), "");
    EXPECT_EQ(entityChecks::list_items_in_hands(settings_in("spanish"), *z.me), "");
}

TEST(EntityChecksListing, ThingsThenBeingsJoinedInEachLanguage) {
    // The same zone made twice, once with each language's texts.
    struct Row {
        std::string lang;
        NameForms stick, cow, smith, champion;
        std::string cowAlone;
        std::vector<std::string> expected;  // the stick alone, then with 1, 2 and 3 beings
    };
    const std::vector<Row> rows = {
        {"spanish",
         es_m("palo"),
         es_f("vaca lechera"),
         es_m("Herrero"),
         es_f("Campeona"),
         "una [color=orange]vaca lechera[/color]",
         {"un [color=cyan]palo[/color]",
          "un [color=cyan]palo[/color] y una [color=orange]vaca lechera[/color]",
          "un [color=cyan]palo[/color], una [color=orange]vaca lechera[/color] y al "
          "[color=yellow]Herrero[/color]",
          "un [color=cyan]palo[/color], una [color=orange]vaca lechera[/color], al "
          "[color=yellow]Herrero[/color] y a la [color=yellow]Campeona[/color]"}},
        {"english",
         en("stick"),
         en("dairy cow"),
         {"Blacksmith", "the", "a", "", "'s", "he", "at the"},
         {"Champion", "the", "a", "", "'s", "she", "at the"},
         "a [color=orange]dairy cow[/color]",
         {"a [color=cyan]stick[/color]",
          "a [color=cyan]stick[/color] and a [color=orange]dairy cow[/color]",
          "a [color=cyan]stick[/color], a [color=orange]dairy cow[/color] and the "
          "[color=yellow]Blacksmith[/color]",
          "a [color=cyan]stick[/color], a [color=orange]dairy cow[/color], the "
          "[color=yellow]Blacksmith[/color] and the [color=yellow]Champion[/color]"}},
    };
    for (const auto& row : rows) {
        ListingZone z;
        // Beings arrive before the thing, and the player is not last: things still
        // come first and the player is never listed.
        z.currentZone.hasCreatures->push_back(animal(row.cow));
        z.currentZone.hasCreatures->push_back(z.me);
        const auto ts = settings_in(row.lang);
        // The cow alone takes its indefinite article and an orange tag.
        EXPECT_EQ(entityChecks::list_entities_in_zone(ts, z.currentZone), row.cowAlone) << row.lang;
        z.currentZone.hasItems->push_back(thing(row.stick));
        // Floor things come before beings. The last two entries are joined by the language's
        // conjunction and the earlier ones by a comma. Characters are tagged yellow and take a
        // different article form from things and creatures.
        EXPECT_EQ(entityChecks::list_entities_in_zone(ts, z.currentZone), row.expected[1])
            << row.lang;
        z.currentZone.hasCreatures->push_back(character(row.smith));
        EXPECT_EQ(entityChecks::list_entities_in_zone(ts, z.currentZone), row.expected[2])
            << row.lang;
        z.currentZone.hasCreatures->push_back(character(row.champion));
        EXPECT_EQ(entityChecks::list_entities_in_zone(ts, z.currentZone), row.expected[3])
            << row.lang;

        // The same things in a being's hands; the order is the hands' own.
        auto holder = animal(row.cow);
        holder->holding.push_back(thing(row.stick));
        // Hands are listed in the same format as the zone.
        EXPECT_EQ(entityChecks::list_items_in_hands(ts, *holder), row.expected[0]) << row.lang;
    }
}

TEST(EntityChecksListing, HandsJoinTwoThingsWithTheLastWordOfTheLanguage) {
    auto me = castaway();
    auto bottle = thing({"botella del vacío 3", "la", "la", "a", "de la", "ella", "a la"});
    auto rock = thing(es_f("roca"), {}, false);
    me->holding.assign({bottle, rock});
    // The articles come from each thing's own name forms, so the English listing still shows la
    // and una; only the joining word follows the language. The non-holdable rock is azure.
    EXPECT_EQ(entityChecks::list_items_in_hands(settings_in("spanish"), *me),
              "la [color=cyan]botella del vacío 3[/color] y una [color=azure]roca[/color]");
    EXPECT_EQ(entityChecks::list_items_in_hands(settings_in("english"), *me),
              "la [color=cyan]botella del vacío 3[/color] and una [color=azure]roca[/color]");
    // A weapon is tagged green, and a third entry brings in the comma.
    me->holding.push_back(arm(es_f("espada")));
    EXPECT_EQ(entityChecks::list_items_in_hands(settings_in("spanish"), *me),
              "la [color=cyan]botella del vacío 3[/color], una [color=azure]roca[/color] y una "
              "[color=green]espada[/color]");
}

TEST(EntityChecksListing, AnotherLanguageLeavesOutCharactersAndTheLastEntry) {
    ListingZone z;
    z.currentZone.hasItems->push_back(thing(es_m("palo")));
    z.currentZone.hasCreatures->assign(
        {animal(es_f("vaca lechera")), character(es_m("Herrero")), z.me});
    const auto other = settings_in("french");
    // With french, the character is left out and, of the two entries left, the last is dropped
    // too, leaving only the stick.
    EXPECT_EQ(entityChecks::list_entities_in_zone(other, z.currentZone),
              "un [color=cyan]palo[/color]");

    // A single entry stands alone in any language.
    z.currentZone.hasCreatures->assign({character(es_m("Herrero")), z.me});
    EXPECT_EQ(entityChecks::list_entities_in_zone(other, z.currentZone),
              "un [color=cyan]palo[/color]");

    // Three entries: the first two with ", " and nothing of the last.
    z.me->holding.assign({thing(es_m("palo")), thing(es_f("roca")), thing(es_f("hoja"))});
    EXPECT_EQ(entityChecks::list_items_in_hands(other, *z.me),
              "un [color=cyan]palo[/color], una [color=cyan]roca[/color]");
}

// ---------------------------------------------------------------- lookups

TEST(EntityChecksLookup, GetPlayerFindsTheCastawayByNounAndGivesItsPosition) {
    zone currentZone;
    auto me = castaway();
    currentZone.hasCreatures->assign({animal(es_f("vaca")), character(es_m("Herrero")), me});
    // The castaway is third in the creature list, at index 2, and get_player_noindex returns the
    // same pointer without the index.
    auto found = entityChecks::get_player(currentZone);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->player, me);
    EXPECT_EQ(found->index, 2);
    EXPECT_EQ(entityChecks::get_player_noindex(currentZone), me);

    currentZone.hasCreatures->assign({me});
    ASSERT_TRUE(entityChecks::get_player(currentZone).has_value());
    // A lone player is found at index 0.
    EXPECT_EQ(entityChecks::get_player(currentZone)->index, 0);

    // The test is the noun, not the class; and the last match counts.
    auto englishCastaway = castaway("Castaway");
    auto impostor = castaway("Náufraga");
    auto lookalike = animal(es_m("Náufrago"));
    currentZone.hasCreatures->assign({englishCastaway, impostor, lookalike});
    found = entityChecks::get_player(currentZone);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->player, lookalike);
    EXPECT_EQ(found->index, 2);

    // With no creature whose noun is exactly the castaway noun, get_player gives nullopt and
    // get_player_noindex gives nullptr; an empty zone also gives nullopt.
    currentZone.hasCreatures->assign({animal(es_f("vaca")), impostor});
    EXPECT_FALSE(entityChecks::get_player(currentZone).has_value());
    EXPECT_EQ(entityChecks::get_player_noindex(currentZone), nullptr);
    EXPECT_FALSE(entityChecks::get_player(zone()).has_value());
}

TEST(EntityChecksLookup, AgressiveCreaturesInZoneOrderInANewList) {
    zone currentZone;
    auto me = castaway();
    auto cow = animal(es_f("vaca"));
    currentZone.hasCreatures->assign({cow, character(es_m("Herrero")), me});
    // Neither the passive cow nor a character without isAgressive counts.
    auto calm = entityChecks::search_agressive_creatures(currentZone);
    EXPECT_FALSE(calm.are_agressive_creats_present);
    EXPECT_TRUE(calm.agressive_creatures.empty());

    auto crocodile = animal(es_m("cocodrilo"), {}, "violent");
    auto smith = character(es_m("Herrero"));
    smith->isAgressive = true;  // provoked
    me->isAgressive = true;     // the player is tested like anyone else
    currentZone.hasCreatures->assign({smith, cow, crocodile, me});
    auto hostile = entityChecks::search_agressive_creatures(currentZone);
    EXPECT_TRUE(hostile.are_agressive_creats_present);
    // A violent attitude or a set isAgressive flag qualifies, and the result keeps zone order.
    EXPECT_EQ(hostile.agressive_creatures, (CreatureList{smith, crocodile, me}));
    hostile.agressive_creatures.clear();
    // Clearing the result leaves the zone's four creatures in place, so the result is a separate
    // list.
    EXPECT_EQ(currentZone.hasCreatures->size(), 4u);
}

TEST(EntityChecksLookup, CreatureTypeIsTheClassName) {
    // Each type is reported by its class name, checked here on objects built directly.
    EXPECT_EQ(entityChecks::get_creature_type(*animal(es_f("vaca"))), "creature");
    EXPECT_EQ(entityChecks::get_creature_type(*character(es_m("Herrero"))), "npc");
    EXPECT_EQ(entityChecks::get_creature_type(*castaway()), "player");
}

TEST(EntityChecksLookup, CharacterWantingAThingIsFoundByItsLowerCasedNoun) {
    struct Row {
        NameForms sword;
        std::string wanted;
    };
    const std::vector<Row> rows = {
        {es_f("espada de la Campeona"), "espada de la campeona"},
        {en("Champion's sword"), "champion's sword"},
    };
    for (const auto& row : rows) {
        zone currentZone;
        auto sword = arm(row.sword);
        auto me = castaway();
        auto cow = animal(es_f("vaca"));
        auto idle = character(es_m("Herrero"));
        auto first = character(es_f("Campeona"));
        auto second = character(es_m("Ladrón"));
        first->wanted_item = row.wanted;
        second->wanted_item = row.wanted;
        currentZone.hasCreatures->assign({cow, idle, first, second, me});

        // Both characters want the sword; the first in zone order wins, at creature index 2. The
        // capitals in the sword's noun are lowered before the comparison.
        auto found = entityChecks::filter_npc_by_wanted_item(currentZone, *sword);
        EXPECT_TRUE(found.hasFoundProspect) << row.wanted;
        EXPECT_EQ(found.prospect, first) << row.wanted;
        EXPECT_EQ(found.prospectIndex, 2) << row.wanted;
    }
}

TEST(EntityChecksLookup, NoCharacterWantsTheThing) {
    auto stick = thing(es_m("Palo"));
    zone currentZone;
    auto asker = character(es_m("Herrero"));
    asker->wanted_item = "Palo";  // compared as stored, against the lower-cased noun
    currentZone.hasCreatures->assign({animal(es_f("vaca")), asker, castaway()});
    auto miss = entityChecks::filter_npc_by_wanted_item(currentZone, *stick);
    EXPECT_FALSE(miss.hasFoundProspect);
    EXPECT_EQ(miss.prospect, nullptr);
    // On a miss, prospectIndex is the last index walked, 2 of three creatures; an empty zone gives
    // -1.
    EXPECT_EQ(miss.prospectIndex, 2);

    auto none = entityChecks::filter_npc_by_wanted_item(zone(), *stick);
    EXPECT_FALSE(none.hasFoundProspect);
    EXPECT_EQ(none.prospectIndex, -1);
}

}  // namespace
