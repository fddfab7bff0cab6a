/*
 * Checks the UTF-8 text helpers in textUtils. length must count code points rather than bytes.
 * lower, upper and capitalize must change the accented capitals of the tabled blocks while leaving
 * caseless characters, letters outside those blocks and invalid bytes as they are.
 * split_whitespace must drop empty words, while split_at_blanks must split only at single spaces
 * and keep every empty word, so that join can rebuild the text.
 */
#include "textUtils.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each accented letter takes more than one byte in UTF-8, so "Náufrago" is longer in bytes than
// its 8 code points, and "€" counts as 1.
TEST(TextUtils, LengthCountsCodePointsNotBytes) {
    EXPECT_EQ(textUtils::length(""), 0u);
    EXPECT_EQ(textUtils::length("palo"), 4u);
    EXPECT_EQ(textUtils::length("Náufrago"), 8u);
    EXPECT_EQ(textUtils::length("ñandú"), 5u);
    EXPECT_EQ(textUtils::length("€"), 1u);
}

// One table row: an input, and what lower and what capitalize must each return for it.
struct CaseRow {
    std::string input;
    std::string lowered;
    std::string capitalized;
};

TEST(TextUtils, LowerAndCapitalizeKnowAccentedCapitals) {
    const std::vector<CaseRow> rows = {
        {"", "", ""},
        {"Náufrago", "náufrago", "Náufrago"},
        {"ESPAÑOL", "español", "Español"},
        {"ÁRBOL", "árbol", "Árbol"},
        {"árbol", "árbol", "Árbol"},
        {"broken Moon", "broken moon", "Broken moon"},
        {"ÀÉÎÕÜÇÑÞ", "àéîõüçñþ", "Àéîõüçñþ"},
        // Latin Extended-A: pairs on even and on odd code points, and Ÿ.
        {"ĀĒŁŃŒŠŽŸ", "āēłńœšžÿ", "Āēłńœšžÿ"},
        {"İ", "i", "İ"},
        {"ÿacht", "ÿacht", "Ÿacht"},
        // Characters without case, and letters outside the blocks, stay.
        {"¡HOLA! ¿Qué? 1, 2 × 3 ß µ Ω Я", "¡hola! ¿qué? 1, 2 × 3 ß µ Ω Я",
         "¡hola! ¿qué? 1, 2 × 3 ß µ Ω Я"},
        {"Ωmega", "Ωmega", "Ωmega"},
    };
    for (const auto& row : rows) {
        // Streaming the input names the failing row in the report, since every row runs in one
        // loop.
        EXPECT_EQ(textUtils::lower(row.input), row.lowered) << row.input;
        EXPECT_EQ(textUtils::capitalize(row.input), row.capitalized) << row.input;
    }
    // upper maps the dotless ı to plain I, just as lower maps İ to plain i in the table above.
    EXPECT_EQ(textUtils::upper("ñandú ÿ ž ı"), "ÑANDÚ Ÿ Ž I");
}

TEST(TextUtils, InvalidBytesPassThroughUnchanged) {
    // The literal is split in two because a hex escape runs on over hex digits, so "\xC3B" would
    // be read as one escape with no B after it.
    const std::string broken = std::string("A\xC3") + "B\xFF";
    // The lone bytes stay in place, and the ASCII letters around them are still lowered.
    EXPECT_EQ(textUtils::lower(broken), std::string("a\xC3") + "b\xFF");
    // The invalid byte counts as the first character, so no letter is raised and the rest is
    // lowered.
    EXPECT_EQ(textUtils::capitalize(std::string("\xFF") + "AB"), std::string("\xFF") + "ab");
}

TEST(TextUtils, SplitWhitespaceDropsEmptyWords) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(textUtils::split_whitespace(""), Words{});
    EXPECT_EQ(textUtils::split_whitespace(" \t \n "), Words{});
    EXPECT_EQ(textUtils::split_whitespace("  Coger \t el\n  PALO  "),
              (Words{"Coger", "el", "PALO"}));
    // The multi-byte separator between the words is dropped like ASCII whitespace, not kept inside
    // a word.
    EXPECT_EQ(textUtils::split_whitespace("ir\xC2\xA0norte"), (Words{"ir", "norte"}));
    EXPECT_EQ(textUtils::split_whitespace("vaca lechera"), (Words{"vaca", "lechera"}));
}

TEST(TextUtils, SplitAtBlanksKeepsEmptyWords) {
    using Words = std::vector<std::string>;
    // Even an empty text gives one word, the empty one.
    EXPECT_EQ(textUtils::split_at_blanks(""), (Words{""}));
    EXPECT_EQ(textUtils::split_at_blanks("a  b"), (Words{"a", "", "b"}));
    EXPECT_EQ(textUtils::split_at_blanks(" a "), (Words{"", "a", ""}));
    // Only a space splits: the tab stays inside the word.
    EXPECT_EQ(textUtils::split_at_blanks("a\tb"), (Words{"a\tb"}));
    // Because empty words are kept, joining with a single space gives back the text exactly,
    // including its doubled and edge spaces.
    EXPECT_EQ(textUtils::join(textUtils::split_at_blanks(" el  palo "), " "), " el  palo ");
    EXPECT_EQ(textUtils::join({}, ", "), "");
}

}  // namespace
