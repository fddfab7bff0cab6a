// Every frame of a played game drawn by the SDL window the way it draws in play (only what
// changed since it last showed, from glyphs and tiles painted ahead in their colours),
// against the same frame drawn whole, and against the plain way of drawing (every cell,
// every glyph and tile coloured as it is copied), pixel for pixel.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"
#include "cellterm/utf8.hpp"
#include "entityData/creatureData.hpp"
#include "game.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/specialScreens.hpp"
#include "userInterface/terminalManager.hpp"

namespace cellterm {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessBackend;
using testing::OnExhausted;
using testing::ScriptExhausted;
using testSupport::font_path;

// Draws a scene the plain way, as the window drew every frame before it kept its frame: the
// screen cleared, the backgrounds, then each cell's layers with the white glyph or the tile
// sheet coloured by texture modulation at each copy, then the caret.
class PlainPainter {
  public:
    ~PlainPainter() {
        for (auto& [code, g] : glyphs_)
            if (g.texture) SDL_DestroyTexture(g.texture);
        for (auto& [first, sheet] : sheets_) SDL_DestroyTexture(sheet.texture);
        if (font_) TTF_CloseFont(font_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // Called once SDL's video and font libraries are up (the windows under test bring them).
    bool open(int width, int height, int cell_w, int cell_h) {
        cell_w_ = cell_w;
        cell_h_ = cell_h;
        window_ = SDL_CreateWindow("plain", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (!window_) return false;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software")
                renderer_ = SDL_CreateRenderer(window_, i, 0);
        }
        return renderer_ != nullptr;
    }
    bool load_font(const std::string& path, int pixel_size) {
        font_ = TTF_OpenFont(path.c_str(), pixel_size);
        if (!font_) return false;
        glyph_top_ = (cell_h_ - TTF_FontHeight(font_)) / 2;
        return true;
    }
    bool load_tiles(const TileRange& range) {
        SDL_Surface* picture = IMG_Load(range.path.c_str());
        if (!picture) return false;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (auto old = sheets_.find(range.first); old != sheets_.end()) {
            SDL_DestroyTexture(old->second.texture);
            sheets_.erase(old);
        }
        sheets_.emplace(range.first, Sheet{texture, range});
        return true;
    }

    const std::vector<std::uint32_t>& paint(const Grid& grid, const std::vector<TileRange>& tiles,
                                            const std::optional<Caret>& caret) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int y = 0; y < grid.height(); ++y) {
            for (int x = 0; x < grid.width();) {
                const color_t bg = grid.at(x, y).bg;
                int end = x + 1;
                while (end < grid.width() && grid.at(end, y).bg == bg) ++end;
                if (bg != 0xFF000000)
                    fill(x * cell_w_, y * cell_h_, (end - x) * cell_w_, cell_h_, bg);
                x = end;
            }
        }
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                for (const Layer& layer : grid.at(x, y).layers) draw(x, y, layer, tiles);
        if (caret && grid.contains(caret->x, caret->y)) {
            const int bar = std::max(1, cell_h_ / 8);
            fill(caret->x * cell_w_, caret->y * cell_h_ + cell_h_ - bar, cell_w_, bar, caret->fg);
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        pixels_.assign(static_cast<std::size_t>(w) * h, 0);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4);
        return pixels_;
    }

  private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Sheet {
        SDL_Texture* texture;
        TileRange range;
    };

    void fill(int x, int y, int w, int h, color_t c) {
        const auto a = static_cast<std::uint8_t>(c >> 24);
        SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, a);
        const SDL_Rect rect{x, y, w, h};
        SDL_RenderFillRect(renderer_, &rect);
    }

