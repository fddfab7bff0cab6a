// The game's screen drawn by the SDL window, offscreen and in software on one core:
// the framed island map with its icons and the player, the status panel's fill tiles
// with its text on top, and a full text area. Four kinds of frame (drawn whole, nothing
// changed, one key typed at the prompt, the text area scrolled by one line) and the
// start of a window up to its first frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cellterm/colors.hpp"
#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"
#include "cellterm/utf8.hpp"

namespace {

namespace fs = std::filesystem;
using cellterm::color_t;

constexpr char32_t TILE_BASE = 0x1100;
constexpr int TILE_COUNT = 72;
constexpr char32_t FRAME_TOP_LEFT = 0x1128, FRAME_TOP = 0x1129, FRAME_TOP_RIGHT = 0x112A;
constexpr char32_t FRAME_LEFT = 0x1130, FRAME_RIGHT = 0x1132;
constexpr char32_t FRAME_BOTTOM_LEFT = 0x1138, FRAME_BOTTOM = 0x1139, FRAME_BOTTOM_RIGHT = 0x113A;
constexpr char32_t PLAYER = 0x110F, EMPTY = 0x1147;

std::string font_path() {
    const std::string shipped = MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf";
    if (fs::exists(shipped)) return shipped;
    return "/usr/share/fonts/opentype/unifont/unifont.otf";
}

// A sheet shaped like the game's (8 x 9 tiles of 16x16), each tile white on transparent
// with a different pattern, so blending costs what it costs in the game.
bool write_sheet(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 144, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, 0x00000000);
    for (int n = 0; n < TILE_COUNT; ++n) {
        const int tx = (n % 8) * 16, ty = (n / 8) * 16;
        for (int i = 0; i < 16; ++i) {
            const SDL_Rect stripe{tx + (i * (n + 3)) % 13, ty + i, 1 + (n + i) % 4, 1};
            SDL_FillRect(s, &stripe, 0xFFFFFFFF);
        }
    }
    const SDL_Rect empty{(TILE_COUNT - 1) % 8 * 16, (TILE_COUNT - 1) / 8 * 16, 16, 16};
    SDL_FillRect(s, &empty, 0xFFFFFFFF);
    const bool saved = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return saved;
}

void draw_frame(cellterm::Terminal& t, int top, int bottom) {
    t.color(0xFFFFFFFF);
    t.bkcolor(0xFF000000);
    t.put(2, top, FRAME_TOP_LEFT);
    t.put(30, top, FRAME_TOP_RIGHT);
    t.put(2, bottom, FRAME_BOTTOM_LEFT);
    t.put(30, bottom, FRAME_BOTTOM_RIGHT);
    for (int x = 4; x <= 28; x += 2) {
        t.put(x, top, FRAME_TOP);
        t.put(x, bottom, FRAME_BOTTOM);
    }
    for (int y = top + 1; y < bottom; ++y) {
        t.put(2, y, FRAME_LEFT);
        t.put(30, y, FRAME_RIGHT);
    }
}

// `first_line` shifts the text area's lines: 1 shows the scene scrolled by one line.
void draw_screen(cellterm::Terminal& t, int first_line = 0) {
    using cellterm::colors::from_name;
    const color_t map_bk = from_name("#181818");
    const char* icon_colors[] = {"light blue",    "green",          "darker green", "light yellow",
                                 "darkest green", "light grey",     "orange",       "grey",
                                 "lighter grey",  "dark turquoise", "light cyan",   "darker lime"};

    // The island map: 13 x 10 two-cell icons inside a frame, the player over one of them.
    draw_frame(t, 2, 13);
    t.bkcolor(map_bk);
    for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 13; ++i) {
            t.color(from_name(icon_colors[(i * 5 + j * 3) % 12]));
            t.put(4 + 2 * i, 3 + j, static_cast<int>(TILE_BASE + (i * 7 + j * 3) % 66));
        }
    }
    t.color(from_name("dark red"));
    t.put(4 + 2 * 6, 3 + 5, PLAYER);

    // The status panel: filled with solid tiles, its lines printed over them.
    draw_frame(t, 16, 26);
    t.color(map_bk);
    t.bkcolor(map_bk);
    for (int y = 17; y <= 25; ++y) {
        for (int x = 4; x <= 28; x += 2) t.put(x, y, EMPTY);
    }
    t.color(0xFFFFFFFF);
    const char* stats[] = {"VIDA: 14/20", "FUE: 2 [color=pink]+ 1[/color]",
                           "DEF: 1 [color=green]+ 2[/color]", "AGI: 3 [color=red]- 1[/color]",
                           "ZONA: (6, 7) [color=flame]± 1[/color]"};
    for (int k = 0; k < 5; ++k) t.print(5, 17 + 2 * k, stats[k]);

    // The text area: 25 lines of 65 characters, with the colour spans the game prints.
    t.color(0xFFFFFFFF);
    t.bkcolor(0xFF000000);
    const std::string words =
        "Ves [color=orange]un lobo gris[/color] junto a [color=cyan]el palo[/color] bajo la "
        "luna rota; el náufrago camina por la orilla y ¿qué encuentra? ¡Una [color=azure]"
        "botella vacía[/color] entre las piedras del acantilado, señal de algún barco! ";
    const std::u32string all = cellterm::utf8::decode(words);
    std::vector<bool> tag(all.size());  // which code points belong to a colour tag
    for (std::size_t k = 0, open = 0; k < all.size(); ++k) {
        if (all[k] == U'[') open = 1;
        tag[k] = open != 0;
        if (all[k] == U']') open = 0;
    }
    for (int line = 0; line < 25; ++line) {
        // 65 visible characters from a different place in the text on every line.
        std::size_t k = static_cast<std::size_t>((first_line + line) * 7);
        while (tag[k % all.size()]) ++k;
        std::u32string text;
        for (int visible = 0; visible < 65; ++k) {
            const std::size_t at = k % all.size();
            text.push_back(all[at]);
            if (!tag[at]) ++visible;
        }
        t.print(35, 2 + line, cellterm::utf8::encode(text));
    }
}

