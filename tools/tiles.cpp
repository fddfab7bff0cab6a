/*
 * Draws each tile of a tileset as a greyscale image and pastes them into one sheet. draw_tileset
 * walks every place index. draw_tile turns the index into a name through kNames and calls that
 * tile's builder. Each builder paints a fresh clear image through a few shared helpers (art,
 * shaded_ellipse, spike, conifer and Image's line and fill_rect); later strokes overwrite earlier
 * ones, so the order of calls decides what lies in front. Water and frame tiles come from one
 * parameterised builder each, driven by Shore flags or Side values, so their edges line up with
 * neighbouring tiles. Soil and tall grass draw from a Random seeded with a fixed number.
 */
#include "tiles.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace tiles {

using picture::grey;
using picture::Image;
using picture::Random;
using picture::Rgba;

// Searches kNames from the start and returns the first index whose name matches. An empty name
// returns -1 before the search, and a name not found also gives -1.
int place_of(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kPlaces; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

namespace {

// Every full_art row literal below is 16 characters long and is checked against N, so hand-drawn
// tiles require N to be 16.
constexpr int N = kTileSize;

// Tones of the sheet. Tiles are tinted by multiplying, so white takes the full
// colour and the greys give darker shades of it; black stays black whatever the tint.
constexpr Rgba W = grey(255);  // '#'
constexpr Rgba O = grey(220);  // 'o'
constexpr Rgba P = grey(185);  // '+'
constexpr Rgba E = grey(150);  // '='
constexpr Rgba D = grey(115);  // '-'
constexpr Rgba K = grey(80);   // ':'
constexpr Rgba X = grey(0);    // 'x'

// Maps one art character to its grey. art() skips '.' itself, so it never asks for that case. Any
// other character throws logic_error when the tile is drawn, so a typo fails loudly instead of
// producing a wrong pixel.
Rgba tone(char c) {
    switch (c) {
        case '#':
            return W;
        case 'o':
            return O;
        case '+':
            return P;
        case '=':
            return E;
        case '-':
            return D;
        case ':':
            return K;
        case 'x':
            return X;
        case '.':
            return picture::kClear;
        default:
            throw std::logic_error(std::string("unknown tone '") + c + "' in tile art");
    }
}

// Hand-drawn pixels; '.' leaves the pixel as it is.
void art(Image& t, std::initializer_list<std::string_view> rows, int dx = 0, int dy = 0) {
    // Rows start at (dx, dy), and each character advances one pixel, so rows may differ in length.
    // Nothing here checks that the art fits inside the tile.
    int y = dy;
    for (std::string_view row : rows) {
        int x = dx;
        for (char c : row) {
            if (c != '.') t.set(x, y, tone(c));
            ++x;
        }
        ++y;
    }
}

// A whole tile drawn by hand: exactly 16 rows of 16.
Image full_art(std::initializer_list<std::string_view> rows) {
    // Size is validated before anything is drawn, so a malformed literal throws with the bad row
    // quoted instead of giving a partly drawn tile.
    if (rows.size() != N) throw std::logic_error("tile art must have 16 rows");
    for (std::string_view r : rows)
        if (r.size() != N)
            throw std::logic_error("tile art row must have 16 pixels: " + std::string(r));
    Image t(N, N);
    art(t, rows);
    return t;
}

// An ellipse lit from the top left: highlight, body and shadow.
void shaded_ellipse(Image& t, double cx, double cy, double rx, double ry, Rgba hi, Rgba body,
                    Rgba lo) {
    // Each pixel centre is normalised by the radii. Inside points with u + v below -0.55 face the
    // top left and take hi; those above 0.55 take lo. Example: with centre (8, 8) and radii 4,
    // pixel (5, 5) gives u = v = -0.625 and s = -1.25, so hi; pixel (8, 8) gives s = 0.25, so
    // body.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v > 1.0) continue;
            const double s = u + v;
            t.set(x, y, s < -0.55 ? hi : (s < 0.55 ? body : lo));
        }
}

// Draws width copies of the line, each one pixel further right, so width 2 from x0 = 7 covers
// columns 7 and 8.
void thick_line(Image& t, int x0, int y0, int x1, int y1, Rgba c, int width) {
    for (int k = 0; k < width; ++k) t.line(x0 + k, y0, x1 + k, y1, c);
}

// --- Ground ---------------------------------------------------------------

// A tuft of three blades.
void tuft(Image& t, int x, int y) {
    // The given point is the art's top-left corner: a tuft at (8, 8) spans columns 8 to 12 and
    // rows 8 to 10.
    art(t, {"..#..", "#.#.#", ".###."}, x, y);
}
void small_tuft(Image& t, int x, int y) {
    art(t, {"#.#", ".#."}, x, y);
}
void tall_tuft(Image& t, int x, int y) {
    art(t, {"..#..", "#.#.#", "#.#.#", ".###."}, x, y);
}
void flower(Image& t, int x, int y) {
    art(t, {".#.", "#:#", ".#."}, x, y);
}

// Fixed positions keep each grass tile identical every time it is drawn; the three variants differ
// only in where the tufts sit.
Image grass1() {
    Image t(N, N);
    tuft(t, 1, 2);
    small_tuft(t, 11, 3);
    tuft(t, 8, 8);
    small_tuft(t, 2, 11);
    small_tuft(t, 12, 13);
    return t;
}

Image grass2() {
    Image t(N, N);
    small_tuft(t, 3, 2);
    tuft(t, 10, 4);
    tuft(t, 2, 9);
    small_tuft(t, 9, 12);
    return t;
}

Image grass3() {
    Image t(N, N);
    tall_tuft(t, 0, 1);
    tuft(t, 9, 1);
    small_tuft(t, 5, 6);
    tall_tuft(t, 11, 7);
    tuft(t, 1, 10);
    small_tuft(t, 8, 12);
    return t;
}

Image flower_grass() {
    Image t(N, N);
    flower(t, 2, 2);
    small_tuft(t, 8, 2);
    flower(t, 11, 5);
    tuft(t, 3, 8);
    flower(t, 7, 10);
    small_tuft(t, 12, 12);
    flower(t, 1, 13);
    return t;
}

Image flowers() {
    Image t(N, N);
    // Three stalks with leaves, each topped by a round bloom.
    t.line(3, 8, 4, 15, E);
    t.line(8, 5, 8, 15, E);
    t.line(13, 9, 12, 15, E);
    art(t, {"=..", "==.", ".=."}, 5, 10);
    art(t, {"..=", ".==", ".=."}, 9, 11);
    // The blooms are drawn after the stalks and leaves, so they cover the stalk tops.
    art(t, {".#.", "#:#", ".#."}, 2, 6);
    art(t, {".##.", "#::#", "#::#", ".##."}, 6, 2);
    art(t, {".#.", "#:#", ".#."}, 12, 7);
    return t;
}

// Bare soil: small clods, lit on top and shaded below, one in each 4x4 patch
// (or most of them) at a scattered spot, with loose grains between. Clods wrap
// around the tile's edges so soil tiles run on.
Image soil(std::uint32_t seed, int keep_percent, int grains) {
    // Draws are taken in a fixed order: one per patch for the keep test, three more (x, y, length)
    // only for kept patches, then two per grain. Changing that order or count moves every later
    // clod for the same seed.
    Image t(N, N);
    Random r(seed);
    for (int cy = 0; cy < N; cy += 4)
        for (int cx = 0; cx < N; cx += 4) {
            // A patch gets no clod when its draw is at least keep_percent, so a larger
            // keep_percent keeps more patches.
            if (r.below(100) >= keep_percent) continue;
            const int x = cx + r.below(3), y = cy + r.below(3);
            const int len = 1 + r.below(3);
            for (int i = 0; i < len; ++i) {
                // The first pixel of a clod is lit W, the rest O, and the row beneath is E shade.
                // x wraps with % N, so a clod starting at x 14 with length 3 fills columns 14, 15
                // and 0 of the same row.
                t.set((x + i) % N, y, i == 0 ? W : O);
                t.set((x + i) % N, (y + 1) % N, E);
            }
        }
    for (int k = 0; k < grains; ++k) {
        const int x = r.below(N), y = r.below(N);
        // Grains only land on pixels that are still clear (alpha zero), so they never cover a
        // clod. A grain that hits a clod is simply dropped, so fewer than grains specks may
        // appear.
        if (!t.get(x, y).a) t.set(x, y, P);
    }
    return t;
}

Image dirt1() {
    // Each soil tile has its own seed. dirt2 also keeps a clod only when the draw is under 60
    // instead of 100, and scatters 8 grains against 14, so it comes out sparser.
    return soil(0xD1A7u, 100, 14);
}
Image dirt2() {
    return soil(0x5EEDu, 60, 8);
}

Image pebbles() {
    Image t(N, N);
    // Six fixed pebbles in the same three tones; where two overlap, the later one wins.
    shaded_ellipse(t, 4.0, 4.0, 2.6, 2.0, W, O, E);
    shaded_ellipse(t, 11.5, 3.0, 1.8, 1.4, W, O, E);
    shaded_ellipse(t, 9.0, 8.5, 3.0, 2.3, W, O, E);
    shaded_ellipse(t, 3.0, 11.5, 2.0, 1.6, W, O, E);
    shaded_ellipse(t, 13.0, 12.5, 2.2, 1.8, W, O, E);
    shaded_ellipse(t, 7.5, 14.0, 1.5, 1.1, W, O, E);
    return t;
}

// A pointed rock face: lit left of its peak, shaded right of it.
void spike(Image& t, double ax, double ay, double xl, double xr, Rgba lit, Rgba shade) {
    // fill_triangle paints one colour, so the triangle goes into a scratch image first. Its mask
    // is then copied into t, coloured by which side of the peak each pixel centre lies on. The
    // base sits on y = 16, the tile's bottom edge. Its ends may lie past 0 or 16, as spiky_rock's
    // -2 and 17 do, so the rock is cut off by the tile's sides.
    Image s(N, N);
    s.fill_triangle(xl, 16.0, ax, ay, xr, 16.0, W);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (s.get(x, y).a) t.set(x, y, x + 0.5 < ax ? lit : shade);
}

Image spiky_rock() {
    Image t(N, N);
    // The two dim spikes are drawn first and the three bright ones after, so the bright ones cover
    // the dim ones wherever they overlap.
    spike(t, 11.5, 2.0, 7.0, 16.0, P, D);
    spike(t, 3.0, 5.0, -2.0, 8.0, P, D);
    spike(t, 7.0, 0.5, 2.0, 12.0, W, E);
    spike(t, 13.0, 8.0, 9.0, 17.0, W, E);
    spike(t, 1.0, 10.0, -2.0, 5.0, W, E);
    return t;
}

Image rock() {
    Image t(N, N);
    // The ellipse covers rows 4 to 14. A crack is drawn across it, then its bottom row is cleared.
    shaded_ellipse(t, 8.0, 9.5, 7.0, 5.5, W, O, E);
    // A crack and a flat top make it a boulder rather than a ball.
    t.line(8, 7, 10, 10, D);
    t.line(10, 10, 9, 13, D);
    // Clearing rows 14 and 15 cuts off the round bottom. The dark line redrawn on row 14 then
    // forms a flat base.
    t.fill_rect(0, 14, 16, 2, picture::kClear);
    t.line(2, 14, 13, 14, D);
    return t;
}

// --- Bones, signs and marks ---------------------------------------------

Image animal_skull() {
    return full_art({
        "................",
        "#..............#",
        "#o............o#",
        ".#o..........o#.",
        "..#o.######.o#..",
        "...o########o...",
        "....########....",
        "....#..##..#....",
        "....#..##..#....",
        "....o######+....",
        ".....o####+.....",
        ".....######.....",
        "......####......",
        "......#..#......",
        ".......##.......",
        "................",
    });
}

Image human_skull() {
    return full_art({
        "................",
        "................",
        ".....######.....",
        "....########....",
        "...##########...",
        "...##########...",
        "...#...##...#...",
        "...#...##...#...",
        "...####..####...",
        "....#######+....",
        ".....######.....",
        ".....#.#.#.#....",
        ".....######.....",
        "................",
        "................",
        "................",
    });
}

Image tomb() {
    return full_art({
        "................",
        "................",
        "......####......",
        "....o######=....",
        "...o###..###=...",
        "...o###..###=...",
        "...o#......#=...",
        "...o#......#=...",
        "...o###..###=...",
        "...o###..###=...",
        "...o###..###=...",
        "...o########=...",
        "...o########=...",
        "..============..",
        ".--------------.",
        "................",
    });
}

Image signs() {
    return full_art({
        "................",
        ".......==.......",
        "..##########....",
        "..#::#::::###...",
        "..##########....",
        ".......==.......",
        "....##########..",
        "...###::::#::#..",
        "....##########..",
        ".......==.......",
        ".......==.......",
        ".......==.......",
        ".......==.......",
        ".......==.......",
        "......====......",
        ".....------.....",
    });
}

Image flag() {
    return full_art({
        "..##............",
        "..o####.....##..",
        "..o#######o####.",
        "..o#######o####.",
        "..o############.",
        "..o############.",
        "..o####+++######",
        "..o.......++###.",
        "..o.............",
        "..o.............",
        "..o.............",
        "..o.............",
        "..o.............",
        "..o.............",
        ".===............",
        "=====...........",
    });
}

// --- Trees ----------------------------------------------------------------

Image tree() {
    Image t(N, N);
    // The trunk is drawn first so the crowns cover its top. The last, brightest ellipse sits
    // highest and lies over the two side ones.
    t.fill_rect(7, 10, 2, 6, E);
    t.set(6, 15, E);
    t.set(9, 15, E);
    shaded_ellipse(t, 5.0, 8.0, 4.0, 3.5, O, O, E);
    shaded_ellipse(t, 11.0, 7.5, 4.0, 3.5, O, P, E);
    shaded_ellipse(t, 8.0, 4.5, 5.0, 4.0, W, O, P);
    return t;
}

void small_tree(Image& t, double cx, double cy, double r, Rgba hi, Rgba body, Rgba lo) {
    // The trunk is columns tx - 1 and tx and three rows tall, starting one row above the crown's
    // lower edge; the crown is then drawn over its top. Example: cx 11.5, cy 4, r 3.6 give tx 11,
    // columns 10 and 11, rows 6 to 8.
    const int tx = static_cast<int>(cx);
    t.fill_rect(tx - 1, static_cast<int>(cy + r - 1), 2, 3, E);
    shaded_ellipse(t, cx, cy, r, r * 0.95, hi, body, lo);
}

Image trees() {
    Image t(N, N);
    // Drawn back to front. The lower middle tree comes last and covers the other two where they
    // meet.
    small_tree(t, 11.5, 4.0, 3.6, O, P, E);
    small_tree(t, 4.0, 5.0, 3.6, W, O, E);
    small_tree(t, 8.5, 10.5, 3.8, W, O, E);
    return t;
}

Image big_tree() {
    Image t(N, N);
    t.fill_rect(6, 10, 4, 6, E);
    // The P column at x 6 lights the left side of the E trunk. The roots drawn next spread out
    // from its foot on rows 14 and 15.
    t.fill_rect(6, 10, 1, 6, P);
    art(t, {"=......=", "==....=="}, 4, 14);
    shaded_ellipse(t, 3.5, 8.0, 3.5, 3.2, O, P, E);
    shaded_ellipse(t, 12.5, 8.0, 3.5, 3.2, O, P, E);
    shaded_ellipse(t, 4.5, 4.5, 4.0, 3.8, W, O, P);
    shaded_ellipse(t, 11.5, 4.5, 4.0, 3.8, W, O, P);
    shaded_ellipse(t, 8.0, 7.5, 4.5, 3.8, W, O, E);
    shaded_ellipse(t, 8.0, 3.0, 3.5, 3.0, W, W, O);
    return t;
}

Image dead_tree() {
    Image t(N, N);
    // The trunk is two pixels wide in O. The E column drawn last at x 8, from row 6 down, shades
    // its right half, including where the branches leave it.
    thick_line(t, 7, 15, 7, 6, O, 2);
    t.line(5, 15, 6, 14, O);
    t.line(10, 15, 9, 14, O);
    thick_line(t, 7, 10, 3, 6, O, 1);
    t.line(3, 6, 2, 2, O);
    t.line(3, 6, 1, 5, O);
    t.line(8, 8, 12, 4, O);
    t.line(12, 4, 12, 1, O);
    t.line(12, 4, 14, 3, O);
    t.line(7, 6, 6, 1, O);
    t.line(8, 6, 9, 2, O);
    t.line(8, 12, 12, 9, O);
    t.line(12, 9, 14, 9, O);
    t.fill_rect(8, 6, 1, 10, E);
    return t;
}

Image palm() {
    Image t(N, N);
    // Ringed, leaning trunk.
    const int tx[10] = {8, 8, 8, 8, 7, 7, 7, 6, 6, 6};
    for (int i = 0; i < 10; ++i) {
        const int y = 6 + i;
        t.set(tx[i], y, i % 2 ? E : O);
        t.set(tx[i] + 1, y, i % 2 ? D : P);
    }
    art(t,
        {
            "....###....###..",
            "..##ooo#..#ooo##",
            ".#o....##o#....o",
            "#o...##o##o##...",
            "#...#o..##..o#..",
            "...#o..:..:..o#.",
            "...#.........#..",
        },
        0, 1);
    return t;
}

Image cactus() {
    return full_art({
        "................",
        ".......##.......",
        "......o#+#......",
        "......o#+#..#...",
        "......o#+#.o#+..",
        "...#..o#+#.o#+..",
        "..o#+.o#+#.o#+..",
        "..o#+.o#+###+=..",
        "..o#+.o#+#===...",
        "..o###o#+#......",
        "...==##o+#......",
        "......o#+#......",
        "......o#+#......",
        "......o#+#......",
        "......o#+#......",
        "....========....",
    });
}

// A conifer made of three stacked tiers, lit on its left side.
void conifer(Image& t, double cx, int top, int height, Rgba lit, Rgba shade) {
    const int trunk = 2;
    const int crown = height - trunk;
    // The crown needs at least 3 rows; with fewer, tier is zero and y / tier divides by zero, so
    // height must be at least 5.
    const int tier = crown / 3;
    for (int y = 0; y < crown; ++y) {
        // Rows beyond three full tiers stay in the last tier, making it longer. Example for pine
        // (height 16): crown 14 and tier 4. Row 0 has hw 0.8, which covers only x 7 and 8. Row 12
        // gives y / tier = 3, clamped to k 2, with in_tier 4, so hw = 0.8 + 2.2 + 3.6 = 6.6.
        const int k = y / tier < 3 ? y / tier : 2;
        const int in_tier = y - k * tier;
        const double hw = 0.8 + k * 1.1 + in_tier * 0.9;
        for (int x = 0; x < N; ++x) {
            const double px = x + 0.5;
            if (std::abs(px - cx) <= hw) t.set(x, top + y, px < cx ? lit : shade);
        }
    }
    const int tx = static_cast<int>(cx);
    // The trunk is two columns just below the crown; for pine that is rows 14 and 15 at x 7 and 8.
    t.fill_rect(tx - 1, top + crown, 2, trunk, E);
}

Image pine() {
    Image t(N, N);
    conifer(t, 8.0, 0, 16, W, O);
    return t;
}

Image pines() {
    Image t(N, N);
    // The two side trees go first, and the lower middle one is drawn over them.
    conifer(t, 4.0, 1, 12, O, P);
    conifer(t, 12.0, 0, 12, O, P);
    conifer(t, 8.0, 4, 12, W, O);
    return t;
}

Image tall_grass() {
    Image t(N, N);
    Random r(0x7A11u);
    for (int i = 0; i < 13; ++i) {
        // Stepping five columns per blade and wrapping over columns 1 to 14 spreads the blades
        // out. With a draw of 0, i = 3 gives x = 1 + 15 % 14 = 2. Height is 6 plus a draw, and
        // lean is a draw minus one, doubled, which moves the tip sideways from the root.
        const int x = 1 + (i * 5 + r.below(3)) % 14;
        const int h = 6 + r.below(8);
        const int lean = r.below(3) - 1;
        const Rgba c = i % 3 == 0 ? P : (i % 3 == 1 ? W : O);
        t.line(x, 15, x + lean * 2, 15 - h, c);
    }
    return t;
}

// --- Buildings --------------------------------------------------------------

Image bonfire() {
    return full_art({
        "................",
        "................",
        ".......#........",
        "......##....#...",
        "...#..###..##...",
        "...##.####.##...",
        "..###o####o###..",
        "..##oo#oo#oo##..",
        "..#o++#oo#+oo#..",
        "...#o++==++o#...",
        "....#++==++#....",
        ".++..#####..++..",
        "..+++=...=+++...",
        "....+++.+++.....",
        "..+++.....+++...",
        "................",
    });
}

Image pyramid() {
    Image t(N, N);
    // Seven steps, each two rows tall. Step s starts on row 2 + 2s and spans columns 7 - s to 8 +
    // s, so the last step fills rows 14 and 15 from column 1 to 14. Left of column 8 is lit and
    // right of it shaded, and each step's lower row is one tone darker.
    for (int step = 0; step < 7; ++step) {
        const int y = 2 + step * 2;
        const int hw = step + 1;
        for (int x = 8 - hw; x < 8 + hw; ++x) {
            const bool left = x < 8;
            t.set(x, y, left ? W : O);
            t.set(x, y + 1, left ? O : E);
        }
        t.set(8 - hw, y + 1, P);
    }
    // The entrance.
    t.fill_rect(7, 13, 2, 3, picture::kClear);
    return t;
}

Image tower() {
    // As on the other buildings, the left wall column is o and the right column is =, shading the
    // walls from the left.
    return full_art({
        "................",
        "..###..##..###..",
        "..o##..##..##=..",
        "..o##########=..",
        "..o##########=..",
        "...::::::::::...",
        "....o######=....",
        "....o##..##=....",
        "....o##..##=....",
        "....o######=....",
        "....o######=....",
        "....o######=....",
        "....o##..##=....",
        "....o#....#=....",
        "....o#....#=....",
        "...==========...",
    });
}

Image building() {
    return full_art({
        "................",
        "................",
        "......####......",
        "..############..",
        ".##############.",
        "..::::::::::::..",
        "..o##########=..",
        "..o#..#..#..#=..",
        "..o#..#..#..#=..",
        "..o##########=..",
        "..o##########=..",
        "..o#..#..#..#=..",
        "..o#..#..#..#=..",
        "..o####..####=..",
        "..o####..####=..",
        ".==============.",
    });
}

Image house() {
    return full_art({
        "................",
        "................",
        ".......#+..==...",
        "......##++.==...",
        ".....###+++==...",
        "....####++++....",
        "...#####+++++...",
        "..######++++++..",
        "...::::::::::...",
        "...o########=...",
        "...o#..##..#=...",
        "...o#..##..#=...",
        "...o#####..#=...",
        "...o#####..#=...",
        "...o#####..#=...",
        "..============..",
    });
}

Image arc() {
    Image t(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double dx = x + 0.5 - 8.0, dy = y + 0.5 - 8.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Only rows above the centre keep the ring between radii 3.5 and 7, giving the round
            // top. It is lit left of the vertical axis; the pillars drawn next carry it down to
            // the bottom edge.
            if (y < 8 && d >= 3.5 && d <= 7.0) t.set(x, y, dx < 0 ? W : O);
        }
    t.fill_rect(1, 8, 3, 8, W);
    t.fill_rect(12, 8, 3, 8, O);
    // Each pillar's inner column (x 3) or outer column (x 14) is redrawn darker so they read as
    // square stones.
    t.fill_rect(3, 8, 1, 8, P);
    t.fill_rect(14, 8, 1, 8, E);
    // Joints between the stones of the arch and the keystone.
    t.line(4, 3, 2, 1, D);
    t.line(11, 3, 13, 1, D);
    // The keystone, W at x 7 and 8 on rows 0 to 4, is drawn over the top of the ring.
    t.fill_rect(7, 0, 2, 5, W);
    t.fill_rect(1, 11, 3, 1, D);
    t.fill_rect(12, 11, 3, 1, D);
    return t;
}

Image candle() {
    return full_art({
        "................",
        ".......#........",
        "......##........",
        "......#o#.......",
        "......#o#.......",
        ".......#........",
        ".......:........",
        ".....######.....",
        ".....o###+=.....",
        ".....o###+=.....",
        ".....o###+=.....",
        ".....o###+=.....",
        ".....o###+=.....",
        "...##########...",
        "....========....",
        "................",
    });
}

Image lighthouse() {
    return full_art({
        ".......##.......",
        "......####......",
        ":-=+.#o##o#.+=-:",
        ":-=+.#o##o#.+=-:",
        ".....######.....",
        "....########....",
        "......o##=......",
        "......o##=......",
        ".....-----:.....",
        ".....-----:.....",
        ".....o###+=.....",
        ".....o###+=.....",
        "....-------:....",
        "....-------:....",
        "....o##..#+=....",
        "..o##########=..",
    });
}

Image portal() {
    Image t(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double u = (x + 0.5 - 8.0) / 5.5, v = (y + 0.5 - 8.0) / 7.5;
            const double d = u * u + v * v;
            // Points whose normalised distance squared lies between 0.62 and 1 form an elliptical
            // band, lit toward the upper left where u + v is negative.
            if (d <= 1.0 && d >= 0.62) t.set(x, y, u + v < 0 ? W : O);
        }
    // A swirl inside the ring.
    art(t, {"..==..", ".=..=.", "=..=.=", "=.=..=", ".=..=.", "..==.."}, 5, 5);
    return t;
}

Image crown() {
    return full_art({
        "................",
        "................",
        "................",
        ".##....##....##.",
        ".##....##....##.",
        "..#...####...#..",
        "..##..####..##..",
        "..###.####.###..",
        "..############..",
        "..##:##::##:##..",
        "..############..",
        "..============..",
        "................",
        "................",
        "................",
        "................",
    });
}

// --- The temple ---------------------------------------------------------

// Courses of stone blocks, 4 rows high and 8 across, staggered; the sheet
// repeats every 16 pixels so walls side by side join.
Rgba wall_pixel(int x, int y) {
    // Odd courses shift by 4 so the joints stagger. Example: x 3, y 5 gives course 1, row 1,
    // offset 4 and col 7, so mortar D. The pattern repeats every 8 pixels across and every 8 rows
    // down, both dividing 16, so the tile's edges match its neighbours'.
    const int course = y / 4, row = y % 4;
    const int offset = course % 2 ? 4 : 0;
    const int col = (x + offset) % 8;
    if (row == 3 || col == 7) return D;
    if (row == 0 || col == 0) return W;
    return O;
}

Image temple_wall() {
    Image t(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) t.set(x, y, wall_pixel(x, y));
    return t;
}

Image temple_door() {
    // Starts from the wall tile so stone shows all round the arch.
    Image t = temple_wall();
    // An arched doorway with a heavy frame.
    for (int y = 3; y < N; ++y)
        for (int x = 2; x < 14; ++x) {
            const double dx = x + 0.5 - 8.0, dy = y + 0.5 - 8.0;
            // At row 8 and below, the frame and hole have straight sides, |dx| up to 6 and 3.5.
            // Above that they follow circles of radius 6 and 3.5 (12.25 is 3.5 squared) about the
            // tile centre. The hole is tested first, so the frame is left only as the band between
            // the two shapes.
            const bool in_arch = y >= 8 ? std::abs(dx) <= 6.0 : dx * dx + dy * dy <= 36.0;
            const bool in_hole = y >= 8 ? std::abs(dx) <= 3.5 : dx * dx + dy * dy <= 12.25;
            if (in_hole)
                t.set(x, y, picture::kClear);
            else if (in_arch)
                t.set(x, y, dx < 0 ? W : P);
        }
    return t;
}

Image temple_floor() {
    Image t(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Every eighth row and column is skipped, leaving clear joints. The 7 by 7 slabs
            // between them alternate E and O by which 8 by 8 block they fall in.
            if (x % 8 == 7 || y % 8 == 7) continue;
            const bool dark = ((x / 8) + (y / 8)) % 2 != 0;
            t.set(x, y, dark ? E : O);
        }
    return t;
}

// A robed figure with a halo.
void goddess_figure(Image& t) {
    art(t, {
               "......oooo......",
               ".....o....o.....",
               "....o..##..o....",
               "....o.####.o....",
               ".....o.##.o.....",
               "......o##o......",
               "....####+++.....",
               "...#..##++..+...",
               "..#...##++...+..",
               ".##...##++...++.",
               ".....###+++.....",
               ".....###+++.....",
               "....####++++....",
               "....####++++....",
               "...#####+++++...",
               "..######++++++..",
           });
}

Image goddess() {
    Image t(N, N);
    goddess_figure(t);
    // Clears the figure's lower four rows and redraws them as a narrower robe row over a two-row
    // plinth.
    t.fill_rect(0, 12, N, 4, picture::kClear);
    art(t, {"....####++++....", "..============..", ".==============."}, 0, 12);
    return t;
}

// The Goddess's room: the figure with rays of light around her, the one bright
// spot in the temple.
Image goddess2() {
    Image t(N, N);
    // The rays go down first; the figure drawn afterwards covers anything they share.
    art(t, {
               "=..............=",
               ".=............=.",
               "..............",
               "................",
               "................",
               "=..............=",
               ".=............=.",
           });
    goddess_figure(t);
    return t;
}

Image poison() {
    Image t(N, N);
    // A murky pool, its surface lit, with bubbles breaking it and rising from it.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double u1 = (x + 0.5 - 7.0) / 7.5, v1 = (y + 0.5 - 12.0) / 3.5;
            const double u2 = (x + 0.5 - 12.5) / 3.5, v2 = (y + 0.5 - 10.5) / 2.5;
            // A pixel inside either ellipse is pool: a wide one about (7, 12) and a smaller one
            // about (12.5, 10.5). Pixels where 3x + 5y is a multiple of 7 take D, scattering dark
            // flecks over the E body.
            if (u1 * u1 + v1 * v1 <= 1.0 || u2 * u2 + v2 * v2 <= 1.0)
                t.set(x, y, (x * 3 + y * 5) % 7 == 0 ? D : E);
        }
    // In each column the first opaque pixel from the top becomes W and the scan stops, so only the
    // pool's upper outline is lit. The bubbles drawn after may cover parts of it.
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            if (t.get(x, y).a) {
                t.set(x, y, W);
                break;
            }
    art(t, {".##.", "#..#"}, 3, 8);
    art(t, {".#.", "#.#"}, 9, 8);
    art(t, {".##.", "#..#", "#..#", ".##."}, 6, 2);
    art(t, {".#.", "#.#", ".#."}, 11, 4);
    art(t, {".#.", "#.#", ".#."}, 2, 4);
    t.set(9, 0, O);
    t.set(13, 1, O);
    t.set(4, 1, O);
    return t;
}

