#include "cellterm/sdl_backend.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "cellterm/signals.hpp"

namespace cellterm {

namespace {

constexpr color_t OPAQUE_BLACK = 0xFF000000;
// Sizes past these are mistakes in a configuration string, not windows.
constexpr int MAX_CELLS = 1000;
constexpr int MAX_CELL_PIXELS = 256;
constexpr int MAX_WINDOW_PIXELS = 16384;
// A stop signal cannot wake SDL's wait for events, so waits are cut in slices this long and
// the signal looked for between them.
constexpr int STOP_SIGNAL_CHECK_MS = 100;
// Changed cells this close together in a row are redrawn as one run: fewer, longer copies.
constexpr int RUN_GAP = 4;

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

std::uint32_t pixel_at(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Whether every pixel of `rect` in an ARGB8888 surface is fully opaque or fully clear. Such a
// picture blends the same whatever way its colour is applied, so it can be painted ahead.
bool crisp(const SDL_Surface* s, const SDL_Rect& rect) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const std::uint32_t a = pixel_at(s, x, y) >> 24;
            if (a != 0 && a != 255) return false;
        }
    }
    return true;
}

// The surface as ARGB8888, the one format pictures are painted from; null if it cannot be had.
// Takes the surface over.
SDL_Surface* as_argb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

int cells_over(int pixels, int cell) {
    return pixels <= 0 ? 0 : (pixels + cell - 1) / cell;
}

// A glyph rendered once in white, to paint in colours.
struct Glyph {
    SDL_Surface* surface = nullptr;  // ARGB8888; null: nothing to draw (the font lacks it)
    int x = 0, y = 0;                // offset of the picture from the cell's top-left
    bool crisp = true;
};

struct Sheet {
    SDL_Surface* surface = nullptr;  // ARGB8888
    SDL_Surface* loaded = nullptr;   // as the picture was loaded: `surface` itself if ARGB8888
    int tile_w = 0, tile_h = 0;
    int columns = 0, count = 0;
    std::vector<bool> crisp;  // for each tile
};

// A registered range resolved to its loaded picture.
struct SheetRef {
    char32_t first = 0;
    char32_t end = 0;
    const Sheet* sheet = nullptr;
};

// What a code point is drawn from: a tile of a sheet or a glyph, in white or its own colours.
struct Picture {
    const SDL_Surface* surface = nullptr;  // ARGB8888; null: nothing to draw
    // The same pixels in the format they were loaded in. Colouring at the copy blends as the
    // copy's formats make it: see-through pixels come out alike only from this one.
    const SDL_Surface* loaded = nullptr;
    SDL_Rect rect{};   // the picture within the surfaces
    int x = 0, y = 0;  // offset from the cell's top-left
    bool crisp = true;
};

// A code point in one colour (or a whole cell's look), ready to copy into a cell.
struct Stamp {
    // Drawing through a renderer: the texture to copy.
    SDL_Texture* texture = nullptr;
    // Drawing in the window's surface: the painted pixels, row by row, or the picture as loaded
    // for a blit that colours it.
    std::vector<std::uint32_t> pixels;
    const SDL_Surface* surface = nullptr;
    SDL_Rect src{};    // the part of the picture to copy
    int x = 0, y = 0;  // offset from the cell's top-left
    // The picture is the white one and takes its colour at each copy, as a picture with
    // see-through edges must (painting it ahead would blend its edges differently).
    bool modulate = false;
    bool opaque = false;    // every pixel covers what lies under it: copied, not blended
    std::size_t bytes = 0;  // pixels of its own; 0 when it shares the picture's
    bool shows() const { return texture || surface || !pixels.empty(); }
};

// How many cells a cell's drawing spills over on each side.
struct Reach {
    int left = 0, right = 0, up = 0, down = 0;
    bool operator==(const Reach&) const = default;
};

// A cell showing one picture in one colour over one background.
struct Look {
    char32_t code = 0;
    color_t fg = 0, bg = 0;
    bool operator==(const Look&) const = default;
};

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    return (a ^ b * 0xC2B2AE3D27D4EB4FULL) * 0x9E3779B97F4A7C15ULL;
}

struct LookHash {
    std::size_t operator()(const Look& l) const {
        return mix(static_cast<std::uint64_t>(l.code) << 32 | l.fg, l.bg);
    }
};

// The last pictures looked up, by their key's hash: most lookups of a frame are of the few
// letters and tiles of the frame before, and are answered here without searching the tables.
template <typename Key, typename Value>
class Recent {
  public:
    Value* find(const Key& key, std::uint64_t hash) const {
        const Slot& slot = slots_[hash >> (64 - BITS)];
        return slot.value && slot.key == key ? slot.value : nullptr;
    }
    void keep(const Key& key, std::uint64_t hash, Value* value) {
        slots_[hash >> (64 - BITS)] = Slot{key, value};
    }
    void forget() { slots_.fill(Slot{}); }

  private:
    static constexpr int BITS = 10;
    struct Slot {
        Key key{};
        Value* value = nullptr;
    };
    std::array<Slot, std::size_t{1} << BITS> slots_{};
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

// Whether the machine has a graphics device for an accelerated renderer to run on. Without one,
// OpenGL runs in software through Mesa: a quarter of a second to start and about a hundred
// megabytes, for a window that is drawn in software in a fraction of a millisecond.
bool has_graphics_device() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

// Whether the player asked SDL_RENDER_DRIVER for SDL's software renderer by name.
bool software_asked() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked && SDL_strcasecmp(asked, "software") == 0;
}

// SDL's software renderer for `window`, whatever SDL_RENDER_DRIVER says.
SDL_Renderer* create_software_renderer(SDL_Window* window) {
    // Otherwise SDL may show the renderer's pixels through an OpenGL renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, "software") == 0)
            return SDL_CreateRenderer(window, i, 0);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The renderer SDL_RENDER_DRIVER names, if any, else an accelerated one.
SDL_Renderer* create_accelerated_renderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return SDL_CreateRenderer(window, -1, asked && *asked ? 0 : SDL_RENDERER_ACCELERATED);
}

