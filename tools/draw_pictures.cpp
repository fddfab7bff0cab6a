// Draws the game's pictures into gameData/graphics:
//   draw_pictures <graphics folder>      tileset.png, logo.png and marevanta_icon.ico
// The map as the player sees it is drawn by the game itself: the map-panel picture
// test renders it through the real terminal and saves it in the temporary folder.
// Everything is drawn by this program; the output is the same byte for byte on every run.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "logo.hpp"
#include "picture.hpp"
#include "tiles.hpp"

namespace {

using picture::Image;
using picture::Rgba;

// --- Window icon --------------------------------------------------------------

void put_le16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_le16(out, v & 0xFFFF);
    put_le16(out, v >> 16);
}

// One icon picture as a classic ICO bitmap: a 32-bit BGRA image stored bottom-up
// with twice its height, followed by a 1-bit transparency mask. Every reader of
// ICO files (SDL_image among them) understands this form.
std::vector<std::uint8_t> ico_bitmap(const Image& img) {
    const int w = img.width(), h = img.height();
    const int mask_stride = ((w + 31) / 32) * 4;
    std::vector<std::uint8_t> out;
    put_le32(out, 40);
    put_le32(out, static_cast<std::uint32_t>(w));
    put_le32(out, static_cast<std::uint32_t>(2 * h));
    put_le16(out, 1);   // planes
    put_le16(out, 32);  // bits per pixel
    put_le32(out, 0);   // no compression
    put_le32(out, static_cast<std::uint32_t>(w * h * 4 + mask_stride * h));
    for (int i = 0; i < 4; ++i) put_le32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = img.get(x, y);
            const Rgba v = c.a ? c : picture::kClear;
            out.push_back(v.b);
            out.push_back(v.g);
            out.push_back(v.r);
            out.push_back(v.a);
        }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_stride), 0);
        for (int x = 0; x < w; ++x)
            if (img.get(x, y).a == 0) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> ico_file(const std::vector<Image>& pictures) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const Image& p : pictures) bodies.push_back(ico_bitmap(p));
    std::vector<std::uint8_t> out;
    put_le16(out, 0);  // reserved
    put_le16(out, 1);  // type: icon
    put_le16(out, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(pictures[i].width() % 256));
        out.push_back(static_cast<std::uint8_t>(pictures[i].height() % 256));
        out.push_back(0);   // colours in palette: none
        out.push_back(0);   // reserved
        put_le16(out, 1);   // planes
        put_le16(out, 32);  // bits per pixel
        put_le32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put_le32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const auto& b : bodies) out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::string write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot open " + path + " for writing";
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) return "cannot write " + path;
    return {};
}

std::string draw_all(const std::string& dir) {
    if (std::string e = picture::save_png(tiles::draw_tileset(), dir + "/tileset.png"); !e.empty())
        return e;
    if (std::string e = picture::save_png(logo::draw_logo(), dir + "/logo.png"); !e.empty())
        return e;
    return write_file(dir + "/marevanta_icon.ico",
                      ico_file({logo::draw_icon(32), logo::draw_icon(16)}));
}

int usage() {
    std::fprintf(stderr, "usage: draw_pictures <graphics folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "draw_pictures: PNG support is missing: %s\n", IMG_GetError());
        return 1;
    }
    std::string error;
    try {
        if (args.size() != 1) return usage();
        error = draw_all(args[0]);
    } catch (const std::exception& e) {
        error = e.what();
    }
    IMG_Quit();
    if (!error.empty()) {
        std::fprintf(stderr, "draw_pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
