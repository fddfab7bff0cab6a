// The SDL window's pictures: glyphs and tile sheets as loaded, and what is painted from them
// in colours ahead of drawing, within its bounds.
#include "cellterm/sdl_pictures.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <utility>

#include "cellterm/font_file.hpp"

namespace cellterm::sdl {

namespace {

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

void free_sheet(Sheet& sheet) {
    if (sheet.loaded != sheet.surface) SDL_FreeSurface(sheet.loaded);
    SDL_FreeSurface(sheet.surface);
}

}  // namespace

void Pictures::set_renderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    forget_stamps();
    renderer_ = renderer;
}

// --- the font and the sheets ---

bool Pictures::load_font(const FontConfig& config, std::string& error) {
    // Opened here, not by SDL_ttf: its error for a file it cannot open or read gives no reason.
    OpenFile file = open_font_file(config.path, error);
    if (!file) return false;
    SDL_RWops* stream = SDL_RWFromFP(file.get(), SDL_TRUE);
    if (!stream) {
        error = "cannot load the font " + config.path + ": " + SDL_GetError();
        return false;
    }
    file.release();  // the stream closes it
    const int request = config.size > 0 ? config.size : shape_.cell_h;
    // The stream is closed whether or not the font opens.
    TTF_Font* font = TTF_OpenFontRW(stream, 1, request);
    if (!font) {
        error = "cannot load the font " + config.path + ": " + TTF_GetError();
        return false;
    }
    forget_glyphs();
    if (font_) TTF_CloseFont(font_);
    font_ = font;
    font_request_ = config.size;
    fit_font();
    return true;
}

// The largest size up to the request whose advance and line height fit in a cell, so
// no glyph spills into its neighbours. Fonts drawn on the cell's own grid (Unifont at
// 16 px in 8x16 cells) then land exactly on pixels and stay crisp.
void Pictures::fit_font() {
    forget_glyphs();
    if (!font_) return;
    const int cell_w = shape_.cell_w, cell_h = shape_.cell_h;
    const int request = font_request_ > 0 ? font_request_ : cell_h;
    // A font far taller than the cell never fits; no need to try every size above that.
    int size = std::min(request, 4 * cell_h);
    for (; size > 1; --size) {
        if (TTF_SetFontSize(font_, size) != 0) continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, U'M', &minx, &maxx, &miny, &maxy, &advance) != 0) {
            advance = 0;
        }
        const int height =
            std::max(TTF_FontAscent(font_) - TTF_FontDescent(font_), TTF_FontHeight(font_));
        if (advance <= cell_w && height <= cell_h) break;
    }
    if (size <= 1) {
        size = 1;
        TTF_SetFontSize(font_, size);
    }
    font_px_ = size;
    glyph_top_ = (cell_h - TTF_FontHeight(font_)) / 2;
}

bool Pictures::load_sheet(TileRange& range, std::string& error) {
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
    forget_stamps();
    auto old = sheets_.find(range.first);
    if (old != sheets_.end()) {
        free_sheet(old->second);
        sheets_.erase(old);
    }
    sheets_.emplace(range.first, std::move(sheet));
    sheets_changed_ = true;
    range.tile_w = tile_w;
    range.tile_h = tile_h;
    range.columns = columns;
    range.count = count;
    return true;
}

bool Pictures::take_tiles(const std::vector<TileRange>& registered) {
    if (!sheets_changed_ && registered == tiles_) return false;
    tiles_ = registered;
    sheets_changed_ = false;
    resolve_sheets();
    // Code points may now be other pictures.
    forget_stamps();
    return true;
}

void Pictures::close() {
    forget_glyphs();
    forget_sheets();
    tiles_.clear();
    if (font_) TTF_CloseFont(font_);
    font_ = nullptr;
    font_px_ = 0;
}

void Pictures::forget_stamps() {
    recent_stamps_.forget();
    recent_looks_.forget();
    for (auto& [key, stamp] : stamps_)
        if (stamp.texture && stamp.bytes > 0) SDL_DestroyTexture(stamp.texture);
    stamps_.clear();
    for (auto& [key, look] : looks_)
        if (look.texture) SDL_DestroyTexture(look.texture);
    looks_.clear();
    stamp_bytes_ = 0;
    for (auto& [surface, texture] : whites_) SDL_DestroyTexture(texture);
    whites_.clear();
}

