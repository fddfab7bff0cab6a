// What a Terminal needs of the machinery that shows the scene and gathers key
// presses. The SDL backend draws a real window; the headless backend keeps
// everything in memory for tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cellterm/config.hpp"
#include "cellterm/grid.hpp"

namespace cellterm {

struct Caret {
    int x = 0, y = 0;
    color_t fg = 0xFFFFFFFF;
};

struct InputEvent {
    enum class Kind { Text, Enter, Backspace, Escape, CloseRequest };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, for Kind::Text
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Creates the (hidden) window. On failure returns false and says why in `error`.
    virtual bool open(std::string& error) = 0;
    // Applies window settings (sizes are in cells and pixels per cell).
    virtual bool configure_window(const WindowConfig& window, std::string& error) = 0;
    virtual bool load_font(const FontConfig& font, std::string& error) = 0;
    // Loads the picture of `range`, filling range.columns, range.count and, when not given,
    // range.tile_w / tile_h. Loading the same first code point again replaces it.
    virtual bool load_tiles(TileRange& range, std::string& error) = 0;
    // Shows the scene: backgrounds first, then every cell's layers row by row, then the caret.
    // The grid is the terminal's own, alive as long as the terminal; it is marked (Grid::mark)
    // just before each showing, so what it showed last can be rebuilt from it later.
    virtual void present(const Grid& grid, const std::vector<TileRange>& tiles,
                         const std::optional<Caret>& caret) = 0;
    // Waits `ms` milliseconds (none for ms <= 0), discarding key presses; a window close
    // request seen meanwhile sets `close_requested` and ends the wait early.
    virtual void wait(int ms, bool& close_requested) = 0;
    // Blocks until the next input event (only called while a line is being read).
    virtual InputEvent next_input() = 0;
    // Drops input typed while no line was being read; close requests are reported through
    // `close_requested`.
    virtual void flush_input(bool& close_requested) = 0;
    virtual void close() = 0;
};

std::unique_ptr<Backend> make_sdl_backend();

}  // namespace cellterm
