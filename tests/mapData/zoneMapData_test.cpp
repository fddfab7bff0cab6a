/*
 * Checks gen_island_zone_map, which fills a 13×10 grid of shared zone pointers with terrain, texts
 * in the chosen language, stat modifiers, special screens, and things and beings made by the
 * entity generators. island_in prepares the grid the same way each time, through gen_blank_matrix
 * and then gen_blank_zone_map, before filling it. cells walks the result column by column, and
 * count_contents totals floor things, beings and held things against kIslandContents. The tests
 * cover terrain counts and the ocean border, [x][y] order, the distinctness of objects, exact
 * Spanish and English texts, an unknown language, the order of lists, and the refusal of grids
 * that lack the land cells.
 */
#include "mapData/zoneMapData.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "entityData/npcData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "support/gameTestSupport.hpp"
#include "support/islandContents.hpp"

namespace {

using classes::Coordinates;
using zoneMapData::ZoneGrid;

// The island spans 13 columns (x) by 10 rows (y), which gives 130 zones.
constexpr int kWidth = 13;
constexpr int kHeight = 10;

using testSupport::settings_in;

// An ocean grid as the island builder hands it over, then filled.
ZoneGrid island_in(const std::string& lang) {
    const auto terminalSettings = settings_in(lang);
    auto grid = mapGenerator::gen_blank_matrix<std::shared_ptr<classes::zone>>(kWidth, kHeight);
    // The zone map function refuses a matrix that skipped this step, as the last test shows.
    mapGenerator::gen_blank_zone_map(grid, kWidth, kHeight, terminalSettings);
    zoneMapData::gen_island_zone_map(grid, terminalSettings);
    return grid;
}

const classes::zone& at(const ZoneGrid& grid, int x, int y) {
    // Both .at calls are bounds-checked, so a bad coordinate throws std::out_of_range before the
    // pointer is dereferenced.
    return *grid.at(x).at(y);
}

// Every cell, column by column.
std::vector<std::pair<Coordinates, const classes::zone*>> cells(const ZoneGrid& grid) {
    // The result has 130 pairs, with x in the outer loop; for example the second entry is (0, 1).
    std::vector<std::pair<Coordinates, const classes::zone*>> all;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) all.push_back({{x, y}, &at(grid, x, y)});
    return all;
}

using testSupport::Contents;
using testSupport::kIslandContents;

Contents count_contents(const ZoneGrid& grid) {
    Contents total;
    for (const auto& [where, zone] : cells(grid)) {
        total.things += static_cast<int>(zone->hasItems->size());
        total.beings += static_cast<int>(zone->hasCreatures->size());
        for (const auto& being : *zone->hasCreatures)
            total.held += static_cast<int>(being->holding.size());
    }
    return total;
}

// The steps of mapData/zoneMapData.cpp place these: a thing<...>() step on a zone's
// floor, a being<...>() in the zone, a held<...>() in that being's hands.
void expect_island_contents(const Contents& total) {
    // The streamed texts are shown only on failure and say which kind of placement step a wrong
    // count points to.
    EXPECT_EQ(total.things, kIslandContents.things)
        << "things on the island's floors: one for each thing<...>() step";
    EXPECT_EQ(total.beings, kIslandContents.beings)
        << "beings on the island: one for each being<...>() step";
    EXPECT_EQ(total.held, kIslandContents.held)
        << "things in the beings' hands: one for each held<...>() step";
}

std::vector<std::string> nouns(const classes::ItemList& things) {
    std::vector<std::string> result;
    for (const auto& thing : things) result.push_back(thing->name.noun);
    return result;
}

TEST(ZoneMapData, ReturnsTheGridItWasGiven) {
    const auto terminalSettings = settings_in("english");
    auto grid = mapGenerator::gen_blank_matrix<std::shared_ptr<classes::zone>>(kWidth, kHeight);
    mapGenerator::gen_blank_zone_map(grid, kWidth, kHeight, terminalSettings);
    // The grid is passed and returned by reference, so its address must not change.
    EXPECT_EQ(&zoneMapData::gen_island_zone_map(grid, terminalSettings), &grid);
}

