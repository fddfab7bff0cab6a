// The terminal's state and behaviour, independent of how the scene is shown:
// the cell grid, the tile registry, the current colours, composition, the
// open/closed state and the line editor. A Backend shows the scene and
// supplies key presses; the free functions of cellterm.hpp forward to the
// process-wide Terminal returned by current().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellterm/backend.hpp"
#include "cellterm/cellterm.hpp"
#include "cellterm/config.hpp"
#include "cellterm/grid.hpp"

namespace cellterm {

// Window settings used until set() says otherwise.
inline constexpr int DEFAULT_COLUMNS = 80;
inline constexpr int DEFAULT_ROWS = 25;
inline constexpr int DEFAULT_CELL_WIDTH = 8;
inline constexpr int DEFAULT_CELL_HEIGHT = 16;
inline constexpr color_t DEFAULT_FG = 0xFFFFFFFF;  // white
inline constexpr color_t DEFAULT_BG = 0xFF000000;  // black

// The registered range holding `code`, or nullptr if `code` is not a tile. When ranges overlap,
// the one registered last wins.
const TileRange* find_tile(const std::vector<TileRange>& tiles, char32_t code);

// Lets test and tooling code see calls that never reach the backend.
class Observer {
  public:
    virtual ~Observer() = default;
    virtual void on_set(std::string_view /*config*/) {}
    virtual void on_refresh() {}
    // After the read has shown the scene, before it takes any input.
    virtual void on_read_start(int /*x*/, int /*y*/, std::string_view /*initial*/, int /*max*/) {}
    virtual void on_read_end(const ReadResult& /*result*/) {}
};

class Terminal {
  public:
    explicit Terminal(std::unique_ptr<Backend> backend);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Opens the backend's window and applies the settings given so far. True if already open;
    // false after close() or when the window cannot be made (see last_error()).
    bool open();
    // Applies a configuration string (see config.hpp). Settings given before open() are kept and
    // applied by open(). False if any part failed; the parts that could be applied are.
    bool set(std::string_view config);
    // Closes the window for good: later drawing does nothing and reads cancel at once.
    void close();
    bool is_open() const { return opened_ && !closed_; }
    bool is_closed() const { return closed_; }
    const std::string& last_error() const { return last_error_; }

    void color(color_t c) { fg_ = c; }
    void bkcolor(color_t c) { bg_ = c; }
    color_t current_color() const { return fg_; }
    color_t current_bkcolor() const { return bg_; }
    void composition(int mode) { compose_ = mode != TK_OFF; }
    bool composing() const { return compose_; }

    void put(int x, int y, int code_point);
    void print(int x, int y, std::string_view markup);
    void clear();
    void clear_area(int x, int y, int w, int h);
    void refresh();
    void delay(int ms);
    // Edits one line in the cells from (x, y), at most max_chars code points. Before open() or
    // after close() it cancels at once with closed = true.
    ReadResult read_str(int x, int y, std::string_view initial, int max_chars);

    // Forgets the keys typed ahead of the next read, for a question that no key pressed before
    // it showed may answer. A close request among them still cancels the next read.
    void drop_typed_ahead();
    // A window close request seen outside a read, waiting to cancel the next read.
    bool close_pending() const { return close_pending_; }

    // Registers a tile range without loading a picture (range.count tiles from range.first).
    void register_tiles(const TileRange& range);
    const std::vector<TileRange>& tiles() const { return tiles_; }
    const WindowConfig& window() const { return window_; }  // title and sizes always filled
    const Grid& scene() const { return grid_; }
    int refresh_count() const { return refreshes_; }
    Backend& backend() { return *backend_; }
    const Backend& backend() const { return *backend_; }
    void set_observer(std::shared_ptr<Observer> observer) { observer_ = std::move(observer); }

  private:
    bool drawable() const { return !closed_; }
    bool presentable() const { return opened_ && !closed_; }
    void present(const std::optional<Caret>& caret);
    bool apply_window(std::string& error);
    bool apply_font(const FontConfig& font, std::string& error);
    bool apply_tiles(TileRange range, std::string& error);
    void draw_code(int x, int y, char32_t code, color_t fg, color_t bg);
    ReadResult edit_line(int x, int y, std::string_view initial, int max_chars);

    std::unique_ptr<Backend> backend_;
    std::shared_ptr<Observer> observer_;
    Grid grid_;
    WindowConfig window_;
    std::optional<FontConfig> font_;        // applied at open() when set before it
    std::vector<TileRange> pending_tiles_;  // likewise
    std::vector<TileRange> tiles_;
    color_t fg_ = DEFAULT_FG;
    color_t bg_ = DEFAULT_BG;
    bool compose_ = false;
    bool opened_ = false;
    bool closed_ = false;
    bool close_pending_ = false;
    int refreshes_ = 0;
    std::string last_error_;
};

// The process-wide terminal, made on first use: the SDL one, or a headless one reading typed
// lines from standard input when the environment has CELLTERM_HEADLESS=1.
Terminal& current();
// Replaces the process-wide terminal and returns the previous one (null if none was made yet).
// Installing null makes the next current() build the default again.
std::unique_ptr<Terminal> install(std::unique_ptr<Terminal> terminal);

namespace testing {

// The terminal current() makes when CELLTERM_HEADLESS=1: each line of standard input is a
// typed line ("<<ESC>>" presses Escape, "<<CLOSE>>" closes the window), read only when a read
// needs it, so a question that drops what was typed ahead never drops a line of the script;
// the end of input reads as a window close, within MAX_IDLE_READS, and so does a stop signal
// (see signals.hpp), even while waiting for the next line. With CELLTERM_DUMP=path, the screen
// shown at each read is appended to that file under "--- read N at (x,y) max M ---". It keeps no
// logs, so a game of any length runs in the same memory.
// Made with the headless backend, in headless.cpp.
std::unique_ptr<Terminal> make_process_terminal();

}  // namespace testing

}  // namespace cellterm