bool is_xrgb(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_RGB888 ||
           s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

std::uint32_t* row_of(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

}  // namespace

struct SdlBackend::Impl {
    SdlOptions options;

    bool video_up = false;
    bool ttf_up = false;
    SDL_Window* window = nullptr;
    bool shown = false;
    // How the frame is drawn. In software, straight into the window's surface, which keeps its
    // pixels from one showing to the next. Through a renderer (an accelerated one, or any asked
    // for), into a texture kept between showings and copied to the window at each.
    SDL_Renderer* renderer = nullptr;  // null: drawn in the window's surface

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
    bool sheets_changed = false;
    std::vector<TileRange> tiles;  // the registered ranges, as last shown
    std::vector<SheetRef> tile_sheets;

    // Pictures painted in their colours, by code point and colour; the white textures of the
    // pictures that take their colour at each copy, by the surface they were made from.
    std::unordered_map<std::uint64_t, Stamp> stamps;
    std::size_t stamp_bytes = 0;
    std::unordered_map<const SDL_Surface*, SDL_Texture*> whites;
    // Whole cells painted with their background, copied without blending: a cell showing one
    // picture that nothing else reaches into is most of what the window shows.
    std::unordered_map<Look, Stamp, LookHash> looks;
    Recent<std::uint64_t, const Stamp> recent_stamps;
    Recent<Look, const Stamp> recent_looks;
    std::vector<std::uint32_t> paint_buffer;

    // The frame kept between showings.
    SDL_Texture* frame = nullptr;          // through a renderer
    SDL_Surface* canvas = nullptr;         // in software: the surface drawn in this showing
    SDL_Surface* frame_surface = nullptr;  // in software, when the window's surface cannot be
                                           // drawn in straight (another size or format)
    SDL_Rect clip{};                       // in software: where drawing lands
    std::vector<SDL_Rect> updated;         // in software: the parts of the window drawn again
    bool frame_lost = true;                // the next showing draws everything
    bool repaint_asked = false;            // the window asked to be drawn again

    // What the frame shows: each cell as last drawn, how far its drawing spills, and how many
    // other cells' drawings reach into it.
    int drawn_w = 0, drawn_h = 0;
    std::vector<Cell> drawn;
    std::vector<Reach> reach;
    bool reach_known = false;  // false once the pictures' sizes may have changed
    std::vector<std::uint16_t> cover;
    Reach most;  // the farthest any drawn cell spills
    std::optional<Caret> drawn_caret;
    bool has_drawn = false;
    std::vector<unsigned char> dirty;  // for each cell: draw it again

    // Keys pressed while no line was being read, for the next read.
    std::deque<InputEvent> typed_ahead;

    std::vector<std::uint32_t> pixels;
    int pixels_w = 0, pixels_h = 0;

    int width_px() const { return columns * cell_w; }
    int height_px() const { return rows * cell_h; }

    // --- pictures ---

    void forget_stamps() {
        recent_stamps.forget();
        recent_looks.forget();
        for (auto& [key, stamp] : stamps)
            if (stamp.texture && stamp.bytes > 0) SDL_DestroyTexture(stamp.texture);
        stamps.clear();
        for (auto& [key, look] : looks)
            if (look.texture) SDL_DestroyTexture(look.texture);
        looks.clear();
        stamp_bytes = 0;
        for (auto& [surface, texture] : whites) SDL_DestroyTexture(texture);
        whites.clear();
    }

    // Glyph pictures go with the painted stamps made from them.
    void forget_glyphs() {
        forget_stamps();
        for (auto& [code, glyph] : glyphs)
            if (glyph.surface) SDL_FreeSurface(glyph.surface);
        glyphs.clear();
    }

    static void free_sheet(Sheet& sheet) {
        if (sheet.loaded != sheet.surface) SDL_FreeSurface(sheet.loaded);
        SDL_FreeSurface(sheet.surface);
    }

    void forget_sheets() {
        forget_stamps();
        for (auto& [first, sheet] : sheets) free_sheet(sheet);
        sheets.clear();
        tile_sheets.clear();
        sheets_changed = true;
    }

    void apply_window_settings() {
        if (!window) return;
        SDL_SetWindowSize(window, width_px(), height_px());
        if (renderer) SDL_RenderSetLogicalSize(renderer, width_px(), height_px());
        SDL_SetWindowTitle(window, title.c_str());
        // A missing or unreadable icon only means the window has none.
        if (!icon.empty()) {
            if (SDL_Surface* picture = IMG_Load(icon.c_str())) {
                SDL_SetWindowIcon(window, picture);
                SDL_FreeSurface(picture);
            }
        }
        // The kept frame has the old size.
        drop_frame();
    }

    // The largest size up to the request whose advance and line height fit in a cell, so
    // no glyph spills into its neighbours. Fonts drawn on the cell's own grid (Unifont at
    // 16 px in 8x16 cells) then land exactly on pixels and stay crisp.
    void fit_font() {
        forget_glyphs();
        frame_lost = true;
        reach_known = false;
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
        // Whatever the player types is drawn: keep the white glyphs within their bound.
        if (glyphs.size() >= MAX_WHITE_GLYPHS) forget_glyphs();
        Glyph g;
        // Control characters have no picture; neither has a code point the font lacks.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (font && !control && TTF_GlyphIsProvided32(font, code)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance);
            g.surface =
                as_argb(TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255}));
            if (g.surface) {
                g.crisp = crisp(g.surface, SDL_Rect{0, 0, g.surface->w, g.surface->h});
                // The surface starts at the pen, or left of it for a glyph that reaches back.
                g.x = (cell_w - advance) / 2 - std::max(0, -minx);
                g.y = glyph_top;
            }
        }
        return glyphs.emplace(code, g).first->second;
    }

    void resolve_sheets() {
        tile_sheets.clear();
        for (const TileRange& range : tiles) {
            auto found = sheets.find(range.first);
            if (found == sheets.end() || found->second.count <= 0) continue;
            tile_sheets.push_back({range.first,
                                   range.first + static_cast<char32_t>(found->second.count),
                                   &found->second});
        }
    }

    // Where ranges overlap, the one registered last wins, as in the terminal's own lookup.
    const SheetRef* sheet_for(char32_t code) const {
        for (auto ref = tile_sheets.rbegin(); ref != tile_sheets.rend(); ++ref) {
            if (code >= ref->first && code < ref->end) return &*ref;
        }
        return nullptr;
    }

    Picture picture(char32_t code) {
        if (const SheetRef* ref = sheet_for(code)) {
            const Sheet& sheet = *ref->sheet;
            const int n = static_cast<int>(code - ref->first);
            // Native size, anchored at the cell: a tile wider than a cell overhangs to the right.
            return Picture{sheet.surface,
                           sheet.loaded,
                           SDL_Rect{(n % sheet.columns) * sheet.tile_w,
                                    (n / sheet.columns) * sheet.tile_h, sheet.tile_w, sheet.tile_h},
                           0,
                           0,
                           sheet.crisp[static_cast<std::size_t>(n)]};
        }
        const Glyph& g = glyph(code);
        if (!g.surface) return {};
        return Picture{g.surface, g.surface, SDL_Rect{0, 0, g.surface->w, g.surface->h},
                       g.x,       g.y,       g.crisp};
    }

    // The picture as it stands, for copies that colour it as they go.
    SDL_Texture* white(const SDL_Surface* surface) {
        auto found = whites.find(surface);
        if (found != whites.end()) return found->second;
        SDL_Texture* texture =
            SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(surface));
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            whites.emplace(surface, texture);
        }
        return texture;
    }

    // Makes `s` show paint_buffer (w x h pixels): a texture of its own through a renderer, the
    // pixels themselves in software.
    void take_paint(Stamp& s, int w, int h, bool opaque, Uint32 format) {
        const std::size_t bytes = 4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        s.src = SDL_Rect{0, 0, w, h};
        s.opaque = opaque;
        if (!renderer) {
            s.pixels = paint_buffer;
            s.bytes = bytes;
            return;
        }
        s.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
        if (s.texture && SDL_UpdateTexture(s.texture, nullptr, paint_buffer.data(), w * 4) != 0) {
            SDL_DestroyTexture(s.texture);
            s.texture = nullptr;
        }
        if (!s.texture) return;
        SDL_SetTextureBlendMode(s.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        s.bytes = bytes;
    }

    // The picture in colour `fg` into paint_buffer, each channel scaled as SDL's blending scales
    // a picture by its colour and alpha modulation, so a copy of it lands on the very pixels a
    // modulated copy of the white picture would.
    void paint(const Picture& pic, color_t fg) {
        const int w = pic.rect.w, h = pic.rect.h;
        paint_buffer.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const std::uint32_t mr = red_of(fg), mg = green_of(fg), mb = blue_of(fg);
        const std::uint32_t ma = alpha_of(fg);
        std::uint32_t* out = paint_buffer.data();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = pixel_at(pic.surface, pic.rect.x + x, pic.rect.y + y);
                const std::uint32_t a = p >> 24;
                *out++ = a == 0 ? 0
                                : (a * ma / 255) << 24 | ((p >> 16 & 0xFF) * mr / 255) << 16 |
                                      ((p >> 8 & 0xFF) * mg / 255) << 8 | (p & 0xFF) * mb / 255;
            }
        }
    }

    const Stamp& stamp(char32_t code, color_t fg) {
        const std::uint64_t key = static_cast<std::uint64_t>(code) << 32 | fg;
        const std::uint64_t hash = mix(key, 0);
        if (const Stamp* seen = recent_stamps.find(key, hash)) return *seen;
        if (auto found = stamps.find(key); found != stamps.end()) {
            recent_stamps.keep(key, hash, &found->second);
            return found->second;
        }
        const Picture pic = picture(code);
        Stamp made;
        made.x = pic.x;
        made.y = pic.y;
        const std::size_t bytes =
            4 * static_cast<std::size_t>(pic.rect.w) * static_cast<std::size_t>(pic.rect.h);
        // A fully transparent colour shows nothing, whatever the picture.
        if (pic.surface && alpha_of(fg) != 0) {
            // Painted ahead only where every pixel stays fully opaque or fully clear: any other
            // blends the same only when coloured at the copy.
            if (pic.crisp && alpha_of(fg) == 255 && bytes <= MAX_PAINTED_BYTES) {
                if (kept_pictures() >= MAX_PAINTED_PICTURES ||
                    stamp_bytes + bytes > MAX_PAINTED_BYTES)
                    forget_stamps();
                paint(pic, fg);
                take_paint(made, pic.rect.w, pic.rect.h, false, SDL_PIXELFORMAT_ARGB8888);
            } else {
                if (kept_pictures() >= MAX_PAINTED_PICTURES) forget_stamps();
                made.src = pic.rect;
                made.modulate = true;
                if (renderer)
                    made.texture = white(pic.loaded);
                else
                    made.surface = pic.loaded;
            }
        } else if (kept_pictures() >= MAX_PAINTED_PICTURES) {
            forget_stamps();
        }
        stamp_bytes += made.bytes;
        const Stamp& kept = stamps.emplace(key, std::move(made)).first->second;
        recent_stamps.keep(key, hash, &kept);
        return kept;
    }

    std::size_t kept_pictures() const { return stamps.size() + looks.size(); }

    // Cells [x - r.left, x + r.right] x [y - r.up, y + r.down], clipped to the frame.
    template <typename Visit>
    void for_cells(int x, int y, const Reach& r, Visit visit) const {
        const int x0 = std::max(0, x - r.left), x1 = std::min(drawn_w - 1, x + r.right);
        const int y0 = std::max(0, y - r.up), y1 = std::min(drawn_h - 1, y + r.down);
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx) visit(static_cast<std::size_t>(cy) * drawn_w + cx);
    }

    // The look of cell i, at (x, y), when it can be copied whole without blending: the cell
    // shows one picture painted ahead, on an opaque background, no other cell's drawing reaches
    // it, and the cells the picture spills over show nothing else, on the same background.
    const Stamp* look_of(std::size_t i, int x, int y) {
        const Cell& cell = drawn[i];
        if (cell.layers.size() != 1 || cover[i] != 0 || alpha_of(cell.bg) != 255) return nullptr;
        const Reach& r = reach[i];
        if (x - r.left < 0 || y - r.up < 0 || x + r.right >= drawn_w || y + r.down >= drawn_h)
            return nullptr;
        bool alone = true;
        if (r != Reach{}) {
            for_cells(x, y, r, [&](std::size_t j) {
                if (j != i && (!drawn[j].layers.empty() || drawn[j].bg != cell.bg || cover[j] != 1))
                    alone = false;
            });
        }
        if (!alone) return nullptr;
        const Look key{cell.layers.front().code, cell.layers.front().fg, cell.bg};
        const std::uint64_t hash = LookHash{}(key);
        const Stamp* look = recent_looks.find(key, hash);
        if (!look) {
            auto found = looks.find(key);
            if (found == looks.end()) found = looks.emplace(key, make_look(key, r)).first;
            look = &found->second;
            recent_looks.keep(key, hash, look);
        }
        return look->shows() ? look : nullptr;
    }

    // The look of a cell, or one that shows nothing when it has none to copy.
    Stamp make_look(const Look& key, const Reach& r) {
        {
            const Stamp& s = stamp(key.code, key.fg);
            if (!s.shows() || s.modulate) return {};
        }
        const Picture pic = picture(key.code);
        const int w = (r.left + 1 + r.right) * cell_w, h = (r.up + 1 + r.down) * cell_h;
        const std::size_t bytes = 4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (bytes > MAX_PAINTED_BYTES) return {};
        if (kept_pictures() >= MAX_PAINTED_PICTURES || stamp_bytes + bytes > MAX_PAINTED_BYTES)
            forget_stamps();
        // The background, and over it the picture's opaque pixels in their colour, scaled as in
        // paint(): the pixels a background fill and a blended copy of the stamp would make.
        paint_buffer.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                            key.bg | 0xFF000000);
        const std::uint32_t mr = red_of(key.fg), mg = green_of(key.fg), mb = blue_of(key.fg);
        const int ox = pic.x + r.left * cell_w, oy = pic.y + r.up * cell_h;
        for (int y = 0; y < pic.rect.h; ++y) {
            for (int x = 0; x < pic.rect.w; ++x) {
                const std::uint32_t p = pixel_at(pic.surface, pic.rect.x + x, pic.rect.y + y);
                if (p >> 24 == 0 || ox + x < 0 || oy + y < 0 || ox + x >= w || oy + y >= h)
                    continue;
                paint_buffer[static_cast<std::size_t>(oy + y) * w + (ox + x)] =
                    0xFF000000 | ((p >> 16 & 0xFF) * mr / 255) << 16 |
                    ((p >> 8 & 0xFF) * mg / 255) << 8 | (p & 0xFF) * mb / 255;
            }
        }
        Stamp look;
        look.x = -r.left * cell_w;
        look.y = -r.up * cell_h;
        take_paint(look, w, h, true, SDL_PIXELFORMAT_RGB888);
        stamp_bytes += look.bytes;
        return look;
    }

    Reach reach_of(const Stamp& s) const {
        if (!s.shows()) return {};
        return Reach{cells_over(-s.x, cell_w), cells_over(s.x + s.src.w - cell_w, cell_w),
                     cells_over(-s.y, cell_h), cells_over(s.y + s.src.h - cell_h, cell_h)};
    }

    static void widen(Reach& r, const Reach& by) {
        r.left = std::max(r.left, by.left);
        r.right = std::max(r.right, by.right);
        r.up = std::max(r.up, by.up);
        r.down = std::max(r.down, by.down);
    }

    // --- drawing: the four things a frame is made of ---

    // Where the next drawing lands: `area`, or the whole frame.
    void set_clip(const SDL_Rect* area) {
        if (renderer) {
            SDL_RenderSetClipRect(renderer, area);
            return;
        }
        const SDL_Rect all{0, 0, canvas->w, canvas->h};
        if (!area || !SDL_IntersectRect(area, &all, &clip)) clip = area ? SDL_Rect{} : all;
        // The surface's own clip holds SDL's fills and blits to the same.
        SDL_SetClipRect(canvas, &clip);
    }

    // Black everywhere, whatever the clip.
    void clear_black() {
        if (renderer) {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            return;
        }
        SDL_SetClipRect(canvas, nullptr);
        SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
    }

    void fill(int x, int y, int w, int h, color_t c) {
        const SDL_Rect rect{x, y, w, h};
        if (renderer) {
            SDL_SetRenderDrawBlendMode(
                renderer, alpha_of(c) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, red_of(c), green_of(c), blue_of(c), alpha_of(c));
            SDL_RenderFillRect(renderer, &rect);
            return;
        }
        SDL_Rect area;
        if (!SDL_IntersectRect(&rect, &clip, &area)) return;
        const std::uint32_t a = alpha_of(c);
        if (a == 255) {
            SDL_FillRect(canvas, &area,
                         SDL_MapRGB(canvas->format, red_of(c), green_of(c), blue_of(c)));
            return;
        }
        // Blended as SDL's software renderer blends a fill: source * a + what lies under it *
        // (1 - a), each term rounded down.
        const std::uint32_t r = red_of(c) * a / 255, g = green_of(c) * a / 255,
                            b = blue_of(c) * a / 255, keep = 255 - a;
        for (int py = area.y; py < area.y + area.h; ++py) {
            std::uint32_t* row = row_of(canvas, py);
            for (int px = area.x; px < area.x + area.w; ++px) {
                const std::uint32_t d = row[px];
                row[px] = (d & 0xFF000000) | (r + (d >> 16 & 0xFF) * keep / 255) << 16 |
                          (g + (d >> 8 & 0xFF) * keep / 255) << 8 | (b + (d & 0xFF) * keep / 255);
            }
        }
    }

    void draw_stamp(int cx, int cy, const Stamp& s, color_t fg) {
        if (!s.shows()) return;
        const SDL_Rect dst{cx * cell_w + s.x, cy * cell_h + s.y, s.src.w, s.src.h};
        if (renderer) {
            if (s.modulate) {
                SDL_SetTextureColorMod(s.texture, red_of(fg), green_of(fg), blue_of(fg));
                SDL_SetTextureAlphaMod(s.texture, alpha_of(fg));
            }
            SDL_RenderCopy(renderer, s.texture, &s.src, &dst);
            return;
        }
        if (s.modulate) {
            // The blit SDL's software renderer makes of a texture coloured by modulation.
            auto* picture = const_cast<SDL_Surface*>(s.surface);
            SDL_SetSurfaceColorMod(picture, red_of(fg), green_of(fg), blue_of(fg));
            SDL_SetSurfaceAlphaMod(picture, alpha_of(fg));
            SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
            SDL_Rect src = s.src, at = dst;
            SDL_BlitSurface(picture, &src, canvas, &at);
            return;
        }
        SDL_Rect area;
        if (!SDL_IntersectRect(&dst, &clip, &area)) return;
        const std::size_t w = static_cast<std::size_t>(s.src.w);
        for (int py = area.y; py < area.y + area.h; ++py) {
            const std::uint32_t* from =
                &s.pixels[static_cast<std::size_t>(s.src.y + py - dst.y) * w + s.src.x + area.x -
                          dst.x];
            std::uint32_t* to = row_of(canvas, py) + area.x;
            if (s.opaque) {
                // A row of a cell or two: shorter than a call to copy memory is worth.
                std::memcpy(to, from, 4 * static_cast<std::size_t>(area.w));
                continue;
            }
            // Painted ahead, every pixel is opaque or clear: blending either keeps what lies
            // under it or puts the pixel.
            for (int k = 0; k < area.w; ++k)
                if (from[k] >> 24) to[k] = from[k];
        }
    }

    void draw_caret(const Caret& caret) {
        const int bar = std::max(1, cell_h / 8);
        fill(caret.x * cell_w, caret.y * cell_h + cell_h - bar, cell_w, bar, caret.fg);
    }

    // Cell i's layers in the order they were put; or its look, copied whole, where it has one.
    void draw_cell(std::size_t i, int x, int y) {
        if (drawn[i].layers.empty()) return;
        if (const Stamp* look = look_of(i, x, y)) return draw_stamp(x, y, *look, 0xFFFFFFFF);
        for (const Layer& layer : drawn[i].layers)
            draw_stamp(x, y, stamp(layer.code, layer.fg), layer.fg);
    }

    bool caret_inside(const std::optional<Caret>& caret) const {
        return caret && caret->x >= 0 && caret->y >= 0 && caret->x < drawn_w && caret->y < drawn_h;
    }

    // The whole frame from the drawn cells: backgrounds first, then every cell's layers row by
    // row, then the caret.
    void draw_whole() {
        clear_black();
        set_clip(nullptr);

        // Backgrounds a run of equal cells at a time, so that a tile overhanging into the next
        // cell is not painted over by that cell's background.
        for (int y = 0; y < drawn_h; ++y) {
            const Cell* row = &drawn[static_cast<std::size_t>(y) * drawn_w];
            int x = 0;
            while (x < drawn_w) {
                const color_t bg = row[x].bg;
                int end = x + 1;
                while (end < drawn_w && row[end].bg == bg) ++end;
                if (bg != OPAQUE_BLACK)
                    fill(x * cell_w, y * cell_h, (end - x) * cell_w, cell_h, bg);
                x = end;
            }
        }

        // Then every cell's layers in the order they were put, row by row, left to right:
        // a glyph printed next to a tile lies on the tile's overhang.
        for (int y = 0; y < drawn_h; ++y)
            for (int x = 0; x < drawn_w; ++x)
                draw_cell(static_cast<std::size_t>(y) * drawn_w + x, x, y);

        if (caret_inside(drawn_caret)) draw_caret(*drawn_caret);
        updated.assign(1, SDL_Rect{0, 0, drawn_w * cell_w, drawn_h * cell_h});
    }

    void mark(int x, int y, const Reach& r) {
        for_cells(x, y, r, [&](std::size_t i) { dirty[i] = 1; });
    }

    // Cells [a, b) of row y drawn again, clipped to them, with every operation a whole frame
    // makes there, in the same order: the cells' backgrounds, the layers of every cell whose
    // drawing reaches them, and the caret.
    void draw_run(int y, int a, int b) {
        const SDL_Rect area{a * cell_w, y * cell_h, (b - a) * cell_w, cell_h};
        set_clip(&area);
        updated.push_back(area);
        const Cell* row = &drawn[static_cast<std::size_t>(y) * drawn_w];
        for (int x = a; x < b;) {
            const color_t bg = row[x].bg;
            int end = x + 1;
            while (end < b && row[end].bg == bg) ++end;
            // A whole frame starts black, and a see-through background blends over that.
            if (alpha_of(bg) != 255)
                fill(x * cell_w, y * cell_h, (end - x) * cell_w, cell_h, OPAQUE_BLACK);
            fill(x * cell_w, y * cell_h, (end - x) * cell_w, cell_h, bg);
            x = end;
        }
        const int y0 = std::max(0, y - most.down), y1 = std::min(drawn_h - 1, y + most.up);
        const int x0 = std::max(0, a - most.right), x1 = std::min(drawn_w - 1, b - 1 + most.left);
        for (int cy = y0; cy <= y1; ++cy) {
            for (int cx = x0; cx <= x1; ++cx) {
                const std::size_t i = static_cast<std::size_t>(cy) * drawn_w + cx;
                const Reach& r = reach[i];
                if (cy + r.down < y || cy - r.up > y || cx + r.right < a || cx - r.left >= b)
                    continue;
                draw_cell(i, cx, cy);
            }
        }
        if (caret_inside(drawn_caret) && drawn_caret->y == y && drawn_caret->x >= a &&
            drawn_caret->x < b)
            draw_caret(*drawn_caret);
    }

    // Counts, for each cell, the other cells whose drawing reaches into it.
    void count_cover() {
        cover.assign(drawn.size(), 0);
        most = Reach{};
        for (int y = 0; y < drawn_h; ++y) {
            for (int x = 0; x < drawn_w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * drawn_w + x;
                if (reach[i] == Reach{}) continue;
                widen(most, reach[i]);
                for_cells(x, y, reach[i], [&](std::size_t j) {
                    if (j != i && cover[j] < UINT16_MAX) ++cover[j];
                });
            }
        }
    }

    // Takes in the cells that changed since the last showing (every cell, when `whole`),
    // marking what they drew before and draw now; false when none changed.
    bool take_in(const Grid& grid, bool whole) {
        if (!whole) dirty.assign(drawn.size(), 0);
        bool changed = false, moved = !reach_known;
        for (int y = 0; y < drawn_h; ++y) {
            for (int x = 0; x < drawn_w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * drawn_w + x;
                const Cell& now = grid.at(x, y);
                const bool same = now == drawn[i];
                if (same && reach_known) continue;
                changed = true;
                // What it drew before is wiped, and what it draws now shown, wherever they reach.
                if (!whole) mark(x, y, reach[i]);
                if (!same) drawn[i] = now;
                Reach spills;
                for (const Layer& layer : now.layers)
                    widen(spills, reach_of(stamp(layer.code, layer.fg)));
                if (spills != reach[i]) moved = true;
                reach[i] = spills;
                if (!whole) mark(x, y, spills);
            }
        }
        reach_known = true;
        if (moved) count_cover();
        return changed;
    }

    // Draws the marked cells again, a run of nearby cells in a row at a time.
    void draw_marked() {
        updated.clear();
        for (int y = 0; y < drawn_h; ++y) {
            const unsigned char* row = &dirty[static_cast<std::size_t>(y) * drawn_w];
            int x = 0;
            while (x < drawn_w) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                const int a = x;
                int b = x + 1;
                for (int gap = 0; b + gap < drawn_w && gap <= RUN_GAP;) {
                    if (row[b + gap]) {
                        b += gap + 1;
                        gap = 0;
                    } else {
                        ++gap;
                    }
                }
                draw_run(y, a, b);
                x = b;
            }
        }
        set_clip(nullptr);
    }

    // --- the kept frame ---

    void drop_frame() {
        if (frame) SDL_DestroyTexture(frame);
        frame = nullptr;
        if (frame_surface) SDL_FreeSurface(frame_surface);
        frame_surface = nullptr;
        canvas = nullptr;
        frame_lost = true;
    }

    // Makes ready what this showing draws on; false when no frame can be kept between showings,
    // and every showing draws the whole scene (or, in software, when there is nothing to draw
    // on at all).
    bool aim_at_frame(bool& drawable) {
        drawable = true;
        if (renderer) {
            if (!frame) {
                frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width_px(), height_px());
                if (frame) SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
                frame_lost = true;
            }
            if (frame && SDL_SetRenderTarget(renderer, frame) != 0) drop_frame();
            return frame != nullptr;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) {
            drawable = false;
            return false;
        }
        // The window's own pixels, when they are the frame's size and a format drawn in
        // straight; else a surface of the frame's own, shown scaled to the window.
        SDL_Surface* target = surface;
        if (surface->w != width_px() || surface->h != height_px() || !is_xrgb(surface)) {
            if (!frame_surface)
                frame_surface = SDL_CreateRGBSurfaceWithFormat(0, width_px(), height_px(), 32,
                                                               SDL_PIXELFORMAT_RGB888);
            target = frame_surface;
        }
        if (!target) {
            drawable = false;
            return false;
        }
        // A window surface made again (the window was resized) holds nothing yet.
        if (target != canvas) frame_lost = true;
        canvas = target;
        return true;
    }

    // Shows what was drawn in the window.
    void show_frame() {
        if (renderer) {
            if (frame) {
                SDL_SetRenderTarget(renderer, nullptr);
                SDL_RenderSetClipRect(renderer, nullptr);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                SDL_RenderCopy(renderer, frame, nullptr, nullptr);
            }
            if (options.keep_pixels) keep_frame_pixels();
            SDL_RenderPresent(renderer);
            return;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        if (canvas != surface) {
            // Scaled as the window's size allows, keeping the cells' shape, on black.
            const double scale = std::min(static_cast<double>(surface->w) / canvas->w,
                                          static_cast<double>(surface->h) / canvas->h);
            const int w = std::max(1, static_cast<int>(canvas->w * scale));
            const int h = std::max(1, static_cast<int>(canvas->h * scale));
            SDL_Rect to{(surface->w - w) / 2, (surface->h - h) / 2, w, h};
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_BlitScaled(canvas, nullptr, surface, &to);
            updated.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
        }
        if (options.keep_pixels) keep_frame_pixels();
        SDL_UpdateWindowSurfaceRects(window, updated.data(), static_cast<int>(updated.size()));
    }

    // Takes the scene in and draws what it changed; false when nothing did, and there is
    // nothing new to show.
    bool render(const Grid& grid, const std::vector<TileRange>& registered,
                const std::optional<Caret>& caret) {
        if (sheets_changed || registered != tiles) {
            tiles = registered;
            sheets_changed = false;
            resolve_sheets();
            // Code points may now be other pictures.
            forget_stamps();
            frame_lost = true;
            reach_known = false;
        }
        bool drawable = true;
        const bool kept = aim_at_frame(drawable);
        if (!drawable) return false;
        if (grid.width() != drawn_w || grid.height() != drawn_h) {
            drawn_w = grid.width();
            drawn_h = grid.height();
            drawn.assign(static_cast<std::size_t>(drawn_w) * drawn_h, Cell{});
            reach.assign(drawn.size(), Reach{});
            reach_known = false;
            frame_lost = true;
        }
        const bool whole = !kept || frame_lost;
        bool drew = take_in(grid, whole);
        if (caret != drawn_caret) {
            drew = true;
            if (!whole && caret_inside(drawn_caret)) mark(drawn_caret->x, drawn_caret->y, {});
            drawn_caret = caret;
            if (!whole && caret_inside(drawn_caret)) mark(drawn_caret->x, drawn_caret->y, {});
        }
        if (whole) {
            draw_whole();
            drew = true;
        } else if (drew) {
            draw_marked();
        }
        frame_lost = !kept;
        has_drawn = true;
        if (drew) show_frame();
        return drew;
    }

    // Draws the kept cells whole again, for a window uncovered or reset.
    void repaint() {
        if (!window || !has_drawn) return;
        bool drawable = true;
        const bool kept = aim_at_frame(drawable);
        if (!drawable) return;
        draw_whole();
        frame_lost = !kept;
        show_frame();
    }

    // The window's pixels as shown, as 0xAARRGGBB.
    void keep_frame_pixels() {
        int w = 0, h = 0;
        bool read = false;
        if (renderer) {
            if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) {
                pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
                read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                            pixels.data(), w * 4) == 0;
            }
        } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            w = surface->w;
            h = surface->h;
            pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            read = SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                     SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
        }
        if (!read) {
            pixels.clear();
            w = h = 0;
        }
        pixels_w = w;
        pixels_h = h;
    }

    // --- events ---

    enum class Seen { Nothing, Close, Repaint, Reset };

    static Seen classify(const SDL_Event& event) {
        if (event.type == SDL_QUIT) return Seen::Close;
        // The renderer lost its textures (or, for the first, only the frame's pixels).
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
            return Seen::Reset;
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

    // The key a typing event stands for, if any.
    static std::optional<InputEvent> key_of(const SDL_Event& event) {
        using Kind = InputEvent::Kind;
        if (event.type == SDL_TEXTINPUT) return InputEvent{Kind::Text, event.text.text};
        if (event.type != SDL_KEYDOWN) return std::nullopt;
        switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
                return InputEvent{Kind::Backspace, {}};  // held down, it repeats
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                // A held Enter must not answer the questions that follow.
                if (!event.key.repeat) return InputEvent{Kind::Enter, {}};
                break;
            case SDLK_ESCAPE:
                if (!event.key.repeat) return InputEvent{Kind::Escape, {}};
                break;
            default:
                break;
        }
        return std::nullopt;
    }

    // Notes a window event; true on a close request.
    bool note_window(Seen seen) {
        switch (seen) {
            case Seen::Close:
                return true;
            case Seen::Reset:
                forget_stamps();
                drop_frame();
                repaint_asked = true;
                break;
            case Seen::Repaint:
                repaint_asked = true;
                break;
            case Seen::Nothing:
                break;
        }
        return false;
    }

    // Notes one event seen outside a line input; true on a close request. Keys are kept for
    // the next read as if typed there, but for Escape: it cancels a read, and is never an
    // answer typed ahead.
    bool note_idle(const SDL_Event& event) {
        const Seen seen = classify(event);
        if (seen != Seen::Nothing) return note_window(seen);
        std::optional<InputEvent> key = key_of(event);
        if (key && key->kind != InputEvent::Kind::Escape) typed_ahead.push_back(std::move(*key));
        return false;
    }

    // Notes `first` (if any) and every event already queued; true if one was a close request.
    bool drain(const SDL_Event* first) {
        bool close = first && note_idle(*first);
        SDL_Event event;
        while (SDL_PollEvent(&event)) close = note_idle(event) || close;
        repaint_if_asked();
        return close;
    }

    // A window being shown or uncovered sends several events at once: one repaint serves them.
    void repaint_if_asked() {
        if (!repaint_asked) return;
        repaint_asked = false;
        frame_lost = true;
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
    // In software unless told otherwise or there is a graphics device to draw on; a renderer
    // SDL_RENDER_DRIVER names is used as it says.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = s.options.software_renderer || software_asked() ||
                          (!(asked && *asked) && !has_graphics_device());
    if (!software)
        s.renderer = create_accelerated_renderer(s.window);
    else if (s.options.frame_in_texture)
        s.renderer = create_software_renderer(s.window);
    if (!s.renderer) {
        // Otherwise SDL may show the window's surface through an OpenGL renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(s.window)) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            close();
            return false;
        }
    }
    s.apply_window_settings();
    // Keys typed before the first read are kept for it too.
    s.start_text_input();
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
    s.forget_glyphs();
    if (s.font) TTF_CloseFont(s.font);
    s.font = font;
    s.font_request = config.size;
    s.fit_font();
    return true;
}

