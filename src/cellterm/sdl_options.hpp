// What the SDL window is given and keeps to: the ways it may be drawn, and the bounds on the
// pictures it keeps painted. The backend (sdl_backend), its drawing (sdl_drawing) and its
// pictures (sdl_pictures) all read them here, so that none of the three includes another for
// them. No SDL here: sdl_backend.hpp, which code without SDL includes, includes this.
#pragma once

#include <cstddef>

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

}  // namespace cellterm