Image desert() {
    Image t(N, N);
    // Two dunes, one behind the other: a bright crest, the windward slope a sprinkle
    // of sand, the slip face in shadow.
    auto dune = [&t](int peak_x, int peak_y, int left_run, int right_run, int bottom) {
        // Columns outside the tile are skipped, so a dune's run may reach past either edge.
        for (int x = peak_x - left_run; x <= peak_x + right_run; ++x) {
            if (x < 0 || x >= N) continue;
            // d is the distance from the peak as a fraction of that side's run: 0 at the peak and
            // 1 at the run's end. The crest falls with d squared down to bottom. Example: dune(5,
            // 2, 8, 6, 9) at x 1 gives d = 4 / 8 = 0.5 and top = 2 + (int)(7 * 0.25 + 0.5) = 4.
            const double d = x <= peak_x ? static_cast<double>(peak_x - x) / left_run
                                         : static_cast<double>(x - peak_x) / right_run;
            const int top = peak_y + static_cast<int>((bottom - peak_y) * d * d + 0.5);
            for (int y = top; y <= bottom && y < N; ++y) {
                Rgba c = picture::kClear;
                // The crest pixel is lit W on the windward side and O past the peak. The slip face
                // has two E rows under the crest, then a D checker. Windward sand is P only where
                // x + 2y is a multiple of 4.
                if (y == top)
                    c = x > peak_x ? O : W;
                else if (x > peak_x)
                    c = y - top < 2 ? E : ((x + y) % 2 ? D : picture::kClear);
                else if ((x + 2 * y) % 4 == 0)
                    c = P;
                // Every pixel from the crest down is written, clear ones included, so the front
                // dune drawn second replaces the back dune wherever they overlap.
                t.set(x, y, c);
            }
        }
    };
    dune(5, 2, 8, 6, 9);
    dune(11, 7, 10, 6, 15);
    return t;
}

