// The scene: a grid of cells. Each cell has a background and a stack of
// layers (tiles or glyphs), drawn bottom to top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"

namespace cellterm {

struct Layer {
    char32_t code = 0;  // a tile's code point or a glyph
    color_t fg = 0xFFFFFFFF;
    bool operator==(const Layer&) const = default;
};

struct Cell {
    color_t bg = 0xFF000000;
    std::vector<Layer> layers;
    bool operator==(const Cell&) const = default;
};

// A cell keeps at most this many layers; the oldest go first. Redrawing a frame
// piece over itself never stacks (an identical top layer is not added again).
inline constexpr std::size_t MAX_LAYERS = 8;

class Grid {
  public:
    Grid() = default;
    Grid(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Cells change only through the operations below, so a marked grid sees every change.
    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }

    // Resizes to width x height; every cell becomes empty with background `bg`.
    void reset(int width, int height, color_t bg);
    // Resizes to width x height keeping every cell that still fits; new cells are empty with
    // background `bg`.
    void resize(int width, int height, color_t bg);

    // Puts a layer in a cell (ignored outside the grid). With `compose` the layer goes on top
    // of what the cell holds, unless it equals the top layer; without, it replaces the stack.
    void add_layer(int x, int y, Layer layer, bool compose);
    void set_bg(int x, int y, color_t bg);
    // Empties the cell and gives it background `bg`.
    void clear_cell(int x, int y, color_t bg);
    void clear(color_t bg);
    // Empties the rectangle clipped to the grid; w or h <= 0 clears nothing.
    void clear_area(int x, int y, int w, int h, color_t bg);

    // --- the grid as it was when last marked ---
    // The terminal marks its grid each time the grid is shown. From the first mark on, the
    // first change to a cell after a mark keeps what the cell held, so the grid as it was at
    // the last mark can be rebuilt later, at a cost in proportion to the cells changed since;
    // marking costs nothing. A copy of a grid starts unmarked.
    void mark();
    std::uint64_t marks() const { return history_.marks; }
    // The grid as it was at the last mark (the grid as it is, if it was never marked).
    Grid as_marked() const;
    // The same, written over `into` so that its cells' room is reused.
    void as_marked(Grid& into) const;

    // Two grids are equal when they show the same; their marks do not count.
    bool operator==(const Grid&) const = default;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    // Keeps what cell i holds, if this is its first change since the last mark. With
    // `emptying`, the cell's layers may be left in any state: the caller empties them.
    void keep(std::size_t i, bool emptying = false);
    // Keeps the whole marked grid, before a change of size.
    void keep_all();

    struct History {
        std::uint64_t marks = 0;          // 0: never marked, nothing is kept
        std::vector<std::uint64_t> kept;  // per cell: the mark at which it was last kept
        std::vector<std::pair<std::size_t, Cell>> cells;  // (index, cell as marked); reused
        std::size_t used = 0;                             // entries of `cells` in use
        std::shared_ptr<const Grid> whole;  // the marked grid, kept whole when the size changed

        History() = default;
        // What a grid remembers belongs to that grid alone: a copy starts unmarked.
        History(const History&) {}
        History& operator=(const History&) {
            marks = 0;
            kept.clear();
            cells.clear();
            used = 0;
            whole.reset();
            return *this;
        }
        bool operator==(const History&) const { return true; }
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    History history_;
};

}  // namespace cellterm
