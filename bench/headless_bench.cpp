// One typed line on the headless terminal, as a scripted game plays it with its pauses at 0:
// the map panel's tiles drawn, the line read at the prompt, its echo and a three-line answer
// shown. And what reading the screen back costs a test that does.
#include <benchmark/benchmark.h>

#include <string>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

constexpr char32_t TILE_BASE = 0x1100;

struct HeadlessGame {
    HeadlessGame() {
        settings.font = MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf";
        settings.delay = 0;
        settings.turnDelay = 0;
        terminalManager::open_and_configure_terminal(settings);
        session.register_tiles(TILE_BASE, 72, 2, 1);
        for (int i = 0; i < settings.textBufferSize; ++i) play_line();  // a full text area
    }

    void play_line() {
        for (int y = 3; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                cellterm::put(4 + 2 * x, y, static_cast<int>(TILE_BASE) + (x + y) % 40);
        session.line("coger el [palo] grande");
        const terminalManager::PlayerInput input =
            terminalManager::read_player_input(settings, textBuffer);
        terminalManager::display_text_in_terminal(
            settings, textBuffer,
            "[color=grey]" + terminalManager::escape_markup(input.text) + "[/color]");
        terminalManager::display_text_in_terminal(
            settings, textBuffer,
            "Coges [color=yellow]el palo[/color]. Desde la orilla ves [color=azure]la luna "
            "rota, partida en dos sobre el mar[/color], y el viento trae el olor de la sal.");
    }

    cellterm::testing::HeadlessSession session;
    terminalManager::TerminalSettings settings = terminalManager::default_terminal_settings();
    terminalManager::TextBuffer textBuffer;
};

void BM_HeadlessLineReadAndShown(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) game.play_line();
}
BENCHMARK(BM_HeadlessLineReadAndShown)->Unit(benchmark::kMicrosecond);

// A line played, then the whole screen read back once.
void BM_HeadlessLineThenScreenRead(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.play_line();
        benchmark::DoNotOptimize(game.session.screen().at(35, 2));
    }
}
BENCHMARK(BM_HeadlessLineThenScreenRead)->Unit(benchmark::kMicrosecond);

}  // namespace
