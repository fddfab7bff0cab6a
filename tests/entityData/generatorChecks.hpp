// Checks shared by the tests of the catalogue's generators: what every entity made in Spanish, in
// English or in no known language must look like, whatever its data.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "classes.hpp"
#include "support/gameTestSupport.hpp"
#include "textUtils.hpp"
#include "userInterface/terminalManager.hpp"

namespace generatorChecks {

// Every generator src/`header` declares must stand in the test's table (`table` says where),
// or the checks of that table never see it; fails naming each one left out, and each name
// of the table the header does not declare.
inline void expect_table_names_every_generator(const std::string& header,
                                               const std::vector<std::string>& tableNames,
                                               const std::string& table) {
    testSupport::expect_same_names(testSupport::declared_in(header, R"(\b(gen_\w+)\()"),
                                   "src/" + header, tableNames, table);
}

inline bool is_lower(std::string_view text) {
    return textUtils::lower(text) == text;
}

// The generator's name as the English noun gives it in lower camel case:
// "Champion's sword" -> "championsSword". A row moved out of place breaks it.
inline std::string camel_case(std::string_view noun) {
    std::string result;
    bool startWord = false;
    for (char c : noun) {
        if (c == '\'') continue;
        if (c == ' ') {
            startWord = true;
            continue;
        }
        const bool upper = startWord && !result.empty();
        const char lowered = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        result += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : lowered;
        startWord = false;
    }
    return result;
}

// Lower case, words joined by single blanks ("" is a keyword of its own).
inline void expect_keywords(const classes::Keywords& keywords) {
    for (const auto& keyword : keywords) {
        EXPECT_TRUE(is_lower(keyword)) << keyword;
        if (keyword.empty()) continue;
        EXPECT_NE(keyword.front(), ' ') << keyword;
        EXPECT_NE(keyword.back(), ' ') << keyword;
        EXPECT_EQ(keyword.find("  "), std::string::npos) << keyword;
    }
}

// Spanish forms are always one of the four regular sets, chosen by the ending.
inline void expect_spanish_texts(const classes::NameForms& name, const classes::Keywords& keywords,
                                 const std::string& description) {
    EXPECT_FALSE(name.noun.empty());
    EXPECT_FALSE(description.empty());
    const std::array<classes::NameForms, 4> regular{
        {{name.noun, "el", "un", "o", "del", "él", "al"},
         {name.noun, "la", "una", "a", "de la", "ella", "a la"},
         {name.noun, "los", "unos", "os", "de los", "ellos", "a los"},
         {name.noun, "las", "unas", "as", "de las", "ellas", "a las"}}};
    EXPECT_NE(std::find(regular.begin(), regular.end(), name), regular.end())
        << "irregular Spanish forms for " << name.noun;
    expect_keywords(keywords);
}

// English forms: "the"/"at the", an empty ending, "an" before a vowel sound.
inline void expect_english_texts(const classes::NameForms& name, const classes::Keywords& keywords,
                                 const std::string& description) {
    ASSERT_FALSE(name.noun.empty());
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(name.definite, "the");
    EXPECT_EQ(name.ending, "");
    EXPECT_EQ(name.toThe, "at the");
    EXPECT_TRUE(name.ofThe == "'s" || name.ofThe == "'") << name.ofThe;
    EXPECT_TRUE(name.pronoun == "it" || name.pronoun == "they") << name.pronoun;
    if (name.indefinite != "some") {
        const bool vowel =
            std::string_view("aeiouAEIOU").find(name.noun.front()) != std::string_view::npos;
        EXPECT_EQ(name.indefinite, vowel ? "an" : "a") << name.noun;
    }
    expect_keywords(keywords);
}

// Everything but the noun is lower case in both languages.
inline void expect_lower_forms(const classes::NameForms& name) {
    for (const std::string* form : {&name.definite, &name.indefinite, &name.ending, &name.ofThe,
                                    &name.pronoun, &name.toThe}) {
        EXPECT_TRUE(is_lower(*form)) << *form;
    }
}

// An entity made in a language the catalogue doesn't know.
template <typename E>
void expect_no_texts(const E& entity) {
    EXPECT_EQ(entity.name, classes::NameForms{});
    EXPECT_TRUE(entity.keywords.empty());
    EXPECT_EQ(entity.description, "");
}

// Both languages made by one generator; they must not share a description.
template <typename E>
void expect_both_languages(const E& spanish, const E& english) {
    {
        SCOPED_TRACE("spanish");
        expect_spanish_texts(spanish.name, spanish.keywords, spanish.description);
        expect_lower_forms(spanish.name);
    }
    {
        SCOPED_TRACE("english");
        expect_english_texts(english.name, english.keywords, english.description);
        expect_lower_forms(english.name);
    }
    EXPECT_NE(spanish.description, english.description);
}

}  // namespace generatorChecks
