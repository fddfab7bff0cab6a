/*
 * Provides the in-memory backend and the helpers that tests use to drive and inspect it.
 * HeadlessBackend keeps a pointer to each grid it is shown rather than a copy, logs waits on a
 * counted clock, and serves input from a script of events. Some script events are marked as
 * pressed ahead of a read, and a feeder can refill the script when it runs out. screen() rebuilds
 * the last shown picture from the grid's marked state, and only when asked. A CallRecorder
 * observer logs set() calls and reads, can append screen dumps to a file, and tells the backend
 * whether each read took any input, so that a run which stops taking input is ended.
 * make_process_terminal connects all this to standard input through LineReader, and
 * HeadlessSession installs such a terminal for a test, scripts keys into it and reads the screen
 * back.
 */
#include "cellterm/headless.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "cellterm/font_file.hpp"
#include "cellterm/signals.hpp"
#include "cellterm/utf8.hpp"

namespace cellterm::testing {

// Only the top layer counts, and an empty cell reads as a space.
std::string cell_text(const Cell& cell) {
    if (cell.layers.empty()) return " ";
    std::string out;
    utf8::append(out, cell.layers.back().code);
    return out;
}

std::string dump_grid(const Grid& grid) {
    std::string out;
    for (int y = 0; y < grid.height(); ++y) {
        std::string row;
        for (int x = 0; x < grid.width(); ++x) row += cell_text(grid.at(x, y));
        // On a row of blanks, find_last_not_of gives npos and npos + 1 wraps to 0, so the row
        // becomes empty; every row still ends with '\n'.
        row.erase(row.find_last_not_of(' ') + 1);
        out += row;
        out += '\n';
    }
    return out;
}

// --- HeadlessBackend ---

HeadlessBackend::HeadlessBackend(OnExhausted on_exhausted, std::size_t delays_kept)
    : on_exhausted_(on_exhausted), delays_(delays_kept) {}

const Grid& HeadlessBackend::screen() const {
    // A grid never marked cannot tell whether it changed: read it afresh.
    if (shown_ != nullptr && (shown_->marks() == 0 || screen_mark_ != shown_->marks())) {
        shown_->as_marked(screen_);
        screen_mark_ = shown_->marks();
    }
    return screen_;
}

void HeadlessBackend::note_idle_read() {
    // Counts reads in a row that took no input; note_busy_read resets the run once a read takes
    // some.
    if (++idle_reads_ <= MAX_IDLE_READS) return;
    const std::string message =
        "cellterm: " + std::to_string(idle_reads_) +
        " reads in a row found no input to take (the script has ended or the terminal is "
        "closed); stopping the run";
    // With Throw a test can catch the end; otherwise the message goes to standard error before
    // exiting with EXHAUSTED_EXIT_STATUS.
    if (on_exhausted_ == OnExhausted::Throw) throw ScriptExhausted(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    // _Exit flushes nothing itself, so every stream is flushed first to keep what the game
    // printed.
    std::fflush(nullptr);
    // Straight out: we are deep inside the program's own loop and must not run its cleanup.
    std::_Exit(EXHAUSTED_EXIT_STATUS);
}

bool HeadlessBackend::open(std::string& /*error*/) {
    // Opening never fails here, since no window is needed.
    opened_ = true;
    return true;
}

bool HeadlessBackend::configure_window(const WindowConfig& window, std::string& /*error*/) {
    window_ = window;
    // Until something is shown, the window is blank.
    if (presents_ == 0)
        screen_.reset(window.columns.value_or(0), window.rows.value_or(0), 0xFF000000);
    return true;
}

bool HeadlessBackend::load_font(const FontConfig& font, std::string& error) {
    // No glyphs are drawn here, but a game that could not read its font must fail alike.
    if (!open_font_file(font.path, error)) return false;
    font_ = font;
    return true;
}

bool HeadlessBackend::load_tiles(TileRange& range, std::string& error) {
    // The picture's size is all we need, and a PNG says it in its first 24 bytes.
    std::ifstream file(range.path, std::ios::binary);
    if (!file) {
        error = "cannot read the picture " + range.path;
        return false;
    }
    std::array<unsigned char, 24> head{};
    file.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
    // The picture is rejected unless it is at least 24 bytes long, begins with the PNG signature
    // and has IHDR as its first chunk type at offset 12; the width and height follow at offsets 16
    // and 20, big-endian.
    if (file.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(SIGNATURE.begin(), SIGNATURE.end(), head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR") {
        error = "not a PNG picture: " + range.path;
        return false;
    }
    const auto be32 = [&](std::size_t at) {
        return static_cast<long long>(head[at]) << 24 | static_cast<long long>(head[at + 1]) << 16 |
               static_cast<long long>(head[at + 2]) << 8 | static_cast<long long>(head[at + 3]);
    };
    const long long width = be32(16), height = be32(20);
    // Sizes above 1<<20 pixels are refused, which also keeps the int casts below in range.
    if (width <= 0 || height <= 0 || width > (1 << 20) || height > (1 << 20)) {
        error = "bad picture size in " + range.path;
        return false;
    }
    if (range.tile_w <= 0) range.tile_w = static_cast<int>(width);
    if (range.tile_h <= 0) range.tile_h = static_cast<int>(height);
    // Integer division drops partial tiles: a 250x64 picture cut into 16x16 tiles gives 15 columns
    // and 15*4 = 60 tiles.
    range.columns = static_cast<int>(width / range.tile_w);
    range.count = range.columns * static_cast<int>(height / range.tile_h);
    return true;
}

void HeadlessBackend::present(const Grid& grid, const std::vector<TileRange>& /*tiles*/,
                              const std::optional<Caret>& caret) {
    // No copy: the grid keeps what it shows now (it was just marked), and screen() rebuilds it
    // only if a test reads it back.
    shown_ = &grid;
    caret_ = caret;
    ++presents_;
}

void HeadlessBackend::wait(int ms, bool& close_requested) {
    // Never sleeps: the delay is logged and, when positive, added to the counted clock that tests
    // read.
    delays_.push(ms);
    if (ms > 0) clock_ms_ += ms;
    collect_typed_ahead(close_requested);
}

void HeadlessBackend::take_keys_ahead(bool& close_requested) {
    // Takes only the events marked ahead at the front of the script, stopping at the first that is
    // not, so keys meant for the read itself stay queued.
    while (!script_.empty() && script_.front().ahead) {
        InputEvent event = std::move(script_.front().event);
        script_.pop_front();
        switch (event.kind) {
            case InputEvent::Kind::Escape:
                break;  // a cancel, never an answer typed ahead
            case InputEvent::Kind::CloseRequest:
                close_requested = true;
                // Stops at the close request: any keys pressed ahead after it stay in the script
                // for a later look.
                return;
            default:
                typed_ahead_.push_back(std::move(event));
                break;
        }
    }
}

InputEvent HeadlessBackend::next_input() {
    // Checked first, so a stop signal wins over keys already waiting.
    if (take_stop_signal()) return InputEvent{InputEvent::Kind::CloseRequest, {}};
    if (!typed_ahead_.empty()) {
        InputEvent event = std::move(typed_ahead_.front());
        typed_ahead_.pop_front();
        ++consumed_;
        return event;
    }
    // The feeder is asked only when the script is empty, and once it reports no more input it is
    // never asked again.
    if (script_.empty() && feeder_ && !feeder_done_ && !feeder_(*this)) feeder_done_ = true;
    if (!script_.empty()) {
        // A key pressed ahead that reaches a read under way is simply typed into it.
        InputEvent event = std::move(script_.front().event);
        script_.pop_front();
        ++consumed_;
        return event;
    }
    if (on_exhausted_ == OnExhausted::Throw)
        throw ScriptExhausted("cellterm: the input script has ended, but a line is being read");
    // In Cancel mode the read ends as if the window were closed, and the observer then counts it
    // as a read that took nothing.
    return InputEvent{InputEvent::Kind::CloseRequest, {}};
}

void HeadlessBackend::collect_typed_ahead(bool& close_requested) {
    take_keys_ahead(close_requested);
    if (take_stop_signal()) close_requested = true;
}

void HeadlessBackend::drop_typed_ahead(bool& close_requested) {
    // Keys already taken in from pauses all go.
    typed_ahead_.clear();
    // Keys pressed ahead and not yet taken in go too, up to a close request, which stays
    // reported as a pause would report it.
    while (!script_.empty() && script_.front().ahead) {
        const bool close = script_.front().event.kind == InputEvent::Kind::CloseRequest;
        script_.pop_front();
        if (close) {
            close_requested = true;
            break;
        }
    }
    if (take_stop_signal()) close_requested = true;
}

void HeadlessBackend::close() {
    closed_ = true;
}

// --- watching the calls the backend does not see ---

namespace {

class CallRecorder : public Observer {
  public:
    // `keep_logs` false: only count, as a game played from standard input reads nothing back.
    CallRecorder(HeadlessBackend& backend, std::string dump_path, bool keep_logs)
        : set_calls(keep_logs ? SET_CALLS_KEPT : 0),
          reads(keep_logs ? READS_KEPT : 0),
          backend_(backend),
          dump_path_(std::move(dump_path)) {}

    void on_set(std::string_view config) override { set_calls.push(std::string(config)); }

    void on_read_start(int x, int y, std::string_view initial, int max) override {
        // Reads are numbered from 1 in the order they start, across the whole run.
        current_ = ReadCall{x, y, max, std::string(initial), ReadResult{}, reads.total() + 1};
        reads.push(current_);
        // The count is taken at the start so on_read_end can tell whether this read took any
        // input.
        consumed_at_start_ = backend_.consumed();
        // The dump is written before the hook runs, so the file shows the screen as the read
        // began.
        if (!dump_path_.empty()) dump(x, y, max);
        if (hook) hook(current_);
    }

    void on_read_end(const ReadResult& result) override {
        std::vector<ReadCall>& kept = reads.entries();
        // The last kept entry may belong to an earlier read when the log holds nothing, so the
        // result is stored only when the numbers match.
        if (!kept.empty() && kept.back().number == current_.number) kept.back().result = result;
        if (backend_.consumed() > consumed_at_start_)
            backend_.note_busy_read();
        else
            backend_.note_idle_read();
    }

    RecentLog<std::string> set_calls;
    RecentLog<ReadCall> reads;
    std::function<void(const ReadCall&)> hook;

  private:
    void dump(int x, int y, int max) {
        // Opened for appending, so each read adds its own section to the file.
        std::ofstream out(dump_path_, std::ios::app | std::ios::binary);
        out << "--- read " << current_.number << " at (" << x << "," << y << ") max " << max
            << " ---\n"
            << dump_grid(backend_.screen());
    }

    HeadlessBackend& backend_;
    std::string dump_path_;
    ReadCall current_;  // the read under way
    long long consumed_at_start_ = 0;
};

}  // namespace

LineReader::LineReader(int fd) : fd_(fd) {}

// buffered_ holds the bytes read so far, start_ is where the next line begins, and searched_ is
// how far the text has been scanned for '\n', so no byte is scanned twice. Each line comes out
// without its newline and is cut to LINE_KEPT_BYTES.
LineReader::Next LineReader::next(std::string& line) {
    for (;;) {
        if (take_stop_signal()) return Next::stopped;
        // Only what came since the last look can hold the line break.
        const std::size_t end = buffered_.find('\n', searched_);
        if (end != std::string::npos) {
            line.assign(buffered_, start_, std::min(end - start_, LINE_KEPT_BYTES));
            start_ = searched_ = end + 1;
            return Next::line;
        }
        // A line longer than any read takes: its beginning is kept, and the rest read past.
        if (buffered_.size() - start_ > LINE_KEPT_BYTES) buffered_.resize(start_ + LINE_KEPT_BYTES);
        searched_ = buffered_.size();
        if (ended_) {
            if (start_ == buffered_.size()) return Next::ended;
            // At end of input an unterminated last line is returned once; the next call reports
            // that input has ended.
            line.assign(buffered_, start_);  // a last line without its newline
            start_ = searched_ = buffered_.size();
            return Next::line;
        }
        // No wake-up to watch (-1) before the signals are caught: poll leaves it out.
        std::array<pollfd, 2> watched{{{fd_, POLLIN, 0}, {stop_signal_fd(), POLLIN, 0}}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            // An interrupted poll is retried, and the loop checks for a stop signal again first;
            // any other failure ends the input.
            if (errno != EINTR) ended_ = true;
            continue;
        }
        if (watched[0].revents == 0) continue;  // only the wake-up
        // The lines handed out go first: what is kept is the line under way alone.
        buffered_.erase(0, start_);
        searched_ -= start_;
        start_ = 0;
        std::array<char, READ_CHUNK_BYTES> chunk;
        // One read per wake-up; a return of 0 is end of file, and EINTR or EAGAIN just leads to
        // another try.
        const ssize_t got = ::read(fd_, chunk.data(), chunk.size());
        if (got > 0) {
            buffered_.append(chunk.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            ended_ = true;
        }
    }
}

namespace {

// Pushes the next line of standard input as typed; a stop signal closes the window.
bool feed_from_stdin(LineReader& input, HeadlessBackend& backend) {
    std::string line;
    switch (input.next(line)) {
        case LineReader::Next::ended:
            return false;
        case LineReader::Next::stopped:
            backend.push({InputEvent::Kind::CloseRequest, {}});
            return true;
        case LineReader::Next::line:
            break;
    }
    // Dropping a trailing CR lets input with CRLF line endings read the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "<<ESC>>") {
        backend.push({InputEvent::Kind::Escape, {}});
    } else if (line == "<<CLOSE>>") {
        backend.push({InputEvent::Kind::CloseRequest, {}});
    } else {
        backend.push({InputEvent::Kind::Text, line});
        backend.push({InputEvent::Kind::Enter, {}});
    }
    return true;
}

}  // namespace

std::unique_ptr<Terminal> make_process_terminal() {
    // Keeps no delays, and when input runs out, reads end as close requests instead of throwing.
    auto backend = std::make_unique<HeadlessBackend>(OnExhausted::Cancel, 0);
    // The reader lives in the feeder's capture, so input it has buffered but not yet handed out
    // survives from one call to the next.
    backend->set_feeder([input = std::make_shared<LineReader>(STDIN_FILENO)](HeadlessBackend& b) {
        return feed_from_stdin(*input, b);
    });
    // Taken before the backend is moved into the terminal, so the recorder can still reach it.
    HeadlessBackend& ref = *backend;
    auto terminal = std::make_unique<Terminal>(std::move(backend));
    // When CELLTERM_DUMP names a file, the screen is appended to it as each read starts.
    const char* dump = std::getenv("CELLTERM_DUMP");
    terminal->set_observer(std::make_shared<CallRecorder>(ref, dump != nullptr ? dump : "", false));
    return terminal;
}

// --- HeadlessSession ---

struct HeadlessSession::Recorder : CallRecorder {
    using CallRecorder::CallRecorder;
};

HeadlessSession::HeadlessSession(OnExhausted on_exhausted) {
    auto backend = std::make_unique<HeadlessBackend>(on_exhausted);
    backend_ = backend.get();
    auto terminal = std::make_unique<Terminal>(std::move(backend));
    terminal_ = terminal.get();
    // Logs are kept so that tests can look back at reads and set() calls.
    recorder_ = std::make_shared<Recorder>(*backend_, "", true);
    terminal->set_observer(recorder_);
    terminal->open();
    // The session's terminal becomes the process-wide one; the terminal it replaces is held in
    // previous_ until the destructor puts it back.
    previous_ = install(std::move(terminal));
}

HeadlessSession::~HeadlessSession() {
    install(std::move(previous_));
}

HeadlessSession& HeadlessSession::line(std::string_view utf8) {
    // The text and Enter go into the script as two separate events, the same way feed_from_stdin
    // queues a line.
    return type(utf8).enter();
}

HeadlessSession& HeadlessSession::type(std::string_view utf8) {
    backend_->push({InputEvent::Kind::Text, std::string(utf8)});
    return *this;
}

HeadlessSession& HeadlessSession::backspace(int n) {
    // Pushes nothing for n <= 0.
    for (int i = 0; i < n; ++i) backend_->push({InputEvent::Kind::Backspace, {}});
    return *this;
}

HeadlessSession& HeadlessSession::enter() {
    backend_->push({InputEvent::Kind::Enter, {}});
    return *this;
}

HeadlessSession& HeadlessSession::escape() {
    backend_->push({InputEvent::Kind::Escape, {}});
    return *this;
}

HeadlessSession& HeadlessSession::close_window() {
    backend_->push({InputEvent::Kind::CloseRequest, {}});
    return *this;
}

KeysAhead& KeysAhead::line(std::string_view utf8) {
    return type(utf8).enter();
}

KeysAhead& KeysAhead::type(std::string_view utf8) {
    // Keys queued here are marked as pressed ahead, so pauses take them in (dropping Escape) and
    // drop_typed_ahead can forget them.
    backend_.push_ahead({InputEvent::Kind::Text, std::string(utf8)});
    return *this;
}

KeysAhead& KeysAhead::backspace(int n) {
    for (int i = 0; i < n; ++i) backend_.push_ahead({InputEvent::Kind::Backspace, {}});
    return *this;
}

KeysAhead& KeysAhead::enter() {
    backend_.push_ahead({InputEvent::Kind::Enter, {}});
    return *this;
}

KeysAhead& KeysAhead::escape() {
    backend_.push_ahead({InputEvent::Kind::Escape, {}});
    return *this;
}

KeysAhead& KeysAhead::close_window() {
    backend_.push_ahead({InputEvent::Kind::CloseRequest, {}});
    return *this;
}

void HeadlessSession::on_read(std::function<void(const ReadCall&, HeadlessSession&)> hook) {
    // An empty hook removes the one set before.
    if (!hook) {
        recorder_->hook = nullptr;
        return;
    }
    // Captures this, so the hook must not outlive the session.
    recorder_->hook = [this, hook = std::move(hook)](const ReadCall& call) { hook(call, *this); };
}

const Grid& HeadlessSession::scene() const {
    // The scene is the terminal's grid as it is now; screen() below is what was last shown.
    return terminal_->scene();
}
const Grid& HeadlessSession::screen() const {
    return backend_->screen();
}

std::string HeadlessSession::row_text(int y) const {
    return text(0, y, screen().width());
}

std::string HeadlessSession::text(int x, int y, int n) const {
    std::string out;
    const Grid& g = screen();
    if (y < 0 || y >= g.height()) return out;
    // Clipped to the grid in 64 bits: text(-2, y, 5) reads cells 0 to 2.
    for (long long cx = std::max(0LL, 0LL + x); cx < std::min<long long>(g.width(), 0LL + x + n);
         ++cx)
        out += cell_text(g.at(static_cast<int>(cx), y));
    return out;
}

std::string HeadlessSession::dump() const {
    return dump_grid(screen());
}

char32_t HeadlessSession::top_code(int x, int y) const {
    // Outside the grid or on an empty cell the answer is 0.
    if (!screen().contains(x, y)) return 0;
    const Cell& cell = screen().at(x, y);
    return cell.layers.empty() ? 0 : cell.layers.back().code;
}

color_t HeadlessSession::fg(int x, int y) const {
    if (!screen().contains(x, y)) return 0;
    const Cell& cell = screen().at(x, y);
    return cell.layers.empty() ? 0 : cell.layers.back().fg;
}

color_t HeadlessSession::bg(int x, int y) const {
    return screen().contains(x, y) ? screen().at(x, y).bg : 0;
}

std::optional<std::pair<int, int>> HeadlessSession::find(std::string_view utf8) const {
    // Matches against each row's top layers and never across rows; an empty needle finds nothing.
    const std::u32string needle = utf8::decode(utf8);
    const Grid& g = screen();
    if (needle.empty()) return std::nullopt;
    for (int y = 0; y < g.height(); ++y) {
        std::u32string row;
        for (int x = 0; x < g.width(); ++x) {
            const Cell& cell = g.at(x, y);
            row.push_back(cell.layers.empty() ? U' ' : cell.layers.back().code);
        }
        if (const std::size_t at = row.find(needle); at != std::u32string::npos)
            return std::pair{static_cast<int>(at), y};
    }
    return std::nullopt;
}

const std::vector<int>& HeadlessSession::delays() const {
    return backend_->delays();
}
long long HeadlessSession::clock_ms() const {
    return backend_->clock_ms();
}
int HeadlessSession::refreshes() const {
    return terminal_->refresh_count();
}
const std::vector<ReadCall>& HeadlessSession::reads() const {
    return recorder_->reads.entries();
}
const std::vector<std::string>& HeadlessSession::set_calls() const {
    return recorder_->set_calls.entries();
}
bool HeadlessSession::is_open() const {
    return terminal_->is_open();
}
std::size_t HeadlessSession::pending_input() const {
    return backend_->pending();
}

void HeadlessSession::register_tiles(char32_t first, int count, int span_x, int span_y) {
    TileRange range;
    range.first = first;
    range.span_x = span_x;
    range.span_y = span_y;
    // No picture is loaded: each tile is given span times the cell size, so a span of 2x1 with
    // 8x16 cells makes 16x16 tiles, and all count tiles sit in a single row.
    range.tile_w = span_x * terminal_->window().cell_width.value_or(DEFAULT_CELL_WIDTH);
    range.tile_h = span_y * terminal_->window().cell_height.value_or(DEFAULT_CELL_HEIGHT);
    range.columns = count;
    range.count = count;
    terminal_->register_tiles(range);
}

}  // namespace cellterm::testing
