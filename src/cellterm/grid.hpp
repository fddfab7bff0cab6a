// The scene: a grid of cells. Each cell has a background and a stack of
// layers (tiles or glyphs), drawn bottom to top.
#pragma once

#include <cstddef>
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

    Cell& at(int x, int y) { return cells_[index(x, y)]; }
    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }

    // Resizes to width x height; every cell becomes empty with background `bg`.
    void reset(int width, int height, color_t bg);

    // Puts a layer in a cell (ignored outside the grid). With `compose` the layer goes on top
    // of what the cell holds, unless it equals the top layer; without, it replaces the stack.
    void add_layer(int x, int y, Layer layer, bool compose);
    void set_bg(int x, int y, color_t bg);
    // Empties the cell and gives it background `bg`.
    void clear_cell(int x, int y, color_t bg);
    void clear(color_t bg);
    // Empties the rectangle clipped to the grid; w or h <= 0 clears nothing.
    void clear_area(int x, int y, int w, int h, color_t bg);

    bool operator==(const Grid&) const = default;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace cellterm
