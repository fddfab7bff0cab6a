/*
 * Checks the item generators through the kItems table, where each row holds the generator, the
 * English noun that identifies it, and the mass, holdability and hand count it must give. The
 * table is first held against the header's gen_ names. Then each item is built in Spanish, English
 * and unknown languages, and its numbers, colour, name forms, keywords and description markup are
 * compared, the markup through expect_well_formed_markup. Further tests pin down the full forms of
 * the simplest item, the irregular quantity forms, the two paintings, and that every call builds a
 * separate thing.
 */
#include "entityData/itemData.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "generatorChecks.hpp"
#include "textUtils.hpp"

namespace {

using terminalManager::TerminalSettings;
using testSupport::settings_in;
using Generator = std::shared_ptr<classes::item> (*)(const TerminalSettings&);

// One row per generator, with what it must produce. englishNoun must equal the built English noun
// exactly, capitals included, and it also labels failures.
struct ItemCase {
    std::string_view generatorName;
    Generator gen;
    std::string_view englishNoun;  // tells which thing the generator makes
    int mass;
    bool isHoldable;
    int neededHands;
};

// Every generator of the module, with the numbers it must give.
const ItemCase kItems[] = {
    {"gen_stick", itemData::gen_stick, "stick", 1, true, 1},
    {"gen_frogEye", itemData::gen_frogEye, "frog eye", 1, true, 1},
    {"gen_brokenMoon", itemData::gen_brokenMoon, "broken Moon", 100, false, 0},
    {"gen_oilLamp", itemData::gen_oilLamp, "oil lamp", 1, true, 1},
    {"gen_respawnMachine", itemData::gen_respawnMachine, "machine among the bushes", 100, false, 0},
    {"gen_lighthouse", itemData::gen_lighthouse, "ruins of a lighthouse", 100, false, 0},
    {"gen_thiefTent", itemData::gen_thiefTent, "tent", 100, false, 0},
    {"gen_bottleCollection", itemData::gen_bottleCollection, "bottle collection", 100, false, 0},
    {"gen_pileOfJunk", itemData::gen_pileOfJunk, "pile of junk", 100, false, 0},
    {"gen_glowingMushroom", itemData::gen_glowingMushroom, "glowing mushroom", 1, true, 1},
    {"gen_turquoiseTree", itemData::gen_turquoiseTree, "strange trees", 100, false, 0},
    {"gen_deadTree", itemData::gen_deadTree, "dead tree", 100, false, 0},
    {"gen_amberDrop", itemData::gen_amberDrop, "amber drop", 1, true, 1},
    {"gen_goldenTree", itemData::gen_goldenTree, "golden tree", 100, false, 0},
    {"gen_goldenLeaf", itemData::gen_goldenLeaf, "golden leaf", 1, true, 1},
    {"gen_colosseum", itemData::gen_colosseum, "Colosseum", 100, false, 0},
    {"gen_picture1", itemData::gen_picture1, "painting", 1, false, 0},
    {"gen_picture2", itemData::gen_picture2, "painting", 1, false, 0},
    {"gen_templeDistance", itemData::gen_templeDistance, "Temple in the distance", 100, false, 0},
    {"gen_cushion", itemData::gen_cushion, "cushion", 1, true, 1},
    {"gen_sand", itemData::gen_sand, "sand", 100, false, 0},
    {"gen_largeDune", itemData::gen_largeDune, "large dune", 100, false, 0},
    {"gen_cacti", itemData::gen_cacti, "cacti", 100, false, 0},
    {"gen_palmTree", itemData::gen_palmTree, "palm tree", 100, false, 0},
    {"gen_metalSkeleton", itemData::gen_metalSkeleton, "metal skeleton", 1, false, 0},
    {"gen_bigSkull", itemData::gen_bigSkull, "giant skull", 100, false, 0},
    {"gen_sprinklers", itemData::gen_sprinklers, "sprinklers", 1, true, 2},
    {"gen_nest", itemData::gen_nest, "nest", 1, false, 0},
    {"gen_eggs", itemData::gen_eggs, "eggs", 1, true, 1},
    {"gen_violetFlower", itemData::gen_violetFlower, "violet flower", 1, true, 1},
    {"gen_hole", itemData::gen_hole, "big hole in the ground", 1, false, 0},
    {"gen_bigSea", itemData::gen_bigSea, "infinite ocean", 1, false, 0},
    {"gen_skeleton", itemData::gen_skeleton, "skeleton", 1, false, 0},
    {"gen_screens", itemData::gen_screens, "screens", 100, false, 0},
    {"gen_jewels", itemData::gen_jewels, "jewels", 100, false, 0},
    {"gen_channel", itemData::gen_channel, "channel", 1, false, 0},
    {"gen_picnicBasket", itemData::gen_picnicBasket, "picnic basket", 1, true, 1},
    {"gen_stoneBlocks", itemData::gen_stoneBlocks, "large stone blocks", 100, false, 0},
    {"gen_angelRemains", itemData::gen_angelRemains, "metal ring", 1, false, 0},
    {"gen_statue", itemData::gen_statue, "statue", 100, false, 1},
    {"gen_sheetMetal", itemData::gen_sheetMetal, "piece of sheet metal", 100, false, 0},
};

// Colour spans must be ones the text layer knows and must close: an unclosed
// span would colour the rest of the text area.
void expect_well_formed_markup(std::string_view text) {
    // The ASSERT macros here return only from this helper, so the calling test carries on with its
    // other checks after a bad span.
    static constexpr std::string_view kOpen = "[color=";
    static constexpr std::string_view kClose = "[/color]";
    std::size_t pos = 0;
    // Walks each '[' in turn. In "a [color=yellow]lamp[/color]", the '[' is at 2 and the ']' at 13
    // of rest, which gives the colour "yellow". The close at 18 leaves "lamp" inside, and pos
    // moves to 28, the end of the span.
    while ((pos = text.find('[', pos)) != std::string_view::npos) {
        const std::string_view rest = text.substr(pos);
        // Any '[' that does not begin "[color=" counts as stray markup.
        ASSERT_TRUE(rest.starts_with(kOpen)) << "stray markup in: " << text;
        const std::size_t nameEnd = rest.find(']');
        ASSERT_NE(nameEnd, std::string_view::npos) << text;
        // The colour name runs from just after "[color=" up to the first ']', and only three names
        // are accepted.
        const std::string_view colour = rest.substr(kOpen.size(), nameEnd - kOpen.size());
        EXPECT_TRUE(colour == "yellow" || colour == "purple" || colour == "azure")
            << "colour " << colour << " in: " << text;
        // The search for the close starts at the name's end, so the first [/color] after the
        // opening ends the span.
        const std::size_t close = rest.find(kClose, nameEnd);
        ASSERT_NE(close, std::string_view::npos) << "unclosed span in: " << text;
        const std::string_view inside = rest.substr(nameEnd + 1, close - nameEnd - 1);
        // An empty span, such as one whose opening is directly followed by its close, fails.
        EXPECT_FALSE(inside.empty()) << text;
        // A '[' before the close means that a second span opened inside this one.
        EXPECT_EQ(inside.find('['), std::string_view::npos) << "nested span in: " << text;
        // close is an offset within rest, which starts at pos, so adding it and the tag's length
        // moves pos just past the closing tag in text.
        pos += close + kClose.size();
    }
}

// A generator missing from kItems would be checked by none of the tests below.
TEST(ItemData, TheTableHoldsEveryGeneratorOfTheModule) {
    std::vector<std::string> names;
    // The names are copied from string_view into std::string for the header check.
    for (const ItemCase& row : kItems) names.emplace_back(row.generatorName);
    generatorChecks::expect_table_names_every_generator(
        "entityData/itemData.hpp", names, "kItems in tests/entityData/itemData_test.cpp");
}

TEST(ItemData, EveryGeneratorGivesItsNumbersAndTextsInBothLanguages) {
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(std::string(c.englishNoun));
        for (const char* lang : {"spanish", "english"}) {
            SCOPED_TRACE(lang);
            const auto thing = c.gen(settings_in(lang));
            // ASSERT stops this test at a null result, since every line below dereferences it.
            ASSERT_NE(thing, nullptr);
            EXPECT_EQ(thing->kind(), "item");
            EXPECT_EQ(thing->mass, c.mass);
            EXPECT_EQ(thing->isHoldable, c.isHoldable);
            EXPECT_EQ(thing->neededHands, c.neededHands);
            // Scenery shows in azure, things to pick up in cyan.
            EXPECT_EQ(thing->displayColor, c.isHoldable ? "cyan" : "azure");

            const classes::NameForms& n = thing->name;
            for (const std::string* slot :
                 {&n.noun, &n.definite, &n.indefinite, &n.ofThe, &n.pronoun, &n.toThe}) {
                EXPECT_FALSE(slot->empty());
            }
            if (std::string_view(lang) == "english") {
                // The noun ties the result to its row, so a generator in the wrong row gives
                // another noun and fails here.
                EXPECT_EQ(n.noun, c.englishNoun);
                EXPECT_EQ(n.ending, "");
                EXPECT_EQ(n.definite, "the");
            } else {
                // A Spanish ending must be one of the four gender and number endings.
                EXPECT_TRUE(n.ending == "o" || n.ending == "a" || n.ending == "os" ||
                            n.ending == "as")
                    << n.ending;
            }
            // Only the noun may carry capitals.
            for (const std::string* slot :
                 {&n.definite, &n.indefinite, &n.ending, &n.ofThe, &n.pronoun, &n.toThe}) {
                EXPECT_EQ(textUtils::lower(*slot), *slot);
            }

            EXPECT_FALSE(thing->keywords.empty());
            // Besides being non-empty, each keyword must be lower case with single inner blanks.
            generatorChecks::expect_keywords(thing->keywords);

            EXPECT_FALSE(thing->description.empty());
            // Descriptions may carry colour spans, which must be well formed.
            expect_well_formed_markup(thing->description);
        }
    }
}

