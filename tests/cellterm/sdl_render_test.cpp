// Renders through the real SDL backend, offscreen, and checks the pixels that
// land in the cells: glyphs in their colours, an accent that shows, and a
// white-on-transparent tile tinted by its colour over the cell's background.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"
#include "support/gameTestSupport.hpp"

namespace cellterm {
namespace {

namespace fs = std::filesystem;
using testSupport::font_path;

constexpr color_t BLACK = 0xFF000000;
constexpr color_t MAP_BK = 0xFF181818;
constexpr color_t LIGHT_BLUE = 0xFF4040FF;
constexpr color_t YELLOW = 0xFFFFFF00;
constexpr color_t RED = 0xFFFF0000;
constexpr color_t WHITE = 0xFFFFFFFF;
constexpr int CELL_W = 8, CELL_H = 16;

// A 40x20 picture: two whole 16x16 tiles and a cut-off strip the loader must leave out.
// Tile 0 is white in its top half and transparent below; tile 1 is solid white.
void write_test_sheet(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_FillRect(s, nullptr, 0x00000000);
    const SDL_Rect top_half{0, 0, 16, 8};
    const SDL_Rect solid{16, 0, 16, 16};
    SDL_FillRect(s, &top_half, 0xFFFFFFFF);
    SDL_FillRect(s, &solid, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class Frame {
  public:
    explicit Frame(const SdlBackend& b) : Frame(b.read_pixels(), b.frame_width()) {}
    Frame(const std::vector<std::uint32_t>& pixels, int width) : pixels_(pixels), width_(width) {}
    std::uint32_t at(int px, int py) const {
        return pixels_[static_cast<std::size_t>(py * width_ + px)];
    }
    // Whether pixel (dx, dy) of cell (cx, cy) is `c`.
    bool is(int cx, int cy, int dx, int dy, color_t c) const {
        return at(cx * CELL_W + dx, cy * CELL_H + dy) == c;
    }
    // Counts the pixels of cell (cx, cy) in rows [y0, y1) that are `c`; every other pixel must
    // be `other`, or the count is -1.
    int count(int cx, int cy, int y0, int y1, color_t c, color_t other) const {
        int n = 0;
        for (int dy = y0; dy < y1; ++dy) {
            for (int dx = 0; dx < CELL_W; ++dx) {
                if (is(cx, cy, dx, dy, c)) {
                    ++n;
                } else if (!is(cx, cy, dx, dy, other)) {
                    return -1;
                }
            }
        }
        return n;
    }

    // Whether cells (ax, ay) and (bx, by) hold the same pixels.
    bool same_cells(int ax, int ay, int bx, int by) const {
        for (int dy = 0; dy < CELL_H; ++dy)
            for (int dx = 0; dx < CELL_W; ++dx)
                if (at(ax * CELL_W + dx, ay * CELL_H + dy) !=
                    at(bx * CELL_W + dx, by * CELL_H + dy))
                    return false;
        return true;
    }

  private:
    const std::vector<std::uint32_t>& pixels_;
    int width_;
};

TEST(SdlRender, GlyphsAndTintedTilesLandInTheirCells) {
    const fs::path dir =
        fs::temp_directory_path() / ("sdl_render_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string sheet = (dir / "sheet.png").string();
    write_test_sheet(sheet);

    auto backend = make_sdl_backend_for_tests();
    std::string error;
    ASSERT_TRUE(backend->open(error)) << error;
    WindowConfig window;
    window.columns = 10;
    window.rows = 3;
    window.cell_width = CELL_W;
    window.cell_height = CELL_H;
    window.title = "test";
    window.icon = (dir / "missing.ico").string();  // no icon is not an error
    ASSERT_TRUE(backend->configure_window(window, error)) << error;

    // Files that are not there fail and say which.
    EXPECT_FALSE(backend->load_font({(dir / "none.ttf").string(), 18}, error));
    EXPECT_NE(error.find("none.ttf"), std::string::npos) << error;
    TileRange missing{.first = 0x1100, .path = (dir / "none.png").string()};
    EXPECT_FALSE(backend->load_tiles(missing, error));
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;

    // Asked for 18 px, the 8x16 font is fitted to the cell at its own size.
    ASSERT_TRUE(backend->load_font({font_path(), 18}, error)) << error;
    EXPECT_EQ(backend->font_pixel_size(), 16);

    TileRange tiles{.first = 0x1100, .path = sheet, .tile_w = 16, .tile_h = 16, .span_x = 2};
    ASSERT_TRUE(backend->load_tiles(tiles, error)) << error;
    EXPECT_EQ(tiles.columns, 2);
    EXPECT_EQ(tiles.count, 2);

    Grid grid(10, 3);
    // Row 0: a half-white tile at cell 1 in light blue over the map background, covering
    // cells 1-2, and a red H printed into its overhang; a solid tile at cell 6.
    grid.set_bg(1, 0, MAP_BK);
    grid.set_bg(2, 0, MAP_BK);
    grid.add_layer(1, 0, {0x1100, LIGHT_BLUE}, true);
    grid.add_layer(2, 0, {U'H', RED}, true);
    grid.set_bg(6, 0, MAP_BK);
    grid.set_bg(7, 0, MAP_BK);
    grid.add_layer(6, 0, {0x1101, MAP_BK}, true);
    // Row 1: yellow glyphs on black; the same letter with and without its tilde.
    grid.add_layer(2, 1, {U'n', YELLOW}, true);
    grid.add_layer(3, 1, {U'ñ', YELLOW}, true);
    grid.add_layer(4, 1, {U'¿', YELLOW}, true);
    backend->present(grid, {tiles}, Caret{5, 2, WHITE});

    ASSERT_EQ(backend->frame_width(), 10 * CELL_W);
    ASSERT_EQ(backend->frame_height(), 3 * CELL_H);
    const Frame f(*backend);

    // The tile is light blue where it is white and shows the background where it is clear,
    // over its whole 16x16 footprint, overhang included.
    EXPECT_EQ(f.count(1, 0, 0, 8, LIGHT_BLUE, BLACK), 8 * 8);
    EXPECT_EQ(f.count(1, 0, 8, 16, MAP_BK, BLACK), 8 * 8);
    EXPECT_GT(f.count(2, 0, 8, 16, RED, MAP_BK), 0);  // the H's lower half on the background
    // The H is drawn after the tile of the cell to its left, so it lies on the overhang.
    const int red_on_tile = f.count(2, 0, 0, 8, RED, LIGHT_BLUE);
    EXPECT_GT(red_on_tile, 0);
    EXPECT_EQ(f.count(0, 0, 0, 16, BLACK, BLACK), 8 * 16);  // nothing spills left
    EXPECT_EQ(f.count(3, 0, 0, 16, BLACK, BLACK), 8 * 16);  // nor past the tile
    // A solid tile in the background's colour makes the whole footprint that colour.
    EXPECT_EQ(f.count(6, 0, 0, 16, MAP_BK, MAP_BK), 8 * 16);
    EXPECT_EQ(f.count(7, 0, 0, 16, MAP_BK, MAP_BK), 8 * 16);

    // Glyphs are crisp (only ink or background), inside their own cell.
    const int n_ink = f.count(2, 1, 0, 16, YELLOW, BLACK);
    const int enye_ink = f.count(3, 1, 0, 16, YELLOW, BLACK);
    EXPECT_GT(n_ink, 10);
    EXPECT_GT(f.count(4, 1, 0, 16, YELLOW, BLACK), 5);
    EXPECT_EQ(f.count(1, 1, 0, 16, BLACK, BLACK), 8 * 16);
    EXPECT_EQ(f.count(5, 1, 0, 16, BLACK, BLACK), 8 * 16);
    // The ñ is the n plus a tilde above it: same baseline, same body, more ink on top.
    EXPECT_GT(enye_ink, n_ink);
    for (int dy = 0; dy < CELL_H; ++dy) {
        for (int dx = 0; dx < CELL_W; ++dx) {
            if (f.is(2, 1, dx, dy, YELLOW)) {
                EXPECT_TRUE(f.is(3, 1, dx, dy, YELLOW)) << "at " << dx << "," << dy;
            }
        }
    }
    EXPECT_EQ(f.count(2, 1, 0, 4, YELLOW, BLACK), 0);
    EXPECT_GT(f.count(3, 1, 0, 4, YELLOW, BLACK), 0);

    // The caret is a bar along the bottom of its cell, in its colour.
    EXPECT_EQ(f.count(5, 2, CELL_H - 2, CELL_H, WHITE, BLACK), 2 * 8);
    EXPECT_EQ(f.count(5, 2, 0, CELL_H - 2, WHITE, BLACK), 0);

    backend->close();
    backend->close();  // closing twice is harmless
    fs::remove_all(dir);
}

// The window's backend, taking a look at its frame as the typed line is sent: the frame the
// player saw last while typing, the caret still in it.
class LookWhenSent : public Backend {
  public:
    LookWhenSent(std::unique_ptr<SdlBackend> window, std::string png)
        : window_(std::move(window)), png_(std::move(png)) {}
    bool open(std::string& error) override { return window_->open(error); }
    bool configure_window(const WindowConfig& window, std::string& error) override {
        return window_->configure_window(window, error);
    }
    bool load_font(const FontConfig& font, std::string& error) override {
        return window_->load_font(font, error);
    }
    bool load_tiles(TileRange& range, std::string& error) override {
        return window_->load_tiles(range, error);
    }
    void present(const Grid& grid, const std::vector<TileRange>& tiles,
                 const std::optional<Caret>& caret) override {
        window_->present(grid, tiles, caret);
    }
    void wait(int ms, bool& close_requested) override { window_->wait(ms, close_requested); }
    InputEvent next_input() override {
        InputEvent event = window_->next_input();
        if (event.kind == InputEvent::Kind::Enter && seen.empty()) {
            seen = window_->read_pixels();
            saved = testSupport::save_png(*window_, png_);
        }
        return event;
    }
    void collect_typed_ahead(bool& close_requested) override {
        window_->collect_typed_ahead(close_requested);
    }
    void drop_typed_ahead(bool& close_requested) override {
        window_->drop_typed_ahead(close_requested);
    }
    void close() override { window_->close(); }

    std::vector<std::uint32_t> seen;
    bool saved = false;

  private:
    std::unique_ptr<SdlBackend> window_;
    std::string png_;
};

TEST(SdlRender, ALineOfAHundredCharactersShowsItsEndAndTheCaretInsideTheWindow) {
    // The picture is left in the temporary folder, to look at.
    const std::string png = (fs::temp_directory_path() / "marevanta_long_typed_line.png").string();
    auto backend = std::make_unique<LookWhenSent>(make_sdl_backend_for_tests(), png);
    LookWhenSent& window = *backend;
    Terminal terminal(std::move(backend));
    ASSERT_TRUE(terminal.open()) << terminal.last_error();
    ASSERT_TRUE(
        terminal.set("window: size=102x30, cellsize=8x16; font: " + font_path() + ", size=16"))
        << terminal.last_error();
    terminal.composition(TK_ON);

    // 100 characters typed fast, ahead of the prompt, a few to each of the window's text
    // events, then Enter.
    const std::string symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string line;
    for (int i = 0; i < 100; ++i) line += symbols[static_cast<std::size_t>(i) % symbols.size()];
    const auto push = [](SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    for (std::size_t at = 0; at < line.size(); at += 25) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, line.substr(at, 25).c_str(), sizeof text.text.text);
        push(text);
    }
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.state = SDL_PRESSED;
    enter.key.keysym.sym = SDLK_RETURN;
    push(enter);

    // The line's last 66 characters printed on row 5 under the prompt, to compare with.
    terminal.print(35, 5, line.substr(34));
    EXPECT_EQ(terminal.read_str(35, 2, "", 100).text, line);
    terminal.close();

    ASSERT_FALSE(window.seen.empty());
    EXPECT_TRUE(window.saved) << IMG_GetError();
    const Frame f(window.seen, 102 * CELL_W);
    // The prompt's cells from column 35 show the line's end, each as printed below...
    for (int x = 35; x < 101; ++x) {
        EXPECT_GT(f.count(x, 5, 0, CELL_H, WHITE, BLACK), 0) << "column " << x;
        EXPECT_TRUE(f.same_cells(x, 2, x, 5)) << "column " << x;
    }
    // ...and the window's last column, the caret: a bar along the bottom of an empty cell.
    EXPECT_EQ(f.count(101, 2, 0, CELL_H - 2, WHITE, BLACK), 0);
    EXPECT_EQ(f.count(101, 2, CELL_H - 2, CELL_H, WHITE, BLACK), 2 * CELL_W);
}

}  // namespace
}  // namespace cellterm