    void colour(SDL_Texture* texture, color_t c) {
        SDL_SetTextureColorMod(texture, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
        SDL_SetTextureAlphaMod(texture, c >> 24);
    }

    void draw(int cx, int cy, const Layer& layer, const std::vector<TileRange>& tiles) {
        for (auto range = tiles.rbegin(); range != tiles.rend(); ++range) {
            auto sheet = sheets_.find(range->first);
            if (sheet == sheets_.end() || layer.code < range->first ||
                layer.code >= range->first + static_cast<char32_t>(sheet->second.range.count))
                continue;
            const TileRange& r = sheet->second.range;
            const int n = static_cast<int>(layer.code - range->first);
            const SDL_Rect src{(n % r.columns) * r.tile_w, (n / r.columns) * r.tile_h, r.tile_w,
                               r.tile_h};
            const SDL_Rect dst{cx * cell_w_, cy * cell_h_, r.tile_w, r.tile_h};
            colour(sheet->second.texture, layer.fg);
            SDL_RenderCopy(renderer_, sheet->second.texture, &src, &dst);
            return;
        }
        const Glyph& g = glyph(layer.code);
        if (!g.texture) return;
        const SDL_Rect dst{cx * cell_w_ + g.x, cy * cell_h_ + g.y, g.w, g.h};
        colour(g.texture, layer.fg);
        SDL_RenderCopy(renderer_, g.texture, nullptr, &dst);
    }

    const Glyph& glyph(char32_t code) {
        if (auto found = glyphs_.find(code); found != glyphs_.end()) return found->second;
        Glyph g;
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (font_ && !control && TTF_GlyphIsProvided32(font_, code)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(font_, code, &minx, &maxx, &miny, &maxy, &advance);
            if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, code, {255, 255, 255, 255})) {
                g.texture = SDL_CreateTextureFromSurface(renderer_, s);
                g.w = s->w;
                g.h = s->h;
                SDL_FreeSurface(s);
                SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
                g.x = (cell_w_ - advance) / 2 - std::max(0, -minx);
                g.y = glyph_top_;
            }
        }
        return glyphs_.emplace(code, g).first->second;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* font_ = nullptr;
    int cell_w_ = 8, cell_h_ = 16, glyph_top_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, Sheet> sheets_;
    std::vector<std::uint32_t> pixels_;
};

// A scripted terminal (input and pauses as in every headless test) whose every showing is
// drawn three times: by the window as it draws in play, by a second window made to draw it
// whole, and by the plain painter. The three pictures must be the same. With `in_texture`,
// the window keeps its frame in a texture, as it does on an accelerated renderer.
class ThreeWindows : public HeadlessBackend {
  public:
    explicit ThreeWindows(bool in_texture = false)
        : HeadlessBackend(OnExhausted::Throw),
          kept_(std::make_unique<SdlBackend>(SdlOptions{.offscreen = true,
                                                        .software_renderer = true,
                                                        .keep_pixels = true,
                                                        .frame_in_texture = in_texture})),
          whole_(make_sdl_backend_for_tests(true)) {}

    bool open(std::string& error) override {
        return HeadlessBackend::open(error) && kept_->open(error) && whole_->open(error);
    }
    bool configure_window(const WindowConfig& window, std::string& error) override {
        if (!HeadlessBackend::configure_window(window, error) ||
            !kept_->configure_window(window, error) || !whole_->configure_window(window, error))
            return false;
        cell_w_ = window.cell_width.value_or(cell_w_);
        cell_h_ = window.cell_height.value_or(cell_h_);
        plain_.reset();  // made again at the new size once the font is known
        return true;
    }
    bool load_font(const FontConfig& font, std::string& error) override {
        if (!HeadlessBackend::load_font(font, error) || !kept_->load_font(font, error) ||
            !whole_->load_font(font, error))
            return false;
        font_ = font.path;
        plain_.reset();
        return true;
    }
    bool load_tiles(TileRange& range, std::string& error) override {
        TileRange copy = range;
        if (!kept_->load_tiles(range, error) || !whole_->load_tiles(copy, error)) return false;
        ranges_.push_back(range);
        if (plain_) plain_->load_tiles(range);
        return true;
    }
    void present(const Grid& grid, const std::vector<TileRange>& tiles,
                 const std::optional<Caret>& caret) override {
        HeadlessBackend::present(grid, tiles, caret);
        kept_->present(grid, tiles, caret);
        whole_->forget_frame();
        whole_->present(grid, tiles, caret);
        ++frames_;
        compare("drawn whole", whole_->read_pixels());
        if (const auto& plain = plain_painter())
            compare("drawn plainly", plain->paint(grid, tiles, caret));
    }
    void close() override {
        plain_.reset();
        kept_->close();
        whole_->close();
        HeadlessBackend::close();
    }

    int frames() const { return frames_; }
    int plain_frames() const { return plain_frames_; }
    // One line for each frame that differed, up to a few.
    const std::string& differences() const { return differences_; }
    SdlBackend& window() { return *kept_; }

  private:
    const std::unique_ptr<PlainPainter>& plain_painter() {
        if (!plain_ && !font_.empty()) {
            plain_ = std::make_unique<PlainPainter>();
            if (!plain_->open(kept_->frame_width(), kept_->frame_height(), cell_w_, cell_h_) ||
                !plain_->load_font(font_, kept_->font_pixel_size())) {
                ADD_FAILURE() << "the plain painter cannot draw: " << SDL_GetError();
                font_.clear();
                plain_.reset();
            }
            for (const TileRange& range : ranges_)
                if (plain_) plain_->load_tiles(range);
        }
        if (plain_) ++plain_frames_;
        return plain_;
    }

