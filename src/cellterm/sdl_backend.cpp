#include "cellterm/sdl_backend.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>

namespace cellterm {

namespace {

constexpr color_t OPAQUE_BLACK = 0xFF000000;
// Sizes past these are mistakes in a configuration string, not windows.
constexpr int MAX_CELLS = 1000;
constexpr int MAX_CELL_PIXELS = 256;
constexpr int MAX_WINDOW_PIXELS = 16384;

std::uint8_t alpha_of(color_t c) {
    return static_cast<std::uint8_t>(c >> 24);
}
std::uint8_t red_of(color_t c) {
    return static_cast<std::uint8_t>(c >> 16);
}
std::uint8_t green_of(color_t c) {
    return static_cast<std::uint8_t>(c >> 8);
}
std::uint8_t blue_of(color_t c) {
    return static_cast<std::uint8_t>(c);
}

// A glyph rendered once in white; colour comes from the texture's colour and alpha mods.
struct Glyph {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (the font lacks it, or it failed)
    int x = 0, y = 0;                // offset of the texture from the cell's top-left
    int w = 0, h = 0;
};

struct Sheet {
    SDL_Texture* texture = nullptr;
    int tile_w = 0, tile_h = 0;
    int columns = 0, count = 0;
};

// A registered range resolved to its loaded picture, for the duration of one frame.
struct SheetRef {
    char32_t first = 0;
    char32_t end = 0;
    const Sheet* sheet = nullptr;
};

// With no display SDL falls back to drawing offscreen; a game nobody can see must say so
// instead, unless SDL_VIDEODRIVER asked for exactly that.
bool draws_offscreen_unasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    std::string name(driver);
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked) return true;
    std::string wanted(asked);
    for (char& c : wanted) c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
    return wanted.find(name) == std::string::npos;
}

}  // namespace

struct SdlBackend::Impl {
    SdlOptions options;

    bool video_up = false;
    bool ttf_up = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool shown = false;

    // Window settings, kept so they can be given before or after the window exists.
    std::string title;
    std::string icon;
    int columns = 80, rows = 25;
    int cell_w = 8, cell_h = 16;

    TTF_Font* font = nullptr;
    int font_request = 0;
    int font_px = 0;
    int glyph_top = 0;  // where every glyph's box starts below the cell's top: one baseline
    std::unordered_map<char32_t, Glyph> glyphs;

    std::unordered_map<char32_t, Sheet> sheets;
    std::vector<SheetRef> frame_sheets;

    // The last presented frame, drawn again when the window is exposed.
    bool has_last = false;
    bool dirty = false;  // the window asked to be drawn again
    Grid last_grid;
    std::vector<TileRange> last_tiles;
    std::optional<Caret> last_caret;

    std::vector<std::uint32_t> pixels;
    int pixels_w = 0, pixels_h = 0;

    int width_px() const { return columns * cell_w; }
    int height_px() const { return rows * cell_h; }

    void drop_glyphs() {
        for (auto& [code, glyph] : glyphs) {
            if (glyph.texture) SDL_DestroyTexture(glyph.texture);
        }
        glyphs.clear();
    }

    void drop_sheets() {
        for (auto& [first, sheet] : sheets) SDL_DestroyTexture(sheet.texture);
        sheets.clear();
    }

    void apply_window_settings() {
        if (!window) return;
        SDL_SetWindowSize(window, width_px(), height_px());
        SDL_RenderSetLogicalSize(renderer, width_px(), height_px());
        SDL_SetWindowTitle(window, title.c_str());
        // A missing or unreadable icon only means the window has none.
        if (!icon.empty()) {
            if (SDL_Surface* picture = IMG_Load(icon.c_str())) {
                SDL_SetWindowIcon(window, picture);
                SDL_FreeSurface(picture);
            }
        }
    }

