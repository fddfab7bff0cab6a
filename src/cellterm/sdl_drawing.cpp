// How the SDL window is drawn: the choice between the window's own surface and a renderer
// with a kept texture, and each showing's drawing of the cells that changed (or of the whole
// scene) from the pictures painted ahead.
#include "cellterm/sdl_drawing.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace cellterm::sdl {

namespace {

constexpr color_t OPAQUE_BLACK = 0xFF000000;
// Changed cells this close together in a row are redrawn as one run: fewer, longer copies.
constexpr int RUN_GAP = 4;

int cells_over(int pixels, int cell) {
    return pixels <= 0 ? 0 : (pixels + cell - 1) / cell;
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

void widen(Reach& r, const Reach& by) {
    r.left = std::max(r.left, by.left);
    r.right = std::max(r.right, by.right);
    r.up = std::max(r.up, by.up);
    r.down = std::max(r.down, by.down);
}

}  // namespace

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

// In software unless told otherwise or there is a graphics device to draw on; a renderer
// SDL_RENDER_DRIVER names is used as it says.
bool Drawing::open(SDL_Window* window, std::string& error) {
    window_ = window;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = options_.software_renderer || software_asked() ||
                          (!(asked && *asked) && !has_graphics_device());
    if (!software)
        renderer_ = create_accelerated_renderer(window_);
    else if (options_.frame_in_texture)
        renderer_ = create_software_renderer(window_);
    if (!renderer_) {
        // Otherwise SDL may show the window's surface through an OpenGL renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(window_)) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
    }
    pictures_.set_renderer(renderer_);
    return true;
}

void Drawing::close() {
    drop_frame();
    // The renderer's textures go with it.
    pictures_.set_renderer(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    window_ = nullptr;
    has_drawn_ = false;
    drawn_w_ = drawn_h_ = 0;
    drawn_.clear();
    reach_.clear();
    drawn_caret_.reset();
}

void Drawing::fit_window() {
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, shape_.width_px(), shape_.height_px());
    drop_frame();
}

void Drawing::pictures_changed() {
    frame_lost_ = true;
    reach_known_ = false;
}

std::string Drawing::renderer_name() const {
    SDL_RendererInfo info;
    if (!renderer_) return "window surface";
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

// --- the cells and how far they spill ---

// The few functions run for every cell of a frame are defined here, inline, ahead of the loops
// that call them: compiled into those loops, they cost no call for each cell.

// Cells [x - r.left, x + r.right] x [y - r.up, y + r.down], clipped to the frame.
template <typename Visit>
inline void Drawing::for_cells(int x, int y, const Reach& r, Visit visit) const {
    const int x0 = std::max(0, x - r.left), x1 = std::min(drawn_w_ - 1, x + r.right);
    const int y0 = std::max(0, y - r.up), y1 = std::min(drawn_h_ - 1, y + r.down);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) visit(static_cast<std::size_t>(cy) * drawn_w_ + cx);
}

// The look of cell i, at (x, y), when it can be copied whole without blending: the cell
// shows one picture painted ahead, on an opaque background, no other cell's drawing reaches
// it, and the cells the picture spills over show nothing else, on the same background.
inline const Stamp* Drawing::look_of(std::size_t i, int x, int y) {
    const Cell& cell = drawn_[i];
    if (cell.layers.size() != 1 || cover_[i] != 0 || alpha_of(cell.bg) != 255) return nullptr;
    const Reach& r = reach_[i];
    if (x - r.left < 0 || y - r.up < 0 || x + r.right >= drawn_w_ || y + r.down >= drawn_h_)
        return nullptr;
    bool alone = true;
    if (r != Reach{}) {
        for_cells(x, y, r, [&](std::size_t j) {
            if (j != i && (!drawn_[j].layers.empty() || drawn_[j].bg != cell.bg || cover_[j] != 1))
                alone = false;
        });
    }
    if (!alone) return nullptr;
    const Stamp& look =
        pictures_.look(Look{cell.layers.front().code, cell.layers.front().fg, cell.bg}, r);
    return look.shows() ? &look : nullptr;
}

Reach Drawing::reach_of(const Stamp& s) const {
    if (!s.shows()) return {};
    const int cell_w = shape_.cell_w, cell_h = shape_.cell_h;
    return Reach{cells_over(-s.x, cell_w), cells_over(s.x + s.src.w - cell_w, cell_w),
                 cells_over(-s.y, cell_h), cells_over(s.y + s.src.h - cell_h, cell_h)};
}

// --- drawing: the four things a frame is made of ---

// Where the next drawing lands: `area`, or the whole frame.
void Drawing::set_clip(const SDL_Rect* area) {
    if (renderer_) {
        SDL_RenderSetClipRect(renderer_, area);
        return;
    }
    const SDL_Rect all{0, 0, canvas_->w, canvas_->h};
    if (!area || !SDL_IntersectRect(area, &all, &clip_)) clip_ = area ? SDL_Rect{} : all;
    // The surface's own clip holds SDL's fills and blits to the same.
    SDL_SetClipRect(canvas_, &clip_);
}

// Black everywhere, whatever the clip.
void Drawing::clear_black() {
    if (renderer_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetClipRect(canvas_, nullptr);
    SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
}

void Drawing::fill(int x, int y, int w, int h, color_t c) {
    const SDL_Rect rect{x, y, w, h};
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   alpha_of(c) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, red_of(c), green_of(c), blue_of(c), alpha_of(c));
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &clip_, &area)) return;
    const std::uint32_t a = alpha_of(c);
    if (a == 255) {
        SDL_FillRect(canvas_, &area,
                     SDL_MapRGB(canvas_->format, red_of(c), green_of(c), blue_of(c)));
        return;
    }
    // Blended as SDL's software renderer blends a fill: source * a + what lies under it *
    // (1 - a), each term rounded down.
    const std::uint32_t r = red_of(c) * a / 255, g = green_of(c) * a / 255,
                        b = blue_of(c) * a / 255, keep = 255 - a;
    for (int py = area.y; py < area.y + area.h; ++py) {
        std::uint32_t* row = row_of(canvas_, py);
        for (int px = area.x; px < area.x + area.w; ++px) {
            const std::uint32_t d = row[px];
            row[px] = (d & 0xFF000000) | (r + (d >> 16 & 0xFF) * keep / 255) << 16 |
                      (g + (d >> 8 & 0xFF) * keep / 255) << 8 | (b + (d & 0xFF) * keep / 255);
        }
    }
}

