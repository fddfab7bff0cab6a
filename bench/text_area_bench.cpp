// One sentence into a full text area: wrap, carry-over, scroll and reprint, with no pause.
#include <benchmark/benchmark.h>

#include <string>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

void BM_DisplayTextInFullArea(benchmark::State& state) {
    cellterm::testing::HeadlessSession session;
    cellterm::set("window: size=102x30, cellsize=8x16");
    cellterm::composition(cellterm::TK_ON);
    terminalManager::TerminalSettings settings = terminalManager::default_terminal_settings();
    settings.delay = 0;
    terminalManager::TextBuffer textBuffer;
    for (int i = 0; i < settings.textBufferSize; ++i) {
        textBuffer.push_back(
            "Ves [color=orange]un lobo gris[/color] junto a [color=cyan]el palo[/color] " +
            std::to_string(i) + " ");
    }
    // Three lines once wrapped to 65 columns, with a span carried from the first to the next.
    const std::string message =
        "Desde la orilla ves [color=azure]la luna rota, partida en dos sobre el mar, y su luz "
        "pálida cae sobre las rocas[/color] mientras el viento trae el olor de la sal y de los "
        "pinos del norte.";
    for (auto _ : state) {
        terminalManager::display_text_in_terminal(settings, textBuffer, message);
        benchmark::DoNotOptimize(textBuffer.data());
    }
}
BENCHMARK(BM_DisplayTextInFullArea);

}  // namespace
BENCHMARK_MAIN();
