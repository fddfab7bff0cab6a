/*
 * Checks `Grid`, where each cell holds a stack of layers (a code and a colour) and a background.
 * With composition on, `add_layer` pushes onto the stack unless the new layer equals the top one,
 * and stacks are capped at `MAX_LAYERS`. Without composition, the new layer replaces the stack.
 * The clearing calls are clipped to the grid, including at extreme int bounds. `mark` records a
 * baseline that `as_marked` rebuilds after any later changes. Marks are not copied, assigned or
 * compared.
 */
#include "cellterm/grid.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace cellterm {
namespace {

// `BLACK` is the fill used before clearing and `DARK` the clear colour, so a cleared cell can be
// told apart by its background.
constexpr color_t BLACK = 0xFF000000;
constexpr color_t DARK = 0xFF181818;

TEST(GridTest, CompositionStacksAndReplacement) {
    Grid g(4, 2);
    const Layer icon{0x1100, 0xFF4040FF}, player{0x110F, 0xFFBF0000};
    g.add_layer(0, 0, icon, true);
    g.add_layer(0, 0, player, true);
    EXPECT_EQ(g.at(0, 0).layers, (std::vector<Layer>{icon, player}));

    // Equality with the top layer covers both code and colour, which is why the white player below
    // counts as a new layer.
    g.add_layer(0, 0, player, true);  // the same again on top: not stacked
    EXPECT_EQ(g.at(0, 0).layers.size(), 2u);
    g.add_layer(0, 0, Layer{0x110F, 0xFFFFFFFF}, true);  // another colour is another layer
    EXPECT_EQ(g.at(0, 0).layers.size(), 3u);

    g.add_layer(0, 0, icon, false);  // without composition the cell holds just the new layer
    EXPECT_EQ(g.at(0, 0).layers, std::vector<Layer>{icon});

    // Coordinates outside the grid do nothing, and the check on (3,1) shows that (4,1) is not
    // wrapped or clamped onto the last cell.
    g.add_layer(-1, 0, icon, true);  // outside: ignored
    g.add_layer(4, 1, icon, true);
    EXPECT_TRUE(g.at(3, 1).layers.empty());
}

TEST(GridTest, StacksAreCappedDroppingTheOldest) {
    Grid g(1, 1);
    // Codes 1 to MAX_LAYERS+3 are pushed, so the three oldest (1, 2, 3) are dropped and the stack
    // starts at 4.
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
            // Each cell must be either fully cleared or fully untouched, so a clear that empties
            // layers but keeps the background fails here.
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
    // The area spans x -5..1 and y -1..1, which clipped to the grid leaves x 0..1 and y 0..1.
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(-5, -1, 7, 3, DARK); }), corner);
    const std::vector<std::string> far = {"....", ".###", ".###"};
    // INT_MAX sizes must clip to the far edges without the end coordinate overflowing.
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(1, 1, INT_MAX, INT_MAX, DARK); }), far);
    const std::vector<std::string> all(3, "####");
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear(DARK); }), all);
    const std::vector<std::string> none(3, "....");
    // A zero or negative width or height clears nothing.
    for (auto [w, h] : {std::pair{0, 3}, {3, 0}, {-2, 5}, {5, -1}})
        EXPECT_EQ(cleared_map(4, 3, [&](Grid& g) { g.clear_area(0, 0, w, h, DARK); }), none);
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(4, 0, 9, 9, DARK); }), none);
    // INT_MIN plus INT_MAX ends at column -2, so nothing in the grid is reached and the sum must
    // not overflow.
    EXPECT_EQ(cleared_map(4, 3, [](Grid& g) { g.clear_area(INT_MIN, 0, INT_MAX, 9, DARK); }), none);
}

// A grid with something in every cell, and tiles stacked in a few.
Grid drawn_grid() {
    Grid g(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // Codes differ per cell and backgrounds alternate by column, so a rebuild that moves
            // or mixes cells shows up.
            g.add_layer(x, y, Layer{static_cast<char32_t>(U'a' + x + y), BLACK}, true);
            g.set_bg(x, y, x % 2 == 0 ? BLACK : DARK);
        }
    g.add_layer(1, 1, Layer{0x1100, DARK}, true);
    g.add_layer(1, 1, Layer{0x110F, BLACK}, true);
    return g;
}