TEST(ZoneMapData, TerrainCountsAndOceanBorder) {
    const auto grid = island_in("spanish");
    std::map<std::string, int> byTerrain;
    // The terrain counts sum to 130: 31 + 14 + 9 + 6 + 5 + 5 + 2 + 1 + 57.
    for (const auto& [where, zone] : cells(grid)) ++byTerrain[zone->terrain];
    const std::map<std::string, int> expected{
        {"normal", 31},    {"mountain", 14},    {"desert", 9},  {"poison", 6}, {"pebbles", 5},
        {"templeWall", 5}, {"templeInside", 2}, {"bigRock", 1}, {"ocean", 57}};
    EXPECT_EQ(byTerrain, expected);

    for (const auto& [where, zone] : cells(grid)) {
        const auto [x, y] = where;
        // The border is column 0, rows 0 and 9, and column 12 except (12, 2), which is a temple
        // wall instead of ocean.
        const bool border = x == 0 || y == 0 || y == kHeight - 1 || (x == 12 && y != 2);
        if (border) {
            EXPECT_EQ(zone->terrain, "ocean") << x << ", " << y;
        }
    }
}

// Cells whose mirror image ([y][x]) holds something else, so a transposed table fails.
TEST(ZoneMapData, SpotChecksColumnFirst) {
    const auto grid = island_in("english");
    struct Case {
        int x, y;
        const char* terrain;
        const char* name;
    };
    // Each case has a mirror, such as (1, 2) against (2, 1), that holds different terrain or name.
    const Case cases[] = {
        {1, 2, "normal", "a beach"},
        {2, 1, "normal", "a cliff"},
        {1, 8, "pebbles", "a Colosseum"},
        {8, 1, "mountain", "a group of trees"},
        {2, 7, "poison", "an Ionized Zone"},
        {7, 2, "mountain", "a hillside"},
        {12, 2, "templeWall", "the Temple's wall"},
        {9, 6, "desert", "a desert"},
        {6, 9, "ocean", "the ocean"},
        {10, 2, "templeInside", "inside the Temple"},
        {3, 1, "normal", "a strange machine among the thicket"},
        {1, 3, "ocean", "the ocean"},
    };
    for (const auto& c : cases) {
        const auto& zone = at(grid, c.x, c.y);
        EXPECT_EQ(zone.terrain, c.terrain) << c.x << ", " << c.y;
        EXPECT_EQ(zone.name, c.name) << c.x << ", " << c.y;
    }
}

TEST(ZoneMapData, EveryThingAndBeingIsItsOwnObject) {
    const auto grid = island_in("spanish");
    const Contents total = count_contents(grid);
    expect_island_contents(total);

    std::set<const classes::Entity*> distinct;
    for (const auto& [where, zone] : cells(grid)) {
        // A zone holds at most one being, and an ocean zone holds nothing.
        EXPECT_LE(zone->hasCreatures->size(), 1u) << where.first << ", " << where.second;
        for (const auto& thing : *zone->hasItems) distinct.insert(thing.get());
        for (const auto& being : *zone->hasCreatures) {
            distinct.insert(being.get());
            for (const auto& thing : being->holding) distinct.insert(thing.get());
        }
        if (zone->terrain == "ocean") {
            EXPECT_TRUE(zone->hasItems->empty() && zone->hasCreatures->empty());
        }
    }
    // The generators called twice give two objects.
    EXPECT_EQ(distinct.size(),
              static_cast<std::size_t>(kIslandContents.things + kIslandContents.beings +
                                       kIslandContents.held));
}