    void compare(const char* other, const std::vector<std::uint32_t>& theirs) {
        const std::vector<std::uint32_t>& ours = kept_->read_pixels();
        if (ours == theirs) return;
        if (++mismatches_ > 5) return;
        std::ostringstream line;
        line << "frame " << frames_ << " differs from the frame " << other;
        if (ours.size() != theirs.size()) {
            line << " in size";
        } else {
            const auto at = std::mismatch(ours.begin(), ours.end(), theirs.begin());
            const auto i = static_cast<int>(at.first - ours.begin());
            const int w = std::max(1, kept_->frame_width());
            line << " first at pixel (" << i % w << ", " << i / w << "), cell (" << i % w / cell_w_
                 << ", " << i / w / cell_h_ << "): " << std::hex << *at.first << " against "
                 << *at.second;
        }
        differences_ += line.str() + "\n";
    }

    std::unique_ptr<SdlBackend> kept_;
    std::unique_ptr<SdlBackend> whole_;
    std::unique_ptr<PlainPainter> plain_;
    std::vector<TileRange> ranges_;
    std::string font_;
    int cell_w_ = DEFAULT_CELL_WIDTH, cell_h_ = DEFAULT_CELL_HEIGHT;
    int frames_ = 0, plain_frames_ = 0, mismatches_ = 0;
    std::string differences_;
};

// What the player types at each prompt: the start-up screens' answers; then commands in turn,
// every key on its own, some with a slip taken back; "sí" to the question after a death; the
// window closed once the commands run out. Now and then a command is typed ahead, while the
// game is still answering.
class Player : public Observer {
  public:
    Player(HeadlessBackend& keys, std::vector<std::string> start_up,
           std::vector<std::string> commands)
        : keys_(keys), start_up_(std::move(start_up)), commands_(std::move(commands)) {}

    void on_read_start(int, int, std::string_view, int) override {
        if (keys_.pending() > 0) return;
        if (!state_) {
            EXPECT_LT(answered_, start_up_.size()) << "more start-up questions than answers";
            if (answered_ < start_up_.size()) type(start_up_[answered_++], false);
            return;
        }
        if (!state_->generalSettings.should_display_dict.map) {  // hidden: the death question
            ++questions_;
            return type("sí", false);
        }
        if (next_ == commands_.size()) return keys_.push({InputEvent::Kind::CloseRequest, {}});
        const std::string& command = commands_[next_++];
        if (next_ == frail_at_) make_frail();
        type(command, next_ % 4 == 0);
        // Every fifth command, the next is typed while this one is being answered.
        if (next_ % 5 == 0 && next_ < commands_.size()) {
            for (const InputEvent& key : testSupport::keys_typing(commands_[next_++]))
                keys_.push_ahead(key);
            keys_.push_ahead({InputEvent::Kind::Enter, {}});
        }
    }

    // The game under way, once started.
    void playing(game::GameState& state) { state_ = &state; }
    // At the command numbered `at` (from 1), the player is left with one point of health and
    // a crocodile turns on it.
    void frail_at(std::size_t at) { frail_at_ = at; }
    int questions() const { return questions_; }

  private:
    void type(const std::string& text, bool slip) {
        for (char32_t c : utf8::decode(text)) {
            std::string key;
            utf8::append(key, c);
            keys_.push({InputEvent::Kind::Text, key});
            if (slip && c == U' ') {
                keys_.push({InputEvent::Kind::Text, "x"});
                keys_.push({InputEvent::Kind::Backspace, {}});
            }
        }
        keys_.push({InputEvent::Kind::Enter, {}});
    }

    void make_frail() {
        for (const classes::CreaturePtr& being : *state_->currentZone.hasCreatures)
            if (being->kind() == "player") being->health = 1;
        auto crocodile = creatureData::gen_crocodile(state_->terminalSettings);
        crocodile->isAgressive = true;
        state_->currentZone.hasCreatures->insert(state_->currentZone.hasCreatures->begin(),
                                                 crocodile);
    }

    HeadlessBackend& keys_;
    std::vector<std::string> start_up_;
    std::size_t answered_ = 0;
    game::GameState* state_ = nullptr;
    std::vector<std::string> commands_;
    std::size_t next_ = 0;
    std::size_t frail_at_ = 0;
    int questions_ = 0;
};