// --- Water ------------------------------------------------------------------

// Which sides of a water tile are shore (land), and which corners hold a small
// point of land. Shores lie 3 pixels deep at the tile's edges on every water tile,
// so coasts meet from tile to tile.
struct Shore {
    // Each of n, s, w and e marks that whole edge as land; the c flags each put a small point of
    // land in one corner.
    bool n = false, s = false, w = false, e = false;
    bool cnw = false, cne = false, csw = false, cse = false;
    bool inlet = false;  // a narrow channel: deeper banks and a rounder end
};

// Base depth in pixels of every bank. The tables in bank() add at most one pixel to it.
constexpr int kShore = 3;

// Depth of the shore at position k along an edge; always kShore at both ends.
int bank(int k, bool inlet) {
    // wiggle adds a pixel over two short stretches to roughen ordinary coasts. bulge adds one
    // along the middle ten positions, so inlet banks are 4 deep there and 3 at each end.
    static constexpr int wiggle[N] = {0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0};
    static constexpr int bulge[N] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    return kShore + (inlet ? bulge[k] : wiggle[k]);
}

bool is_land(const Shore& sh, int x, int y) {
    // The edges index bank clockwise: north by x, east by y, south by reversed x, west by reversed
    // y. The same wiggle therefore runs round the tile, and at every corner both banks read
    // kShore. Example: a north shore at x 5 has bank 4, so rows 0 to 3 are land.
    if (sh.n && y < bank(x, sh.inlet)) return true;
    if (sh.s && N - 1 - y < bank(N - 1 - x, sh.inlet)) return true;
    if (sh.w && x < bank(N - 1 - y, sh.inlet)) return true;
    if (sh.e && N - 1 - x < bank(y, sh.inlet)) return true;
    // Rounded inner corners where two shores meet.
    const double r = sh.inlet ? 3.0 : 2.0;
    auto fillet = [&](bool a, bool b, int cx, int cy) {
        if (!a || !b) return false;
        // fx and fy are a pixel centre's distances from the chosen corner. Within the c by c
        // square at that corner, with c = kShore + r, a pixel is land when it lies outside the
        // circle of radius r about (c, c), which fills the sharp inner angle. Example: with r 2
        // and c 5, pixel (3, 3) gives 2 * 1.5 * 1.5 = 4.5 > 4, so land; pixel (4, 4) gives 0.5, so
        // water.
        const double fx = cx ? N - (x + 0.5) : x + 0.5, fy = cy ? N - (y + 0.5) : y + 0.5;
        const double c = kShore + r;
        if (fx >= c || fy >= c) return false;
        return (fx - c) * (fx - c) + (fy - c) * (fy - c) > r * r;
    };
    if (fillet(sh.n, sh.w, 0, 0) || fillet(sh.n, sh.e, 1, 0) || fillet(sh.s, sh.w, 0, 1) ||
        fillet(sh.s, sh.e, 1, 1))
        return true;
    // Points of land in the corners, their tips rounded off.
    auto point = [&](bool on, int cx, int cy) {
        if (!on) return false;
        const int fx = cx ? N - 1 - x : x, fy = cy ? N - 1 - y : y;
        // A 3 by 3 square in the corner. Its innermost pixel, (2, 2) from the corner, is left as
        // water, so each point is 8 pixels with a cut tip.
        return fx < kShore && fy < kShore && !(fx == kShore - 1 && fy == kShore - 1);
    };
    return point(sh.cnw, 0, 0) || point(sh.cne, 1, 0) || point(sh.csw, 0, 1) || point(sh.cse, 1, 1);
}