bool SdlBackend::load_tiles(TileRange& range, std::string& error) {
    Impl& s = *impl_;
    if (!s.window) {
        error = "cannot load the picture " + range.path + ": the window is not open";
        return false;
    }
    if (range.tile_w < 0 || range.tile_h < 0) {
        error = "bad tile size for the picture " + range.path;
        return false;
    }
    SDL_Surface* loaded = IMG_Load(range.path.c_str());
    if (!loaded) {
        error = "cannot load the picture " + range.path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* picture = loaded->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? loaded
                               : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!picture) {
        error = "cannot load the picture " + range.path + ": " + SDL_GetError();
        SDL_FreeSurface(loaded);
        return false;
    }
    const int tile_w = range.tile_w > 0 ? range.tile_w : picture->w;
    const int tile_h = range.tile_h > 0 ? range.tile_h : picture->h;
    // Tiles cut off by the picture's edge are left out.
    const int columns = picture->w / tile_w;
    const int count = columns * (picture->h / tile_h);
    if (count <= 0) {
        error = "the picture " + range.path + " is smaller than one tile";
        if (loaded != picture) SDL_FreeSurface(loaded);
        SDL_FreeSurface(picture);
        return false;
    }
    Sheet sheet{picture, loaded, tile_w, tile_h, columns, count, {}};
    for (int n = 0; n < count; ++n)
        sheet.crisp.push_back(crisp(
            picture, SDL_Rect{(n % columns) * tile_w, (n / columns) * tile_h, tile_w, tile_h}));

    // Pictures painted from the sheet it replaces go with it.
    s.forget_stamps();
    auto old = s.sheets.find(range.first);
    if (old != s.sheets.end()) {
        Impl::free_sheet(old->second);
        s.sheets.erase(old);
    }
    s.sheets.emplace(range.first, std::move(sheet));
    s.sheets_changed = true;
    range.tile_w = tile_w;
    range.tile_h = tile_h;
    range.columns = columns;
    range.count = count;
    return true;
}

