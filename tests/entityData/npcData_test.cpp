/*
 * Tests every npcData generator against the table kCharacters, which records each generator's
 * stats, dialogue type and the length of its Spanish and English dialogue lists. Each generator is
 * run with settings from settings_in for Spanish, English and an unsupported language, and the
 * result is compared with its row. A cross-check builds a catalogue of item, weapon, upgrade, book
 * and creature generators and maps each lower-cased noun to its entity kinds. It then checks that
 * every wanted or gift text names exactly one thing from that catalogue. The remaining tests pin
 * single characters and check that repeated calls return separate objects.
 */
#include "entityData/npcData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classes.hpp"
#include "entityData/bookData.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/upgradeData.hpp"
#include "entityData/weaponData.hpp"
#include "generatorChecks.hpp"
#include "textUtils.hpp"

namespace {

using terminalManager::TerminalSettings;
using testSupport::settings_in;
using Generator = std::shared_ptr<classes::npc> (*)(const TerminalSettings&);

// One row per generator, holding what expect_numbers and the list-length checks compare against;
// the generate pointer is called afresh in every test, so each row yields new characters.
struct NpcCase {
    std::string_view generatorName;
    Generator generate;
    int maxHealth;
    int power;
    int defense;
    int skill;
    int perception;
    int number_of_hands;
    std::string_view attitude;
    int dialogueType;
    int talk_times_for_action;  // as passed to the constructor
    // Expected dialogueList sizes per language; the witch's rows are the only ones where the two
    // differ (4 against 5).
    std::size_t spanishLines;
    std::size_t englishLines;
};

// Every generator of the module, in its order, with the numbers it passes and
// the length of its lists.
const NpcCase kCharacters[] = {
    {"gen_scarecrow", npcData::gen_scarecrow, 10, 2, 2, 1, 3, 2, "violent", 0, 1, 4, 2},
    {"gen_witch", npcData::gen_witch, 10, 5, 3, 6, 10, 2, "neutral", 1, 2, 4, 5},
    {"gen_nurse", npcData::gen_nurse, 10, 5, 3, 6, 10, 2, "neutral", 3, 3, 4, 4},
    {"gen_mapmaker", npcData::gen_mapmaker, 10, 5, 3, 6, 10, 2, "neutral", 4, 3, 6, 6},
    {"gen_lightkeeper", npcData::gen_lightkeeper, 5, 2, 1, 1, 2, 2, "neutral", 0, 1, 4, 4},
    {"gen_thief", npcData::gen_thief, 5, 4, 1, 5, 2, 4, "neutral", 1, 3, 6, 6},
    {"gen_zoologist", npcData::gen_zoologist, 5, 4, 2, 6, 3, 2, "neutral", 0, 1, 4, 4},
    {"gen_botanist", npcData::gen_botanist, 5, 4, 2, 6, 3, 2, "neutral", 1, 3, 6, 6},
    {"gen_historian", npcData::gen_historian, 5, 4, 2, 6, 3, 2, "neutral", 1, 3, 6, 6},
    {"gen_blacksmith", npcData::gen_blacksmith, 10, 20, 4, 20, 4, 2, "neutral", 1, 4, 7, 7},
    {"gen_fighter", npcData::gen_fighter, 7, 5, 4, 1, 2, 2, "neutral", 0, 1, 4, 4},
    {"gen_champion", npcData::gen_champion, 10, 4, 2, 8, 6, 2, "neutral", 0, 1, 18, 18},
    {"gen_artist", npcData::gen_artist, 5, 2, 1, 1, 2, 2, "neutral", 4, 3, 6, 6},
    {"gen_king", npcData::gen_king, 3, 2, 1, 1, 2, 2, "neutral", 0, 1, 6, 6},
    {"gen_servant", npcData::gen_servant, 5, 3, 2, 1, 3, 2, "neutral", 4, 3, 5, 5},
    {"gen_hermit", npcData::gen_hermit, 5, 1, 1, 100, 2, 2, "neutral", 2, 3, 5, 5},
    {"gen_oracle", npcData::gen_oracle, 6, 3, 4, 1, 3, 4, "neutral", 1, 4, 7, 7},
    {"gen_doctor_1", npcData::gen_doctor_1, 100, 2, 100, 1, 5, 3, "neutral", 3, 3, 4, 4},
    {"gen_doctor_2", npcData::gen_doctor_2, 100, 2, 100, 1, 5, 3, "neutral", 3, 3, 4, 4},
    {"gen_angel", npcData::gen_angel, 15, 16, 7, 13, 20, 2, "neutral", 0, 1, 7, 7},
};

// The fewest lines the dialogue rules read for a type, T being the stored
// talk_times_for_action.
std::size_t lines_needed(int dialogueType, int T) {
    // Worked example: the thief is type 1 and passes 3, so expect_numbers finds 4 stored, and this
    // gives 4 + 2 = 6, exactly its six lines; the nurse, type 3 with 3 stored, needs 4 and has 4.
    switch (dialogueType) {
        case 0:
            return 1;
        case 2:
        case 3:
            return static_cast<std::size_t>(T + 1);
        default:  // 1 and 4
            return static_cast<std::size_t>(T + 2);
    }
}

// Checks the state a freshly generated character must have in any language: full health, empty
// hands and inventory, and the dialogue counters adjusted for its type.
void expect_numbers(const NpcCase& expected, const classes::npc& character) {
    EXPECT_EQ(character.kind(), "npc");
    EXPECT_EQ(character.displayColor, "yellow");
    EXPECT_EQ(character.maxHealth, expected.maxHealth);
    // A new character starts unhurt, so current health must equal the table's maxHealth.
    EXPECT_EQ(character.health, expected.maxHealth);
    EXPECT_EQ(character.power, expected.power);
    EXPECT_EQ(character.defense, expected.defense);
    EXPECT_EQ(character.skill, expected.skill);
    EXPECT_EQ(character.perception, expected.perception);
    EXPECT_EQ(character.number_of_hands, expected.number_of_hands);
    EXPECT_EQ(character.number_of_free_hands, expected.number_of_hands);
    EXPECT_EQ(character.attitude, expected.attitude);
    // Aggression follows the attitude string, so the scarecrow, the only "violent" row, is the
    // only aggressive one.
    EXPECT_EQ(character.isAgressive, expected.attitude == "violent");
    EXPECT_TRUE(character.holding.empty());
    EXPECT_TRUE(character.inventory.empty());
    EXPECT_EQ(character.dialogueType, expected.dialogueType);
    // Traders and givers start one line in, so they act one talk later.
    const bool startsAtOne = expected.dialogueType == 1 || expected.dialogueType == 2;
    // Example: the thief (type 1) passes 3, so 4 is stored and its counter starts at 1; the nurse
    // (type 3) keeps 3 and starts at 0.
    EXPECT_EQ(character.talk_times_for_action,
              expected.talk_times_for_action + (startsAtOne ? 1 : 0));
    EXPECT_EQ(character.dialogueCounter, startsAtOne ? 1 : 0);
}

// English characters are "he", "she" or "it"; the other forms are the regular set.
void expect_english_forms(const classes::NameForms& name) {
    EXPECT_FALSE(name.noun.empty());
    EXPECT_EQ(name.definite, "the");
    EXPECT_TRUE(name.indefinite == "a" || name.indefinite == "an") << name.indefinite;
    // English nouns take no ending, unlike the Spanish thief's "o" pinned further down.
    EXPECT_EQ(name.ending, "");
    EXPECT_EQ(name.ofThe, "'s");
    EXPECT_TRUE(name.pronoun == "he" || name.pronoun == "she" || name.pronoun == "it")
        << name.pronoun;
    EXPECT_EQ(name.toThe, "at the");
}

// One spoken line: a short text shown inside quotes in a coloured span, so no
// markup, quotes or line breaks of its own.
void expect_spoken_lines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        // Length comes from textUtils::length, not std::string::size, so the 3 to 195 bounds are
        // measured by that helper.
        const std::size_t length = textUtils::length(line);
        EXPECT_GE(length, 3u) << line;
        EXPECT_LE(length, 195u) << line;
        EXPECT_EQ(line.find('['), std::string::npos) << line;
        EXPECT_EQ(line.find('"'), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // No leading or trailing blanks, since the line is shown inside quotes.
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.back(), ' ') << line;
    }
}

