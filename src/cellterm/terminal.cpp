#include "cellterm/terminal.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "cellterm/colors.hpp"
#include "cellterm/markup.hpp"
#include "cellterm/utf8.hpp"

namespace cellterm {
namespace {

// Code points a typed line may hold: no control characters (C0, DEL, C1).
bool typeable(char32_t c) {
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F);
}

bool is_blank(char32_t c) {
    return c == U' ' || c == 0;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += "; ";
        out += p;
    }
    return out;
}

}  // namespace

const TileRange* find_tile(const std::vector<TileRange>& tiles, char32_t code) {
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
        if (code >= it->first && code - it->first < static_cast<char32_t>(std::max(it->count, 0)))
            return &*it;
    return nullptr;
}

Terminal::Terminal(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    window_.title = "cellterm";
    window_.columns = DEFAULT_COLUMNS;
    window_.rows = DEFAULT_ROWS;
    window_.cell_width = DEFAULT_CELL_WIDTH;
    window_.cell_height = DEFAULT_CELL_HEIGHT;
    grid_.reset(DEFAULT_COLUMNS, DEFAULT_ROWS, DEFAULT_BG);
}

Terminal::~Terminal() {
    if (opened_ && !closed_) backend_->close();
}

bool Terminal::open() {
    if (closed_) {
        last_error_ = "the terminal has been closed";
        return false;
    }
    if (opened_) return true;
    std::string error;
    if (!backend_->open(error)) {
        last_error_ = error.empty() ? "cannot open the window" : error;
        return false;
    }
    opened_ = true;
    // Settings given before opening take effect now; a failure among them is told by
    // last_error(), but the window is open.
    std::vector<std::string> errors;
    if (!apply_window(error)) errors.push_back(error);
    if (font_ && !apply_font(*font_, error)) errors.push_back(error);
    for (const TileRange& range : std::exchange(pending_tiles_, {}))
        if (!apply_tiles(range, error)) errors.push_back(error);
    if (!errors.empty()) last_error_ = join(errors);
    return true;
}

bool Terminal::set(std::string_view config) {
    if (observer_) observer_->on_set(config);
    if (closed_) {
        last_error_ = "the terminal has been closed";
        return false;
    }
    ParsedConfig parsed = parse_config(config);
    std::vector<std::string> errors = std::move(parsed.errors);
    std::string error;
    if (parsed.window) {
        const WindowConfig& w = *parsed.window;
        if (w.title) window_.title = w.title;
        if (w.columns) window_.columns = w.columns;
        if (w.rows) window_.rows = w.rows;
        if (w.cell_width) window_.cell_width = w.cell_width;
        if (w.cell_height) window_.cell_height = w.cell_height;
        if (w.icon) window_.icon = w.icon;
        // Keep what was drawn where it still fits.
        if (*window_.columns != grid_.width() || *window_.rows != grid_.height())
            grid_.resize(*window_.columns, *window_.rows, bg_);
        if (opened_ && !apply_window(error)) errors.push_back(error);
    }
    if (parsed.font) {
        font_ = *parsed.font;
        if (opened_ && !apply_font(*font_, error)) errors.push_back(error);
    }
    for (TileRange& range : parsed.tiles) {
        if (!opened_) {
            pending_tiles_.push_back(std::move(range));
        } else if (!apply_tiles(std::move(range), error)) {
            errors.push_back(error);
        }
    }
    if (errors.empty()) return true;
    last_error_ = join(errors);
    return false;
}

bool Terminal::apply_window(std::string& error) {
    error.clear();
    if (backend_->configure_window(window_, error)) return true;
    if (error.empty()) error = "cannot set up the window";
    return false;
}

bool Terminal::apply_font(const FontConfig& font, std::string& error) {
    error.clear();
    if (backend_->load_font(font, error)) return true;
    // The player must learn which file is at fault.
    if (error.find(font.path) == std::string::npos)
        error = "cannot load the font " + font.path + (error.empty() ? "" : ": " + error);
    return false;
}

bool Terminal::apply_tiles(TileRange range, std::string& error) {
    error.clear();
    if (!backend_->load_tiles(range, error)) {
        if (error.find(range.path) == std::string::npos)
            error = "cannot load the tiles " + range.path + (error.empty() ? "" : ": " + error);
        return false;
    }
    register_tiles(range);
    return true;
}

void Terminal::register_tiles(const TileRange& range) {
    std::erase_if(tiles_, [&](const TileRange& t) { return t.first == range.first; });
    tiles_.push_back(range);
}

void Terminal::close() {
    if (closed_) return;
    closed_ = true;
    close_pending_ = false;
    if (opened_) backend_->close();
}

