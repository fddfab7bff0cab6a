/*
 * Holds the cell grid and, after each mark, records the first change to every cell so that the
 * grid as last marked can be rebuilt. Each change checks bounds and skips changes that would alter
 * nothing before calling keep, which saves the cell's old contents into a reusable list of
 * entries. A per-cell mark number tells keep whether the cell was already saved. reset and resize
 * instead keep the whole marked grid through keep_all, because entries indexed for the old width
 * would no longer fit. as_marked starts from that whole copy, or else from the current cells with
 * the kept entries written back over them.
 */
#include "cellterm/grid.hpp"

#include <algorithm>

namespace cellterm {

Grid::Grid(int width, int height) {
    reset(width, height, 0xFF000000);
}

void Grid::reset(int width, int height, color_t bg) {
    // Must run while cells_ still has its old size, because as_marked reads the entries against
    // it.
    keep_all();
    // Negative sizes become zero.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                  Cell{bg, {}});
}

void Grid::resize(int width, int height, color_t bg) {
    keep_all();
    Grid resized;
    resized.reset(width, height, bg);
    // Copies the overlap only: going from 80x25 to 60x30 keeps the top-left 60x25 cells.
    for (int y = 0; y < std::min(height_, resized.height_); ++y)
        for (int x = 0; x < std::min(width_, resized.width_); ++x)
            resized.cells_[resized.index(x, y)] = std::move(cells_[index(x, y)]);
    width_ = resized.width_;
    height_ = resized.height_;
    cells_ = std::move(resized.cells_);
}

void Grid::add_layer(int x, int y, Layer layer, bool compose) {
    if (!contains(x, y)) return;
    const std::size_t i = index(x, y);
    auto& layers = cells_[i].layers;
    if (!compose) {
        // A cell already holding exactly this one layer is left as it is, so it creates no history
        // entry.
        if (layers.size() == 1 && layers.front() == layer) return;
        keep(i);
        layers.assign(1, layer);
        return;
    }
    if (!layers.empty() && layers.back() == layer) return;
    keep(i);
    // At MAX_LAYERS (8) the bottom layer is dropped to make room.
    if (layers.size() >= MAX_LAYERS) layers.erase(layers.begin());
    layers.push_back(layer);
}

void Grid::set_bg(int x, int y, color_t bg) {
    if (!contains(x, y)) return;
    const std::size_t i = index(x, y);
    if (cells_[i].bg == bg) return;
    keep(i);
    cells_[i].bg = bg;
}

void Grid::clear_cell(int x, int y, color_t bg) {
    if (!contains(x, y)) return;
    const std::size_t i = index(x, y);
    Cell& cell = cells_[i];
    if (cell.bg == bg && cell.layers.empty()) return;
    // The cell's layers move into history instead of being copied, since they are cleared just
    // below.
    keep(i, true);
    cell.bg = bg;
    cell.layers.clear();
}

void Grid::clear(color_t bg) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) clear_cell(x, y, bg);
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

// --- the grid as it was when last marked ---

void Grid::mark() {
    // Raising the counter makes every kept[i] stale at once, so nothing has to be cleared per
    // cell.
    ++history_.marks;
    history_.used = 0;
    history_.whole.reset();
    if (history_.kept.size() != cells_.size()) history_.kept.assign(cells_.size(), 0);
}

void Grid::keep(std::size_t i, bool emptying) {
    History& h = history_;
    // Nothing is kept before the first mark, or once a whole copy already holds the marked grid.
    if (h.marks == 0 || h.whole || h.kept[i] == h.marks) return;
    h.kept[i] = h.marks;
    // Entries are reused across marks; only `used` is reset, so their vectors keep their capacity.
    if (h.used == h.cells.size()) h.cells.emplace_back();
    auto& [index, kept] = h.cells[h.used++];
    index = i;
    kept.bg = cells_[i].bg;
    // A cell about to be emptied hands its layers over and takes the room of an entry kept at
    // an earlier mark, so keeping what the text area clears and redraws allocates nothing.
    if (emptying)
        kept.layers.swap(cells_[i].layers);
    else
        kept.layers = cells_[i].layers;
}

void Grid::keep_all() {
    if (history_.marks == 0 || history_.whole) return;
    history_.whole = std::make_shared<const Grid>(as_marked());
}

Grid Grid::as_marked() const {
    Grid marked;
    as_marked(marked);
    return marked;
}

void Grid::as_marked(Grid& into) const {
    // A whole copy already is the marked grid, so the per-cell entries are not applied on top of
    // it.
    const Grid& base = history_.whole ? *history_.whole : *this;
    into.width_ = base.width_;
    into.height_ = base.height_;
    into.cells_ = base.cells_;
    into.history_ = History{};
    if (history_.whole) return;
    for (std::size_t k = 0; k < history_.used; ++k)
        into.cells_[history_.cells[k].first] = history_.cells[k].second;
}

}  // namespace cellterm