TEST(SdlFramesSlow, APlayedGameShowsTheSameKeptAsDrawnWholeOrPlainly) {
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    auto owned = std::make_unique<ThreeWindows>();
    ThreeWindows& windows = *owned;
    std::unique_ptr<Terminal> previous = install(std::make_unique<Terminal>(std::move(owned)));

    const std::vector<std::string> round = {
        "mirar",
        "ayuda",
        "e",
        "mirar",
        "n",
        "coger palo",
        "s",
        "o",
        "ir este",
        "hablar farero",
        "mirar alrededor de la playa con mucho cuidado y sin prisa ninguna, por si acaso",
        "s",
        "n",
        "ñandú [[x]] 100%",
        "o",
        "e",
        "guardar",
    };
    std::vector<std::string> commands;
    for (int lap = 0; lap < 4; ++lap) commands.insert(commands.end(), round.begin(), round.end());
    // The language screen, with the logo, asked twice: a wrong answer first.
    auto player = std::make_shared<Player>(windows, std::vector<std::string>{"3", "2"}, commands);
    player->frail_at(round.size() + 3);
    current().set_observer(player);

    try {
        // The start-up: the language screen, the story of a new game, the panels, the beach.
        const std::unique_ptr<game::GameState> state = specialScreens::initialize_game();
        state->generalSettings.randomSource =
            std::make_shared<testSupport::BoundRandom>(testSupport::BoundRandom::Bound::high);
        player->playing(*state);
        game::run_rounds(*state);
    } catch (const testSupport::ExitCalled& exit) {
        EXPECT_EQ(exit.status, 0);
    }

    EXPECT_GE(player->questions(), 1);  // the player died, and went on
    EXPECT_GE(windows.frames(), 1000);
    EXPECT_EQ(windows.plain_frames(), windows.frames());
    EXPECT_EQ(windows.differences(), "");
    install(std::move(previous));
}

// A terminal drawn by ThreeWindows, installed from start() to the end of the test, with the
// game's font in 8x16 cells.
struct ThreeWindowsTest : ::testing::Test {
    void start(bool in_texture) {
        stop();
        auto owned = std::make_unique<ThreeWindows>(in_texture);
        windows = owned.get();
        previous = install(std::make_unique<Terminal>(std::move(owned)));
        started = true;
        ASSERT_TRUE(open()) << last_error();
        ASSERT_TRUE(set("window: size=24x6, cellsize=8x16; font: " + font_path() + ", size=16"))
            << last_error();
        composition(TK_ON);
    }
    void stop() {
        if (!started) return;
        close();
        install(std::move(previous));
        started = false;
    }
    void TearDown() override { stop(); }

    // Tiles, letters and backgrounds in every colour below, moved about from frame to frame.
    void draw_soft_scenes() {
        const color_t colours[] = {0xFFFFFFFF, 0xFF4040FF, 0x80FFFF00, 0x00FF0000, 0xFF181818};
        const color_t backgrounds[] = {0xFF000000, 0xFF181818, 0x80FF0000, 0x00000000};
        for (int k = 0; k < 60; ++k) {
            if (k % 7 == 0) clear();
            bkcolor(backgrounds[k % 4]);
            color(colours[k % 5]);
            put(k * 5 % 22, k % 6, 0x1100 + k % 2);
            color(colours[(k + 2) % 5]);
            print(k * 3 % 20, (k + 3) % 6, k % 3 == 0 ? "ñ[[x]]" : "Sí");
            refresh();
        }
        // The caret in a see-through colour over a see-through field.
        color(0x80FFFFFF);
        bkcolor(0x8000FF00);
        windows->push({InputEvent::Kind::Text, "a"});
        windows->push({InputEvent::Kind::Backspace, {}});
        windows->push({InputEvent::Kind::Enter, {}});
        read_str(3, 5, "", 10);
    }

    bool started = false;

    ThreeWindows* windows = nullptr;
    std::unique_ptr<Terminal> previous;
    const fs::path dir =
        fs::temp_directory_path() / ("sdl_frames_test_" + std::to_string(getpid()));
};