Image water(const Shore& sh) {
    constexpr Rgba kDeep = grey(150), kFoam = W, kWave = grey(235), kLight = grey(175);
    Image t(N, N);
    auto land = [&](int x, int y) {
        // Anything outside the tile counts as water, so only land inside this tile produces foam.
        // Coasts meet across tiles through banks of matching depth at the edges.
        return x >= 0 && y >= 0 && x < N && y < N && is_land(sh, x, y);
    };
    // reach is measured as steps across plus steps down, so the neighbourhood is a diamond.
    auto near_land = [&](int x, int y, int reach) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (std::abs(dx) + std::abs(dy) <= reach && land(x + dx, y + dy)) return true;
        return false;
    };
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Land stays clear. Water one step from land is foam, two steps is lighter, and the
            // rest is deep. Example with a north shore at x 5: rows 0 to 3 are land, row 4 foam,
            // row 5 light and row 6 deep.
            if (land(x, y)) continue;
            if (near_land(x, y, 1))
                t.set(x, y, kFoam);
            else if (near_land(x, y, 2))
                t.set(x, y, kLight);
            else
                t.set(x, y, kDeep);
        }
    // Two little waves, the same on every water tile so the sea reads as one.
    static constexpr int wave[2][5] = {{0, 1, 1, 0, 0}, {1, 0, 0, 1, 1}};
    // Wave cells within two steps of land are skipped, so waves never sit on foam or light water.
    // On shore tiles a wave may be cut short or vanish.
    auto put_wave = [&](int wx, int wy) {
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 5; ++i)
                if (wave[j][i] && !near_land(wx + i, wy + j, 2)) t.set(wx + i, wy + j, kWave);
    };
    put_wave(2, 4);
    put_wave(8, 10);
    return t;
}