TEST(GridTest, AMarkedGridCanBeRebuiltAsItWasMarked) {
    struct Case {
        const char* name;
        void (*change)(Grid&);
    };
    const Case cases[] = {
        {"a layer on top",
         [](Grid& g) {
             g.add_layer(2, 2, Layer{U'z', DARK}, true);
         }},
        {"a layer alone",
         [](Grid& g) {
             g.add_layer(1, 1, Layer{U'z', DARK}, false);
         }},
        {"a background", [](Grid& g) { g.set_bg(0, 0, DARK); }},
        {"one cell cleared", [](Grid& g) { g.clear_cell(1, 1, BLACK); }},
        {"an area cleared", [](Grid& g) { g.clear_area(1, 0, 3, 9, DARK); }},
        {"all cleared", [](Grid& g) { g.clear(DARK); }},
        {"cleared, then drawn again",
         [](Grid& g) {
             g.clear(BLACK);
             for (int x = 0; x < 6; ++x) g.add_layer(x, 3, Layer{U'q', DARK}, true);
         }},
        {"the same cell changed many times",
         [](Grid& g) {
             for (char32_t c = U'a'; c <= U'z'; ++c) g.add_layer(3, 3, Layer{c, DARK}, true);
             g.clear_cell(3, 3, DARK);
             g.add_layer(3, 3, Layer{U'!', DARK}, true);
         }},
        {"made smaller", [](Grid& g) { g.resize(3, 2, DARK); }},
        {"made larger, then drawn on",
         [](Grid& g) {
             g.resize(9, 5, DARK);
             g.add_layer(8, 4, Layer{U'z', DARK}, true);
             g.add_layer(0, 0, Layer{U'z', DARK}, true);
         }},
        {"reset", [](Grid& g) { g.reset(2, 2, DARK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g = drawn_grid();
        // Changes made before `mark` belong to the baseline that `as_marked` must give back.
        g.add_layer(5, 3, Layer{U'~', DARK}, true);  // changes before the mark are the mark's
        g.mark();
        const Grid at_mark = g;
        c.change(g);
        // The rebuild must undo every kind of change, including resize and reset, which change the
        // grid's size.
        EXPECT_EQ(g.as_marked(), at_mark);
        // Marked again, the grid starts over from what it holds then.
        const Grid changed = g;
        // A second mark replaces the baseline with the grid as it is now, so later clears and
        // layers are undone back to `changed`.
        g.mark();
        EXPECT_EQ(g.as_marked(), changed);
        g.clear_area(0, 0, 2, 2, DARK);
        g.add_layer(0, 0, Layer{U'#', BLACK}, true);
        EXPECT_EQ(g.as_marked(), changed);
    }
}

TEST(GridTest, MarksBelongToTheGridAlone) {
    Grid g = drawn_grid();
    EXPECT_EQ(g.marks(), 0u);
    g.clear(DARK);
    // With no mark, `as_marked` returns the grid as it is.
    EXPECT_EQ(g.as_marked(), g);  // never marked: it is what it is
    g.mark();
    g.mark();
    EXPECT_EQ(g.marks(), 2u);
    g.add_layer(0, 0, Layer{U'x', BLACK}, true);

    // Copying drops the marks, so the copy's `as_marked` equals the copy even though `g` has two
    // marks.
    const Grid copy = g;  // a copy is the grid as it is now, unmarked
    EXPECT_EQ(copy.marks(), 0u);
    EXPECT_EQ(copy.as_marked(), copy);
    EXPECT_EQ(copy, g);  // the marks take no part in comparing
    EXPECT_NE(g.as_marked(), g);

    Grid assigned = drawn_grid();
    assigned.mark();
    assigned.clear(BLACK);
    // Assignment removes the target's own marks and does not take `g`'s, so `as_marked` gives `g`
    // as it is now.
    assigned = g;
    EXPECT_EQ(assigned.marks(), 0u);
    EXPECT_EQ(assigned.as_marked(), g);
}

}  // namespace
}  // namespace cellterm