void Terminal::draw_code(int x, int y, char32_t code, color_t fg, color_t bg) {
    if (is_blank(code)) {
        // A blank shows no glyph: under composition it keeps what the cell holds.
        if (compose_)
            grid_.set_bg(x, y, bg);
        else
            grid_.clear_cell(x, y, bg);
        return;
    }
    grid_.add_layer(x, y, Layer{code, fg}, compose_);
    grid_.set_bg(x, y, bg);
}

void Terminal::put(int x, int y, int code_point) {
    if (!drawable() || !grid_.contains(x, y)) return;
    if (code_point < 0 || code_point > 0x10FFFF) return;
    const auto code = static_cast<char32_t>(code_point);
    const TileRange* tile = find_tile(tiles_, code);
    if (tile == nullptr) {
        draw_code(x, y, code, fg_, bg_);
        return;
    }
    grid_.add_layer(x, y, Layer{code, fg_}, compose_);
    // The tile's whole footprint takes the background, so a two-cell icon shows on one colour.
    const int x_end = static_cast<int>(std::min<long long>(grid_.width(), 0LL + x + tile->span_x));
    const int y_end = static_cast<int>(std::min<long long>(grid_.height(), 0LL + y + tile->span_y));
    for (int cy = y; cy < y_end; ++cy)
        for (int cx = x; cx < x_end; ++cx) grid_.set_bg(cx, cy, bg_);
}

void Terminal::print(int x, int y, std::string_view text) {
    if (!drawable()) return;
    markup::GlyphReader glyphs(text, fg_, bg_);
    while (const std::optional<markup::Glyph> glyph = glyphs.next()) {
        const markup::Glyph& g = *glyph;
        const long long cx = 0LL + x + g.dx, cy = 0LL + y + g.dy;
        if (cx < 0 || cy < 0 || cx >= grid_.width() || cy >= grid_.height()) continue;
        draw_code(static_cast<int>(cx), static_cast<int>(cy), g.code, g.fg, g.bg);
    }
}

void Terminal::clear() {
    if (drawable()) grid_.clear(bg_);
}

void Terminal::clear_area(int x, int y, int w, int h) {
    if (drawable()) grid_.clear_area(x, y, w, h, bg_);
}

void Terminal::present(const std::optional<Caret>& caret) {
    // From here on the grid keeps what it shows now, for a backend that reads it back later.
    grid_.mark();
    backend_->present(grid_, tiles_, caret);
}

void Terminal::refresh() {
    if (!presentable()) return;
    ++refreshes_;
    present(std::nullopt);
    if (observer_) observer_->on_refresh();
}