Shore shore_of(std::string_view name) {
    // Starts with every flag false, so a water name matched by none of these tests draws open
    // water with no shore.
    Shore s;
    if (name == "waterTopLeft") s.n = s.w = true;
    if (name == "waterTopCenter") s.n = true;
    if (name == "waterTopRight") s.n = s.e = true;
    if (name == "waterMidLeft") s.w = true;
    if (name == "waterMidRight") s.e = true;
    if (name == "waterBotLeft") s.s = s.w = true;
    if (name == "waterBotCenter") s.s = true;
    if (name == "waterBotRight") s.s = s.e = true;
    // The "fix" tiles sit off a corner of the land: open water with the land's
    // corner poking into the opposite corner of the tile.
    if (name == "waterFixTopLeft") s.cse = true;
    if (name == "waterFixTopRight") s.csw = true;
    if (name == "waterFixBotLeft") s.cne = true;
    if (name == "waterFixBotRight") s.cnw = true;
    // A one-tile channel into the land, and the open water at its mouth.
    if (name == "singleOceanFromWest") s.n = s.s = s.e = s.inlet = true;
    if (name == "singleOceanFromWest2") s.cne = s.cse = true;
    if (name == "singleOceanFromSouth") s.n = s.w = s.e = s.inlet = true;
    if (name == "singleOceanFromSouth2") s.cnw = s.cne = true;
    return s;
}

