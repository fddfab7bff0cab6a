/*
 * Paints the game's logo and window icon, pixel by pixel, into picture::Image buffers. draw_logo
 * runs draw_disc, which fills a sky ramp inside a circle and then lays stars, moon, sea and island
 * on top in that order, each step overwriting the ones before. The disc then gets a rim, draw_name
 * letters the text beneath it, and the bottom rows are cleared. The scene functions share the
 * file's position constants and palettes, and each random detail comes from a Random with a fixed
 * seed, so the picture repeats exactly from run to run. draw_icon starts from a separately drawn
 * 32x32 picture and halves or enlarges it.
 */
#include "logo.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace logo {

using picture::Image;
using picture::mix;
using picture::Random;
using picture::rgb;
using picture::Rgba;

namespace {

// 4x4 ordered dither, so gradients come out as pixel-art bands rather than smears.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Colour at fraction t (0..1) of a palette ramp, dithered by pixel position.
Rgba ramp(const std::array<Rgba, 4>& pal, double t, int x, int y) {
    // Scaling by 3 splits 0..1 into three segments between the four stops: i is the segment and f
    // the position within it. Example: t = 0.5 gives 1.5, so i = 1 and f = 0.5. The threshold (k +
    // 0.5) / 16 is below 0.5 for the eight Bayer values 0..7, so half of each 4x4 tile takes
    // pal[2] and half pal[1].
    t = std::clamp(t, 0.0, 1.0) * 3.0;
    int i = static_cast<int>(t);
    // A t of exactly 1 arrives here with i = 3, where pal[i + 1] would index past the array.
    if (i >= 3) return pal[3];
    const double f = t - i;
    const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
    return f > threshold ? pal[static_cast<std::size_t>(i) + 1] : pal[static_cast<std::size_t>(i)];
}

// Plain Euclidean distance. Callers pass pixel centres (x + 0.5) when testing whether a pixel is
// inside a circle.
double dist(double x0, double y0, double x1, double y1) {
    return std::sqrt((x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1));
}

// --- The scene in the disc ---------------------------------------------------

constexpr double kCx = 128.0, kCy = 96.0, kRadius = 90.0;
// Rows above this are sky and rows below are sea. The disc spans rows 6 to 186, that is kCy -
// kRadius to kCy + kRadius.
constexpr int kHorizon = 120;

// Stops of the sky ramp, index 0 at the top of the disc and 3 at the horizon.
const std::array<Rgba, 4> kSky = {rgb(0x0A0E2A), rgb(0x141A44), rgb(0x241F5A), rgb(0x3A2A66)};
// Stops of the sea ramp, index 0 at the horizon and 3 at the bottom of the disc.
const std::array<Rgba, 4> kSea = {rgb(0x1C3E78), rgb(0x143063), rgb(0x0E2450), rgb(0x091A3C)};

// The star and crater passes compare pixels against kMoon and kMoonShade by exact value, so
// changing these changes what those passes treat as moon surface.
constexpr Rgba kMoon = rgb(0xF4EDCF), kMoonShade = rgb(0xCFC49C), kMoonDark = rgb(0xA89D78);
constexpr Rgba kCrater = rgb(0xDDD3AE);

// The moon's crack: a jagged line from the upper left to the lower right of the disc.
constexpr double kMoonX = 160.0, kMoonY = 50.0, kMoonR = 27.0;
// Side of the crack a point lies on (positive: the broken-off piece).
double crack_side(double x, double y) {
    // u and v are offsets from the moon's centre.
    const double u = x - kMoonX, v = y - kMoonY;
    // Zig-zag across the disc.
    const double zig = 4.0 * std::abs(std::fmod(v + 40.0, 10.0) - 5.0) - 10.0;
    // The straight part u - 0.55v runs down and to the right. The triangle wave zig lies between
    // -10 and 10 and repeats every 10 rows of v, bending that line into teeth. Example: at the
    // centre fmod(40, 10) is 0, so zig = 10 and the result is 0 - 0 - 5 - 2 = -7, on the main
    // body's side.
    return u - 0.55 * v - zig * 0.5 - 2.0;
}

// Works in three passes over the rows above the horizon. First a dithered glow ring, then the
// split disc with its shading, then craters and loose shards, which test the colours the disc pass
// left.
void draw_moon(Image& img) {
    // A faint glow first.
    for (int y = 0; y < kHorizon; ++y)
        for (int x = 0; x < kLogoSize; ++x) {
            const double d = dist(x + 0.5, y + 0.5, kMoonX, kMoonY);
            // The glow covers the 14 pixels just outside the moon's edge and stays inside the
            // scene disc.
            if (d > kMoonR && d < kMoonR + 14 && dist(x + 0.5, y + 0.5, kCx, kCy) < kRadius) {
                // a falls from 60 at the moon's edge to 0 fourteen pixels out, and a pixel is
                // tinted when its Bayer value times 4 is below a. Example: 7 pixels out a = 30, so
                // Bayer values 0..7 pass and half of each tile is tinted.
                const int a = static_cast<int>(60.0 * (1.0 - (d - kMoonR) / 14.0));
                if (kBayer[y & 3][x & 3] * 4 < a) img.blend(x, y, rgb(0x5A5290, 110));
            }
        }
    // The crater pass repeats these offsets as the literals 7 and -6, so the two places have to
    // change together.
    const double sx = 7.0, sy = -6.0;  // how far the broken piece has drifted
    for (int y = 0; y < kHorizon; ++y)
        for (int x = 0; x < kLogoSize; ++x) {
            double px = x + 0.5, py = y + 0.5;
            // A point belongs to the main body, or to the piece moved by (sx, sy).
            bool piece = false;
            double mx = px, my = py;
            // The main body is tested first, so it wins where it overlaps the shifted piece, and
            // the empty branch keeps mx, my at the pixel itself. Otherwise the pixel is mapped
            // back by (sx, sy) and kept only if that point lies in the moon on the piece's side of
            // the crack.
            if (dist(px, py, kMoonX, kMoonY) <= kMoonR && crack_side(px, py) < 0) {
            } else if (dist(px - sx, py - sy, kMoonX, kMoonY) <= kMoonR &&
                       crack_side(px - sx, py - sy) >= 0) {
                piece = true;
                mx = px - sx;
                my = py - sy;
            } else {
                continue;
            }
            // Shade toward the lower left; the broken edge of the piece catches light.
            const double u = (mx - kMoonX) / kMoonR, v = (my - kMoonY) / kMoonR;
            // s grows toward the lower left, because u falls to the left and v rises downward. The
            // thresholds 0.55 and 1.05 give two bands of shade.
            const double s = -u + v;
            Rgba c = kMoon;
            if (s > 0.55) c = kMoonShade;
            if (s > 1.05) c = kMoonDark;
            // These lines override the shading: the main body darkens within 2.5 units of the
            // crack, and the piece gets a pale lit strip within 1.5 units on its own side.
            if (!piece && crack_side(mx, my) > -2.5) c = kMoonDark;
            if (piece && crack_side(mx, my) < 1.5) c = rgb(0xFFFBE8);
            img.set(x, y, c);
        }
    // Craters.
    struct Crater {
        double x, y, r;
    };
    const Crater craters[] = {{150, 42, 5.5}, {158, 62, 4.0}, {145, 58, 2.5},
                              {170, 36, 3.5}, {177, 52, 3.0}, {140, 45, 2.0}};
    for (const Crater& c : craters)
        for (int y = static_cast<int>(c.y - c.r - 8); y <= c.y + c.r + 8; ++y)
            for (int x = static_cast<int>(c.x - c.r - 8); x <= c.x + c.r + 8; ++x) {
                // Craters on the piece move with it.
                const bool on_piece = crack_side(c.x, c.y) >= 0;
                // Which part a crater belongs to is judged from its centre in the unmoved moon, so
                // each crater moves whole rather than being cut by the crack.
                const double ox = on_piece ? 7.0 : 0.0, oy = on_piece ? -6.0 : 0.0;
                const double d = dist(x + 0.5, y + 0.5, c.x + ox, c.y + oy);
                const Rgba cur = img.get(x, y);
                // Only plain lit or shaded surface takes a crater. The crack edges, the dark band
                // and the sky outside the moon are left as they are.
                if (!(cur == kMoon || cur == kMoonShade)) continue;
                // Pixels within 1.2 of a crater's edge on its left half take the shade colour,
                // giving each crater a rim on one side.
                if (d <= c.r)
                    img.set(x, y, d > c.r - 1.2 && (x + 0.5 - c.x - ox) < 0 ? kMoonShade : kCrater);
            }
    // Shards drifting off the break.
    const int shards[][3] = {{186, 22, 3}, {192, 30, 2}, {181, 14, 2}, {197, 19, 1}, {176, 24, 1}};
    // Each entry is x, y and a size. Row j of a shard holds size - j pixels, so a size-3 shard is
    // a triangle of 3, 2 and 1 pixels with its top row in the lit colour.
    for (const auto& s : shards)
        for (int j = 0; j < s[2]; ++j)
            for (int i = 0; i < s[2] - j; ++i)
                img.set(s[0] + i, s[1] + j, j == 0 ? kMoon : kMoonShade);
}

// Called before draw_moon, so the moon painted afterwards covers any star that lands on it.
void draw_stars(Image& img) {
    // All three draws happen before any skip test. Each attempt therefore uses three numbers, and
    // a rejected star never shifts where the later stars fall.
    Random r(0x57A2u);
    for (int k = 0; k < 70; ++k) {
        // x lies in 40..215 and y in 8..107, inside the sky half.
        const int x = 40 + r.below(176), y = 8 + r.below(kHorizon - 20);
        const int kind = r.below(10);
        // Keeps stars 4 pixels clear of the rim.
        if (dist(x, y, kCx, kCy) > kRadius - 4) continue;
        // The margin of 16 past the moon's radius also covers the 14-pixel glow ring.
        if (dist(x, y, kMoonX, kMoonY) < kMoonR + 16) continue;
        if (img.get(x, y) == kMoon) continue;
        // kind is 0..9. Six values give a dim dot, three a bright dot, and one a white star with a
        // four-pixel cross.
        if (kind < 6) {
            img.set(x, y, rgb(0x8890C8));
        } else if (kind < 9) {
            img.set(x, y, rgb(0xE8E8FF));
        } else {
            img.set(x, y, rgb(0xFFFFFF));
            img.set(x - 1, y, rgb(0x9098D0));
            img.set(x + 1, y, rgb(0x9098D0));
            img.set(x, y - 1, rgb(0x9098D0));
            img.set(x, y + 1, rgb(0x9098D0));
        }
    }
}

// Height of the island's land above the horizon at column x (0 where there is none).
double island_height(double x) {
    // Each hill is an inverted parabola of height h at centre c that reaches zero at c ± w.
    auto hill = [x](double c, double w, double h) {
        const double u = (x - c) / w;
        return u * u < 1.0 ? h * (1.0 - u * u) : 0.0;
    };
    // Taking the maximum lets hills overlap without stacking. Example: at x = 124 the middle hill
    // gives 26 and the hill at 96 gives 18 × (1 - (28/44)²) ≈ 10.7, so the height is 26.
    return std::max({hill(96, 44, 18), hill(124, 30, 26), hill(148, 34, 14), hill(74, 22, 9)});
}

constexpr Rgba kGrass = rgb(0x2F8A3A), kGrassLit = rgb(0x55B04A), kGrassDark = rgb(0x1B5A2A);
constexpr Rgba kSand = rgb(0xE6D49A), kSandDark = rgb(0xB8A26A);

// A palm: a ringed, leaning trunk and fronds hanging from the crown.
void draw_palm(Image& img, int bx, int by, int height, int lean) {
    const Rgba trunk = rgb(0x9A7842), trunk2 = rgb(0x5E4422), leaf = rgb(0x3C9A46),
               leaf_lit = rgb(0x6CC860), leaf_dark = rgb(0x1E5E2E);
    // After the loop, tx and ty hold the top of the trunk, where the fronds start.
    int tx = bx, ty = by;
    for (int i = 0; i <= height; ++i) {
        // With integer division, the lean grows with the square of the step, so the trunk stands
        // upright at the base and bends near the top. Example: height 22, lean -4 and step 11 give
        // -4 × 121 / 484 = -1, and the full -4 is reached at the top.
        tx = bx + lean * i * i / (height * height);
        ty = by - i;
        // Every third row takes the darker colour to draw rings, and the second column is always
        // dark, shading the trunk's right side.
        img.set(tx, ty, i % 3 == 0 ? trunk2 : trunk);
        img.set(tx + 1, ty, trunk2);
    }
    // Direction (per step) and droop of each frond, drawn back to front.
    struct Frond {
        double dx, dy, droop;
        int length;
    };
    // Each frond is a step direction, a downward droop reached at its tip and a length in steps.
    // Later entries overwrite earlier ones where they cross.
    const Frond fronds[] = {{-0.45, -0.9, 7, 9}, {0.45, -0.9, 7, 9}, {-1.0, -0.25, 9, 13},
                            {1.0, -0.25, 9, 13}, {-0.8, 0.3, 6, 10}, {0.8, 0.3, 6, 10},
                            {-0.1, -1.0, 4, 6}};
    for (const Frond& f : fronds) {
        for (int s = 0; s <= f.length; ++s) {
            const double t = static_cast<double>(s) / f.length;
            // Adding 0.5 before the cast rounds positive coordinates to the nearest pixel.
            const int x = static_cast<int>(tx + 1 + f.dx * s + 0.5);
            // The droop grows with t², so each frond arches and hangs lowest at its tip.
            const int y = static_cast<int>(ty + f.dy * s + f.droop * t * t + 0.5);
            img.set(x, y, s < f.length / 2 ? leaf_lit : leaf);
            // Leaflets hanging from the rib, longer toward the middle.
            if (s > 1 && s < f.length) {
                // Leaflets are two pixels long on the inner half of the frond and one pixel on the
                // outer half.
                const int hang = s < f.length / 2 ? 2 : 1;
                for (int k = 1; k <= hang; ++k) img.set(x, y + k, k == 1 ? leaf : leaf_dark);
            }
        }
    }
    // The two dark pixels just below the crown, either side of the trunk, are drawn last so the
    // fronds cannot cover them.
    img.set(tx, ty + 1, rgb(0x4A2E14));
    img.set(tx + 2, ty + 1, rgb(0x4A2E14));
}

// bx, by is the base of the tower's centre column, and the tower is 22 rows tall.
void draw_lighthouse(Image& img, int bx, int by) {
    const Rgba white = rgb(0xEEEEF0), shade = rgb(0xB0B4C0), red = rgb(0xC8383A),
               red2 = rgb(0x8E2428), lamp = rgb(0xFFF2A0);
    for (int i = 0; i < 22; ++i) {
        const int y = by - i;
        // Half-width is 3 for rows 0..8, 2 for rows 9..17 and 1 for rows 18..21, so the tower
        // narrows in steps.
        const int hw = 3 - i / 9;
        // Rows 5..9 and 15..19 are the red bands. Columns right of centre take the darker variant
        // of each colour.
        const bool band = (i / 5) % 2 == 1;
        for (int x = bx - hw; x <= bx + hw; ++x)
            img.set(x, y, x > bx ? (band ? red2 : shade) : (band ? red : white));
    }
    // Above the tower stack a gallery row, a 4-row lamp, a 2-row roof and a one-pixel tip.
    const int top = by - 22;
    img.fill_rect(bx - 3, top, 7, 1, rgb(0x404050));
    img.fill_rect(bx - 2, top - 4, 5, 4, lamp);
    img.fill_rect(bx - 1, top - 6, 3, 2, red2);
    img.set(bx, top - 7, red2);
    // Beams over the sea.
    for (int k = 1; k < 30; ++k) {
        // Each beam runs 29 pixels out and drops a row every 10. A pixel is skipped where its
        // Bayer value is 9 or more, and the right beam reads the table one index further on, so
        // the two beams break up differently.
        if (kBayer[k & 3][(k >> 2) & 3] < 9)
            img.blend(bx - 3 - k, top - 3 + k / 10, rgb(0xFFF2A0, 150));
        if (kBayer[(k + 1) & 3][(k >> 2) & 3] < 9)
            img.blend(bx + 3 + k, top - 3 + k / 10, rgb(0xFFF2A0, 150));
    }
}

// bx, by is the centre of the temple's base. Everything is built from fill_rect and set in a fixed
// order, with later parts covering earlier ones.
void draw_temple(Image& img, int bx, int by) {
    const Rgba stone = rgb(0xE8E2D0), stone2 = rgb(0xA8A090), dark = rgb(0x3A2E3E);
    // Steps, columns and a pediment.
    img.fill_rect(bx - 11, by - 2, 23, 2, stone2);
    img.fill_rect(bx - 10, by - 3, 21, 1, stone);
    // Five columns sit at offsets -8, -4, 0, 4 and 8, each two wide and nine tall, with the right
    // column of each shaded.
    for (int c = -8; c <= 8; c += 4) {
        img.fill_rect(bx + c, by - 12, 2, 9, stone);
        img.set(bx + c + 1, by - 12, stone2);
        for (int y = by - 11; y < by - 3; ++y) img.set(bx + c + 1, y, stone2);
    }
    // Anything between the columns that is not stone becomes dark, so the gaps read as the
    // shadowed interior.
    for (int x = bx - 7; x <= bx + 7; ++x)
        for (int y = by - 11; y < by - 3; ++y)
            if (img.get(x, y) != stone && img.get(x, y) != stone2) img.set(x, y, dark);
    img.fill_rect(bx - 10, by - 14, 21, 2, stone);
    // Five stacked rows, each 4 pixels narrower than the one below (19 wide down to 3), alternate
    // shades to form the pediment.
    for (int j = 0; j < 5; ++j)
        img.fill_rect(bx - 9 + j * 2, by - 15 - j, 19 - j * 4, 1, j % 2 ? stone2 : stone);
    // The Goddess's light in the doorway.
    img.fill_rect(bx - 1, by - 9, 3, 6, rgb(0xE04848));
    img.set(bx, by - 10, rgb(0xFF8080));
}

// A small hash for scattering texture without a pattern showing.
int speckle(int x, int y) {
    // The mixing relies on unsigned arithmetic wrapping, and the result is 0..99.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) % 100);
}

// Paints the ground column by column, then the bushes, then the buildings and palms, each painting
// over what is already there.
void draw_island(Image& img) {
    for (int x = 0; x < kLogoSize; ++x) {
        const double h = island_height(x + 0.5);
        if (h <= 0) continue;
        const int top = kHorizon - static_cast<int>(h);
        // The moon is up to the right: slopes facing it are lit.
        const double slope = island_height(x + 2.5) - island_height(x - 1.5);
        for (int y = top; y < kHorizon; ++y) {
            const int depth = y - top;
            Rgba c = slope < -1.2 ? kGrassLit : (slope > 1.5 ? kGrassDark : kGrass);
            // About 12 in 100 pixels turn dark and 7 in 100 turn lit, scattered by speckle rather
            // than by a repeating pattern.
            const int n = speckle(x, y);
            if (n < 12)
                c = kGrassDark;
            else if (n > 92)
                c = kGrassLit;
            // The top pixel of each column is lit, unless the slope is steep and faces away from
            // the moon.
            if (depth == 0) c = slope < 1.5 ? kGrassLit : kGrass;
            // The two rows just above the horizon are beach: sand, then darker sand on the last
            // row.
            if (kHorizon - y <= 2) c = kHorizon - y == 1 ? kSandDark : kSand;
            img.set(x, y, c);
        }
    }
    // Bushes on the slopes.
    const int bushes[][3] = {
        {90, 104, 3}, {134, 100, 3}, {100, 110, 2}, {140, 112, 2}, {72, 114, 2}};
    // Each bush is x, y and a radius. The ellipse is one pixel wider than it is tall and lit on
    // its upper left, where u + v is below -0.3.
    for (const auto& b : bushes)
        for (int y = b[1] - b[2]; y <= b[1] + b[2]; ++y)
            for (int x = b[0] - b[2] - 1; x <= b[0] + b[2] + 1; ++x) {
                const double u = (x - b[0]) / (b[2] + 1.0),
                             v = (y - b[1]) / static_cast<double>(b[2]);
                if (u * u + v * v <= 1.0) img.set(x, y, u + v < -0.3 ? kGrassLit : kGrassDark);
            }
    // The bases are fixed rows rather than being read from island_height, so moving an object
    // sideways does not move it up or down with the ground.
    draw_lighthouse(img, 84, kHorizon - 12);
    draw_palm(img, 66, kHorizon - 3, 22, -4);
    draw_palm(img, 106, kHorizon - 17, 24, -3);
    draw_palm(img, 114, kHorizon - 20, 26, 5);
    draw_temple(img, 152, kHorizon - 9);
}

// Fills the sea half of the disc with the dithered ramp, then adds wave strokes, the island's
// reflection and the moon's path, in that order.
void draw_sea(Image& img) {
    // One generator serves both the waves and the moon's path, so changing the number of waves
    // also moves the path's dashes.
    Random r(0x5EAu);
    for (int y = kHorizon; y < kLogoSize; ++y)
        for (int x = 0; x < kLogoSize; ++x) {
            if (dist(x + 0.5, y + 0.5, kCx, kCy) > kRadius) continue;
            // t runs from 0 at the horizon to 1 at the bottom of the disc, over 66 rows.
            const double t = (y - kHorizon) / (kCy + kRadius - kHorizon);
            img.set(x, y, ramp(kSea, t, x, y));
        }
    // Wave strokes, shorter and fainter toward the horizon.
    for (int k = 0; k < 60; ++k) {
        const int y = kHorizon + 3 + r.below(60);
        // Length grows with distance from the horizon. At y = 123 it is 3 to 7, and at y = 180 it
        // is 13 to 17.
        const int len = 3 + (y - kHorizon) / 6 + r.below(5);
        const int x = 40 + r.below(176);
        for (int i = 0; i < len; ++i)
            if (dist(x + i, y, kCx, kCy) < kRadius - 2) img.set(x + i, y, rgb(0x3868A8));
    }
    // The island's reflection: its hills, dark and broken by the ripples.
    for (int x = 0; x < kLogoSize; ++x) {
        // The reflection hangs down from the horizon at 0.6 of the hill's height.
        const int h = static_cast<int>(island_height(x + 0.5) * 0.6);
        // Rows where (j + x / 3) % 3 is 2 are left out, cutting the reflection with slanted gaps
        // one row in three.
        for (int j = 0; j < h; ++j)
            if ((j + x / 3) % 3 != 2) img.set(x, kHorizon + j, rgb(0x0C2A2E));
    }
    // The moon's path on the water, broken into dashes.
    for (int y = kHorizon + 1; y < kCy + kRadius; y += 2) {
        // The spread widens by one pixel every 5 rows, so the path fans out downward. Each dash is
        // centred on kMoonX, jittered by up to 2 pixels, and offset further by up to half the
        // spread.
        const int spread = 3 + (y - kHorizon) / 5;
        const int cx = static_cast<int>(kMoonX) + r.below(5) - 2;
        const int len = 2 + r.below(spread);
        const int x0 = cx - len / 2 + r.below(spread) - spread / 2;
        for (int i = 0; i < len; ++i)
            if (dist(x0 + i, y, kCx, kCy) < kRadius - 2)
                img.set(x0 + i, y, (i + y) % 5 == 0 ? rgb(0xFFF6D0) : rgb(0xC8C090));
    }
}

// The rim is painted last, over the band from kRadius to kRadius + 4.
void draw_disc(Image& img) {
    for (int y = 0; y < kHorizon; ++y)
        for (int x = 0; x < kLogoSize; ++x) {
            if (dist(x + 0.5, y + 0.5, kCx, kCy) > kRadius) continue;
            // t is 0 at the top of the disc (row 6) and 1 at the horizon, 114 rows lower.
            const double t = (y - (kCy - kRadius)) / (kHorizon - (kCy - kRadius));
            img.set(x, y, ramp(kSky, t, x, y));
        }
    draw_stars(img);
    draw_moon(img);
    draw_sea(img);
    draw_island(img);
    // A gold rim around the picture.
    for (int y = 0; y < kLogoSize; ++y)
        for (int x = 0; x < kLogoSize; ++x) {
            const double d = dist(x + 0.5, y + 0.5, kCx, kCy);
            // The rim is four pixels wide. It has a dark inner line, then two gold rows whose
            // lighter tone falls in the upper-left and lower-right quarters, then a dark brown
            // outer line.
            if (d > kRadius && d <= kRadius + 1.0)
                img.set(x, y, rgb(0x2A2040));
            else if (d > kRadius + 1.0 && d <= kRadius + 3.0)
                img.set(x, y, (x + 0.5 < kCx) == (y + 0.5 < kCy) ? rgb(0xE8CC78) : rgb(0xB8943E));
            else if (d > kRadius + 3.0 && d <= kRadius + 4.0)
                img.set(x, y, rgb(0x5A4418));
        }
}

// --- The name -----------------------------------------------------------------

// The lettering of the name: 7 by 9, strokes two wide, corners cut.
struct Glyph {
    // c is the character the entry stands for.
    char c;
    // Nine strings of seven characters, top row first, where '#' marks a filled cell.
    std::array<std::string_view, 9> rows;
};

// Only these seven letters have shapes; any other character has no glyph.
constexpr Glyph kGlyphs[] = {
    {'M',
     {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##", "##...##",
      "##...##"}},
    {'A',
     {".#####.", "##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##",
      "##...##"}},
    {'R',
     {"######.", "##...##", "##...##", "##...##", "######.", "##.##..", "##..##.", "##...##",
      "##...##"}},
    {'E',
     {".######", "##.....", "##.....", "##.....", "######.", "##.....", "##.....", "##.....",
      ".######"}},
    {'V',
     {"##...##", "##...##", "##...##", "##...##", "##...##", ".##.##.", ".##.##.", "..###..",
      "...#..."}},
    {'N',
     {"##...##", "###..##", "###..##", "##.#.##", "##.#.##", "##..###", "##..###", "##...##",
      "##...##"}},
    {'T',
     {"#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###..", "..###..",
      "..###.."}},
};

// A linear search that returns nullptr for a character not in kGlyphs.
const Glyph* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// Letters are drawn into a separate mask first, so the shading and outline tests read letter
// shapes alone and not colours already in img. The text is centred horizontally and starts at row
// top.
void draw_name(Image& img, std::string_view text, int top) {
    constexpr int kScale = 3, kGap = 3;
    constexpr int gw = 7 * kScale, gh = 9 * kScale;
    // Each cell is scaled 3x, so a glyph is 21x27 with 3 pixels between glyphs. Example:
    // "MAREVANTA" is 9 × 24 - 3 = 213 wide, so left = (256 - 213) / 2 = 21.
    const int width = static_cast<int>(text.size()) * (gw + kGap) - kGap;
    const int left = (kLogoSize - width) / 2;
    Image mask(kLogoSize, kLogoSize);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = glyph(text[i]);
        // A character with no glyph still takes its slot, leaving a blank gap.
        if (!g) continue;
        const int gx = left + static_cast<int>(i) * (gw + kGap);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 7; ++c)
                if (g->rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#')
                    mask.fill_rect(gx + c * kScale, top + r * kScale, kScale, kScale,
                                   rgb(0xFFFFFF));
    }
    // Points outside the mask read as clear.
    auto in = [&mask](int x, int y) { return mask.get(x, y).a != 0; };
    // Shadow, then a dark rim, then the letters lit like the moon: pale above, gold below.
    const std::array<Rgba, 4> fill = {rgb(0xFFF8DC), rgb(0xF6DF98), rgb(0xE8B850), rgb(0xC88A30)};
    // The scan reaches 2 pixels before and 5 past the letters, enough for the one-pixel outline
    // and the shadow offset of up to 3. With top at 192, the last row scanned is 223, just above
    // the cleared band that starts at 224.
    for (int y = top - 2; y < top + gh + 5; ++y)
        for (int x = left - 2; x < left + width + 5; ++x) {
            if (in(x, y)) {
                // t spans the glyph's 27 rows, so the ramp runs from the pale stop on the top row
                // to the deepest gold on the bottom row.
                const double t = static_cast<double>(y - top) / (gh - 1);
                Rgba c = ramp(fill, t, x, y);
                // A letter pixel with no letter above it becomes white. Then pixels on the right
                // or bottom edge, white ones included, are mixed 110/256 toward brown.
                if (!in(x, y - 1)) c = rgb(0xFFFFFF);
                if (!in(x + 1, y) || !in(x, y + 1)) c = mix(c, rgb(0x8A5A20), 110);
                img.set(x, y, c);
                continue;
            }
            // A pixel whose 8 neighbours include any letter pixel becomes dark outline. Failing
            // that, a letter pixel 2 or 3 steps up and left casts shadow down and to the right.
            bool rim = false;
            for (int dy = -1; dy <= 1 && !rim; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (in(x + dx, y + dy)) rim = true;
            if (rim)
                img.set(x, y, rgb(0x201838));
            else if (in(x - 3, y - 3) || in(x - 2, y - 2))
                img.set(x, y, rgb(0x14305A));
        }
}

}  // namespace