TEST(ItemData, TheTwoLanguagesGiveDifferentTexts) {
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(std::string(c.englishNoun));
        const auto spanish = c.gen(settings_in("spanish"));
        const auto english = c.gen(settings_in("english"));
        // Even the nouns must differ between the languages, not only the descriptions.
        EXPECT_NE(spanish->name.noun, english->name.noun);
        EXPECT_NE(spanish->description, english->description);
    }
}

TEST(ItemData, AnotherLanguageLeavesTheTextsEmptyButKeepsTheNumbers) {
    // The unknown languages here are "french" and the empty string.
    for (const char* lang : {"french", ""}) {
        SCOPED_TRACE(lang);
        for (const ItemCase& c : kItems) {
            SCOPED_TRACE(std::string(c.englishNoun));
            const auto thing = c.gen(settings_in(lang));
            // With no known language, the name forms, keywords and description are all empty.
            generatorChecks::expect_no_texts(*thing);
            EXPECT_EQ(thing->mass, c.mass);
            // Mass and colour stay as they are in a known language; holdability and hands are not
            // checked here.
            EXPECT_EQ(thing->displayColor, c.isHoldable ? "cyan" : "azure");
        }
    }
}

TEST(ItemData, EveryCallMakesAnIndependentThing) {
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(std::string(c.englishNoun));
        const auto first = c.gen(settings_in("english"));
        const auto second = c.gen(settings_in("english"));
        ASSERT_NE(first, second);
        // The noun, keywords, description and holdability are all changed on the first thing, and
        // the second must keep its own values.
        first->name.noun = "changed";
        first->keywords.push_back("changed");
        first->description.clear();
        first->isHoldable = !first->isHoldable;
        EXPECT_EQ(second->name.noun, c.englishNoun);
        // The second thing is compared with a third fresh thing, so any keyword leaking from the
        // first would show up.
        EXPECT_EQ(second->keywords, c.gen(settings_in("english"))->keywords);
        EXPECT_FALSE(second->description.empty());
        EXPECT_EQ(second->isHoldable, c.isHoldable);
    }
}