void SdlBackend::present(const Grid& grid, const std::vector<TileRange>& tiles,
                         const std::optional<Caret>& caret) {
    Impl& s = *impl_;
    if (!s.window) return;
    if (!s.shown) {
        SDL_ShowWindow(s.window);
        s.shown = true;
    }
    // A window uncovered meanwhile is drawn whole now.
    if (s.repaint_asked) {
        s.repaint_asked = false;
        s.frame_lost = true;
    }
    // When nothing changed the window shows this frame already, and nothing is drawn.
    s.render(grid, tiles, caret);
}

void SdlBackend::forget_frame() {
    impl_->frame_lost = true;
}

void SdlBackend::wait(int ms, bool& close_requested) {
    Impl& s = *impl_;
    if (!s.video_up) return;
    // What came before the wait is handled even when there is nothing to wait for.
    if (s.drain(nullptr) || take_stop_signal()) {
        close_requested = true;
        return;
    }
    if (ms <= 0) return;
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(ms);
    SDL_Event event;
    for (Uint64 now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
        const int timeout =
            static_cast<int>(std::min<Uint64>(deadline - now, STOP_SIGNAL_CHECK_MS));
        if ((SDL_WaitEventTimeout(&event, timeout) && s.drain(&event)) || take_stop_signal()) {
            close_requested = true;
            return;
        }
    }
}

