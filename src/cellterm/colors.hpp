// Colour names and literals: twenty base hues, greys, white, black and
// transparent, with the modifiers lightest/lighter/light/dark/darker/darkest,
// plus "#RRGGBB" and "#AARRGGBB".
#pragma once

#include <optional>
#include <string_view>

#include "cellterm/cellterm.hpp"

namespace cellterm::colors {

// The colour a name stands for, or nothing if the name is unknown. Case and surrounding blanks
// do not matter; "grey" and "gray" are the same.
std::optional<color_t> parse(std::string_view name);

// As parse(), with opaque white for an unknown name.
color_t from_name(std::string_view name);

}  // namespace cellterm::colors
