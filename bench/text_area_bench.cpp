// One sentence into a full text area: wrap, carry-over, scroll and reprint, with no pause.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "userInterface/terminalManager.hpp"

namespace {

// The game's window, headless, with the text shown at once rather than paced.
struct TextArea {
    cellterm::testing::HeadlessSession session;
    terminalManager::TerminalSettings settings = terminalManager::default_terminal_settings();
    terminalManager::TextBuffer textBuffer;

    TextArea() {
        cellterm::set("window: size=102x30, cellsize=8x16");
        cellterm::composition(cellterm::TK_ON);
        settings.delay = 0;
    }
};

void BM_DisplayTextInFullArea(benchmark::State& state) {
    TextArea area;
    auto& [session, settings, textBuffer] = area;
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

// A sentence naming a being whose name is one word far wider than the text area, as a save
// could hold it: the word is cut into a line per 64 columns, and the span it opens carried
// to each of them.
void BM_DisplayTextWithALongWord(benchmark::State& state) {
    TextArea area;
    auto& [session, settings, textBuffer] = area;
    std::string name;  // state.range(0) characters, eight to a "Náufrago"
    for (std::int64_t i = 0; i < state.range(0) / 8; ++i) name += "Náufrago";
    const std::string message = "Ves a [color=yellow]" + name + "[/color] junto al palo.";
    for (auto _ : state) {
        terminalManager::display_text_in_terminal(settings, textBuffer, message);
        benchmark::DoNotOptimize(textBuffer.data());
    }
}
BENCHMARK(BM_DisplayTextWithALongWord)->Arg(64'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// A word of "[" that no "]" closes, as a save's text could be: each bracket may open a tag,
// so the reading must not look for its "]" again at each one.
void BM_WrapAWordOfLoneBrackets(benchmark::State& state) {
    const terminalManager::TerminalSettings settings = terminalManager::default_terminal_settings();
    std::string word;
    for (std::int64_t i = 0; i < state.range(0) / 2; ++i) word += "[x";
    for (auto _ : state) {
        std::vector<std::string> lines;
        terminalManager::wrap_lines(settings, word, lines);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_WrapAWordOfLoneBrackets)->Arg(64'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
