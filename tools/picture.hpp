// A small RGBA picture with the few drawing operations the game's pictures need,
// and PNG output through SDL_image. Everything is integer or plain double maths,
// so the same program always writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picture {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba grey(int v, int a = 255) {
    return Rgba{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(a)};
}
constexpr Rgba rgb(std::uint32_t hex, int a = 255) {
    return Rgba{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                static_cast<std::uint8_t>(hex), static_cast<std::uint8_t>(a)};
}
constexpr Rgba kClear{};

// Straight mix of two colours, t in 0..256 (256 gives b).
Rgba mix(Rgba a, Rgba b, int t);

class Image {
  public:
    Image() = default;
    Image(int w, int h, Rgba fill = kClear);

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    Rgba get(int x, int y) const { return inside(x, y) ? px_[index(x, y)] : kClear; }
    void set(int x, int y, Rgba c) {
        if (inside(x, y)) px_[index(x, y)] = c;
    }
    // Alpha-composites c over the pixel.
    void blend(int x, int y, Rgba c);

    void fill_rect(int x, int y, int w, int h, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    // Filled ellipse with centre (cx, cy) and radii rx, ry, in pixel units:
    // a pixel belongs when its centre lies inside.
    void fill_ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void fill_triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);

    // Copies src onto this image at (x, y), compositing with alpha.
    void draw(const Image& src, int x, int y);
    // Copies src onto this image at (x, y) exactly, alpha included.
    void paste(const Image& src, int x, int y);
    Image scaled(int factor) const;

    const std::vector<Rgba>& pixels() const { return px_; }

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
               static_cast<std::size_t>(x);
    }
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// Small deterministic generator for scattered details (xorshift32).
class Random {
  public:
    explicit Random(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint32_t s_;
};

// PNG encoding through SDL_image. Returns an empty string on success, else the reason.
std::string save_png(const Image& img, const std::string& path);
// The PNG file's bytes, for containers such as ICO. Empty on failure (reason in *error).
std::vector<std::uint8_t> encode_png(const Image& img, std::string* error);
// Reads a PNG (or any SDL_image format) into an RGBA image.
std::string load(const std::string& path, Image* out);

}  // namespace picture