// Tiles whose edges fade (every alpha from clear to opaque) and tiles in colours of their own,
// in see-through colours over see-through backgrounds: every way a copy blends.
TEST_F(ThreeWindowsTest, SoftEdgesAndSeeThroughColours) {
    fs::create_directories(dir);
    const std::string sheet = (dir / "soft.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    for (int y = 0; y < 16; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 16; ++x) {
            row[x] = static_cast<std::uint32_t>(x * 16 + y) << 24 | 0xFFFFFF;  // fading white
            row[16 + x] = (x + y) % 3 == 0 ? 0 : 0xFF000000 | (x * 16) << 16 | (y * 16) << 8 | 0x40;
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, sheet.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    for (const bool in_texture : {false, true}) {
        SCOPED_TRACE(in_texture ? "frame kept in a texture" : "frame kept in the window");
        start(in_texture);
        ASSERT_TRUE(set("0x1100: " + sheet + ", size=16x16, spacing=2x1")) << last_error();
        draw_soft_scenes();
        EXPECT_EQ(windows->frames(), 60 + 4);  // each refresh, and the read's four showings
        EXPECT_EQ(windows->plain_frames(), windows->frames());
        EXPECT_EQ(windows->differences(), "");
    }
    fs::remove_all(dir);
}

// A font of another size, another cell size, or another picture for the tiles, given once the
// scene has been shown, changes how every cell that shows them looks and how far it spills: the
// next showing draws them all again. The 16x16 tiles fit 16x16 cells; in 8x16 cells they spill
// into the cell on their right.
TEST_F(ThreeWindowsTest, ANewFontCellSizeOrTileSheetRedrawsWhatShows) {
    fs::create_directories(dir);
    // Two sheets with two 16x16 tiles each, in the same places, with other pictures in them.
    const std::string sheets[] = {(dir / "stripes.png").string(), (dir / "checks.png").string()};
    for (int n = 0; n < 2; ++n) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        for (int y = 0; y < 16; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                         y * s->pitch);
            for (int x = 0; x < 32; ++x) {
                const bool on = n == 0 ? (x + y) % 5 < 2 : (x / 4 + y / 4) % 2 == 0;
                row[x] = on ? 0xFFFFFFFF : 0;
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, sheets[n].c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    const auto draw_scene = [](color_t tiles) {
        clear();
        bkcolor(0xFF181818);
        color(tiles);
        put(1, 1, 0x1100);
        put(4, 1, 0x1101);
        color(0xFFFFFFFF);
        print(0, 3, "Sí, el ñandú");
    };
    for (const bool in_texture : {false, true}) {
        SCOPED_TRACE(in_texture ? "frame kept in a texture" : "frame kept in the window");
        start(in_texture);  // 8x16 cells
        ASSERT_TRUE(set("0x1100: " + sheets[0] + ", size=16x16")) << last_error();
        draw_scene(0xFF40C0FF);
        refresh();
        ASSERT_TRUE(set("font: " + font_path() + ", size=12")) << last_error();
        refresh();
        // In 16x16 cells the tiles, in another colour, spill no more.
        ASSERT_TRUE(set("window: cellsize=16x16")) << last_error();
        draw_scene(0xFFFFC040);
        refresh();
        // Back in 8x16 cells, the same scene: the tiles spill again.
        ASSERT_TRUE(set("window: cellsize=8x16")) << last_error();
        refresh();
        ASSERT_TRUE(set("0x1100: " + sheets[1] + ", size=16x16")) << last_error();
        refresh();
        EXPECT_EQ(windows->frames(), 5);
        EXPECT_EQ(windows->plain_frames(), windows->frames());
        EXPECT_EQ(windows->differences(), "");
    }
    fs::remove_all(dir);
}

// However many colours and letters are drawn, the pictures kept painted stay within their
// bounds, and what shows is still right once they have been let go and painted again.
TEST_F(ThreeWindowsTest, PaintedPicturesStayBounded) {
    start(false);
    SdlBackend& window = windows->window();
    std::size_t most = 0;
    // A letter in a new colour is two pictures: the letter, and its cell on its background.
    const int colours = static_cast<int>(MAX_PAINTED_PICTURES) / 2 + 300;
    for (int k = 0; k < colours; ++k) {
        color(0xFF000000 | static_cast<color_t>(k * 2654435761u >> 8));
        put(k % 24, k / 24 % 6, U'a' + k % 26);
        if (k % 8 != 7) continue;
        refresh();
        most = std::max(most, window.painted_pictures());
        ASSERT_LE(window.painted_bytes(), MAX_PAINTED_BYTES);
    }
    // Letters the player might type, more than the white glyphs kept.
    color(0xFFFFFFFF);
    for (int k = 0; k < static_cast<int>(MAX_WHITE_GLYPHS) + 64; ++k) {
        put(k % 24, k / 24 % 6, 0x4E00 + k);
        if (k % 8 == 7) refresh();
        most = std::max(most, window.painted_pictures());
    }
    EXPECT_LE(most, MAX_PAINTED_PICTURES);
    EXPECT_GT(most, MAX_PAINTED_PICTURES / 2);  // kept, not let go at every frame
    EXPECT_EQ(windows->differences(), "");
}

}  // namespace
}  // namespace cellterm