inline void Drawing::draw_stamp(int cx, int cy, const Stamp& s, color_t fg) {
    if (!s.shows()) return;
    const SDL_Rect dst{cx * shape_.cell_w + s.x, cy * shape_.cell_h + s.y, s.src.w, s.src.h};
    if (renderer_) {
        if (s.modulate) {
            SDL_SetTextureColorMod(s.texture, red_of(fg), green_of(fg), blue_of(fg));
            SDL_SetTextureAlphaMod(s.texture, alpha_of(fg));
        }
        SDL_RenderCopy(renderer_, s.texture, &s.src, &dst);
        return;
    }
    if (s.modulate) {
        // The blit SDL's software renderer makes of a texture coloured by modulation.
        auto* picture = const_cast<SDL_Surface*>(s.surface);
        SDL_SetSurfaceColorMod(picture, red_of(fg), green_of(fg), blue_of(fg));
        SDL_SetSurfaceAlphaMod(picture, alpha_of(fg));
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_Rect src = s.src, at = dst;
        SDL_BlitSurface(picture, &src, canvas_, &at);
        return;
    }
    SDL_Rect area;
    if (!SDL_IntersectRect(&dst, &clip_, &area)) return;
    const std::size_t w = static_cast<std::size_t>(s.src.w);
    for (int py = area.y; py < area.y + area.h; ++py) {
        const std::uint32_t* from = &s.pixels[static_cast<std::size_t>(s.src.y + py - dst.y) * w +
                                              s.src.x + area.x - dst.x];
        std::uint32_t* to = row_of(canvas_, py) + area.x;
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

void Drawing::draw_caret(const Caret& caret) {
    const int cell_w = shape_.cell_w, cell_h = shape_.cell_h;
    const int bar = std::max(1, cell_h / 8);
    fill(caret.x * cell_w, caret.y * cell_h + cell_h - bar, cell_w, bar, caret.fg);
}

// Cell i's layers in the order they were put; or its look, copied whole, where it has one.
inline void Drawing::draw_cell(std::size_t i, int x, int y) {
    if (drawn_[i].layers.empty()) return;
    if (const Stamp* look = look_of(i, x, y)) return draw_stamp(x, y, *look, 0xFFFFFFFF);
    for (const Layer& layer : drawn_[i].layers)
        draw_stamp(x, y, pictures_.stamp(layer.code, layer.fg), layer.fg);
}

bool Drawing::caret_inside(const std::optional<Caret>& caret) const {
    return caret && caret->x >= 0 && caret->y >= 0 && caret->x < drawn_w_ && caret->y < drawn_h_;
}

// The whole frame from the drawn cells: backgrounds first, then every cell's layers row by
// row, then the caret.
void Drawing::draw_whole() {
    const int cell_w = shape_.cell_w, cell_h = shape_.cell_h;
    clear_black();
    set_clip(nullptr);

    // Backgrounds a run of equal cells at a time, so that a tile overhanging into the next
    // cell is not painted over by that cell's background.
    for (int y = 0; y < drawn_h_; ++y) {
        const Cell* row = &drawn_[static_cast<std::size_t>(y) * drawn_w_];
        int x = 0;
        while (x < drawn_w_) {
            const color_t bg = row[x].bg;
            int end = x + 1;
            while (end < drawn_w_ && row[end].bg == bg) ++end;
            if (bg != OPAQUE_BLACK) fill(x * cell_w, y * cell_h, (end - x) * cell_w, cell_h, bg);
            x = end;
        }
    }

    // Then every cell's layers in the order they were put, row by row, left to right:
    // a glyph printed next to a tile lies on the tile's overhang.
    for (int y = 0; y < drawn_h_; ++y)
        for (int x = 0; x < drawn_w_; ++x)
            draw_cell(static_cast<std::size_t>(y) * drawn_w_ + x, x, y);

    if (caret_inside(drawn_caret_)) draw_caret(*drawn_caret_);
    updated_.assign(1, SDL_Rect{0, 0, drawn_w_ * cell_w, drawn_h_ * cell_h});
}

inline void Drawing::mark(int x, int y, const Reach& r) {
    for_cells(x, y, r, [&](std::size_t i) { dirty_[i] = 1; });
}

// Cells [a, b) of row y drawn again, clipped to them, with every operation a whole frame
// makes there, in the same order: the cells' backgrounds, the layers of every cell whose
// drawing reaches them, and the caret.
void Drawing::draw_run(int y, int a, int b) {
    const int cell_w = shape_.cell_w, cell_h = shape_.cell_h;
    const SDL_Rect area{a * cell_w, y * cell_h, (b - a) * cell_w, cell_h};
    set_clip(&area);
    updated_.push_back(area);
    const Cell* row = &drawn_[static_cast<std::size_t>(y) * drawn_w_];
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
    const int y0 = std::max(0, y - most_.down), y1 = std::min(drawn_h_ - 1, y + most_.up);
    const int x0 = std::max(0, a - most_.right), x1 = std::min(drawn_w_ - 1, b - 1 + most_.left);
    for (int cy = y0; cy <= y1; ++cy) {
        for (int cx = x0; cx <= x1; ++cx) {
            const std::size_t i = static_cast<std::size_t>(cy) * drawn_w_ + cx;
            const Reach& r = reach_[i];
            if (cy + r.down < y || cy - r.up > y || cx + r.right < a || cx - r.left >= b) continue;
            draw_cell(i, cx, cy);
        }
    }
    if (caret_inside(drawn_caret_) && drawn_caret_->y == y && drawn_caret_->x >= a &&
        drawn_caret_->x < b)
        draw_caret(*drawn_caret_);
}

// Counts, for each cell, the other cells whose drawing reaches into it.
void Drawing::count_cover() {
    cover_.assign(drawn_.size(), 0);
    most_ = Reach{};
    for (int y = 0; y < drawn_h_; ++y) {
        for (int x = 0; x < drawn_w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * drawn_w_ + x;
            if (reach_[i] == Reach{}) continue;
            widen(most_, reach_[i]);
            for_cells(x, y, reach_[i], [&](std::size_t j) {
                if (j != i && cover_[j] < UINT16_MAX) ++cover_[j];
            });
        }
    }
}

// Takes in the cells that changed since the last showing (every cell, when `whole`),
// marking what they drew before and draw now; false when none changed.
bool Drawing::take_in(const Grid& grid, bool whole) {
    if (!whole) dirty_.assign(drawn_.size(), 0);
    bool changed = false, moved = !reach_known_;
    for (int y = 0; y < drawn_h_; ++y) {
        for (int x = 0; x < drawn_w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * drawn_w_ + x;
            const Cell& now = grid.at(x, y);
            const bool same = now == drawn_[i];
            if (same && reach_known_) continue;
            changed = true;
            // What it drew before is wiped, and what it draws now shown, wherever they reach.
            if (!whole) mark(x, y, reach_[i]);
            if (!same) drawn_[i] = now;
            Reach spills;
            for (const Layer& layer : now.layers)
                widen(spills, reach_of(pictures_.stamp(layer.code, layer.fg)));
            if (spills != reach_[i]) moved = true;
            reach_[i] = spills;
            if (!whole) mark(x, y, spills);
        }
    }
    reach_known_ = true;
    if (moved) count_cover();
    return changed;
}

// Draws the marked cells again, a run of nearby cells in a row at a time.
void Drawing::draw_marked() {
    updated_.clear();
    for (int y = 0; y < drawn_h_; ++y) {
        const unsigned char* row = &dirty_[static_cast<std::size_t>(y) * drawn_w_];
        int x = 0;
        while (x < drawn_w_) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int a = x;
            int b = x + 1;
            for (int gap = 0; b + gap < drawn_w_ && gap <= RUN_GAP;) {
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

void Drawing::drop_frame() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (frame_surface_) SDL_FreeSurface(frame_surface_);
    frame_surface_ = nullptr;
    canvas_ = nullptr;
    frame_lost_ = true;
}

// Makes ready what this showing draws on; false when no frame can be kept between showings,
// and every showing draws the whole scene (or, in software, when there is nothing to draw
// on at all).
bool Drawing::aim_at_frame(bool& drawable) {
    drawable = true;
    if (renderer_) {
        if (!frame_) {
            frame_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  shape_.width_px(), shape_.height_px());
            if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
            frame_lost_ = true;
        }
        if (frame_ && SDL_SetRenderTarget(renderer_, frame_) != 0) drop_frame();
        return frame_ != nullptr;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        drawable = false;
        return false;
    }
    // The window's own pixels, when they are the frame's size and a format drawn in
    // straight; else a surface of the frame's own, shown scaled to the window.
    SDL_Surface* target = surface;
    if (surface->w != shape_.width_px() || surface->h != shape_.height_px() || !is_xrgb(surface)) {
        if (!frame_surface_)
            frame_surface_ = SDL_CreateRGBSurfaceWithFormat(
                0, shape_.width_px(), shape_.height_px(), 32, SDL_PIXELFORMAT_RGB888);
        target = frame_surface_;
    }
    if (!target) {
        drawable = false;
        return false;
    }
    // A window surface made again (the window was resized) holds nothing yet.
    if (target != canvas_) frame_lost_ = true;
    canvas_ = target;
    return true;
}

// Shows what was drawn in the window.
void Drawing::show_frame() {
    if (renderer_) {
        if (frame_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        }
        if (options_.keep_pixels) keep_frame_pixels();
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (canvas_ != surface) {
        // Scaled as the window's size allows, keeping the cells' shape, on black.
        const double scale = std::min(static_cast<double>(surface->w) / canvas_->w,
                                      static_cast<double>(surface->h) / canvas_->h);
        const int w = std::max(1, static_cast<int>(canvas_->w * scale));
        const int h = std::max(1, static_cast<int>(canvas_->h * scale));
        SDL_Rect to{(surface->w - w) / 2, (surface->h - h) / 2, w, h};
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_BlitScaled(canvas_, nullptr, surface, &to);
        updated_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    }
    if (options_.keep_pixels) keep_frame_pixels();
    SDL_UpdateWindowSurfaceRects(window_, updated_.data(), static_cast<int>(updated_.size()));
}

// Takes the scene in and draws what it changed; false when nothing did, and there is
// nothing new to show.
bool Drawing::render(const Grid& grid, const std::vector<TileRange>& registered,
                     const std::optional<Caret>& caret) {
    // Other tiles may stand for the code points now: every cell is measured and drawn again.
    if (pictures_.take_tiles(registered)) pictures_changed();
    bool drawable = true;
    const bool kept = aim_at_frame(drawable);
    if (!drawable) return false;
    if (grid.width() != drawn_w_ || grid.height() != drawn_h_) {
        drawn_w_ = grid.width();
        drawn_h_ = grid.height();
        drawn_.assign(static_cast<std::size_t>(drawn_w_) * drawn_h_, Cell{});
        reach_.assign(drawn_.size(), Reach{});
        reach_known_ = false;
        frame_lost_ = true;
    }
    const bool whole = !kept || frame_lost_;
    bool drew = take_in(grid, whole);
    if (caret != drawn_caret_) {
        drew = true;
        if (!whole && caret_inside(drawn_caret_)) mark(drawn_caret_->x, drawn_caret_->y, {});
        drawn_caret_ = caret;
        if (!whole && caret_inside(drawn_caret_)) mark(drawn_caret_->x, drawn_caret_->y, {});
    }
    if (whole) {
        draw_whole();
        drew = true;
    } else if (drew) {
        draw_marked();
    }
    frame_lost_ = !kept;
    has_drawn_ = true;
    if (drew) show_frame();
    return drew;
}

// Draws the kept cells whole again, for a window uncovered or reset.
void Drawing::repaint() {
    if (!window_ || !has_drawn_) return;
    bool drawable = true;
    const bool kept = aim_at_frame(drawable);
    if (!drawable) return;
    draw_whole();
    frame_lost_ = !kept;
    show_frame();
}

// The window's pixels as shown, as 0xAARRGGBB.
void Drawing::keep_frame_pixels() {
    int w = 0, h = 0;
    bool read = false;
    if (renderer_) {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
            pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        pixels_.data(), w * 4) == 0;
        }
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        w = surface->w;
        h = surface->h;
        pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        read = SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4) == 0;
    }
    if (!read) {
        pixels_.clear();
        w = h = 0;
    }
    pixels_w_ = w;
    pixels_h_ = h;
}

}  // namespace cellterm::sdl