// Glyph pictures go with the painted stamps made from them.
void Pictures::forget_glyphs() {
    forget_stamps();
    for (auto& [code, glyph] : glyphs_)
        if (glyph.surface) SDL_FreeSurface(glyph.surface);
    glyphs_.clear();
}

void Pictures::forget_sheets() {
    forget_stamps();
    for (auto& [first, sheet] : sheets_) free_sheet(sheet);
    sheets_.clear();
    tile_sheets_.clear();
    sheets_changed_ = true;
}

// --- what a code point is drawn from ---

const Glyph& Pictures::glyph(char32_t code) {
    auto found = glyphs_.find(code);
    if (found != glyphs_.end()) return found->second;
    // Whatever the player types is drawn: keep the white glyphs within their bound.
    if (glyphs_.size() >= MAX_WHITE_GLYPHS) forget_glyphs();
    Glyph g;
    // Control characters have no picture; neither has a code point the font lacks.
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    if (font_ && !control && TTF_GlyphIsProvided32(font_, code)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(font_, code, &minx, &maxx, &miny, &maxy, &advance);
        g.surface = as_argb(TTF_RenderGlyph32_Blended(font_, code, SDL_Color{255, 255, 255, 255}));
        if (g.surface) {
            g.crisp = crisp(g.surface, SDL_Rect{0, 0, g.surface->w, g.surface->h});
            // The surface starts at the pen, or left of it for a glyph that reaches back.
            g.x = (shape_.cell_w - advance) / 2 - std::max(0, -minx);
            g.y = glyph_top_;
        }
    }
    return glyphs_.emplace(code, g).first->second;
}

void Pictures::resolve_sheets() {
    tile_sheets_.clear();
    for (const TileRange& range : tiles_) {
        auto found = sheets_.find(range.first);
        if (found == sheets_.end() || found->second.count <= 0) continue;
        tile_sheets_.push_back({range.first,
                                range.first + static_cast<char32_t>(found->second.count),
                                &found->second});
    }
}

// Where ranges overlap, the one registered last wins, as in the terminal's own lookup.
const SheetRef* Pictures::sheet_for(char32_t code) const {
    for (auto ref = tile_sheets_.rbegin(); ref != tile_sheets_.rend(); ++ref) {
        if (code >= ref->first && code < ref->end) return &*ref;
    }
    return nullptr;
}