TEST(ZoneMapData, OnlyThePoisonZonesHaveModifiers) {
    const auto grid = island_in("english");
    int poisoned = 0;
    for (const auto& [where, zone] : cells(grid)) {
        const bool poison = zone->terrain == "poison";
        poisoned += poison;
        // Poison zones get defence −1 and skill −2, while power and perception stay 0 everywhere.
        EXPECT_EQ(zone->defenseMod, poison ? -1 : 0) << where.first << ", " << where.second;
        EXPECT_EQ(zone->skillMod, poison ? -2 : 0) << where.first << ", " << where.second;
        EXPECT_EQ(zone->powerMod, 0);
        EXPECT_EQ(zone->perceptionMod, 0);
        // Every poisoned zone shares one Spanish name; (7, 6) alone has its own English one.
        if (poison && where != Coordinates{7, 6}) {
            EXPECT_EQ(zone->name, "an Ionized Zone");
        }
    }
    EXPECT_EQ(poisoned, 6);
    // The name at (7, 6) differs from the other poison zones in English only; the Spanish loop
    // below expects one shared name.
    EXPECT_EQ(at(grid, 7, 6).name, "an Ionized Zone zone");
    // (4, 2) places its insect before its modifiers; both are there all the same.
    EXPECT_EQ(at(grid, 4, 2).hasCreatures->size(), 1u);

    const auto spanish = island_in("spanish");
    for (const auto& [where, zone] : cells(spanish)) {
        if (zone->terrain != "poison") continue;
        // Every Spanish poison zone must carry "una Zona Ionizada".
        EXPECT_EQ(zone->name, "una Zona Ionizada") << where.first << ", " << where.second;
    }
}

TEST(ZoneMapData, OnlyTheGoddessRoomHasASpecialScreen) {
    const auto grid = island_in("spanish");
    for (const auto& [where, zone] : cells(grid)) {
        const bool goddessRoom = where == Coordinates{11, 2};
        // Only the goddess room at (11, 2) flags a special screen, and only it holds
        // enter_goddess_room. Every other zone has an empty optional.
        EXPECT_EQ(zone->has_special_screen, goddessRoom) << where.first << ", " << where.second;
        if (goddessRoom) {
            EXPECT_EQ(zone->associated_special_screen, classes::SpecialScreen::enter_goddess_room);
        } else {
            EXPECT_FALSE(zone->associated_special_screen.has_value());
        }
    }
}

TEST(ZoneMapData, ColosseumIsTheOnlyZoneLookedAtFromIn) {
    for (const char* lang : {"spanish", "english", "klingon"}) {
        const auto grid = island_in(lang);
        for (const auto& [where, zone] : cells(grid)) {
            // Only the English Colosseum at (1, 8) uses "in". Spanish and the unknown language
            // "klingon" use "on" for every zone, including (1, 8).
            const bool in = where == Coordinates{1, 8} && std::string(lang) == "english";
            EXPECT_EQ(zone->localizer, in ? "in" : "on")
                << lang << " " << where.first << ", " << where.second;
        }
    }
}

TEST(ZoneMapData, TextsLetterForLetter) {
    struct Case {
        int x, y;
        const char* spanishName;
        const char* spanishDescription;
        const char* englishName;
        const char* englishDescription;
    };
    const Case cases[] = {
        {4, 3, "una prado", "un prado. La brisa es fresca y el cielo azul se abre sobre ti",
         "a meadow", "a meadow. The breeze is cool and the blue sky opens above you"},
        {3, 2, "una tienda de campaña", "una tienda de campaña en mitad del campo", "a tend",
         "a tent in the middle of nowhere"},
        {7, 6, "una Zona Ionizada",
         "una Zona Ionizada. Hay muchas de estas repartidas por la Isla. Te preguntas cuál es su "
         "origen",
         "an Ionized Zone zone",
         "an Ionized Zone. There are many of these around the Island. You wonder what is their "
         "origin"},
        {10, 4, "una escalinata",
         "la escalinata del Templo. La subida es ardua, incluso con la ayuda del motor antigrav. "
         "Tu objetivo está cada vez más cerca",
         "a sairway",
         "the stairway to the Temple. The climb is arduous, even with the help of the antigrav "
         "engine. Your objective is closer by the minute"},
        {6, 7, "un mirador",
         "un mirador frente al mar. En el cielo, por encima de las olas, la [color=azure]Luna "
         "rota[/color] se mantiene impasible",
         "an overlook",
         "an overlook facing the sea. In the sky, above the waves, the [color=azure]broken "
         "Moon[/color] stays unbothered"},
        {9, 5, "una torre de hormigón",
         "una torre de hormigón. La estructura es muy antigua, pero se mantiene firme. ¿Quizá "
         "sea un antiguo búnker?",
         "a concrete tower",
         "a concrete tower. The structure is old but it remains stable. Could it be an old "
         "bunker?"},
        {11, 2, "la sala de la Diosa", "una zona", "the Goddess' room", "a zone"},
    };
    const auto spanish = island_in("spanish");
    const auto english = island_in("english");
    for (const auto& c : cases) {
        // The texts must match byte for byte, including the colour tags in the overlook texts.
        EXPECT_EQ(at(spanish, c.x, c.y).name, c.spanishName);
        EXPECT_EQ(at(spanish, c.x, c.y).description, c.spanishDescription);
        EXPECT_EQ(at(english, c.x, c.y).name, c.englishName);
        EXPECT_EQ(at(english, c.x, c.y).description, c.englishDescription);
    }
}