TEST(ItemData, StickIsTheSimplestThing) {
    const auto palo = itemData::gen_stick(settings_in("spanish"));
    EXPECT_EQ(palo->name, (classes::NameForms{"palo", "el", "un", "o", "del", "él", "al"}));
    // The second keyword is the empty string, in both languages.
    EXPECT_EQ(palo->keywords, (classes::Keywords{"palo", ""}));
    const auto stick = itemData::gen_stick(settings_in("english"));
    EXPECT_EQ(stick->name, (classes::NameForms{"stick", "the", "a", "", "'s", "it", "at the"}));
    EXPECT_EQ(stick->keywords, (classes::Keywords{"stick", ""}));
}

// The irregular name forms a zone listing prints before the noun.
TEST(ItemData, QuantityWordsAndUniqueThingsKeepTheirForms) {
    // A generator together with the complete NameForms expected in each language.
    struct Case {
        Generator gen;
        classes::NameForms spanish;
        classes::NameForms english;
    };
    // These rows use a quantity word in the indefinite slot ("mucha", "a lot of", "many",
    // "several", "some"), or an article for the ruins. Jewels and screens take "'" as the English
    // possessive.
    const Case cases[] = {
        {itemData::gen_sand,
         {"arena", "la", "mucha", "a", "de la", "ella", "a la"},
         {"sand", "the", "a lot of", "", "'s", "it", "at the"}},
        {itemData::gen_jewels,
         {"joyas", "las", "muchas", "as", "de las", "ellas", "a las"},
         {"jewels", "the", "many", "", "'", "they", "at the"}},
        {itemData::gen_screens,
         {"pantallas", "las", "unas", "as", "de las", "ellas", "a las"},
         {"screens", "the", "several", "", "'", "they", "at the"}},
        {itemData::gen_lighthouse,
         {"ruinas de un faro", "las", "las", "as", "de las", "ellas", "a las"},
         {"ruins of a lighthouse", "the", "the", "", "'s", "thet", "at the"}},
        {itemData::gen_cacti,
         {"cactus", "los", "unos", "os", "de los", "ellos", "a los"},
         {"cacti", "the", "some", "", "'s", "they", "at the"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english.noun);
        // Whole NameForms are compared, so every slot must match, not just the noun.
        EXPECT_EQ(c.gen(settings_in("spanish"))->name, c.spanish);
        EXPECT_EQ(c.gen(settings_in("english"))->name, c.english);
    }
}

// The two paintings are told apart only by what they show.
TEST(ItemData, ThePaintingsShareTheirNamesButNotTheirDescriptions) {
    for (const char* lang : {"spanish", "english"}) {
        const auto first = itemData::gen_picture1(settings_in(lang));
        const auto second = itemData::gen_picture2(settings_in(lang));
        // The names and keywords must be equal, so only the description tells the two paintings
        // apart.
        EXPECT_EQ(first->name, second->name);
        EXPECT_EQ(first->keywords, second->keywords);
        EXPECT_NE(first->description, second->description);
    }
}

}  // namespace
