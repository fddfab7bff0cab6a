/*
 * Checks every book generator listed in all_books(), a table that the first test holds against the
 * gen_ names the header declares. Each test walks the table, builds books with settings_in for a
 * language, and compares fields. The checks cover the numbers every book shares, the texts that
 * must be present in Spanish and English and empty in any other language, and the naming rule each
 * bottle follows after bottle 3. The last test checks that every call returns a fresh object that
 * no other call shares.
 */
#include "entityData/bookData.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "generatorChecks.hpp"
#include "textUtils.hpp"

namespace {

using terminalManager::TerminalSettings;
using testSupport::settings_in;

using Generator = std::shared_ptr<classes::book> (*)(const TerminalSettings&);

// One row per generator: its name as the header spells it, the function itself, and the bottle's
// number. The tests put that number into the expected names and keywords, and use 0 to tell the
// old book apart.
struct BookCase {
    const char* generator;
    Generator gen;
    int bottleNumber;  // 0 for the old book
};

// A function-local static, built on the first call and then shared by reference by every test in
// this file.
const std::vector<BookCase>& all_books() {
    static const std::vector<BookCase> books{
        {"gen_oldBook", bookData::gen_oldBook, 0},
        {"gen_voidBottle_3", bookData::gen_voidBottle_3, 3},
        {"gen_voidBottle_6", bookData::gen_voidBottle_6, 6},
        {"gen_voidBottle_9", bookData::gen_voidBottle_9, 9},
        {"gen_voidBottle_15", bookData::gen_voidBottle_15, 15},
        {"gen_voidBottle_18", bookData::gen_voidBottle_18, 18},
        {"gen_voidBottle_20", bookData::gen_voidBottle_20, 20},
        {"gen_voidBottle_43", bookData::gen_voidBottle_43, 43},
        {"gen_voidBottle_47", bookData::gen_voidBottle_47, 47},
        {"gen_voidBottle_62", bookData::gen_voidBottle_62, 62},
        {"gen_voidBottle_64", bookData::gen_voidBottle_64, 64},
        {"gen_voidBottle_79", bookData::gen_voidBottle_79, 79},
        {"gen_voidBottle_124", bookData::gen_voidBottle_124, 124},
        {"gen_voidBottle_136", bookData::gen_voidBottle_136, 136},
        {"gen_voidBottle_212", bookData::gen_voidBottle_212, 212},
        {"gen_voidBottle_258", bookData::gen_voidBottle_258, 258},
        {"gen_voidBottle_392", bookData::gen_voidBottle_392, 392},
        {"gen_voidBottle_405", bookData::gen_voidBottle_405, 405},
        {"gen_voidBottle_414", bookData::gen_voidBottle_414, 414},
        {"gen_voidBottle_416", bookData::gen_voidBottle_416, 416},
        {"gen_voidBottle_417", bookData::gen_voidBottle_417, 417},
    };
    return books;
}

// A generator missing from all_books() would be checked by none of the tests below.
TEST(BookData, TheTableHoldsEveryGeneratorOfTheModule) {
    std::vector<std::string> names;
    // The table's names are compared with the gen_ names found in the header, and a name found in
    // only one of the two lists fails.
    for (const BookCase& row : all_books()) names.emplace_back(row.generator);
    generatorChecks::expect_table_names_every_generator(
        "entityData/bookData.hpp", names, "all_books() in tests/entityData/bookData_test.cpp");
}

TEST(BookData, EveryBookHasItsNumbersAndTextsInBothLanguages) {
    // Each language literal is copied into a std::string so that the == comparison below compares
    // text.
    for (const std::string lang : {"spanish", "english"}) {
        for (const BookCase& c : all_books()) {
            // One loop covers every row in both languages, so the trace names the generator and
            // the language of any failure.
            SCOPED_TRACE(std::string(c.generator) + " in " + lang);
            const auto made = c.gen(settings_in(lang));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->kind(), "book");
            EXPECT_EQ(made->displayColor, "purple");
            // The old book (bottle number 0) has mass 2, and every bottle has mass 1.
            EXPECT_EQ(made->mass, c.bottleNumber == 0 ? 2 : 1);
            EXPECT_TRUE(made->isHoldable);
            EXPECT_EQ(made->neededHands, 1);
            EXPECT_FALSE(made->has_been_read);

            EXPECT_FALSE(made->name.noun.empty());
            EXPECT_FALSE(made->name.definite.empty());
            EXPECT_FALSE(made->name.pronoun.empty());
            // The ending form is empty exactly in English and must be filled in Spanish.
            EXPECT_EQ(made->name.ending.empty(), lang == "english");
            EXPECT_FALSE(made->description.empty());
            EXPECT_FALSE(made->text.empty());
            // Each keyword must be lower case, with no leading, trailing or doubled blanks.
            generatorChecks::expect_keywords(made->keywords);

            // The texts are shown as they are, never as colour markup.
            for (const std::string* shown : {&made->name.noun, &made->description, &made->text})
                EXPECT_EQ(shown->find('['), std::string::npos) << *shown;
        }
    }
}