// A generator missing from kCharacters would be checked by none of the tests below.
TEST(NpcData, TheTableHoldsEveryGeneratorOfTheModule) {
    std::vector<std::string> names;
    for (const NpcCase& row : kCharacters) names.emplace_back(row.generatorName);
    // The helper compares these names with the generators declared in the header; the third
    // argument names this table in its failure message.
    generatorChecks::expect_table_names_every_generator(
        "entityData/npcData.hpp", names, "kCharacters in tests/entityData/npcData_test.cpp");
}

// Runs every row in Spanish and English; the SCOPED_TRACE calls add the generator and the language
// to any failure message.
TEST(NpcData, EveryCharacterIsCompleteInBothLanguages) {
    for (const NpcCase& expected : kCharacters) {
        SCOPED_TRACE(std::string(expected.generatorName));
        const auto spanish = expected.generate(settings_in("spanish"));
        const auto english = expected.generate(settings_in("english"));
        {
            SCOPED_TRACE("spanish");
            expect_numbers(expected, *spanish);
            generatorChecks::expect_spanish_texts(spanish->name, spanish->keywords,
                                                  spanish->description);
            expect_spoken_lines(spanish->dialogueList);
            // Row counts are checked per language because the witch's two lists have different
            // lengths.
            EXPECT_EQ(spanish->dialogueList.size(), expected.spanishLines);
        }
        {
            SCOPED_TRACE("english");
            expect_numbers(expected, *english);
            expect_english_forms(english->name);
            EXPECT_FALSE(english->description.empty());
            generatorChecks::expect_keywords(english->keywords);
            expect_spoken_lines(english->dialogueList);
            EXPECT_EQ(english->dialogueList.size(), expected.englishLines);
        }
        // Equal descriptions would mean one language's text had been copied into the other.
        EXPECT_NE(spanish->description, english->description);

        // The witch's and the scarecrow's lists were never fitted to a game:
        // no zone places them.
        const bool fitted =
            expected.generatorName != "gen_witch" && expected.generatorName != "gen_scarecrow";
        // For every other character both lists have the same length and hold at least the lines
        // its dialogue type reads, using the values as stored rather than as passed.
        if (fitted) {
            EXPECT_EQ(spanish->dialogueList.size(), english->dialogueList.size());
            // The Spanish dialogue type and count are used for both languages; expect_numbers has
            // already shown they match the English ones.
            const std::size_t needed =
                lines_needed(spanish->dialogueType, spanish->talk_times_for_action);
            EXPECT_GE(spanish->dialogueList.size(), needed);
            EXPECT_GE(english->dialogueList.size(), needed);
        }
    }
}