InputEvent SdlBackend::next_input() {
    Impl& s = *impl_;
    using Kind = InputEvent::Kind;
    if (take_stop_signal()) return {Kind::CloseRequest, {}};
    if (!s.typed_ahead.empty()) {
        InputEvent kept = std::move(s.typed_ahead.front());
        s.typed_ahead.pop_front();
        return kept;
    }
    if (!s.video_up) return {Kind::CloseRequest, {}};
    s.start_text_input();
    SDL_Event event;
    for (;;) {
        if (!SDL_PollEvent(&event)) {
            // Nothing queued: catch up on drawing before blocking.
            s.repaint_if_asked();
            if (!SDL_WaitEventTimeout(&event, STOP_SIGNAL_CHECK_MS)) {
                // A stop signal, or the event queue gone: nothing more can be typed.
                if (take_stop_signal() || SDL_WasInit(SDL_INIT_EVENTS) == 0)
                    return {Kind::CloseRequest, {}};
                continue;
            }
        }
        const Impl::Seen seen = Impl::classify(event);
        if (seen == Impl::Seen::Close) {
            s.repaint_if_asked();
            return {Kind::CloseRequest, {}};
        }
        s.note_window(seen);
        if (std::optional<InputEvent> key = Impl::key_of(event)) {
            s.repaint_if_asked();
            return std::move(*key);
        }
    }
}