    // The largest size up to the request whose advance and line height fit in a cell, so
    // no glyph spills into its neighbours. Fonts drawn on the cell's own grid (Unifont at
    // 16 px in 8x16 cells) then land exactly on pixels and stay crisp.
    void fit_font() {
        drop_glyphs();
        if (!font) return;
        const int request = font_request > 0 ? font_request : cell_h;
        // A font far taller than the cell never fits; no need to try every size above that.
        int size = std::min(request, 4 * cell_h);
        for (; size > 1; --size) {
            if (TTF_SetFontSize(font, size) != 0) continue;
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(font, U'M', &minx, &maxx, &miny, &maxy, &advance) != 0) {
                advance = 0;
            }
            const int height =
                std::max(TTF_FontAscent(font) - TTF_FontDescent(font), TTF_FontHeight(font));
            if (advance <= cell_w && height <= cell_h) break;
        }
        if (size <= 1) {
            size = 1;
            TTF_SetFontSize(font, size);
        }
        font_px = size;
        glyph_top = (cell_h - TTF_FontHeight(font)) / 2;
    }

    const Glyph& glyph(char32_t code) {
        auto found = glyphs.find(code);
        if (found != glyphs.end()) return found->second;
        Glyph g;
        // Control characters have no picture; neither has a code point the font lacks.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (font && !control && TTF_GlyphIsProvided32(font, code)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance);
            SDL_Surface* surface =
                TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
            if (surface) {
                g.texture = SDL_CreateTextureFromSurface(renderer, surface);
                g.w = surface->w;
                g.h = surface->h;
                SDL_FreeSurface(surface);
            }
            if (g.texture) {
                SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
                // The surface starts at the pen, or left of it for a glyph that reaches back.
                g.x = (cell_w - advance) / 2 - std::max(0, -minx);
                g.y = glyph_top;
            }
        }
        return glyphs.emplace(code, g).first->second;
    }

    void resolve_sheets(const std::vector<TileRange>& tiles) {
        frame_sheets.clear();
        for (const TileRange& range : tiles) {
            auto found = sheets.find(range.first);
            if (found == sheets.end() || found->second.count <= 0) continue;
            frame_sheets.push_back({range.first,
                                    range.first + static_cast<char32_t>(found->second.count),
                                    &found->second});
        }
    }

    // Where ranges overlap, the one registered last wins, as in the terminal's own lookup.
    const SheetRef* sheet_for(char32_t code) const {
        for (auto ref = frame_sheets.rbegin(); ref != frame_sheets.rend(); ++ref) {
            if (code >= ref->first && code < ref->end) return &*ref;
        }
        return nullptr;
    }

    void fill(int x, int y, int w, int h, color_t c) {
        SDL_SetRenderDrawBlendMode(renderer,
                                   alpha_of(c) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, red_of(c), green_of(c), blue_of(c), alpha_of(c));
        const SDL_Rect rect{x, y, w, h};
        SDL_RenderFillRect(renderer, &rect);
    }

    void draw_layer(int cx, int cy, const Layer& layer) {
        const int px = cx * cell_w;
        const int py = cy * cell_h;
        if (const SheetRef* ref = sheet_for(layer.code)) {
            const Sheet& sheet = *ref->sheet;
            const int n = static_cast<int>(layer.code - ref->first);
            const SDL_Rect src{(n % sheet.columns) * sheet.tile_w,
                               (n / sheet.columns) * sheet.tile_h, sheet.tile_w, sheet.tile_h};
            // Native size, anchored at the cell: a tile wider than a cell overhangs to the right.
            const SDL_Rect dst{px, py, sheet.tile_w, sheet.tile_h};
            SDL_SetTextureColorMod(sheet.texture, red_of(layer.fg), green_of(layer.fg),
                                   blue_of(layer.fg));
            SDL_SetTextureAlphaMod(sheet.texture, alpha_of(layer.fg));
            SDL_RenderCopy(renderer, sheet.texture, &src, &dst);
            return;
        }
        const Glyph& g = glyph(layer.code);
        if (!g.texture) return;
        const SDL_Rect dst{px + g.x, py + g.y, g.w, g.h};
        SDL_SetTextureColorMod(g.texture, red_of(layer.fg), green_of(layer.fg), blue_of(layer.fg));
        SDL_SetTextureAlphaMod(g.texture, alpha_of(layer.fg));
        SDL_RenderCopy(renderer, g.texture, nullptr, &dst);
    }

    void draw(const Grid& grid, const std::vector<TileRange>& tiles,
              const std::optional<Caret>& caret) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);

        // Backgrounds first, a run of equal cells at a time, so that a tile overhanging into
        // the next cell is not painted over by that cell's background.
        for (int y = 0; y < grid.height(); ++y) {
            int x = 0;
            while (x < grid.width()) {
                const color_t bg = grid.at(x, y).bg;
                int end = x + 1;
                while (end < grid.width() && grid.at(end, y).bg == bg) ++end;
                if (bg != OPAQUE_BLACK)
                    fill(x * cell_w, y * cell_h, (end - x) * cell_w, cell_h, bg);
                x = end;
            }
        }

        // Then every cell's layers in the order they were put, row by row, left to right:
        // a glyph printed next to a tile lies on the tile's overhang.
        resolve_sheets(tiles);
        for (int y = 0; y < grid.height(); ++y) {
            for (int x = 0; x < grid.width(); ++x) {
                for (const Layer& layer : grid.at(x, y).layers) draw_layer(x, y, layer);
            }
        }

        if (caret && grid.contains(caret->x, caret->y)) {
            const int bar = std::max(1, cell_h / 8);
            fill(caret->x * cell_w, caret->y * cell_h + cell_h - bar, cell_w, bar, caret->fg);
        }
    }

    void keep_frame_pixels() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
            pixels.clear();
            pixels_w = pixels_h = 0;
            return;
        }
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 w * static_cast<int>(sizeof(std::uint32_t))) != 0) {
            pixels.clear();
            w = h = 0;
        }
        pixels_w = w;
        pixels_h = h;
    }

    void show(const Grid& grid, const std::vector<TileRange>& tiles,
              const std::optional<Caret>& caret) {
        draw(grid, tiles, caret);
        if (options.keep_pixels) keep_frame_pixels();
        SDL_RenderPresent(renderer);
    }

    void repaint() {
        if (renderer && has_last) show(last_grid, last_tiles, last_caret);
    }

    enum class Seen { Nothing, Close, Repaint };

    static Seen classify(const SDL_Event& event) {
        if (event.type == SDL_QUIT) return Seen::Close;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Seen::Close;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    return Seen::Repaint;
                default:
                    break;
            }
        }
        return Seen::Nothing;
    }

    // Notes one event seen outside a line input: keys are dropped. True on a close request.
    bool note_idle(const SDL_Event& event) {
        switch (classify(event)) {
            case Seen::Close:
                return true;
            case Seen::Repaint:
                dirty = true;
                break;
            case Seen::Nothing:
                break;
        }
        return false;
    }

    // Notes `first` (if any) and every event already queued; true if one was a close request.
    bool drain(const SDL_Event* first) {
        bool close = first && note_idle(*first);
        SDL_Event event;
        while (SDL_PollEvent(&event)) close = note_idle(event) || close;
        repaint_if_dirty();
        return close;
    }

    // A window being shown or uncovered sends several events at once: one repaint serves them.
    void repaint_if_dirty() {
        if (!dirty) return;
        dirty = false;
        repaint();
    }

    void start_text_input() {
        if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    }
};

