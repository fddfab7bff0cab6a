// The character-cell terminal the game draws on: a grid of cells, each showing
// tiles and glyphs stacked by composition, printed with colour markup, plus a
// line editor for typed input. The game calls these free functions; they work
// on the process-wide Terminal (see terminal.hpp), which a test can swap for a
// headless one (see headless.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cellterm {

using color_t = std::uint32_t;  // 0xAARRGGBB

inline constexpr int TK_OFF = 0;
inline constexpr int TK_ON = 1;
inline constexpr int TK_INPUT_CANCELLED = -1;

struct ReadResult {
    int code = TK_INPUT_CANCELLED;  // >= 0: code points typed; TK_INPUT_CANCELLED on cancel
    std::string text;               // UTF-8, exactly as typed; "" on cancel
    bool closed = false;  // the cancel came from a window close, or the terminal is closed
};

// Prepares the window (hidden until first shown). False if it cannot be opened.
bool open();
// Applies a configuration string ("window: ...; font: ..." or "0x1100: sheet.png, size=16x16,
// spacing=2x1"). Applies every part it can; false if any part failed (see last_error()).
bool set(std::string_view config);
void close();
bool is_open();
// A close asked for (the window's close button, a stop signal) while no line was being read,
// which the next read will answer by ending at once.
bool close_pending();
// What the last failing open() or set() could not do, for the player's eyes.
std::string last_error();

color_t color_from_name(std::string_view name);
void color(color_t c);
void color(std::string_view name);
void bkcolor(color_t c);
void bkcolor(std::string_view name);
void composition(int mode);

void put(int x, int y, int code_point);
// Prints a row of text from (x, y): colour markup is interpreted, nothing else.
void print(int x, int y, std::string_view markup);
// The game prints in two ways; both are the same plain print.
inline void print_(int x, int y, std::string_view markup) {
    print(x, y, markup);
}
inline void printf(int x, int y, std::string_view markup) {
    print(x, y, markup);
}
void clear();
void clear_area(int x, int y, int w, int h);
void refresh();
void delay(int ms);
ReadResult read_str(int x, int y, std::string_view initial, int max_chars);
// Forgets what was typed ahead of the next read_str (kept from pauses, or not yet taken in),
// so that a question whose answer matters is answered only by keys pressed once it shows. A
// window close request among them is kept and still cancels the next read.
void drop_typed_ahead();

}  // namespace cellterm
