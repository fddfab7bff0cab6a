#include "support/gameTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "entityChecks.hpp"

namespace testSupport {
namespace {

TEST(TestSupport, WorldPutsThePlayerLastInTheStartZone) {
    World world("english");
    EXPECT_EQ(world.generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
    EXPECT_EQ(world.currentZone.hasCreatures, world.zone_at(1, 2).hasCreatures);
    ASSERT_EQ(entityChecks::get_player_noindex(world.currentZone), world.player);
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
    for (const auto& c : cases) EXPECT_EQ(name_of_typed(c.typed), c.name) << c.typed;
}

}  // namespace
}  // namespace testSupport
