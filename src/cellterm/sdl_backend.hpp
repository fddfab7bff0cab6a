// The terminal's real window, drawn with SDL2, SDL2_ttf and SDL2_image. Its files
// (sdl_backend, sdl_drawing, sdl_pictures) are the only part of cellterm that includes
// SDL; it stays out of this header too, so code that only creates the backend needs no
// SDL headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cellterm/backend.hpp"

namespace cellterm {

// The window keeps every glyph and tile it has drawn painted in the colour it was drawn in, so
// that drawing it again is a plain copy. The game's font, tiles and colours make a few hundred
// such pictures; past either bound below, the painted pictures are all let go and painted again
// as they are needed. The font's glyphs are kept in white to paint from, up to their own bound.
inline constexpr std::size_t MAX_PAINTED_PICTURES = 4096;
inline constexpr std::size_t MAX_PAINTED_BYTES = 8 << 20;
inline constexpr std::size_t MAX_WHITE_GLYPHS = 1024;

struct SdlOptions {
    // Use SDL's offscreen video driver (no display needed) unless SDL_VIDEODRIVER names another.
    bool offscreen = false;
    // Draw in software, whatever the machine has or SDL_RENDER_DRIVER asks: the same pixels on
    // every machine. Otherwise the window is drawn through the renderer SDL_RENDER_DRIVER names,
    // if any ("software" draws in software); else through an accelerated renderer where there
    // is a graphics device, and in software where there is none (an accelerated renderer
    // without one is only slower to start and larger). In software the window's own surface
    // is drawn in, with no renderer.
    bool software_renderer = false;
    // Read every presented frame back, for read_pixels().
    bool keep_pixels = false;
    // Draw through SDL's software renderer into a texture kept between showings, as on an
    // accelerated renderer: for tests of that way of drawing on any machine.
    bool frame_in_texture = false;
};

class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(SdlOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool open(std::string& error) override;
    bool configure_window(const WindowConfig& window, std::string& error) override;
    bool load_font(const FontConfig& font, std::string& error) override;
    bool load_tiles(TileRange& range, std::string& error) override;
    void present(const Grid& grid, const std::vector<TileRange>& tiles,
                 const std::optional<Caret>& caret) override;
    void wait(int ms, bool& close_requested) override;
    InputEvent next_input() override;
    void collect_typed_ahead(bool& close_requested) override;
    void drop_typed_ahead(bool& close_requested) override;
    void close() override;

    // Draws the whole scene at the next showing, as after the window was uncovered; otherwise
    // a showing draws only the cells that changed since the last one.
    void forget_frame();

    // For tests: the last presented frame as 0xAARRGGBB pixels, row by row (empty unless
    // keep_pixels), its size, and the pixel size the font was given to fit the cell.
    const std::vector<std::uint32_t>& read_pixels() const;
    int frame_width() const;
    int frame_height() const;
    int font_pixel_size() const;
    // The painted pictures kept now, and the bytes of their pixels (see MAX_PAINTED_PICTURES).
    std::size_t painted_pictures() const;
    std::size_t painted_bytes() const;
    // The renderer drawing the window ("opengl", "software", ...), or "window surface" when
    // drawing in software straight into it; empty until open().
    std::string renderer_name() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Offscreen, software-rendered, keeping its pixels: works with no display at all.
std::unique_ptr<SdlBackend> make_sdl_backend_for_tests(bool keep_pixels = true);

}  // namespace cellterm