// --- Frame ------------------------------------------------------------------

// The panel border: lines at fixed distances from the panel's inside, so every
// edge piece joins the next one and the corners turn them in a quarter circle.
Rgba frame_tone(double d) {
    // Bands by distance from the panel's inside: a thin E line from 3 to 4, a two-pixel W line
    // from 5 to 7 and a thin P line from 8 to 9, clear elsewhere.
    if (d >= 5.0 && d < 7.0) return W;
    if (d >= 3.0 && d < 4.0) return E;
    if (d >= 8.0 && d < 9.0) return P;
    return picture::kClear;
}

enum class Side { kLow, kMid, kHigh };  // where the panel's inside lies along an axis

Image frame(Side hx, Side hy) {
    Image t(N, N);
    // frameCenter has no border at all and stays fully clear.
    if (hx == Side::kMid && hy == Side::kMid) return t;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Distance from this pixel to the panel's inside along each axis (0 if level with it).
            const double ax = hx == Side::kHigh ? N - px : (hx == Side::kLow ? px : 0.0);
            const double ay = hy == Side::kHigh ? N - py : (hy == Side::kLow ? py : 0.0);
            // Using the larger of the two distances bends each band at a right angle on the corner
            // pieces. Example: frameTopCenter (kMid, kHigh) has ax 0 and ay = 16 - (y + 0.5). Rows
            // 9 and 10 fall at 6.5 and 5.5 and are W, row 12 at 3.5 is E, and row 7 at 8.5 is P.
            t.set(x, y, frame_tone(std::max(ax, ay)));
        }
    if (hx != Side::kMid && hy != Side::kMid) {
        // A rivet where the main lines meet.
        const double cx = hx == Side::kHigh ? 10.0 : 6.0, cy = hy == Side::kHigh ? 10.0 : 6.0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const double m = std::abs(x + 0.5 - cx) + std::abs(y + 0.5 - cy);
                if (m <= 1.5)
                    t.set(x, y, E);
                else if (m <= 3.5)
                    t.set(x, y, W);
                else if (m <= 4.5)
                    t.set(x, y, picture::kClear);
            }
    }
    return t;
}

