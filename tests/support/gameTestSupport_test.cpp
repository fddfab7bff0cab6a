/*
 * Checks the shared test helpers themselves: that a new world puts the player last in the start
 * zone and moves it on request, that the temporary folder is the working folder only while it
 * lives, that typed texts become distinct test names, and that the name-list helpers read source
 * lists and compare them as promised.
 */
#include "support/gameTestSupport.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "entityChecks.hpp"

namespace testSupport {
namespace {

TEST(TestSupport, WorldPutsThePlayerLastInTheStartZone) {
    World world("english");
    EXPECT_EQ(world.generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
    EXPECT_EQ(world.currentZone.hasCreatures, world.zone_at(1, 2).hasCreatures);
    ASSERT_EQ(entityChecks::get_player_noindex(world.currentZone), world.player);
    // Moving to (3, 1) must both append the player to the new current zone and take it out of the
    // start zone.
    world.place_player_at(3, 1);
    EXPECT_EQ(world.currentZone.hasCreatures->back(), world.player);
    EXPECT_EQ(entityChecks::get_player_noindex(world.zone_at(1, 2)), nullptr);
}

TEST(TestSupport, TempGameDirIsTheWorkingFolderAndGoesAway) {
    std::filesystem::path made;
    {
        TempGameDir dir;
        made = dir.path();
        EXPECT_EQ(std::filesystem::current_path(), made);
        EXPECT_TRUE(std::filesystem::exists("gameData/fonts/marevanta_mono.ttf"));
        EXPECT_FALSE(std::filesystem::exists(dir.save_folder()));
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(TestSupport, TypedTextsBecomeTestNamesThatKeepApart) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"español", "espanol"},
        {"ESPAÑOL", "ESPANOL"},
        {"sí", "si"},
        {"SÍ", "SI"},
        {"(1)", "paren1paren"},
        {" y", "_y"},
        {"y ", "y_"},
        {"", "empty"},
        {"load game", "load_game"},
        {"€", "u20AC"},
        {"Cerrar el Juego", "Cerrar_el_Juego"},
    };
    // Streaming the typed text names the failing case; "(1)" gives "paren1paren" since each
    // parenthesis becomes "paren".
    for (const auto& c : cases) EXPECT_EQ(name_of_typed(c.typed), c.name) << c.typed;
}

// A list read from the game's source: its names in the order they stand, and never nothing.
TEST(TestSupport, DeclaredInReadsTheNamesAndNeverNothing) {
    const auto names = declared_in("entityData/weaponData.hpp", R"(\b(gen_\w+)\()");
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "gen_magicSword");
    EXPECT_EQ(names[1], "gen_dagger");
    // An unreadable file and a file with no match both throw, so an empty list never passes a
    // check.
    EXPECT_THROW(declared_in("entityData/noSuchData.hpp", R"((\w+))"), std::runtime_error);
    EXPECT_THROW(declared_in("entityData/weaponData.hpp", R"((gen_noSuchThing))"),
                 std::runtime_error);
}

TEST(TestSupport, SameNamesFailsNamingWhatEachSideLacks) {
    EXPECT_NONFATAL_FAILURE(expect_same_names({"a", "b"}, "the header", {"a"}, "the table"),
                            "b is declared in the header but missing from the table");
    EXPECT_NONFATAL_FAILURE(expect_same_names({"a"}, "the header", {"c", "a"}, "the table"),
                            "c stands in the table but is not declared in the header");
    // Same names in another order produce no failure.
    expect_same_names({"a", "b"}, "the header", {"b", "a"}, "the table");  // in any order
}

}  // namespace
}  // namespace testSupport