// The messages around the texts supply the capital and the full stop.
TEST(ZoneMapData, TextsStartInLowerCaseWithNoFullStop) {
    // Ocean zones are checked too. The test compares the first byte with ASCII 'a' to 'z', so an
    // accented or capital first letter fails.
    for (const char* lang : {"spanish", "english"}) {
        const auto grid = island_in(lang);
        for (const auto& [where, zone] : cells(grid)) {
            for (const std::string* text : {&zone->name, &zone->description}) {
                ASSERT_FALSE(text->empty());
                EXPECT_TRUE(text->front() >= 'a' && text->front() <= 'z') << *text;
                EXPECT_NE(text->back(), '.') << *text;
            }
        }
    }
}

// Where the description is the name itself: the temple walls and the mine, and in
// English the excavated hillside too. A row shifted against its texts breaks this.
TEST(ZoneMapData, DescriptionEqualsNameOnlyWhereItShould) {
    // These six zones have a description equal to their name in both languages, and English adds
    // (8, 3). Ocean zones are skipped because their texts always match.
    std::set<Coordinates> same = {{9, 2}, {10, 1}, {11, 1}, {11, 3}, {12, 2}, {4, 7}};
    const auto spanish = island_in("spanish");
    const auto english = island_in("english");
    std::set<Coordinates> spanishSame, englishSame;
    for (const auto& [where, zone] : cells(spanish))
        if (zone->terrain != "ocean" && zone->name == zone->description) spanishSame.insert(where);
    for (const auto& [where, zone] : cells(english))
        if (zone->terrain != "ocean" && zone->name == zone->description) englishSame.insert(where);
    EXPECT_EQ(spanishSame, same);
    same.insert({8, 3});
    EXPECT_EQ(englishSame, same);
    for (const auto& wall : {Coordinates{9, 2}, Coordinates{12, 2}}) {
        // The two temple walls share one name in each language and carry templeWall terrain.
        EXPECT_EQ(at(spanish, wall.first, wall.second).name, "la pared del Templo");
        EXPECT_EQ(at(english, wall.first, wall.second).name, "the Temple's wall");
        EXPECT_EQ(at(english, wall.first, wall.second).terrain, "templeWall");
    }
}

TEST(ZoneMapData, ListsKeepTheirOrder) {
    const auto spanish = island_in("spanish");
    // Floor things come out in the order they were placed: cactus before the void bottle.
    EXPECT_EQ(nouns(*at(spanish, 8, 8).hasItems),
              (std::vector<std::string>{"cactus", "botella de vacío 392"}));

    const auto english = island_in("english");
    EXPECT_EQ(nouns(*at(english, 8, 8).hasItems),
              (std::vector<std::string>{"cacti", "void bottle 392"}));
    // The king stands in his tent with his riches, placed after him, on the floor.
    const auto& tent = at(english, 7, 5);
    // The king's riches lie on the tent floor in placement order, and his hands stay empty.
    EXPECT_EQ(nouns(*tent.hasItems),
              (std::vector<std::string>{"painting", "jewels", "void bottle 258"}));
    ASSERT_EQ(tent.hasCreatures->size(), 1u);
    EXPECT_EQ(tent.hasCreatures->front()->name.noun, "King");
    EXPECT_TRUE(tent.hasCreatures->front()->holding.empty());
}

