// A terminal with no window, for tests and for whole games played from a
// script: input comes from a queue of key presses, delays only advance a
// virtual clock, and the scene and the last shown screen can be read back as
// text, colours and tiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cellterm/backend.hpp"
#include "cellterm/cellterm.hpp"
#include "cellterm/grid.hpp"
#include "cellterm/terminal.hpp"

namespace cellterm::testing {

// What a read does once the script has run out.
enum class OnExhausted {
    Throw,   // throw ScriptExhausted, so a test can stop an endless game loop and look around
    Cancel,  // cancel as a window close would (closed = true); see MAX_IDLE_READS
};

struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A read that takes no input (the script has ended, or the terminal is closed) may happen this
// many times in a row; the next one stops the run, so a question asked again and again cannot
// hang it. With OnExhausted::Cancel it ends the process with EXHAUSTED_EXIT_STATUS and a message
// on standard error; with OnExhausted::Throw it throws ScriptExhausted.
inline constexpr int MAX_IDLE_READS = 4;
inline constexpr int EXHAUSTED_EXIT_STATUS = 86;

struct ReadCall {
    int x = 0, y = 0, max = 0;
    std::string initial;
    ReadResult result;     // filled in when the read ends
    long long number = 0;  // 1 for the first read of the run, and so on
};

// The logs a headless run keeps (pauses, reads, configuration strings) hold their most recent
// entries only, so that memory stays bounded however long a game runs: once a log holds twice
// its KEPT entries, the older half goes. A test of a few thousand steps sees everything.
inline constexpr std::size_t DELAYS_KEPT = 10000;
inline constexpr std::size_t READS_KEPT = 1000;
inline constexpr std::size_t SET_CALLS_KEPT = 1000;

template <typename T>
class RecentLog {
  public:
    // A log that keeps nothing (kept = 0) only counts.
    explicit RecentLog(std::size_t kept) : kept_(kept) {}
    void push(T entry) {
        if (kept_ == 0) {
            ++dropped_;
            return;
        }
        entries_.push_back(std::move(entry));
        if (entries_.size() >= 2 * kept_) {
            entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kept_));
            dropped_ += static_cast<long long>(kept_);
        }
    }
    // The most recent entries, oldest first.
    const std::vector<T>& entries() const { return entries_; }
    std::vector<T>& entries() { return entries_; }
    // Every entry ever pushed, kept or not.
    long long total() const { return dropped_ + static_cast<long long>(entries_.size()); }

  private:
    std::size_t kept_;
    std::vector<T> entries_;
    long long dropped_ = 0;
};

// Text of one cell's top layer as UTF-8 (tiles as their code point), " " for an empty cell.
std::string cell_text(const Cell& cell);
// The whole grid, one line per row, blanks at the end of each row trimmed.
std::string dump_grid(const Grid& grid);

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(OnExhausted on_exhausted = OnExhausted::Throw,
                             std::size_t delays_kept = DELAYS_KEPT);

    // --- the input script ---
    // A key pressed while a line is being read: the next read takes it.
    void push(InputEvent event) { script_.push_back({std::move(event), false}); }
    // A key pressed while no line is being read. The next pause or read that finds it at the
    // front of the script takes it in as the window does: text, Backspace and Enter are kept in
    // order for the read to come, Escape is dropped, and a close request is reported (ending
    // the pause, with the steps after it left for the next).
    void push_ahead(InputEvent event) { script_.push_back({std::move(event), true}); }
    // Called when the script is empty and a read needs input; it may push more and returns
    // false once its source has ended (used to read standard input line by line).
    void set_feeder(std::function<bool(HeadlessBackend&)> feeder) { feeder_ = std::move(feeder); }
    // Keys not yet taken by a read: the script's, and those kept from before a read.
    std::size_t pending() const { return script_.size() + typed_ahead_.size(); }
    // True when no key is left and nothing more can come.
    bool exhausted() const {
        return script_.empty() && typed_ahead_.empty() && (!feeder_ || feeder_done_);
    }
    // Keys taken by reads so far.
    long long consumed() const { return consumed_; }
    OnExhausted on_exhausted() const { return on_exhausted_; }
    // Counts a read that took no input and applies the bound described at MAX_IDLE_READS.
    // A read that takes input resets the count.
    void note_idle_read();
    void note_busy_read() { idle_reads_ = 0; }

    // --- what was shown and waited ---
    // The grid as last shown (blank until then). Showing costs nothing here: the screen is
    // rebuilt from the terminal's grid when first read after each showing.
    const Grid& screen() const;
    int presents() const { return presents_; }
    const std::vector<int>& delays() const { return delays_.entries(); }  // the most recent
    long long clock_ms() const { return clock_ms_; }
    bool opened() const { return opened_; }
    bool closed() const { return closed_; }
    const std::optional<FontConfig>& font() const { return font_; }
    const std::optional<WindowConfig>& window() const { return window_; }

    // --- Backend ---
    bool open(std::string& error) override;
    bool configure_window(const WindowConfig& window, std::string& error) override;
    // Fails, naming the file, when the font file cannot be read.
    bool load_font(const FontConfig& font, std::string& error) override;
    // Learns the picture's size from its PNG header; fails, naming the file, when it is missing
    // or not a PNG.
    bool load_tiles(TileRange& range, std::string& error) override;
    void present(const Grid& grid, const std::vector<TileRange>& tiles,
                 const std::optional<Caret>& caret) override;
    void wait(int ms, bool& close_requested) override;
    InputEvent next_input() override;
    void collect_typed_ahead(bool& close_requested) override;
    void drop_typed_ahead(bool& close_requested) override;
    void close() override;

    const std::optional<Caret>& caret() const { return caret_; }

  private:
    struct Step {
        InputEvent event;
        bool ahead = false;  // pressed while no line was being read
    };
    // Takes in the keys pressed ahead at the front of the script.
    void take_keys_ahead(bool& close_requested);

    OnExhausted on_exhausted_;
    std::deque<Step> script_;
    std::deque<InputEvent> typed_ahead_;  // kept for the next read
    std::function<bool(HeadlessBackend&)> feeder_;
    bool feeder_done_ = false;
    long long consumed_ = 0;
    int idle_reads_ = 0;
    const Grid* shown_ = nullptr;            // the terminal's grid, once shown
    mutable Grid screen_;                    // blank until shown; then built from shown_ when read
    mutable std::uint64_t screen_mark_ = 0;  // the mark of shown_ that screen_ was built at
    std::optional<Caret> caret_;
    int presents_ = 0;
    RecentLog<int> delays_;
    long long clock_ms_ = 0;
    bool opened_ = false;
    bool closed_ = false;
    std::optional<FontConfig> font_;
    std::optional<WindowConfig> window_;
};

