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
    bool operator==(const Caret&) const = default;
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
    // A backend may draw only what changed since it last showed, so long as every pixel comes
    // out as a whole drawing would make it. The grid is the terminal's own, alive as long as
    // the terminal; it is marked (Grid::mark) just before each showing, so what it showed last
    // can be rebuilt from it later.
    virtual void present(const Grid& grid, const std::vector<TileRange>& tiles,
                         const std::optional<Caret>& caret) = 0;
    // Waits `ms` milliseconds (none for ms <= 0). Keys pressed meanwhile are kept, in order, for
    // the next read as if typed there (text, Backspace, Enter); Escape is dropped, as it cancels
    // a read and is never an answer typed ahead. A window close request seen meanwhile sets
    // `close_requested` and ends the wait early; so does a stop signal (see signals.hpp), which
    // every backend reports as a close request.
    virtual void wait(int ms, bool& close_requested) = 0;
    // Blocks until the next input event (only called while a line is being read); the keys kept
    // from before the read come first. A stop signal ends the wait as a close request.
    virtual InputEvent next_input() = 0;
    // Called as a read starts: takes in what was pressed since the last wait, as wait() does,
    // so that the read gets it in order. Close requests are reported through `close_requested`.
    virtual void collect_typed_ahead(bool& close_requested) = 0;
    // Forgets every key pressed so far and not yet read, kept or still to be taken in. A close
    // request among them is never forgotten: it sets `close_requested`.
    virtual void drop_typed_ahead(bool& close_requested) = 0;
    virtual void close() = 0;
};

std::unique_ptr<Backend> make_sdl_backend();

}  // namespace cellterm