// For a language with no texts, the numbers must still match the table, every text must be empty,
// and wanted and gift fall back to "none".
TEST(NpcData, AnotherLanguageGivesNumbersButNoTexts) {
    // The artist and the servant carry their zones even so; the mapmaker's comes
    // with her texts.
    const std::map<std::string_view, classes::Coordinates> zoneInAnyLanguage{
        {"gen_artist", {1, 8}}, {"gen_servant", {11, 7}}};
    for (const NpcCase& expected : kCharacters) {
        SCOPED_TRACE(std::string(expected.generatorName));
        const auto character = expected.generate(settings_in("french"));
        expect_numbers(expected, *character);
        generatorChecks::expect_no_texts(*character);
        EXPECT_TRUE(character->dialogueList.empty());
        EXPECT_EQ(character->wanted_item, "none");
        EXPECT_EQ(character->gift_item, "none");
        // The mapmaker has no entry here, so it takes the else branch: without texts it has no
        // zone.
        const auto zone = zoneInAnyLanguage.find(expected.generatorName);
        if (zone != zoneInAnyLanguage.end()) {
            EXPECT_EQ(character->zone_to_discover, zone->second);
        } else {
            EXPECT_FALSE(character->zone_to_discover.has_value());
        }
    }
}

// ------------------------------------------------------------ the cross-check