Picture Pictures::picture(char32_t code) {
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

// --- painting ---

// The picture as it stands, for copies that colour it as they go.
SDL_Texture* Pictures::white(const SDL_Surface* surface) {
    auto found = whites_.find(surface);
    if (found != whites_.end()) return found->second;
    SDL_Texture* texture =
        SDL_CreateTextureFromSurface(renderer_, const_cast<SDL_Surface*>(surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        whites_.emplace(surface, texture);
    }
    return texture;
}

// Makes `s` show paint_buffer_ (w x h pixels): a texture of its own through a renderer, the
// pixels themselves in software.
void Pictures::take_paint(Stamp& s, int w, int h, bool opaque, Uint32 format) {
    const std::size_t bytes = 4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    s.src = SDL_Rect{0, 0, w, h};
    s.opaque = opaque;
    if (!renderer_) {
        s.pixels = paint_buffer_;
        s.bytes = bytes;
        return;
    }
    s.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (s.texture && SDL_UpdateTexture(s.texture, nullptr, paint_buffer_.data(), w * 4) != 0) {
        SDL_DestroyTexture(s.texture);
        s.texture = nullptr;
    }
    if (!s.texture) return;
    SDL_SetTextureBlendMode(s.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    s.bytes = bytes;
}

// The picture in colour `fg` into paint_buffer_, each channel scaled as SDL's blending scales
// a picture by its colour and alpha modulation, so a copy of it lands on the very pixels a
// modulated copy of the white picture would.
void Pictures::paint(const Picture& pic, color_t fg) {
    const int w = pic.rect.w, h = pic.rect.h;
    paint_buffer_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::uint32_t mr = red_of(fg), mg = green_of(fg), mb = blue_of(fg);
    const std::uint32_t ma = alpha_of(fg);
    std::uint32_t* out = paint_buffer_.data();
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

const Stamp& Pictures::stamp_not_recent(char32_t code, color_t fg, std::uint64_t key,
                                        std::uint64_t hash) {
    if (auto found = stamps_.find(key); found != stamps_.end()) {
        recent_stamps_.keep(key, hash, &found->second);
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
            if (kept_pictures() >= MAX_PAINTED_PICTURES || stamp_bytes_ + bytes > MAX_PAINTED_BYTES)
                forget_stamps();
            paint(pic, fg);
            take_paint(made, pic.rect.w, pic.rect.h, false, SDL_PIXELFORMAT_ARGB8888);
        } else {
            if (kept_pictures() >= MAX_PAINTED_PICTURES) forget_stamps();
            made.src = pic.rect;
            made.modulate = true;
            if (renderer_)
                made.texture = white(pic.loaded);
            else
                made.surface = pic.loaded;
        }
    } else if (kept_pictures() >= MAX_PAINTED_PICTURES) {
        forget_stamps();
    }
    stamp_bytes_ += made.bytes;
    const Stamp& kept = stamps_.emplace(key, std::move(made)).first->second;
    recent_stamps_.keep(key, hash, &kept);
    return kept;
}

const Stamp& Pictures::look_not_recent(const Look& key, const Reach& r, std::uint64_t hash) {
    auto found = looks_.find(key);
    if (found == looks_.end()) found = looks_.emplace(key, make_look(key, r)).first;
    const Stamp* look = &found->second;
    recent_looks_.keep(key, hash, look);
    return *look;
}

// The look of a cell, or one that shows nothing when it has none to copy.
Stamp Pictures::make_look(const Look& key, const Reach& r) {
    {
        const Stamp& s = stamp(key.code, key.fg);
        if (!s.shows() || s.modulate) return {};
    }
    const int cell_w = shape_.cell_w, cell_h = shape_.cell_h;
    const Picture pic = picture(key.code);
    const int w = (r.left + 1 + r.right) * cell_w, h = (r.up + 1 + r.down) * cell_h;
    const std::size_t bytes = 4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (bytes > MAX_PAINTED_BYTES) return {};
    if (kept_pictures() >= MAX_PAINTED_PICTURES || stamp_bytes_ + bytes > MAX_PAINTED_BYTES)
        forget_stamps();
    // The background, and over it the picture's opaque pixels in their colour, scaled as in
    // paint(): the pixels a background fill and a blended copy of the stamp would make.
    paint_buffer_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                         key.bg | 0xFF000000);
    const std::uint32_t mr = red_of(key.fg), mg = green_of(key.fg), mb = blue_of(key.fg);
    const int ox = pic.x + r.left * cell_w, oy = pic.y + r.up * cell_h;
    for (int y = 0; y < pic.rect.h; ++y) {
        for (int x = 0; x < pic.rect.w; ++x) {
            const std::uint32_t p = pixel_at(pic.surface, pic.rect.x + x, pic.rect.y + y);
            if (p >> 24 == 0 || ox + x < 0 || oy + y < 0 || ox + x >= w || oy + y >= h) continue;
            paint_buffer_[static_cast<std::size_t>(oy + y) * w + (ox + x)] =
                0xFF000000 | ((p >> 16 & 0xFF) * mr / 255) << 16 |
                ((p >> 8 & 0xFF) * mg / 255) << 8 | (p & 0xFF) * mb / 255;
        }
    }
    Stamp look;
    look.x = -r.left * cell_w;
    look.y = -r.up * cell_h;
    take_paint(look, w, h, true, SDL_PIXELFORMAT_RGB888);
    stamp_bytes_ += look.bytes;
    return look;
}

}  // namespace cellterm::sdl