TEST(ZoneMapData, HeldThingsAreInTheBeingsHandsFromTheStart) {
    const auto terminalSettings = settings_in("english");
    const auto grid = island_in("english");
    const auto& overlook = at(grid, 6, 7);
    EXPECT_EQ(nouns(*overlook.hasItems), (std::vector<std::string>{"cushion"}));
    ASSERT_EQ(overlook.hasCreatures->size(), 1u);
    const auto& oracle = *overlook.hasCreatures->front();
    EXPECT_EQ(oracle.name.noun, "Oracle");
    EXPECT_EQ(nouns(oracle.holding),
              (std::vector<std::string>{"Sceptre of Knowledge", "air filter"}));
    // Free hands are those the being was made with, not recounted for what it holds.
    EXPECT_EQ(oracle.number_of_free_hands,
              npcData::gen_oracle(terminalSettings)->number_of_free_hands);

    const auto& colosseum = *at(grid, 1, 8).hasCreatures->front();
    EXPECT_EQ(colosseum.name.noun, "Champion");
    EXPECT_EQ(nouns(colosseum.holding), (std::vector<std::string>{"Champion's sword"}));
}

// The island's only way onto the water lies on the rock nobody can climb.
TEST(ZoneMapData, OnlyPropellerLiesOnTheBigRock) {
    const auto grid = island_in("english");
    std::vector<Coordinates> waterUpgrades;
    for (const auto& [where, zone] : cells(grid)) {
        auto check = [&](const classes::ItemPtr& thing) {
            if (thing->kind() != "upgrade") return;
            // The static_cast is reached only after kind() has returned "upgrade", and it reads
            // the ability name.
            if (static_cast<const classes::upgrade&>(*thing).ability == "walk_on_water")
                waterUpgrades.push_back(where);
        };
        for (const auto& thing : *zone->hasItems) check(thing);
        for (const auto& being : *zone->hasCreatures)
            for (const auto& thing : being->holding) check(thing);
    }
    // Floor and held things are both searched, and exactly one walk_on_water upgrade turns up, at
    // (7, 7).
    ASSERT_EQ(waterUpgrades, std::vector<Coordinates>{Coordinates(7, 7)});
    EXPECT_EQ(at(grid, 7, 7).terrain, "bigRock");
}

// A language the island has no texts for keeps the ocean's texts but gets all the rest.
TEST(ZoneMapData, UnknownLanguageKeepsBlankTextsButBuildsEverythingElse) {
    const auto grid = island_in("klingon");
    const classes::zone defaults;
    std::map<std::string, int> byTerrain;
    for (const auto& [where, zone] : cells(grid)) {
        ++byTerrain[zone->terrain];
        // Every zone keeps the default-constructed zone's name and description, and each thing and
        // being has empty NameForms.
        EXPECT_EQ(zone->name, defaults.name);
        EXPECT_EQ(zone->description, defaults.description);
        for (const auto& thing : *zone->hasItems) EXPECT_EQ(thing->name, classes::NameForms{});
        for (const auto& being : *zone->hasCreatures) EXPECT_EQ(being->name, classes::NameForms{});
    }
    // Terrain, modifiers, the special screen and the counts are all built as in the known
    // languages.
    EXPECT_EQ(byTerrain["ocean"], 57);
    EXPECT_EQ(byTerrain["poison"], 6);
    EXPECT_EQ(at(grid, 2, 3).skillMod, -2);
    EXPECT_TRUE(at(grid, 11, 2).has_special_screen);
    const Contents total = count_contents(grid);
    expect_island_contents(total);
}

TEST(ZoneMapData, GridsWithoutTheLandCellsAreRefused) {
    const auto terminalSettings = settings_in("spanish");
    ZoneGrid tooSmall = mapGenerator::gen_blank_matrix<std::shared_ptr<classes::zone>>(4, 4);
    mapGenerator::gen_blank_zone_map(tooSmall, 4, 4, terminalSettings);
    // A 4×4 grid makes the function throw out_of_range when it reaches a missing land cell.
    EXPECT_THROW(zoneMapData::gen_island_zone_map(tooSmall, terminalSettings), std::out_of_range);
    // Zones filled before the missing cell keep what they got.
    EXPECT_EQ(tooSmall[1][2]->name, "una playa");

    ZoneGrid empty = mapGenerator::gen_blank_matrix<std::shared_ptr<classes::zone>>(13, 10);
    // A 13×10 matrix that never went through gen_blank_zone_map is refused with invalid_argument
    // instead.
    EXPECT_THROW(zoneMapData::gen_island_zone_map(empty, terminalSettings), std::invalid_argument);
}

}  // namespace
