// Saving and loading a whole island: the save as the game makes it before every move (the
// file written, synced and put in place), and the load command over a running game; deciding
// a save at the most a file may hold and writing it back, and files no save is, built to be slow
// to read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "benchFolder.hpp"
#include "cellterm/headless.hpp"
#include "classes.hpp"
#include "entityData/creatureData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveLimits.hpp"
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

// A new game's save, with as many things of many short keywords laid on an empty floor as keep
// it, corpses to come included, within nineteen twentieths of the most values and bytes of
// texts a save holds: the largest save the game decodes, but for the last twentieth.
std::string largest_save() {
    Game game;
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(
        saveSystem::encode_savegame(game.currentMap, game.generalSettings));
    nlohmann::ordered_json thing;
    for (const auto& column : file["currentMap"]["zone_map"])
        for (const auto& place : column)
            if (thing.is_null() && !place["hasItems"].empty()) thing = place["hasItems"][0];
    thing["keywords"] = nlohmann::ordered_json::array();
    for (int i = 0; i < 230; ++i) thing["keywords"].push_back("palabra clave " + std::to_string(i));
    auto& floor = file["currentMap"]["zone_map"][12][0]["hasItems"];
    const std::size_t thingValues = 16 + 230;
    const std::size_t thingBytes = thing.dump().size();
    std::size_t values = 30'000, bytes = 300'000;  // the game's own, corpses to come, and more
    while ((values + thingValues) * 20 < saveLimits::MAX_VALUES * 19 &&
           (bytes + thingBytes) * 20 < saveLimits::MAX_TEXT_TOTAL * 19) {
        floor.push_back(thing);
        values += thingValues;
        bytes += thingBytes;
    }
    return file.dump(1, '\t') + "\n";
}

void BM_DecodeLargestSave(benchmark::State& state) {
    const std::string text = largest_save();
    std::string why;
    for (auto _ : state) {
        if (!saveSystem::decode_savegame(text, &why)) state.SkipWithError(why.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DecodeLargestSave)->Unit(benchmark::kMillisecond);

void BM_EncodeLargestSave(benchmark::State& state) {
    std::string why;
    const auto saved = saveSystem::decode_savegame(largest_save(), &why);
    if (!saved) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes += saveSystem::encode_savegame(saved->currentMap, saved->settings).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_EncodeLargestSave)->Unit(benchmark::kMillisecond);

// Texts no save is, each refused: an object of 250,000 keys, a list of 30 million numbers
// (longer than any save) and one of 10 million (within a save's length), each in a key a save
// has not, and a list nested a million deep.
std::string hostile_text(int which) {
    switch (which) {
        case 0: {
            std::string text = "{\"format\": 1, \"extra\": {";
            for (int i = 0; i < 250'000; ++i)
                text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 0";
            return text + "}}";
        }
        case 1:
        case 2: {
            const int numbers = which == 1 ? 30'000'000 : 10'000'000;
            std::string text = "{\"format\": 1, \"extra\": [0";
            text.reserve(2 * static_cast<std::size_t>(numbers) + 100);
            for (int i = 1; i < numbers; ++i) text += ",0";
            return text + "]}";
        }
        default:
            return std::string(1'000'000, '[');
    }
}

void BM_DecideHostileText(benchmark::State& state) {
    const std::string text = hostile_text(static_cast<int>(state.range(0)));
    std::string why;
    for (auto _ : state) {
        if (saveSystem::decode_savegame(text, &why)) state.SkipWithError("a hostile text loaded");
    }
    state.SetLabel(why.substr(0, 60));
}
BENCHMARK(BM_DecideHostileText)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