struct Named {
    // The entity kind and its name noun, kept after the entity itself has been discarded.
    std::string kind;
    std::string noun;
};
using Namer = std::function<Named(const TerminalSettings&)>;

// Wraps a generator of any entity type in a Namer, so that generators returning different pointer
// types fit in one vector; each call builds a new entity and keeps only its kind and noun.
template <typename E>
Namer named(std::shared_ptr<E> (*generate)(const TerminalSettings&)) {
    return [generate](const TerminalSettings& ts) {
        const auto entity = generate(ts);
        return Named{std::string(entity->kind()), entity->name.noun};
    };
}

// Every generator of the catalogue.
const std::vector<Namer>& catalogue() {
    // Function-local static: the list of Namers is built once on the first call and shared by
    // every later call.
    static const std::vector<Namer> all{
        named(itemData::gen_stick),
        named(itemData::gen_frogEye),
        named(itemData::gen_brokenMoon),
        named(itemData::gen_oilLamp),
        named(itemData::gen_respawnMachine),
        named(itemData::gen_lighthouse),
        named(itemData::gen_thiefTent),
        named(itemData::gen_bottleCollection),
        named(itemData::gen_pileOfJunk),
        named(itemData::gen_glowingMushroom),
        named(itemData::gen_turquoiseTree),
        named(itemData::gen_deadTree),
        named(itemData::gen_amberDrop),
        named(itemData::gen_goldenTree),
        named(itemData::gen_goldenLeaf),
        named(itemData::gen_colosseum),
        named(itemData::gen_picture1),
        named(itemData::gen_picture2),
        named(itemData::gen_templeDistance),
        named(itemData::gen_cushion),
        named(itemData::gen_sand),
        named(itemData::gen_largeDune),
        named(itemData::gen_cacti),
        named(itemData::gen_palmTree),
        named(itemData::gen_metalSkeleton),
        named(itemData::gen_bigSkull),
        named(itemData::gen_sprinklers),
        named(itemData::gen_nest),
        named(itemData::gen_eggs),
        named(itemData::gen_violetFlower),
        named(itemData::gen_hole),
        named(itemData::gen_bigSea),
        named(itemData::gen_skeleton),
        named(itemData::gen_screens),
        named(itemData::gen_jewels),
        named(itemData::gen_channel),
        named(itemData::gen_picnicBasket),
        named(itemData::gen_stoneBlocks),
        named(itemData::gen_angelRemains),
        named(itemData::gen_statue),
        named(itemData::gen_sheetMetal),
        named(weaponData::gen_magicSword),
        named(weaponData::gen_dagger),
        named(weaponData::gen_plasmaShield),
        named(weaponData::gen_thermalLance),
        named(weaponData::gen_championsSword),
        named(weaponData::gen_prototypeSword),
        named(weaponData::gen_sceptreOfKnowledge),
        named(upgradeData::gen_propeller),
        named(upgradeData::gen_decoderKey),
        named(upgradeData::gen_antigrav),
        named(upgradeData::gen_airFilter),
        named(upgradeData::gen_radShield),
        named(upgradeData::gen_templeKey),
        named(upgradeData::gen_tankTreads),
        named(upgradeData::gen_spareArm),
        named(bookData::gen_oldBook),
        named(bookData::gen_voidBottle_3),
        named(bookData::gen_voidBottle_6),
        named(bookData::gen_voidBottle_9),
        named(bookData::gen_voidBottle_15),
        named(bookData::gen_voidBottle_18),
        named(bookData::gen_voidBottle_20),
        named(bookData::gen_voidBottle_43),
        named(bookData::gen_voidBottle_47),
        named(bookData::gen_voidBottle_62),
        named(bookData::gen_voidBottle_64),
        named(bookData::gen_voidBottle_79),
        named(bookData::gen_voidBottle_124),
        named(bookData::gen_voidBottle_136),
        named(bookData::gen_voidBottle_212),
        named(bookData::gen_voidBottle_258),
        named(bookData::gen_voidBottle_392),
        named(bookData::gen_voidBottle_405),
        named(bookData::gen_voidBottle_414),
        named(bookData::gen_voidBottle_416),
        named(bookData::gen_voidBottle_417),
        named(creatureData::gen_player),
        named(creatureData::gen_dairyCow),
        named(creatureData::gen_magicFrog),
        named(creatureData::gen_ionoinsect),
        named(creatureData::gen_ionomantis),
        named(creatureData::gen_marshLizard),
        named(creatureData::gen_crocodile),
        named(creatureData::gen_foamBird),
        named(creatureData::gen_bee),
        named(creatureData::gen_sandSnake),
    };
    return all;
}

