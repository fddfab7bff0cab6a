// The terminal's real window, drawn with SDL2, SDL2_ttf and SDL2_image. Its files
// (sdl_backend, sdl_drawing, sdl_pictures, sdl_x11) are the only part of cellterm that
// includes SDL; it stays out of this header too, so code that only creates the backend needs
// no SDL headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cellterm/backend.hpp"
#include "cellterm/sdl_options.hpp"

namespace cellterm {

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