void SdlBackend::collect_typed_ahead(bool& close_requested) {
    Impl& s = *impl_;
    if (!s.video_up) return;
    s.start_text_input();
    if (s.drain(nullptr)) close_requested = true;
    if (take_stop_signal()) close_requested = true;
}

void SdlBackend::drop_typed_ahead(bool& close_requested) {
    Impl& s = *impl_;
    // What is still queued is taken in first, so that it goes too.
    if (s.video_up && s.drain(nullptr)) close_requested = true;
    s.typed_ahead.clear();
    if (take_stop_signal()) close_requested = true;
}

void SdlBackend::close() {
    Impl& s = *impl_;
    s.forget_glyphs();
    s.forget_sheets();
    s.drop_frame();
    s.tiles.clear();
    if (s.font) TTF_CloseFont(s.font);
    s.font = nullptr;
    s.font_px = 0;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.shown = false;
    s.has_drawn = false;
    s.repaint_asked = false;
    s.drawn_w = s.drawn_h = 0;
    s.drawn.clear();
    s.reach.clear();
    s.drawn_caret.reset();
    s.typed_ahead.clear();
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
std::size_t SdlBackend::painted_pictures() const {
    return impl_->kept_pictures();
}
std::size_t SdlBackend::painted_bytes() const {
    return impl_->stamp_bytes;
}
std::string SdlBackend::renderer_name() const {
    if (!impl_->window) return "";
    SDL_RendererInfo info;
    if (!impl_->renderer) return "window surface";
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
    return info.name;
}

std::unique_ptr<Backend> make_sdl_backend() {
    return std::make_unique<SdlBackend>();
}

std::unique_ptr<SdlBackend> make_sdl_backend_for_tests(bool keep_pixels) {
    return std::make_unique<SdlBackend>(
        SdlOptions{.offscreen = true, .software_renderer = true, .keep_pixels = keep_pixels});
}

}  // namespace cellterm
