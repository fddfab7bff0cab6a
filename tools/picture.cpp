/*
 * Implements Image's drawing operations, the xorshift Random, and PNG input and output through SDL
 * and SDL_image. Every shape is clipped pixel by pixel by going through set or blend, so drawing
 * partly or wholly off the image is allowed. Saving and encoding first copy the image into an
 * RGBA32 SDL surface, and loading converts any readable file to that format and copies it back.
 * Failures come back as text built from SDL's error message, and each surface is freed on every
 * path.
 */
#include "picture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace picture {

// t weights b out of 256. Example: t = 110 takes 146/256 of a and 110/256 of b in each channel,
// and t = 0 returns a exactly.
Rgba mix(Rgba a, Rgba b, int t) {
    auto m = [t](int p, int q) { return static_cast<std::uint8_t>((p * (256 - t) + q * t) / 256); };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The pixel count is computed in size_t, and pixels are stored row by row at y × w + x.
Image::Image(int w, int h, Rgba fill)
    : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

void Image::blend(int x, int y, Rgba c) {
    // A fully clear source changes nothing, and off-image points are ignored.
    if (!inside(x, y) || c.a == 0) return;
    Rgba& d = px_[index(x, y)];
    // An opaque source or an empty destination is replaced exactly, without the weighted average.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Source-over with straight alpha: da is the share of the destination's alpha still showing
    // through, and each channel is the alpha-weighted average. Example: sa = 110 over an opaque
    // pixel gives da = 145 and oa = 255.
    const int sa = c.a, da = d.a * (255 - sa) / 255, oa = sa + da;
    auto ch = [&](int s, int dd) { return static_cast<std::uint8_t>((s * sa + dd * da) / oa); };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<std::uint8_t>(oa)};
}

// A zero or negative w or h draws nothing.
void Image::fill_rect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

// Integer Bresenham that works in every direction and draws both endpoints. err holds dx + dy with
// dy stored negative, and one step may move both x and y.
void Image::line(int x0, int y0, int x1, int y1, Rgba c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Tests every pixel of the image, so the cost is the image's area whatever the size of the
// ellipse.
void Image::fill_ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) set(x, y, c);
        }
}

void Image::fill_triangle(double x0, double y0, double x1, double y1, double x2, double y2,
                          Rgba c) {
    // The cross product, whose sign tells which side of the line a→b the point lies on.
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double a = edge(x0, y0, x1, y1, px, py);
            const double b = edge(x1, y1, x2, y2, px, py);
            const double d = edge(x2, y2, x0, y0, px, py);
            // Accepting all three signs equal either way lets the corners come in either winding,
            // and points exactly on an edge count as inside.
            if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) set(x, y, c);
        }
}

// Composites through blend, whereas paste copies with set, alpha included.
void Image::draw(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) blend(x + i, y + j, src.get(i, j));
}

void Image::paste(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) set(x + i, y + j, src.get(i, j));
}

// Nearest-neighbour enlargement: each source pixel becomes a factor × factor block.
Image Image::scaled(int factor) const {
    Image out(w_ * factor, h_ * factor);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.set(x, y, get(x / factor, y / factor));
    return out;
}

// xorshift32 with shifts 13, 17 and 5. A non-zero state stays non-zero, which is why the
// constructor replaces a zero seed.
std::uint32_t Random::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

namespace {

// Returns a new surface the caller must free, or nullptr.
SDL_Surface* to_surface(const Image& img) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < img.height(); ++y) {
        auto* row =
            static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < img.width(); ++x) {
            const Rgba c = img.get(x, y);
            // Fully transparent pixels are stored as zero so the file does not depend
            // on what colour a cleared pixel happened to hold.
            const Rgba v = c.a ? c : kClear;
            // RGBA32 stores the bytes in R, G, B, A order in memory on any byte order.
            std::uint8_t* p = row + 4 * x;
            p[0] = v.r;
            p[1] = v.g;
            p[2] = v.b;
            p[3] = v.a;
        }
    }
    return s;
}

}  // namespace

std::string save_png(const Image& img, const std::string& path) {
    SDL_Surface* s = to_surface(img);
    if (!s) return std::string("cannot make a surface: ") + SDL_GetError();
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return "cannot write " + path + ": " + IMG_GetError();
    return {};
}

std::vector<std::uint8_t> encode_png(const Image& img, std::string* error) {
    SDL_Surface* s = to_surface(img);
    if (!s) {
        *error = std::string("cannot make a surface: ") + SDL_GetError();
        return {};
    }
    // Generous room: an uncompressed RGBA picture plus headers always fits.
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(img.width()) * img.height() * 5 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    const int rc = rw ? IMG_SavePNG_RW(s, rw, 0) : -1;
    // The stream position after writing is the PNG's length, which is used to trim the buffer.
    const Sint64 size = rw ? SDL_RWtell(rw) : -1;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || size <= 0) {
        *error = std::string("cannot encode PNG: ") + IMG_GetError();
        return {};
    }
    buf.resize(static_cast<std::size_t>(size));
    return buf;
}

std::string load(const std::string& path, Image* out) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return "cannot read " + path + ": " + IMG_GetError();
    // Converting to RGBA32 lets the loop below read four bytes per pixel in R, G, B, A order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return "cannot convert " + path + ": " + SDL_GetError();
    *out = Image(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            out->set(x, y, Rgba{p[0], p[1], p[2], p[3]});
        }
    }
    SDL_FreeSurface(s);
    return {};
}

}  // namespace picture