TEST(BookData, EachBookReadsDifferentlyInEachLanguageAndEachBottleHoldsItsOwnPage) {
    std::set<std::string> spanishPages;
    std::set<std::string> englishPages;
    for (const BookCase& c : all_books()) {
        SCOPED_TRACE(c.generator);
        const auto spanish = c.gen(settings_in("spanish"));
        const auto english = c.gen(settings_in("english"));
        // Both the page text and the description must change with the language.
        EXPECT_NE(spanish->text, english->text);
        EXPECT_NE(spanish->description, english->description);
        // std::set::insert sets .second to false when the text is already present, so each book's
        // page must differ from every earlier page in the same language.
        EXPECT_TRUE(spanishPages.insert(spanish->text).second);
        EXPECT_TRUE(englishPages.insert(english->text).second);
    }
}

// A bottle is bottle 3 with its own number in place of the 3, in every form.
TEST(BookData, EveryBottleFollowsTheBottleRule) {
    // Bottle 3 is the reference, and every other bottle must share its descriptions.
    const auto spanishThree = bookData::gen_voidBottle_3(settings_in("spanish"));
    const auto englishThree = bookData::gen_voidBottle_3(settings_in("english"));
    for (const BookCase& c : all_books()) {
        // The row with number 0 is the old book, which has its own name and keywords.
        if (c.bottleNumber == 0) continue;
        SCOPED_TRACE(c.generator);
        // For bottle 47, n is "47", so the expected Spanish noun is "botella de vacío 47" and the
        // keywords end with "botella 47" and "47".
        const std::string n = std::to_string(c.bottleNumber);

        const auto spanish = c.gen(settings_in("spanish"));
        // The Spanish forms expected for a bottle put "la" in both the definite and the indefinite
        // slot.
        EXPECT_EQ(spanish->name, (classes::NameForms{"botella de vacío " + n, "la", "la", "a",
                                                     "de la", "ella", "a la"}));
        // The phrase appears both with and without the accent, so either spelling matches the
        // bottle.
        EXPECT_EQ(spanish->keywords,
                  (classes::Keywords{"botella", "botella de vacío", "botella de vacio",
                                     "botella de vacio " + n, "botella " + n, n}));
        EXPECT_EQ(spanish->description, spanishThree->description);

        const auto english = c.gen(settings_in("english"));
        EXPECT_EQ(english->name,
                  (classes::NameForms{"void bottle " + n, "the", "the", "", "'s", "it", "at the"}));
        // English keeps three keywords: the bare word, the word with the number, and the number
        // alone.
        EXPECT_EQ(english->keywords, (classes::Keywords{"bottle", "bottle " + n, n}));
        EXPECT_EQ(english->description, englishThree->description);
    }
}

TEST(BookData, OldBookHasItsOwnNameAndTwoKeywords) {
    const auto spanish = bookData::gen_oldBook(settings_in("spanish"));
    EXPECT_EQ(spanish->name,
              (classes::NameForms{"libro viejo", "el", "un", "o", "del", "él", "al"}));
    // The empty string is the second of the two keywords, in both languages.
    EXPECT_EQ(spanish->keywords, (classes::Keywords{"libro", ""}));

    const auto english = bookData::gen_oldBook(settings_in("english"));
    EXPECT_EQ(english->name,
              (classes::NameForms{"old book", "the", "an", "", "'s", "it", "at the"}));
    EXPECT_EQ(english->keywords, (classes::Keywords{"book", ""}));
}

// The historian asks for bottle 3 by this very noun.
TEST(BookData, BottleThreeIsTheOneTheHistorianAsksFor) {
    // The noun is lower-cased first, so only its letters must match, not their case.
    EXPECT_EQ(textUtils::lower(bookData::gen_voidBottle_3(settings_in("spanish"))->name.noun),
              "botella de vacío 3");
    EXPECT_EQ(textUtils::lower(bookData::gen_voidBottle_3(settings_in("english"))->name.noun),
              "void bottle 3");
}

TEST(BookData, AnotherLanguageGivesABookWithoutTexts) {
    // The capitalised "Spanish" counts as unknown too, so the language name must match exactly;
    // the empty string is also tried.
    for (const std::string lang : {"french", "", "Spanish"}) {
        for (const BookCase& c : all_books()) {
            SCOPED_TRACE(std::string(c.generator) + " in '" + lang + "'");
            const auto made = c.gen(settings_in(lang));
            // With no known language, the name, keywords, description and page are all empty, yet
            // the colour and mass stay as they are in the known languages.
            generatorChecks::expect_no_texts(*made);
            EXPECT_TRUE(made->text.empty());
            EXPECT_EQ(made->displayColor, "purple");
            EXPECT_EQ(made->mass, c.bottleNumber == 0 ? 2 : 1);
        }
    }
}

TEST(BookData, EachCallMakesAnIndependentBook) {
    for (const BookCase& c : all_books()) {
        SCOPED_TRACE(c.generator);
        const auto first = c.gen(settings_in("english"));
        const auto second = c.gen(settings_in("english"));
        // Two calls must return two distinct objects, not one shared pointer.
        ASSERT_NE(first, second);
        // The read flag, the page and the keywords are all changed on the first book, and none of
        // these changes may reach the second.
        first->has_been_read = true;
        first->text.clear();
        first->keywords.push_back("mine");
        EXPECT_FALSE(second->has_been_read);
        EXPECT_FALSE(second->text.empty());
        // The second book is compared with a third fresh book rather than a written list, so the
        // test only detects a leak of "mine".
        EXPECT_EQ(second->keywords, c.gen(settings_in("english"))->keywords);
    }
}

}  // namespace
