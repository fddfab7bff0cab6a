#include "cellterm/grid.hpp"

#include <algorithm>

namespace cellterm {

Grid::Grid(int width, int height) {
    reset(width, height, 0xFF000000);
}

void Grid::reset(int width, int height, color_t bg) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                  Cell{bg, {}});
}

void Grid::add_layer(int x, int y, Layer layer, bool compose) {
    if (!contains(x, y)) return;
    auto& layers = at(x, y).layers;
    if (!compose) {
        layers.assign(1, layer);
        return;
    }
    if (!layers.empty() && layers.back() == layer) return;
    if (layers.size() >= MAX_LAYERS) layers.erase(layers.begin());
    layers.push_back(layer);
}

void Grid::set_bg(int x, int y, color_t bg) {
    if (contains(x, y)) at(x, y).bg = bg;
}

void Grid::clear_cell(int x, int y, color_t bg) {
    if (!contains(x, y)) return;
    Cell& cell = at(x, y);
    cell.bg = bg;
    cell.layers.clear();
}

void Grid::clear(color_t bg) {
    for (Cell& cell : cells_) {
        cell.bg = bg;
        cell.layers.clear();
    }
}

void Grid::clear_area(int x, int y, int w, int h, color_t bg) {
    if (w <= 0 || h <= 0) return;
    // Work in 64 bits so a huge width or height cannot overflow the far edge.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, width_);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, height_);
    for (long long cy = y0; cy < y1; ++cy)
        for (long long cx = x0; cx < x1; ++cx)
            clear_cell(static_cast<int>(cx), static_cast<int>(cy), bg);
}

}  // namespace cellterm
