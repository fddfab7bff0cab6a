// The game's logo (an island under a broken moon, with the name below it) and
// the window icon, drawn in full colour.
#pragma once

#include "picture.hpp"

namespace logo {

constexpr int kLogoSize = 256;
// Rows at the bottom of the logo left clear: the start-up texts are printed there.
constexpr int kClearBottom = 32;

picture::Image draw_logo();
// The icon at size x size pixels: 32, or a power-of-two step from it.
picture::Image draw_icon(int size);

}  // namespace logo