// The name starts at row 192, below the rim, whose outer edge ends at row 190.
Image draw_logo() {
    Image img(kLogoSize, kLogoSize);
    draw_disc(img);
    draw_name(img, "MAREVANTA", 192);
    // The start-up texts are printed over the bottom rows: keep them clear.
    img.fill_rect(0, kLogoSize - kClearBottom, kLogoSize, kClearBottom, picture::kClear);
    return img;
}

namespace {

// The icon at 32x32: the logo's picture in small, drawn pixel by pixel.
Image icon32() {
    // Built at 32 pixels with integer coordinates. The centre at 15.5 makes the circle symmetric
    // over rows and columns 0..31.
    constexpr int S = 32;
    Image img(S, S);
    const double c = 15.5;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double d = dist(x, y, c, c);
            // Pixels beyond 15.6 stay transparent, and 14.2 to 15.6 is the rim, split into
            // quarters like the logo's. Rows 0..21 are sky and the rest sea; on rows 30 and 31 the
            // sea's t exceeds 1 and ramp clamps it to the last stop.
            if (d > 15.6) continue;
            if (d > 14.2)
                img.set(x, y, (x < 16) == (y < 16) ? rgb(0xE8CC78) : rgb(0xB8943E));
            else if (y < 22)
                img.set(x, y, ramp(kSky, y / 22.0, x, y));
            else
                img.set(x, y, ramp(kSea, (y - 22) / 8.0, x, y));
        }
    // The broken moon: a disc split along a jagged line, its upper right piece
    // pushed away from the rest.
    constexpr int kCrack[13] = {4, 6, 5, 7, 6, 8, 8, 10, 9, 11, 11, 13, 13};
    // The 13x13 moon's top-left corner sits at (15, 5). kCrack gives, row by row, the column of
    // the break.
    const int mx = 15, my = 5;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            if (dist(x, y, 6, 6) > 6.6) continue;
            // Pixels on the break are skipped, so the background shows through the crack.
            if (x == kCrack[y]) continue;
            // Pixels right of the break form the piece, which is set 2 right and 2 up.
            const bool piece = x > kCrack[y];
            // Shade falls on the lower left (x - y below -5) and on the outer ring of the
            // upper-left side.
            Rgba col = (x - y) < -5 || (dist(x, y, 6, 6) > 5.6 && x + y < 10) ? kMoonShade : kMoon;
            // Four fixed pixels are craters.
            if ((x == 3 && y == 4) || (x == 4 && y == 4) || (x == 5 && y == 9) ||
                (x == 9 && y == 3))
                col = kCrater;
            img.set(mx + x + (piece ? 2 : 0), my + y - (piece ? 2 : 0), col);
        }
    // Moonlight on the water.
    const int glints[][3] = {{20, 23, 4}, {22, 25, 3}, {19, 27, 5}, {21, 29, 2}};
    // Each glint is x, y and a length, one row tall.
    for (const auto& g : glints) img.fill_rect(g[0], g[1], g[2], 1, rgb(0xC8C090));
    // The island, with a palm.
    for (int x = 2; x < 24; ++x) {
        // A parabola of height 5 centred at x = 12 that reaches zero 10.5 pixels out. Its top
        // pixel is lit and row 21 is sand. Example: x = 12 gives h = 5, filling rows 17..21.
        const double u = (x + 0.5 - 12.0) / 10.5;
        const int h = static_cast<int>(5.0 * (1.0 - u * u) + 0.5);
        for (int y = 22 - h; y < 22; ++y) img.set(x, y, y == 22 - h ? kGrassLit : kGrass);
        if (h > 0) img.set(x, 21, kSand);
    }
    const Rgba trunk = rgb(0x9A7842), leaf = rgb(0x4CB050), leaf_dark = rgb(0x1E5E2E);
    // The trunk's column for each row going up from y = 19, so the trunk shifts two pixels right
    // toward the top.
    const int trunk_x[12] = {7, 7, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9};
    for (int i = 0; i < 12; ++i) {
        img.set(trunk_x[i], 19 - i, trunk);
        img.set(trunk_x[i] + 1, 19 - i, rgb(0x5E4422));
    }
    // Each frond is a line from (x0, y0) to (x1, y1), with a darker copy one row lower to give it
    // thickness.
    const int fronds[][4] = {{10, 8, 6, 6},  {6, 6, 3, 9},  {10, 8, 12, 6},
                             {12, 6, 14, 9}, {9, 8, 4, 11}, {10, 8, 13, 11}};
    for (const auto& f : fronds) {
        img.line(f[0], f[1], f[2], f[3], leaf);
        img.line(f[0], f[1] + 1, f[2], f[3] + 1, leaf_dark);
    }
    img.line(9, 7, 9, 5, leaf);
    return img;
}

// Halves a picture, averaging each 2x2 block (weighted by its opacity).
Image half(const Image& src) {
    // An odd width or height drops the last column or row.
    Image out(src.width() / 2, src.height() / 2);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const Rgba p = src.get(2 * x + i, 2 * y + j);
                    // Colours are weighted by alpha, so clear pixels add nothing.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            // Edges stay crisp: a pixel is either in the icon or out of it.
            if (a < 2 * 255) continue;
            out.set(x, y,
                    Rgba{static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                         static_cast<std::uint8_t>(b / a), 255});
        }
    return out;
}

}  // namespace

// Halving stops once the width is no longer above size or becomes odd, and a smaller result is
// then enlarged by the integer factor size / width. Example: size 16 halves once and size 128
// scales 32 by 4; for size 48 the factor is 1, so the icon stays 32 wide.
Image draw_icon(int size) {
    Image img = icon32();
    while (img.width() > size && img.width() % 2 == 0) img = half(img);
    if (img.width() < size) img = img.scaled(size / img.width());
    return img;
}

}  // namespace logo