// The lines of a file (standard input, for a scripted game), one at a time. Waiting for the
// next line also watches for a stop signal, which ends the wait at once: a script that stops
// typing cannot hold it off. A line is kept up to its first LINE_KEPT_BYTES bytes, a thousand
// characters at the least (four bytes at the most each), more than the game's reads take; the
// rest of it is read past and dropped, as the window drops what is typed past the end of a
// read. So a line of any length is read in memory of that bound, and each byte is looked at
// once in the search for the line break.
class LineReader {
  public:
    static constexpr std::size_t LINE_KEPT_BYTES = 4096;
    static constexpr std::size_t READ_CHUNK_BYTES = 4096;

    explicit LineReader(int fd);
    enum class Next { line, ended, stopped };
    Next next(std::string& line);

  private:
    int fd_;
    std::string buffered_;      // read; from start_ on, not yet handed out
    std::size_t start_ = 0;     // where the line under way begins in buffered_
    std::size_t searched_ = 0;  // buffered_ up to here holds no line break after start_
    bool ended_ = false;
};

// Keys pressed while no line is being read, scripted through HeadlessSession::typed_ahead():
// see HeadlessBackend::push_ahead.
class KeysAhead {
  public:
    explicit KeysAhead(HeadlessBackend& backend) : backend_(backend) {}
    KeysAhead& line(std::string_view utf8);  // text, then Enter
    KeysAhead& type(std::string_view utf8);  // text only
    KeysAhead& backspace(int n = 1);
    KeysAhead& enter();
    KeysAhead& escape();        // dropped: it cancels reads only
    KeysAhead& close_window();  // remembered, and cancels the next read

  private:
    HeadlessBackend& backend_;
};

// Installs an opened headless terminal for its lifetime and puts the previous one back after.
// The window starts at the default size (DEFAULT_COLUMNS x DEFAULT_ROWS) until set() says
// otherwise. Script steps are taken by read_str, in order; keys typed ahead reach the first
// pause or read after the steps before them, as in the window.
class HeadlessSession {
  public:
    explicit HeadlessSession(OnExhausted on_exhausted = OnExhausted::Throw);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // --- input script ---
    HeadlessSession& line(std::string_view utf8);  // text, then Enter
    HeadlessSession& type(std::string_view utf8);  // text only
    HeadlessSession& backspace(int n = 1);
    HeadlessSession& enter();
    HeadlessSession& escape();        // cancels the read
    HeadlessSession& close_window();  // the window's close button
    // Keys pressed next while no line is being read (during a pause, or while the game works):
    // `s.line("mirar"); s.typed_ahead().type("ir n");` types "ir n" while the game answers.
    KeysAhead typed_ahead() { return KeysAhead(*backend_); }
    // Runs at the start of every read, after the scene was shown and before any input is taken.
    void on_read(std::function<void(const ReadCall&, HeadlessSession&)> hook);

    // --- read back ---
    const Grid& scene() const;                    // as drawn so far
    const Grid& screen() const;                   // as last shown (refresh or the start of a read)
    std::string row_text(int y) const;            // every cell of the row, " " if empty
    std::string text(int x, int y, int n) const;  // n cells from (x, y), clipped
    std::string dump() const;                     // see dump_grid()
    char32_t top_code(int x, int y) const;        // 0 for an empty cell or outside
    color_t fg(int x, int y) const;               // top layer's colour; 0 if empty or outside
    color_t bg(int x, int y) const;               // 0 outside
    std::optional<std::pair<int, int>> find(std::string_view utf8) const;  // first (x, y)

    // --- logs (the most recent entries: see DELAYS_KEPT) ---
    const std::vector<int>& delays() const;
    long long clock_ms() const;
    int refreshes() const;
    const std::vector<ReadCall>& reads() const;
    const std::vector<std::string>& set_calls() const;
    bool is_open() const;
    std::size_t pending_input() const;

    // Registers tiles without a picture, for tests with no image file at hand.
    void register_tiles(char32_t first, int count, int span_x, int span_y);

    Terminal& terminal() { return *terminal_; }
    HeadlessBackend& backend() { return *backend_; }

  private:
    struct Recorder;
    std::shared_ptr<Recorder> recorder_;
    Terminal* terminal_ = nullptr;
    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Terminal> previous_;
};

}  // namespace cellterm::testing
