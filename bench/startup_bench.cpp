// Starting a game: building a new island, and the whole start-up up to the first
// prompt (language file read, island built, story told, panels drawn, zone described)
// for a new and for a continued game. The headless terminal keeps the game's pauses on
// a virtual clock, so they cost nothing here.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "benchFolder.hpp"
#include "cellterm/headless.hpp"
#include "classes.hpp"
#include "game.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "saveSystem.hpp"
#include "userInterface/specialScreens.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

namespace fs = std::filesystem;

// A working folder of its own holding the game's data, so saves never touch the project.
class GameFolder {
  public:
    GameFolder() {
        const fs::path data = fs::path(MAREVANTA_SOURCE_DIR) / "gameData";
        const fs::path here = folder_.path() / "gameData";
        fs::create_directories(here / "save");
        fs::create_directory_symlink(data / "fonts", here / "fonts");
        fs::create_directory_symlink(data / "graphics", here / "graphics");
        std::ofstream(here / "save" / "config.ini") << "lang = \"english\"";
    }

  private:
    benchSupport::BenchFolder folder_;
};

void BM_NewIsland(benchmark::State& state) {
    const terminalManager::TerminalSettings settings = terminalManager::default_terminal_settings();
    classes::generalSettings generalSettings("spanish");
    for (auto _ : state) {
        classes::terrainMap island = mapGenerator::gen_complete_maps(settings, generalSettings);
        benchmark::DoNotOptimize(island.zone_map.data());
    }
}
BENCHMARK(BM_NewIsland)->Unit(benchmark::kMillisecond);

// No save file: the language file is read and a new game with its story begins at once.
void BM_StartUpNewGameToFirstPrompt(benchmark::State& state) {
    GameFolder folder;
    for (auto _ : state) {
        cellterm::testing::HeadlessSession session;
        auto game = specialScreens::initialize_game();
        benchmark::DoNotOptimize(game.get());
    }
}
BENCHMARK(BM_StartUpNewGameToFirstPrompt)->Unit(benchmark::kMillisecond);

// A saved game: the start menu, then the island built and the save loaded over it.
void BM_StartUpContinuedGameToFirstPrompt(benchmark::State& state) {
    GameFolder folder;
    {
        cellterm::testing::HeadlessSession session;
        auto game = specialScreens::initialize_game();
        saveSystem::save(game->currentMap, game->generalSettings, game->terminalSettings,
                         game->textBuffer);
    }
    for (auto _ : state) {
        cellterm::testing::HeadlessSession session;
        session.line("1");
        auto game = specialScreens::initialize_game();
        benchmark::DoNotOptimize(game.get());
    }
}
BENCHMARK(BM_StartUpContinuedGameToFirstPrompt)->Unit(benchmark::kMillisecond);

}  // namespace
