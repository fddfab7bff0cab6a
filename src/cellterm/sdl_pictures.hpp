// The SDL window's pictures: the font's glyphs rendered once in white, the loaded tile sheets,
// and the glyphs and tiles painted ahead in the colours they are drawn in (and whole cells with
// their background), kept within MAX_PAINTED_PICTURES, MAX_PAINTED_BYTES and MAX_WHITE_GLYPHS.
// Only the SDL backend's files include this header.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/config.hpp"
#include "cellterm/sdl_options.hpp"

namespace cellterm::sdl {

inline std::uint8_t alpha_of(color_t c) {
    return static_cast<std::uint8_t>(c >> 24);
}
inline std::uint8_t red_of(color_t c) {
    return static_cast<std::uint8_t>(c >> 16);
}
inline std::uint8_t green_of(color_t c) {
    return static_cast<std::uint8_t>(c >> 8);
}
inline std::uint8_t blue_of(color_t c) {
    return static_cast<std::uint8_t>(c);
}

// The window's cells: how many, and how large. The window's settings keep it; the pictures are
// fitted to its cells and the frame is drawn in them.
struct WindowShape {
    int columns = 80, rows = 25;
    int cell_w = 8, cell_h = 16;
    int width_px() const { return columns * cell_w; }
    int height_px() const { return rows * cell_h; }
};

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

inline std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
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

// The font, the tile sheets, and every picture painted from them. A stamp or look handed out
// stays valid until the painted pictures are let go: a bound reached, the font, the cell size,
// the sheets or the renderer changed.
class Pictures {
  public:
    explicit Pictures(const WindowShape& shape) : shape_(shape) {}
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Pictures are made as textures of `renderer`, or as pixels for drawing in the window's
    // surface when it is null. Those made for another renderer are let go.
    void set_renderer(SDL_Renderer* renderer);

    // Opens the font at `config`, in place of the one before; false, saying why, if it cannot.
    bool load_font(const FontConfig& config, std::string& error);
    // Fits the font to the cell again, after the cell's size changed.
    void fit_font();
    int font_px() const { return font_px_; }
    // Loads the picture of `range` as a sheet of tiles; see Backend::load_tiles.
    bool load_sheet(TileRange& range, std::string& error);
    // Takes the tile ranges as registered now; true when code points may now be other pictures
    // (the painted ones are then let go).
    bool take_tiles(const std::vector<TileRange>& registered);
    // Lets go of the font, the sheets and everything painted.
    void close();

    // Code point `code` in colour `fg`. This and look() are asked for every cell drawn: the
    // pictures looked up lately are answered here, inline, the others in sdl_pictures.cpp.
    const Stamp& stamp(char32_t code, color_t fg) {
        const std::uint64_t key = static_cast<std::uint64_t>(code) << 32 | fg;
        const std::uint64_t hash = mix(key, 0);
        if (const Stamp* seen = recent_stamps_.find(key, hash)) return *seen;
        return stamp_not_recent(code, fg, key, hash);
    }
    // A whole cell of look `key` whose picture spills over `r`, with its background, to copy
    // without blending; one that shows nothing when it cannot be had.
    const Stamp& look(const Look& key, const Reach& r) {
        const std::uint64_t hash = LookHash{}(key);
        if (const Stamp* seen = recent_looks_.find(key, hash)) return *seen;
        return look_not_recent(key, r, hash);
    }

    // Lets go of the painted pictures and the white textures (not of the glyphs and sheets).
    void forget_stamps();
    std::size_t kept_pictures() const { return stamps_.size() + looks_.size(); }
    std::size_t stamp_bytes() const { return stamp_bytes_; }

  private:
    const Stamp& stamp_not_recent(char32_t code, color_t fg, std::uint64_t key, std::uint64_t hash);
    const Stamp& look_not_recent(const Look& key, const Reach& r, std::uint64_t hash);
    void forget_glyphs();
    void forget_sheets();
    const Glyph& glyph(char32_t code);
    void resolve_sheets();
    const SheetRef* sheet_for(char32_t code) const;
    Picture picture(char32_t code);
    SDL_Texture* white(const SDL_Surface* surface);
    void take_paint(Stamp& s, int w, int h, bool opaque, Uint32 format);
    void paint(const Picture& pic, color_t fg);
    Stamp make_look(const Look& key, const Reach& r);

    const WindowShape& shape_;
    SDL_Renderer* renderer_ = nullptr;  // null: pictures are pixels for the window's surface

    TTF_Font* font_ = nullptr;
    int font_request_ = 0;
    int font_px_ = 0;
    int glyph_top_ = 0;  // where every glyph's box starts below the cell's top: one baseline
    std::unordered_map<char32_t, Glyph> glyphs_;

    std::unordered_map<char32_t, Sheet> sheets_;
    bool sheets_changed_ = false;
    std::vector<TileRange> tiles_;  // the registered ranges, as last shown
    std::vector<SheetRef> tile_sheets_;

    // Pictures painted in their colours, by code point and colour; the white textures of the
    // pictures that take their colour at each copy, by the surface they were made from.
    std::unordered_map<std::uint64_t, Stamp> stamps_;
    std::size_t stamp_bytes_ = 0;
    std::unordered_map<const SDL_Surface*, SDL_Texture*> whites_;
    // Whole cells painted with their background, copied without blending: a cell showing one
    // picture that nothing else reaches into is most of what the window shows.
    std::unordered_map<Look, Stamp, LookHash> looks_;
    Recent<std::uint64_t, const Stamp> recent_stamps_;
    Recent<Look, const Stamp> recent_looks_;
    std::vector<std::uint32_t> paint_buffer_;
};

}  // namespace cellterm::sdl
