/*
 * Checks how colour names become ARGB values through two entry points that must agree:
 * `colors::parse`, which gives an empty optional for an unknown name, and `color_from_name`, which
 * falls back to opaque white. Names may be a `#` hex code of six or eight digits, a base name, or
 * a base name with one light or dark modifier. Case, surrounding blanks and the blanks between
 * words do not matter, and grey and gray are the same.
 */
#include "cellterm/colors.hpp"

#include <gtest/gtest.h>

namespace cellterm {
namespace {

// The value `color_from_name` gives for any name `colors::parse` rejects.
constexpr color_t WHITE = 0xFFFFFFFF;

TEST(ColorsTest, NamedColoursTakeTheirValues) {
    struct Case {
        const char* name;
        color_t value;
    };
    // Six hex digits gain an opaque alpha, as "#181818" becomes 0xFF181818, while eight digits
    // keep their own, as "#80FF0000" stays 0x80FF0000.
    const Case cases[] = {
        {"white", 0xFFFFFFFF},
        {"black", 0xFF000000},
        {"transparent", 0x00000000},
        {"#181818", 0xFF181818},
        {"#80FF0000", 0x80FF0000},
        {"#abcdef", 0xFFABCDEF},
        {"dark red", 0xFFBF0000},
        {"light grey", 0xFFA0A0A0},
        {"light blue", 0xFF4040FF},
        {"light yellow", 0xFFFFFF40},
        {"lighter yellow", 0xFFFFFF80},
        {"dark yellow", 0xFFBFBF00},
        {"darker yellow", 0xFF808000},
        {"yellow", 0xFFFFFF00},
        {"green", 0xFF00FF00},
        {"light green", 0xFF40FF40},
        {"darker green", 0xFF008000},
        {"darkest green", 0xFF006000},
        {"darker lime", 0xFF608000},
        {"dark turquoise", 0xFF00BF8F},
        {"fuchsia", 0xFFFF00FF},
        {"grey", 0xFF808080},
        {"lighter grey", 0xFFC0C0C0},
        {"orange", 0xFFFF8000},
        {"darker orange", 0xFF804000},
        {"darkest orange", 0xFF603000},
        {"light cyan", 0xFF40FFFF},
        {"cyan", 0xFF00FFFF},
        {"azure", 0xFF0080FF},
        {"purple", 0xFFBF00FF},
        {"pink", 0xFFFF0080},
        {"red", 0xFFFF0000},
        {"sky", 0xFF00BFFF},
        {"flame", 0xFFFF4000},
        {"lightest grey", 0xFFE0E0E0},
        {"darkest gray", 0xFF202020},
        {"blue", 0xFF0000FF},
        {"lightest red", 0xFFFFBFBF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls are checked per name, so an optional holding the right value is required, not
        // just any value.
        EXPECT_EQ(colors::parse(c.name), c.value);
        EXPECT_EQ(color_from_name(c.name), c.value);
    }
}

TEST(ColorsTest, EveryNameTheGameUsesIsKnown) {
    for (const char* name :
         {"white",          "black",          "dark red",     "light grey",    "light blue",
          "light yellow",   "lighter yellow", "dark yellow",  "darker yellow", "yellow",
          "green",          "light green",    "darker green", "darkest green", "darker lime",
          "dark turquoise", "fuchsia",        "grey",         "lighter grey",  "orange",
          "darker orange",  "darkest orange", "light cyan",   "cyan",          "azure",
          "purple",         "pink",           "red",          "sky",           "flame",
          "blue",           "gray",           "amber",        "chartreuse",    "sea",
          "turquoise",      "violet",         "magenta",      "crimson",       "transparent"}) {
        // Only recognition is asserted here, so names such as amber or crimson have no value fixed
        // by these tests.
        EXPECT_TRUE(colors::parse(name).has_value()) << name;
    }
}

TEST(ColorsTest, SpellingVariantsMeanTheSame) {
    EXPECT_EQ(color_from_name("grey"), color_from_name("gray"));
    EXPECT_EQ(color_from_name("light gray"), color_from_name("light grey"));
    // Leading and trailing blanks are dropped and letters are compared without case.
    EXPECT_EQ(color_from_name("  Dark RED "), color_from_name("dark red"));
    // A tab and a space between words count as one separator.
    EXPECT_EQ(color_from_name("dark\t red"), color_from_name("dark red"));
    EXPECT_EQ(color_from_name("#ABCDEF"), color_from_name("#abcdef"));
}

TEST(ColorsTest, UnknownNamesAreOpaqueWhite) {
    for (const char* name :
         {"", "   ", "mauve", "dark", "very dark red", "dark white", "light transparent", "#12345",
          "#GGGGGG", "#1234567", "red red", "#", "181818"}) {
        EXPECT_FALSE(colors::parse(name).has_value()) << name;
        EXPECT_EQ(color_from_name(name), WHITE) << name;
    }
}

}  // namespace
}  // namespace cellterm