// A folder of the benchmark's own holding a tile sheet like the game's.
class SheetFile {
  public:
    SheetFile() : dir_(fs::temp_directory_path() / ("render_bench_" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        path_ = (dir_ / "tileset.png").string();
        written_ = write_sheet(path_);
    }
    ~SheetFile() { fs::remove_all(dir_); }
    SheetFile(const SheetFile&) = delete;
    SheetFile& operator=(const SheetFile&) = delete;
    bool written() const { return written_; }
    const std::string& path() const { return path_; }

  private:
    fs::path dir_;
    std::string path_;
    bool written_ = false;
};

// Opens the window as the game does, with the game's font and the sheet as its tiles.
bool open_like_the_game(cellterm::Terminal& t, const std::string& sheet) {
    if (!t.open() ||
        !t.set("window: title=Marevanta ,size=102x30, cellsize=8x16; font: " + font_path() +
               ", size=18") ||
        !t.set("0x1100: " + sheet + ", size=16x16, spacing=2x1"))
        return false;
    t.composition(cellterm::TK_ON);
    return true;
}

// The window with the scene drawn and shown once (the glyphs and tiles painted in their
// colours, as the game's first frames paint them).
class Screen {
  public:
    Screen() {
        if (!sheet_.written()) {
            error_ = "cannot write the tile sheet";
            return;
        }
        auto backend = cellterm::make_sdl_backend_for_tests(false);
        sdl_ = backend.get();
        terminal_ = std::make_unique<cellterm::Terminal>(std::move(backend));
        if (!open_like_the_game(*terminal_, sheet_.path())) {
            error_ = terminal_->last_error();
            return;
        }
        draw_screen(*terminal_);
        terminal_->refresh();
    }
    ~Screen() {
        if (terminal_) terminal_->close();
    }

    // Skips the benchmark when the window could not be made.
    bool ready(benchmark::State& state) const {
        if (error_.empty()) return true;
        state.SkipWithError(error_.c_str());
        return false;
    }
    cellterm::Terminal& terminal() { return *terminal_; }
    cellterm::SdlBackend& sdl() { return *sdl_; }

  private:
    SheetFile sheet_;
    std::string error_;
    cellterm::SdlBackend* sdl_ = nullptr;
    std::unique_ptr<cellterm::Terminal> terminal_;
};

// Every cell drawn again, as after the window was uncovered.
void BM_SdlFullFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.ready(state)) return;
    for (auto _ : state) {
        screen.sdl().forget_frame();
        screen.terminal().refresh();
    }
}
BENCHMARK(BM_SdlFullFrame)->Unit(benchmark::kMillisecond);

// The scene shown again as it is.
void BM_SdlUnchangedFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.ready(state)) return;
    for (auto _ : state) screen.terminal().refresh();
}
BENCHMARK(BM_SdlUnchangedFrame)->Unit(benchmark::kMillisecond);

// One key at the prompt below the text: a letter typed, then taken back with Backspace, the
// caret following it.
void BM_SdlKeystrokeFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.ready(state)) return;
    cellterm::Terminal& t = screen.terminal();
    cellterm::Grid grid = t.scene();
    constexpr int PROMPT_ROW = 27, COLUMN = 35;
    screen.sdl().present(grid, t.tiles(), cellterm::Caret{COLUMN, PROMPT_ROW, 0xFFFFFFFF});
    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        if (typed)
            grid.add_layer(COLUMN, PROMPT_ROW, {U'n', 0xFFFFFFFF}, false);
        else
            grid.clear_cell(COLUMN, PROMPT_ROW, 0xFF000000);
        screen.sdl().present(grid, t.tiles(),
                             cellterm::Caret{COLUMN + (typed ? 1 : 0), PROMPT_ROW, 0xFFFFFFFF});
    }
}
BENCHMARK(BM_SdlKeystrokeFrame)->Unit(benchmark::kMillisecond);

// The text area scrolled by one line on every frame: each of its 25 lines shows another text.
void BM_SdlScrolledFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.ready(state)) return;
    cellterm::Terminal& t = screen.terminal();
    const cellterm::Grid first = t.scene();
    t.clear_area(35, 2, 65, 25);
    draw_screen(t, 1);
    const cellterm::Grid scrolled = t.scene();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        screen.sdl().present(odd ? scrolled : first, t.tiles(), std::nullopt);
    }
}
BENCHMARK(BM_SdlScrolledFrame)->Unit(benchmark::kMillisecond);

// A window opened from nothing, its font and tiles loaded, the scene drawn and shown once.
void BM_SdlFirstFrame(benchmark::State& state) {
    const SheetFile sheet;
    if (!sheet.written()) {
        state.SkipWithError("cannot write the tile sheet");
        return;
    }
    for (auto _ : state) {
        cellterm::Terminal t(cellterm::make_sdl_backend_for_tests(false));
        if (!open_like_the_game(t, sheet.path())) {
            state.SkipWithError(t.last_error().c_str());
            break;
        }
        draw_screen(t);
        t.refresh();
        t.close();
    }
}
BENCHMARK(BM_SdlFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