// Lower-cased noun -> the kinds of every catalogue entity that has it.
std::multimap<std::string, std::string> nouns_in(const TerminalSettings& ts) {
    // A multimap rather than a map, so that two entities with the same noun both stay in and
    // count() can reveal the clash.
    std::multimap<std::string, std::string> nouns;
    for (const auto& name : catalogue()) {
        const Named entity = name(ts);
        nouns.emplace(textUtils::lower(entity.noun), entity.kind);
    }
    // Characters are added under kind "npc", so a wanted or gift text that matches a character's
    // noun is counted twice or resolves to "npc", and the kind check fails.
    for (const NpcCase& character : kCharacters)
        nouns.emplace(textUtils::lower(character.generate(ts)->name.noun), "npc");
    return nouns;
}

// A character's wanted or gift text names exactly one thing of the catalogue,
// and no being shares that noun.
TEST(NpcData, WantedAndGiftTextsNameOneThing) {
    // Only things may be wanted or given; "creature" and "npc" nouns are left out on purpose.
    const std::vector<std::string_view> thingKinds{"item", "weapon", "upgrade", "book"};
    for (const std::string lang : {"spanish", "english"}) {
        SCOPED_TRACE(lang);
        const TerminalSettings ts = settings_in(lang);
        const auto nouns = nouns_in(ts);
        for (const NpcCase& expected : kCharacters) {
            SCOPED_TRACE(std::string(expected.generatorName));
            const auto character = expected.generate(ts);
            for (const std::string& text : {character->wanted_item, character->gift_item}) {
                // "none" marks a character that wants or gives nothing and is not looked up.
                if (text == "none") continue;
                // ASSERT rather than EXPECT: with no match, the find on the next line would return
                // end(), which must not be dereferenced.
                ASSERT_EQ(nouns.count(text), 1u) << text;
                const std::string& kind = nouns.find(text)->second;
                EXPECT_NE(std::find(thingKinds.begin(), thingKinds.end(), kind), thingKinds.end())
                    << text << " is a " << kind;
            }
        }
    }
}