void Terminal::delay(int ms) {
    // A close request must not wait out the pauses that follow it.
    if (closed_ || close_pending_) return;
    if (!opened_) {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    bool close_requested = false;
    backend_->wait(ms, close_requested);
    if (close_requested) close_pending_ = true;
}

void Terminal::drop_typed_ahead() {
    if (!presentable()) return;
    bool close_requested = false;
    backend_->drop_typed_ahead(close_requested);
    if (close_requested) close_pending_ = true;
}

ReadResult Terminal::read_str(int x, int y, std::string_view initial, int max_chars) {
    if (!presentable()) {
        // No window to type into: cancel at once, marked as closed so question loops can end.
        ReadResult result{TK_INPUT_CANCELLED, "", true};
        if (observer_) {
            observer_->on_read_start(x, y, initial, max_chars);
            observer_->on_read_end(result);
        }
        return result;
    }
    ReadResult result = edit_line(x, y, initial, max_chars);
    if (observer_) observer_->on_read_end(result);
    return result;
}

ReadResult Terminal::edit_line(int x, int y, std::string_view initial, int max_chars) {
    const std::size_t max = static_cast<std::size_t>(std::max(max_chars, 0));
    // The field is `max` cells from (x, y), clipped to the window; the caret takes the cell after
    // the text, past the field's last cell once the line is full. When the text and the caret
    // do not fit before the window's right edge, the field shows the text's end, the caret in
    // the last cell the window shows: what is typed is never typed blind.
    const long long room = std::max(0LL, 0LL + grid_.width() - x);
    const long long field = std::min<long long>(static_cast<long long>(max), room);
    const long long visible = std::min<long long>(static_cast<long long>(max) + 1, room);
    const auto in_grid = [&](long long cx) {
        return cx >= 0 && cx < grid_.width() && y >= 0 && y < grid_.height();
    };
    // Field cells are replaced, never composed, so reads at the same row never pile up.
    const auto show = [&](long long i, char32_t code) {
        const long long cx = 0LL + x + i;
        if (!in_grid(cx)) return;
        if (code == U' ') {
            grid_.clear_cell(static_cast<int>(cx), y, bg_);
            return;
        }
        grid_.add_layer(static_cast<int>(cx), y, Layer{code, fg_}, false);
        grid_.set_bg(static_cast<int>(cx), y, bg_);
    };
    std::u32string typed;
    // Characters of the text scrolled out at the field's left.
    const auto hidden = [&] {
        return std::max(0LL, static_cast<long long>(typed.size()) + 1 - visible);
    };
    // The whole field at once, so a line typed in one go or a Backspace across the scroll
    // shows the same as keys pressed one by one.
    const auto draw_field = [&] {
        const long long from = hidden();
        for (long long i = std::max(0LL, -(0LL + x)); i < field; ++i) {
            const auto t = static_cast<std::size_t>(from + i);
            show(i, t < typed.size() ? typed[t] : U' ');
        }
    };
    const auto caret = [&]() -> std::optional<Caret> {
        const long long cx = 0LL + x + static_cast<long long>(typed.size()) - hidden();
        if (visible <= 0 || !in_grid(cx)) return std::nullopt;
        return Caret{static_cast<int>(cx), y, fg_};
    };

    // Keys pressed while no line was being read are this read's, in the order typed, as a
    // terminal keeps what is typed ahead of its prompt.
    bool close_requested = false;
    backend_->collect_typed_ahead(close_requested);
    if (close_requested) close_pending_ = true;

    for (char32_t c : utf8::decode(initial))
        if (typeable(c) && typed.size() < max) typed.push_back(c);
    draw_field();
    present(caret());
    if (observer_) observer_->on_read_start(x, y, initial, max_chars);

    if (close_pending_) {
        close_pending_ = false;
        present(std::nullopt);
        return ReadResult{TK_INPUT_CANCELLED, "", true};
    }
    for (;;) {
        const InputEvent event = backend_->next_input();
        switch (event.kind) {
            case InputEvent::Kind::Text: {
                bool changed = false;
                for (char32_t c : utf8::decode(event.text)) {
                    if (!typeable(c)) continue;
                    if (typed.size() >= max) break;
                    typed.push_back(c);
                    changed = true;
                }
                if (changed) {
                    draw_field();
                    present(caret());
                }
                break;
            }
            case InputEvent::Kind::Backspace:
                if (!typed.empty()) {
                    typed.pop_back();
                    draw_field();
                    present(caret());
                }
                break;
            case InputEvent::Kind::Enter:
                present(std::nullopt);
                return ReadResult{static_cast<int>(typed.size()), utf8::encode(typed), false};
            case InputEvent::Kind::Escape:
                present(std::nullopt);
                return ReadResult{TK_INPUT_CANCELLED, "", false};
            case InputEvent::Kind::CloseRequest:
                present(std::nullopt);
                return ReadResult{TK_INPUT_CANCELLED, "", true};
        }
    }
}

// --- the process-wide terminal ---

namespace {
// Never destroyed: the process may end with the window open (an exit from anywhere, even from
// inside the window's own libraries), and then SDL must not be shut down by a destructor run
// as the process ends, in whatever state that exit left it. The game closes the window itself
// before it ends.
std::unique_ptr<Terminal>& slot() {
    static auto* const terminal = new std::unique_ptr<Terminal>;
    return *terminal;
}

std::unique_ptr<Terminal> make_default() {
    const char* headless = std::getenv("CELLTERM_HEADLESS");
    if (headless != nullptr && std::string_view(headless) == "1")
        return testing::make_process_terminal();
    return std::make_unique<Terminal>(make_sdl_backend());
}
}  // namespace

Terminal& current() {
    if (!slot()) slot() = make_default();
    return *slot();
}

std::unique_ptr<Terminal> install(std::unique_ptr<Terminal> terminal) {
    return std::exchange(slot(), std::move(terminal));
}

// --- the game-facing functions ---

bool open() {
    return current().open();
}
bool set(std::string_view config) {
    return current().set(config);
}
void close() {
    current().close();
}
bool is_open() {
    return current().is_open();
}
bool close_pending() {
    return current().close_pending();
}
std::string last_error() {
    return current().last_error();
}
void color(color_t c) {
    current().color(c);
}
void color(std::string_view name) {
    current().color(colors::from_name(name));
}
void bkcolor(color_t c) {
    current().bkcolor(c);
}
void bkcolor(std::string_view name) {
    current().bkcolor(colors::from_name(name));
}
void composition(int mode) {
    current().composition(mode);
}
void put(int x, int y, int code_point) {
    current().put(x, y, code_point);
}
void print(int x, int y, std::string_view markup) {
    current().print(x, y, markup);
}
void clear() {
    current().clear();
}
void clear_area(int x, int y, int w, int h) {
    current().clear_area(x, y, w, h);
}
void refresh() {
    current().refresh();
}
void delay(int ms) {
    current().delay(ms);
}
ReadResult read_str(int x, int y, std::string_view initial, int max_chars) {
    return current().read_str(x, y, initial, max_chars);
}
void drop_typed_ahead() {
    current().drop_typed_ahead();
}

}  // namespace cellterm
