// How the SDL window is drawn, and the drawing of its frames: software into the window's own
// surface, or a renderer (an accelerated one, or whichever SDL_RENDER_DRIVER names) into a
// texture kept between showings; each showing draws only the cells that changed, or the whole
// scene when the kept frame was lost. Only the SDL backend's files include this header.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cellterm/backend.hpp"
#include "cellterm/grid.hpp"
#include "cellterm/sdl_options.hpp"
#include "cellterm/sdl_pictures.hpp"

namespace cellterm::sdl {

// With no display SDL falls back to drawing offscreen; a game nobody can see must say so
// instead, unless SDL_VIDEODRIVER asked for exactly that.
bool draws_offscreen_unasked();

class Drawing {
  public:
    Drawing(const WindowShape& shape, const SdlOptions& options, Pictures& pictures)
        : shape_(shape), options_(options), pictures_(pictures) {}
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Chooses how `window` is drawn, as the options, SDL_RENDER_DRIVER and the machine ask;
    // false, saying why, when it cannot be drawn in at all.
    bool open(SDL_Window* window, std::string& error);
    // Lets go of the renderer, the kept frame and the cells drawn (the pictures must be let go
    // first: their textures belong to the renderer).
    void close();
    // After the window's size changed: the kept frame has the old size.
    void fit_window();
    // After the pictures' sizes may have changed (another font, another cell size): the next
    // showing draws everything and measures again how far each cell's drawing spills.
    void pictures_changed();
    // The next showing draws the whole scene.
    void forget_frame() { frame_lost_ = true; }
    // Lets go of the kept frame (the renderer lost it, or it has the old size).
    void drop_frame();

    // Takes the scene in and draws what it changed; false when nothing did, and there is
    // nothing new to show.
    bool render(const Grid& grid, const std::vector<TileRange>& registered,
                const std::optional<Caret>& caret);
    // Draws the kept cells whole again, for a window uncovered or reset.
    void repaint();

    // The last shown frame's pixels (when the options keep them), as 0xAARRGGBB, and its size.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    int pixels_w() const { return pixels_w_; }
    int pixels_h() const { return pixels_h_; }
    // The renderer drawing the window, or "window surface" when there is none.
    std::string renderer_name() const;

  private:
    template <typename Visit>
    void for_cells(int x, int y, const Reach& r, Visit visit) const;
    const Stamp* look_of(std::size_t i, int x, int y);
    Reach reach_of(const Stamp& s) const;
    void set_clip(const SDL_Rect* area);
    void clear_black();
    void fill(int x, int y, int w, int h, color_t c);
    void draw_stamp(int cx, int cy, const Stamp& s, color_t fg);
    void draw_caret(const Caret& caret);
    void draw_cell(std::size_t i, int x, int y);
    bool caret_inside(const std::optional<Caret>& caret) const;
    void draw_whole();
    void mark(int x, int y, const Reach& r);
    void draw_run(int y, int a, int b);
    void count_cover();
    bool take_in(const Grid& grid, bool whole);
    void draw_marked();
    bool aim_at_frame(bool& drawable);
    void show_frame();
    void keep_frame_pixels();

    const WindowShape& shape_;
    const SdlOptions& options_;
    Pictures& pictures_;

    SDL_Window* window_ = nullptr;
    // How the frame is drawn. In software, straight into the window's surface, which keeps its
    // pixels from one showing to the next. Through a renderer (an accelerated one, or any asked
    // for), into a texture kept between showings and copied to the window at each.
    SDL_Renderer* renderer_ = nullptr;  // null: drawn in the window's surface

    // The frame kept between showings.
    SDL_Texture* frame_ = nullptr;          // through a renderer
    SDL_Surface* canvas_ = nullptr;         // in software: the surface drawn in this showing
    SDL_Surface* frame_surface_ = nullptr;  // in software, when the window's surface cannot be
                                            // drawn in straight (another size or format)
    SDL_Rect clip_{};                       // in software: where drawing lands
    std::vector<SDL_Rect> updated_;         // in software: the parts of the window drawn again
    bool frame_lost_ = true;                // the next showing draws everything

    // What the frame shows: each cell as last drawn, how far its drawing spills, and how many
    // other cells' drawings reach into it.
    int drawn_w_ = 0, drawn_h_ = 0;
    std::vector<Cell> drawn_;
    std::vector<Reach> reach_;
    bool reach_known_ = false;  // false once the pictures' sizes may have changed
    std::vector<std::uint16_t> cover_;
    Reach most_;  // the farthest any drawn cell spills
    std::optional<Caret> drawn_caret_;
    bool has_drawn_ = false;
    std::vector<unsigned char> dirty_;  // for each cell: draw it again

    std::vector<std::uint32_t> pixels_;
    int pixels_w_ = 0, pixels_h_ = 0;
};

}  // namespace cellterm::sdl
