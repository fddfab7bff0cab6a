#include "cellterm/grid.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace cellterm {
namespace {

constexpr color_t BLACK = 0xFF000000;
constexpr color_t DARK = 0xFF181818;

TEST(GridTest, CompositionStacksAndReplacement) {
    Grid g(4, 2);
    const Layer icon{0x1100, 0xFF4040FF}, player{0x110F, 0xFFBF0000};
    g.add_layer(0, 0, icon, true);
    g.add_layer(0, 0, player, true);
    EXPECT_EQ(g.at(0, 0).layers, (std::vector<Layer>{icon, player}));

    g.add_layer(0, 0, player, true);  // the same again on top: not stacked
    EXPECT_EQ(g.at(0, 0).layers.size(), 2u);
    g.add_layer(0, 0, Layer{0x110F, 0xFFFFFFFF}, true);  // another colour is another layer
    EXPECT_EQ(g.at(0, 0).layers.size(), 3u);

    g.add_layer(0, 0, icon, false);  // without composition the cell holds just the new layer
    EXPECT_EQ(g.at(0, 0).layers, std::vector<Layer>{icon});

    g.add_layer(-1, 0, icon, true);  // outside: ignored
    g.add_layer(4, 1, icon, true);
    EXPECT_TRUE(g.at(3, 1).layers.empty());
}

TEST(GridTest, StacksAreCappedDroppingTheOldest) {
    Grid g(1, 1);
    for (char32_t c = 1; c <= MAX_LAYERS + 3; ++c) g.add_layer(0, 0, Layer{c, BLACK}, true);
    const auto& layers = g.at(0, 0).layers;
    ASSERT_EQ(layers.size(), MAX_LAYERS);
    EXPECT_EQ(layers.front().code, 4u);
    EXPECT_EQ(layers.back().code, MAX_LAYERS + 3);
}

// Fills every cell with one layer and `bg`, runs `clear`, and returns which cells were cleared
// as rows of '#' (cleared) and '.' (kept).
template <typename F>
std::vector<std::string> cleared_map(int w, int h, F clear) {
    Grid g(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            g.add_layer(x, y, Layer{U'a', BLACK}, true);
            g.set_bg(x, y, BLACK);
        }
    clear(g);
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const Cell& c = g.at(x, y);
            const bool cleared = c.layers.empty() && c.bg == DARK;
            EXPECT_TRUE(cleared || (c.layers.size() == 1 && c.bg == BLACK));
            row += cleared ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GridTest, ClearAreaIsClippedToTheGrid) {
    // The text area's clear reaches past the window's right and bottom edges.
    const auto rows = cleared_map(102, 30, [](Grid& g) { g.clear_area(35, 2, 100, 27, DARK); });
    for (int y = 0; y < 30; ++y) {
        const bool inside = y >= 2 && y <= 28;
        EXPECT_EQ(rows[y], std::string(35, '.') + std::string(67, inside ? '#' : '.')) << y;
    }

    const std::vector<std::string> corner = {"##..", "##..", "...."};
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(-5, -1, 7, 3, DARK); }), corner);
    const std::vector<std::string> far = {"....", ".###", ".###"};
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(1, 1, INT_MAX, INT_MAX, DARK); }), far);
    const std::vector<std::string> all(3, "####");
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear(DARK); }), all);
    const std::vector<std::string> none(3, "....");
    for (auto [w, h] : {std::pair{0, 3}, {3, 0}, {-2, 5}, {5, -1}})
        EXPECT_EQ(cleared_map(4, 3, [&](Grid& g) { g.clear_area(0, 0, w, h, DARK); }), none);
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(4, 0, 9, 9, DARK); }), none);
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(INT_MIN, 0, INT_MAX, 9, DARK); }), none);
}

}  // namespace
}  // namespace cellterm
