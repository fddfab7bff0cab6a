// The terminal's real window, drawn with SDL2, SDL2_ttf and SDL2_image. This is
// the only part of cellterm that includes SDL; it stays out of this header too,
// so code that only creates the backend needs no SDL headers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cellterm/backend.hpp"

namespace cellterm {

struct SdlOptions {
    // Use SDL's offscreen video driver (no display needed) unless SDL_VIDEODRIVER names another.
    bool offscreen = false;
    // Skip the accelerated renderer: the same pixels on every machine.
    bool software_renderer = false;
    // Read every presented frame back, for read_pixels().
    bool keep_pixels = false;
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
    void flush_input(bool& close_requested) override;
    void close() override;

    // For tests: the last presented frame as 0xAARRGGBB pixels, row by row (empty unless
    // keep_pixels), its size, and the pixel size the font was given to fit the cell.
    const std::vector<std::uint32_t>& read_pixels() const;
    int frame_width() const;
    int frame_height() const;
    int font_pixel_size() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Offscreen, software-rendered, keeping its pixels: works with no display at all.
std::unique_ptr<SdlBackend> make_sdl_backend_for_tests(bool keep_pixels = true);

}  // namespace cellterm