TEST(NpcData, WantedAndGiftAreTheNounsOfTheirThings) {
    // Pairs each trading character with the generators of the things it wants and gives; wanted is
    // optional because the hermit only gives.
    struct Trade {
        Generator character;
        std::optional<Namer> wanted;
        std::optional<Namer> gift;
    };
    const std::vector<Trade> trades{
        {npcData::gen_thief, named(itemData::gen_oilLamp), named(upgradeData::gen_radShield)},
        {npcData::gen_botanist, named(itemData::gen_goldenLeaf),
         named(upgradeData::gen_tankTreads)},
        {npcData::gen_historian, named(bookData::gen_voidBottle_3),
         named(upgradeData::gen_decoderKey)},
        {npcData::gen_blacksmith, named(weaponData::gen_championsSword),
         named(weaponData::gen_prototypeSword)},
        {npcData::gen_oracle, named(itemData::gen_amberDrop), named(upgradeData::gen_airFilter)},
        {npcData::gen_hermit, std::nullopt, named(upgradeData::gen_antigrav)},
        {npcData::gen_witch, named(itemData::gen_frogEye), named(itemData::gen_stick)},
    };
    // Counted over both languages, so the total at the end must be twice the number of trades (2 ×
    // 7 = 14).
    std::size_t traders = 0;
    for (const std::string lang : {"spanish", "english"}) {
        SCOPED_TRACE(lang);
        const TerminalSettings ts = settings_in(lang);
        for (const auto& [generate, wanted, gift] : trades) {
            const auto character = generate(ts);
            SCOPED_TRACE(character->name.noun);
            EXPECT_EQ(character->wanted_item,
                      wanted ? textUtils::lower((*wanted)(ts).noun) : std::string("none"));
            // Every listed trade has a gift; the assertion guards the dereference below.
            ASSERT_TRUE(gift.has_value());
            EXPECT_EQ(character->gift_item, textUtils::lower((*gift)(ts).noun));
        }
        // Nobody else asks for or gives anything.
        for (const NpcCase& expected : kCharacters) {
            const auto character = expected.generate(ts);
            if (character->gift_item != "none") ++traders;
            // Only characters of dialogue type 1 ask for something; every other type must have
            // "none".
            EXPECT_EQ(character->wanted_item != "none", character->dialogueType == 1)
                << character->name.noun;
        }
    }
    EXPECT_EQ(traders, 2 * trades.size());
    // The sword's noun has a capital; the blacksmith asks for it in small letters.
    EXPECT_EQ(npcData::gen_blacksmith(settings_in("spanish"))->wanted_item,
              "espada de la campeona");
}

TEST(NpcData, ZonesToDiscoverLieOnTheIsland) {
    // The expected grid cell for each character of dialogue type 4.
    const std::map<std::string_view, classes::Coordinates> zones{
        {"gen_artist", {1, 8}}, {"gen_servant", {11, 7}}, {"gen_mapmaker", {6, 4}}};
    for (const std::string lang : {"spanish", "english"}) {
        SCOPED_TRACE(lang);
        for (const NpcCase& expected : kCharacters) {
            SCOPED_TRACE(std::string(expected.generatorName));
            const auto character = expected.generate(settings_in(lang));
            // Only the map markers mark anything.
            ASSERT_EQ(character->zone_to_discover.has_value(), character->dialogueType == 4);
            if (!character->zone_to_discover) continue;
            const auto [x, y] = *character->zone_to_discover;
            // The bounds give a 13 × 10 grid, with x from 0 to 12 and y from 0 to 9.
            EXPECT_TRUE(x >= 0 && x < 13 && y >= 0 && y < 10) << x << ", " << y;
            EXPECT_EQ(*character->zone_to_discover, zones.at(expected.generatorName));
        }
    }
}

// ------------------------------------------------------------ single characters

TEST(NpcData, TheThiefInSpanish) {
    const auto thief = npcData::gen_thief(settings_in("spanish"));
    // NameForms fields in order: noun, definite, indefinite, ending, ofThe, pronoun, toThe.
    EXPECT_EQ(thief->name, (classes::NameForms{"Ladrón", "el", "un", "o", "del", "él", "al"}));
    EXPECT_EQ(thief->keywords, (classes::Keywords{"ladron", ""}));
    EXPECT_EQ(thief->wanted_item, "candil");
    EXPECT_EQ(thief->gift_item, "escudo de radiación");
    EXPECT_EQ(thief->dialogueList.size(), 6u);
    // The table passes 3; as a type-1 character the thief stores one more.
    EXPECT_EQ(thief->talk_times_for_action, 4);
    EXPECT_EQ(thief->dialogueCounter, 1);
}

