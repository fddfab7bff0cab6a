// One command at the prompt on the headless terminal, with no pause: the line read,
// echoed into a full text area, understood and carried out (a look around, taking and
// dropping a stick, a complaint about something that is not there).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "classes.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "userInterface/inputParser.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

// A new Spanish game at the start zone, with a stick on the floor and a text area
// already full, so that every line scrolls it as in a game well under way.
struct Game {
    cellterm::testing::HeadlessSession session;
    terminalManager::TerminalSettings ts = terminalManager::default_terminal_settings();
    terminalManager::TextBuffer textBuffer;
    classes::generalSettings generalSettings{"spanish"};
    classes::terrainMap currentMap;
    classes::zone currentZone;

    Game() {
        cellterm::set("window: size=102x30, cellsize=8x16");
        cellterm::composition(cellterm::TK_ON);
        ts.delay = 0;
        ts.turnDelay = 0;
        currentMap = mapGenerator::gen_complete_maps(ts, generalSettings);
        const auto [x, y] = generalSettings.player_coordinates;
        mapManager::update_currentZone(currentZone, *currentMap.zone_map[x][y]);
        currentZone.hasItems->push_back(itemData::gen_stick(ts));
        currentZone.hasCreatures->push_back(creatureData::gen_player(ts));
        for (int i = 0; i < ts.textBufferSize; ++i)
            textBuffer.push_back(
                "Ves [color=cyan]un palo[/color] y [color=yellow]al Farero[/color] " +
                std::to_string(i) + " ");
    }

    void command(const std::string& line) {
        session.line(line);
        inputParser::listen_to_player(ts, textBuffer, currentZone, currentMap, generalSettings);
        generalSettings.hasInputAction = false;
    }
};

void BM_CommandLookAround(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.command("mirar alrededor");
    benchmark::DoNotOptimize(game.textBuffer.data());
}
BENCHMARK(BM_CommandLookAround);

// Two commands an iteration: the stick taken, then put back for the next round.
void BM_CommandTakeThenDrop(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.command("coger el palo");
        game.command("soltar el palo");
    }
    state.SetItemsProcessed(2 * state.iterations());
    benchmark::DoNotOptimize(game.textBuffer.data());
}
BENCHMARK(BM_CommandTakeThenDrop);

void BM_CommandComplaint(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.command("coger el unicornio");
    benchmark::DoNotOptimize(game.textBuffer.data());
}
BENCHMARK(BM_CommandComplaint);

}  // namespace
