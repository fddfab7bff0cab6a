// Saving and loading a whole island: the save as the game makes it before every move (the
// file written, synced and put in place), and the load command over a running game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "benchFolder.hpp"
#include "cellterm/headless.hpp"
#include "classes.hpp"
#include "entityData/creatureData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

namespace fs = std::filesystem;

// A new game's state: the island built, the player in the start zone.
struct Game {
    terminalManager::TerminalSettings terminalSettings =
        terminalManager::default_terminal_settings();
    terminalManager::TextBuffer textBuffer;
    classes::generalSettings generalSettings{"spanish"};
    classes::terrainMap currentMap;
    classes::zone currentZone;

    Game() {
        terminalSettings.delay = 0;
        currentMap = mapGenerator::gen_complete_maps(terminalSettings, generalSettings);
        mapManager::update_currentZone(currentZone,
                                       *mapManager::get_currentZone(generalSettings, currentMap));
        currentZone.hasCreatures->push_back(creatureData::gen_player(terminalSettings));
    }
};

void BM_SaveWholeIsland(benchmark::State& state) {
    benchSupport::BenchFolder folder;
    cellterm::testing::HeadlessSession session;
    Game game;
    for (auto _ : state) {
        if (!saveSystem::save(game.currentMap, game.generalSettings, game.terminalSettings,
                              game.textBuffer))
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(fs::file_size("gameData/save/savefile1.dat")));
}
BENCHMARK(BM_SaveWholeIsland)->Unit(benchmark::kMillisecond);

void BM_LoadWholeIsland(benchmark::State& state) {
    benchSupport::BenchFolder folder;
    cellterm::testing::HeadlessSession session;
    Game saved;
    saveSystem::save(saved.currentMap, saved.generalSettings, saved.terminalSettings,
                     saved.textBuffer);
    Game game;
    for (auto _ : state) {
        if (saveSystem::load(game.currentZone, game.currentMap, game.generalSettings,
                             game.terminalSettings,
                             game.textBuffer) != saveSystem::LoadResult::loaded)
            state.SkipWithError("the load failed");
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(fs::file_size("gameData/save/savefile1.dat")));
}
BENCHMARK(BM_LoadWholeIsland)->Unit(benchmark::kMillisecond);

}  // namespace