TEST(NpcData, NameFormsThatAreNotTheRegularSet) {
    const auto en = settings_in("english");
    EXPECT_EQ(npcData::gen_angel(en)->name,
              (classes::NameForms{"Angel", "the", "a", "", "'s", "it", "at the"}));
    EXPECT_EQ(npcData::gen_witch(en)->name,
              (classes::NameForms{"old witch", "the", "an", "", "'s", "she", "at the"}));
    EXPECT_EQ(npcData::gen_oracle(en)->name.indefinite, "an");
    EXPECT_EQ(npcData::gen_artist(en)->name.indefinite, "an");
    EXPECT_EQ(npcData::gen_scarecrow(en)->name.pronoun, "it");

    const auto es = settings_in("spanish");
    EXPECT_EQ(npcData::gen_champion(es)->keywords, (classes::Keywords{"campeón", "campeon"}));
    EXPECT_EQ(
        npcData::gen_hermit(es)->keywords,
        (classes::Keywords{"ermitaño", "ermitano", "ermitanio", "hermitaño", "bufón", "bufon"}));
    EXPECT_EQ(npcData::gen_hermit(en)->keywords, (classes::Keywords{"hermit", "ermit", "jester"}));
    EXPECT_EQ(npcData::gen_historian(es)->keywords, (classes::Keywords{"historiadora", "h"}));
    EXPECT_EQ(npcData::gen_witch(es)->name.noun, "vieja bruja");
}

TEST(NpcData, TheChampionAsksWhatThePlayerIsLookingAt) {
    // at() throws rather than reading past the end if the list has fewer than three lines.
    EXPECT_EQ(npcData::gen_champion(settings_in("spanish"))->dialogueList.at(2), "¿Qué miras?");
    EXPECT_EQ(npcData::gen_champion(settings_in("english"))->dialogueList.at(2),
              "What are you looking at?");
}

// Both doctors share name and keywords; only the description and the first two lines differ.
TEST(NpcData, TheTwoDoctorsDifferOnlyInLooksAndOpeningLines) {
    for (const std::string lang : {"spanish", "english"}) {
        SCOPED_TRACE(lang);
        const auto first = npcData::gen_doctor_1(settings_in(lang));
        const auto second = npcData::gen_doctor_2(settings_in(lang));
        EXPECT_EQ(first->name, second->name);
        EXPECT_EQ(first->keywords, second->keywords);
        EXPECT_NE(first->description, second->description);
        ASSERT_EQ(first->dialogueList.size(), 4u);
        ASSERT_EQ(second->dialogueList.size(), 4u);
        EXPECT_NE(first->dialogueList[0], second->dialogueList[0]);
        EXPECT_NE(first->dialogueList[1], second->dialogueList[1]);
        EXPECT_EQ(first->dialogueList[2], second->dialogueList[2]);  // the player is unhurt
        EXPECT_EQ(first->dialogueList[3], second->dialogueList[3]);  // the player is healed
        // The unhurt and healed lines must be distinct, or a player could not tell the two
        // outcomes apart.
        EXPECT_NE(first->dialogueList[2], first->dialogueList[3]);
    }
}

// Two calls must return separate objects, so changing one character must leave the other as
// generated.
TEST(NpcData, EveryCallMakesAnIndependentCharacter) {
    for (const NpcCase& expected : kCharacters) {
        SCOPED_TRACE(std::string(expected.generatorName));
        const auto first = expected.generate(settings_in("english"));
        const auto second = expected.generate(settings_in("english"));
        ASSERT_NE(first, second);
        EXPECT_EQ(first->dialogueList, second->dialogueList);
        first->dialogueList.clear();
        first->dialogueCounter += 3;
        first->health -= 1;
        EXPECT_FALSE(second->dialogueList.empty());
        // Both counters started at the same value, so after adding 3 to the first they must
        // differ.
        EXPECT_NE(second->dialogueCounter, first->dialogueCounter);
        EXPECT_EQ(second->health, second->maxHealth);
    }
}

}  // namespace