// --- The player ---------------------------------------------------------------

// A small figure with a black rim, so it stands out over any icon beneath it.
Image player() {
    return full_art({
        "................",
        "................",
        "......xxxx......",
        ".....x####x.....",
        ".....x####x.....",
        "......x##x......",
        "....xx####xx....",
        "...x########x...",
        "...x#x####x#x...",
        "...x#x####x#x...",
        "...xxx####xxx...",
        ".....x#xx#x.....",
        ".....x#xx#x.....",
        ".....x#xx#x.....",
        ".....xxxxxx.....",
        "................",
    });
}

Image empty() {
    // The only tile filled solid, all W, unlike places without a name, which stay clear.
    return Image(N, N, W);
}

}  // namespace

Image draw_tile(int place) {
    // An index outside 0 to kPlaces - 1 gives an empty name, which matches no test below and ends
    // as a clear tile. Names are tested one by one; water is matched by prefix, so every water or
    // singleOcean name goes to water() and shore_of picks its shape.
    const std::string_view name =
        place >= 0 && place < kPlaces ? kNames[static_cast<std::size_t>(place)] : "";
    if (name == "grass1") return grass1();
    if (name == "grass2") return grass2();
    if (name == "grass3") return grass3();
    if (name == "flowerGrass") return flower_grass();
    if (name == "dirt1") return dirt1();
    if (name == "dirt2") return dirt2();
    if (name == "pebbles") return pebbles();
    if (name == "spikyRock") return spiky_rock();
    if (name == "animalSkull") return animal_skull();
    if (name == "humanSkull") return human_skull();
    if (name == "tomb") return tomb();
    if (name == "signs") return signs();
    if (name == "flag") return flag();
    if (name == "rock") return rock();
    if (name == "flowers") return flowers();
    if (name == "player") return player();
    if (name == "pine") return pine();
    if (name == "tree") return tree();
    if (name == "trees") return trees();
    if (name == "pines") return pines();
    if (name == "bigTree") return big_tree();
    if (name == "deadTree") return dead_tree();
    if (name == "palm") return palm();
    if (name == "cactus") return cactus();
    if (name == "bonfire") return bonfire();
    if (name == "pyramid") return pyramid();
    if (name == "tower") return tower();
    if (name == "building") return building();
    if (name == "house") return house();
    if (name == "arc") return arc();
    if (name == "candle") return candle();
    if (name == "lighthouse") return lighthouse();
    if (name == "portal") return portal();
    if (name == "crown") return crown();
    if (name == "tallGrass") return tall_grass();
    if (name == "templeDoor") return temple_door();
    if (name == "templeWall") return temple_wall();
    if (name == "templeFloor") return temple_floor();
    if (name == "goddess") return goddess();
    if (name == "goddess2") return goddess2();
    if (name == "poison") return poison();
    if (name == "desert") return desert();
    if (name == "frameTopLeft") return frame(Side::kHigh, Side::kHigh);
    if (name == "frameTopCenter") return frame(Side::kMid, Side::kHigh);
    if (name == "frameTopRight") return frame(Side::kLow, Side::kHigh);
    if (name == "frameMidLeft") return frame(Side::kHigh, Side::kMid);
    if (name == "frameCenter") return frame(Side::kMid, Side::kMid);
    if (name == "frameMidRight") return frame(Side::kLow, Side::kMid);
    if (name == "frameBotLeft") return frame(Side::kHigh, Side::kLow);
    if (name == "frameBotCenter") return frame(Side::kMid, Side::kLow);
    if (name == "frameBotRight") return frame(Side::kLow, Side::kLow);
    if (name.starts_with("water") || name.starts_with("singleOcean")) return water(shore_of(name));
    if (name == "empty") return empty();
    return Image(N, N);  // the places without a name stay clear
}

Image draw_tileset() {
    // The sheet holds kPlaces / kColumns whole rows of kColumns tiles. Place p goes to column p %
    // kColumns and row p / kColumns; with 16-pixel tiles and, say, 8 columns, place 10 is pasted
    // at (32, 16).
    Image sheet(kColumns * N, (kPlaces / kColumns) * N);
    for (int p = 0; p < kPlaces; ++p)
        sheet.paste(draw_tile(p), (p % kColumns) * N, (p / kColumns) * N);
    return sheet;
}

}  // namespace tiles