SdlBackend::SdlBackend(SdlOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
}

SdlBackend::~SdlBackend() {
    close();
}

bool SdlBackend::open(std::string& error) {
    Impl& s = *impl_;
    if (s.window) return true;

    // The environment's SDL_VIDEODRIVER still wins over this hint.
    if (s.options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (s.options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (init != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    s.video_up = true;
    if (!s.options.offscreen && draws_offscreen_unasked()) {
        error = "cannot open the window: no display found";
        close();
        return false;
    }
    // Closing the window is a request the game answers (it saves first), not an SDL_QUIT
    // that would come on top of the window's own close event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Pixel art and pixel fonts are scaled to HiDPI screens without blurring.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        close();
        return false;
    }
    s.ttf_up = true;

    s.window =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         s.width_px(), s.height_px(), SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        close();
        return false;
    }
    if (s.options.software_renderer) {
        // Otherwise the offscreen driver puts an OpenGL renderer under the software one.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        close();
        return false;
    }
    s.apply_window_settings();
    return true;
}

bool SdlBackend::configure_window(const WindowConfig& window, std::string& error) {
    Impl& s = *impl_;
    const auto in_range = [](const std::optional<int>& v, int max) {
        return !v || (*v >= 1 && *v <= max);
    };
    if (!in_range(window.columns, MAX_CELLS) || !in_range(window.rows, MAX_CELLS) ||
        !in_range(window.cell_width, MAX_CELL_PIXELS) ||
        !in_range(window.cell_height, MAX_CELL_PIXELS)) {
        error = "window size out of range";
        return false;
    }
    const int columns = window.columns.value_or(s.columns);
    const int rows = window.rows.value_or(s.rows);
    const int cell_w = window.cell_width.value_or(s.cell_w);
    const int cell_h = window.cell_height.value_or(s.cell_h);
    if (columns * cell_w > MAX_WINDOW_PIXELS || rows * cell_h > MAX_WINDOW_PIXELS) {
        error = "window size out of range";
        return false;
    }
    const bool cell_changed = cell_w != s.cell_w || cell_h != s.cell_h;
    s.columns = columns;
    s.rows = rows;
    s.cell_w = cell_w;
    s.cell_h = cell_h;
    if (window.title) s.title = *window.title;
    if (window.icon) s.icon = *window.icon;
    s.apply_window_settings();
    if (cell_changed) s.fit_font();
    return true;
}

bool SdlBackend::load_font(const FontConfig& config, std::string& error) {
    Impl& s = *impl_;
    if (!s.ttf_up) {
        error = "cannot load the font " + config.path + ": the window is not open";
        return false;
    }
    const int request = config.size > 0 ? config.size : s.cell_h;
    TTF_Font* font = TTF_OpenFont(config.path.c_str(), request);
    if (!font) {
        error = "cannot load the font " + config.path + ": " + TTF_GetError();
        return false;
    }
    s.drop_glyphs();
    if (s.font) TTF_CloseFont(s.font);
    s.font = font;
    s.font_request = config.size;
    s.fit_font();
    return true;
}

bool SdlBackend::load_tiles(TileRange& range, std::string& error) {
    Impl& s = *impl_;
    if (!s.renderer) {
        error = "cannot load the picture " + range.path + ": the window is not open";
        return false;
    }
    if (range.tile_w < 0 || range.tile_h < 0) {
        error = "bad tile size for the picture " + range.path;
        return false;
    }
    SDL_Surface* picture = IMG_Load(range.path.c_str());
    if (!picture) {
        error = "cannot load the picture " + range.path + ": " + IMG_GetError();
        return false;
    }
    const int tile_w = range.tile_w > 0 ? range.tile_w : picture->w;
    const int tile_h = range.tile_h > 0 ? range.tile_h : picture->h;
    // Tiles cut off by the picture's edge are left out.
    const int columns = picture->w / tile_w;
    const int count = columns * (picture->h / tile_h);
    if (count <= 0) {
        error = "the picture " + range.path + " is smaller than one tile";
        SDL_FreeSurface(picture);
        return false;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(s.renderer, picture);
    SDL_FreeSurface(picture);
    if (!texture) {
        error = "cannot load the picture " + range.path + ": " + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    auto old = s.sheets.find(range.first);
    if (old != s.sheets.end()) {
        SDL_DestroyTexture(old->second.texture);
        s.sheets.erase(old);
    }
    s.sheets.emplace(range.first, Sheet{texture, tile_w, tile_h, columns, count});
    range.tile_w = tile_w;
    range.tile_h = tile_h;
    range.columns = columns;
    range.count = count;
    return true;
}

void SdlBackend::present(const Grid& grid, const std::vector<TileRange>& tiles,
                         const std::optional<Caret>& caret) {
    Impl& s = *impl_;
    if (!s.renderer) return;
    if (!s.shown) {
        SDL_ShowWindow(s.window);
        s.shown = true;
    }
    s.show(grid, tiles, caret);
    s.dirty = false;
    if (&grid != &s.last_grid) s.last_grid = grid;
    if (&tiles != &s.last_tiles) s.last_tiles = tiles;
    s.last_caret = caret;
    s.has_last = true;
}

void SdlBackend::wait(int ms, bool& close_requested) {
    Impl& s = *impl_;
    if (!s.video_up) return;
    // What came before the wait is handled even when there is nothing to wait for.
    if (s.drain(nullptr)) {
        close_requested = true;
        return;
    }
    if (ms <= 0) return;
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(ms);
    SDL_Event event;
    for (Uint64 now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
        const int timeout = static_cast<int>(std::min<Uint64>(deadline - now, INT_MAX));
        if (SDL_WaitEventTimeout(&event, timeout) && s.drain(&event)) {
            close_requested = true;
            return;
        }
    }
}

InputEvent SdlBackend::next_input() {
    Impl& s = *impl_;
    using Kind = InputEvent::Kind;
    if (!s.video_up) return {Kind::CloseRequest, {}};
    s.start_text_input();
    SDL_Event event;
    for (;;) {
        if (!SDL_PollEvent(&event)) {
            // Nothing queued: catch up on drawing before blocking.
            s.repaint_if_dirty();
            // The event queue is gone: nothing more can be typed.
            if (!SDL_WaitEvent(&event)) return {Kind::CloseRequest, {}};
        }
        std::optional<InputEvent> input;
        switch (Impl::classify(event)) {
            case Impl::Seen::Close:
                input = InputEvent{Kind::CloseRequest, {}};
                break;
            case Impl::Seen::Repaint:
                s.dirty = true;
                break;
            case Impl::Seen::Nothing:
                if (event.type == SDL_TEXTINPUT) {
                    input = InputEvent{Kind::Text, event.text.text};
                } else if (event.type == SDL_KEYDOWN) {
                    switch (event.key.keysym.sym) {
                        case SDLK_BACKSPACE:
                            input = InputEvent{Kind::Backspace, {}};  // held down, it repeats
                            break;
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER:
                            // A held Enter must not answer the questions that follow.
                            if (!event.key.repeat) input = InputEvent{Kind::Enter, {}};
                            break;
                        case SDLK_ESCAPE:
                            if (!event.key.repeat) input = InputEvent{Kind::Escape, {}};
                            break;
                        default:
                            break;
                    }
                }
                break;
        }
        if (input) {
            s.repaint_if_dirty();
            return *input;
        }
    }
}

void SdlBackend::flush_input(bool& close_requested) {
    Impl& s = *impl_;
    if (!s.video_up) return;
    s.start_text_input();
    if (s.drain(nullptr)) close_requested = true;
}

void SdlBackend::close() {
    Impl& s = *impl_;
    s.drop_glyphs();
    s.drop_sheets();
    s.frame_sheets.clear();
    if (s.font) TTF_CloseFont(s.font);
    s.font = nullptr;
    s.font_px = 0;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.shown = false;
    s.has_last = false;
    s.dirty = false;
    s.last_grid = Grid();
    s.last_tiles.clear();
    s.last_caret.reset();
    if (s.ttf_up) TTF_Quit();
    s.ttf_up = false;
    if (s.video_up) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Nothing else of SDL in use: shut it down fully so it leaves nothing behind.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    s.video_up = false;
}

const std::vector<std::uint32_t>& SdlBackend::read_pixels() const {
    return impl_->pixels;
}
int SdlBackend::frame_width() const {
    return impl_->pixels_w;
}
int SdlBackend::frame_height() const {
    return impl_->pixels_h;
}
int SdlBackend::font_pixel_size() const {
    return impl_->font_px;
}

std::unique_ptr<Backend> make_sdl_backend() {
    return std::make_unique<SdlBackend>();
}

std::unique_ptr<SdlBackend> make_sdl_backend_for_tests(bool keep_pixels) {
    return std::make_unique<SdlBackend>(
        SdlOptions{.offscreen = true, .software_renderer = true, .keep_pixels = keep_pixels});
}

}  // namespace cellterm
