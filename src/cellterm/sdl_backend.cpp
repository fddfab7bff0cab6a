// The terminal's real window, drawn with SDL2: opening, configuring and closing it, its events
// (the waits, the keys of a line being read, the keys typed ahead of it), and the Backend's
// methods. How it is drawn is in sdl_drawing, the pictures it is drawn from in sdl_pictures,
// its showing and X errors on X11 in sdl_x11.
#include "cellterm/sdl_backend.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <deque>
#include <string>

#include "cellterm/sdl_drawing.hpp"
#include "cellterm/sdl_pictures.hpp"
#include "cellterm/sdl_x11.hpp"
#include "cellterm/signals.hpp"

namespace cellterm {

namespace {

// Sizes past these are mistakes in a configuration string, not windows.
constexpr int MAX_CELLS = 1000;
constexpr int MAX_CELL_PIXELS = 256;
constexpr int MAX_WINDOW_PIXELS = 16384;
// A stop signal cannot wake SDL's wait for events, so waits are cut in slices this long and
// the signal looked for between them.
constexpr int STOP_SIGNAL_CHECK_MS = 100;
// A window asked to be mapped and still not is asked again this often: a window manager just
// starting may lose the request, and never map the window.
constexpr Uint64 MAP_ASK_AGAIN_MS = 1000;

}  // namespace

struct SdlBackend::Impl {
    explicit Impl(const SdlOptions& chosen) : options(chosen) {}

    SdlOptions options;

    bool video_up = false;
    bool ttf_up = false;
    bool closing = false;  // close() is under way
    SDL_Window* window = nullptr;
    bool shown = false;
    // On X11: the window was asked to be mapped and is not yet; when it is asked again.
    bool map_asked = false;
    Uint64 next_map_ask = 0;
    bool repaint_asked = false;  // the window asked to be drawn again

    // Window settings, kept so they can be given before or after the window exists.
    std::string title;
    std::string icon;
    sdl::WindowShape shape;

    // What the window is drawn from, and how it is drawn. The pictures keep a reference to
    // `shape`, the drawing to `shape`, `options` and `pictures`: members are made in the order
    // they are declared and destroyed in the reverse, so each of these two stays declared after
    // what it refers to (the drawing after the pictures).
    sdl::Pictures pictures{shape};
    sdl::Drawing drawing{shape, options, pictures};

    // Keys pressed while no line was being read, for the next read.
    std::deque<InputEvent> typed_ahead;

    void apply_window_settings() {
        if (!window) return;
        SDL_SetWindowSize(window, shape.width_px(), shape.height_px());
        SDL_SetWindowTitle(window, title.c_str());
        // A missing or unreadable icon only means the window has none.
        if (!icon.empty()) {
            if (SDL_Surface* picture = IMG_Load(icon.c_str())) {
                SDL_SetWindowIcon(window, picture);
                SDL_FreeSurface(picture);
            }
        }
        // Drawn at the new size: the kept frame has the old one.
        drawing.fit_window();
    }

    // --- showing ---

    // Where SDL's showing would wait for the window manager to map the window (see
    // sdl_x11.hpp), the mapping is asked for and the game goes on to its events, which tell
    // when the window shows (it is drawn whole then); elsewhere SDL shows it.
    void show() {
        if (!sdl::ask_to_map(window)) {
            SDL_ShowWindow(window);
            return;
        }
        map_asked = true;
        next_map_ask = SDL_GetTicks64() + MAP_ASK_AGAIN_MS;
    }

    // Called between events until the window asked to be mapped is.
    void follow_map() {
        if (!map_asked) return;
        if (sdl::mapped_now(window)) {
            map_asked = false;
            return;
        }
        const Uint64 now = SDL_GetTicks64();
        if (now < next_map_ask) return;
        sdl::ask_to_map(window);
        next_map_ask = now + MAP_ASK_AGAIN_MS;
    }

    // --- events ---

    enum class Seen { Nothing, Close, Repaint, Reset };

    static Seen classify(const SDL_Event& event) {
        if (event.type == SDL_QUIT) return Seen::Close;
        // The renderer lost its textures (or, for the first, only the frame's pixels).
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
            return Seen::Reset;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Seen::Close;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    return Seen::Repaint;
                default:
                    break;
            }
        }
        return Seen::Nothing;
    }

    // The key a typing event stands for, if any.
    static std::optional<InputEvent> key_of(const SDL_Event& event) {
        using Kind = InputEvent::Kind;
        if (event.type == SDL_TEXTINPUT) return InputEvent{Kind::Text, event.text.text};
        if (event.type != SDL_KEYDOWN) return std::nullopt;
        switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
                return InputEvent{Kind::Backspace, {}};  // held down, it repeats
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                // A held Enter must not answer the questions that follow.
                if (!event.key.repeat) return InputEvent{Kind::Enter, {}};
                break;
            case SDLK_ESCAPE:
                if (!event.key.repeat) return InputEvent{Kind::Escape, {}};
                break;
            default:
                break;
        }
        return std::nullopt;
    }

    // Notes a window event; true on a close request.
    bool note_window(Seen seen) {
        switch (seen) {
            case Seen::Close:
                return true;
            case Seen::Reset:
                pictures.forget_stamps();
                drawing.drop_frame();
                repaint_asked = true;
                break;
            case Seen::Repaint:
                repaint_asked = true;
                break;
            case Seen::Nothing:
                break;
        }
        return false;
    }

    // Notes one event seen outside a line input; true on a close request. Keys are kept for
    // the next read as if typed there, but for Escape: it cancels a read, and is never an
    // answer typed ahead.
    bool note_idle(const SDL_Event& event) {
        const Seen seen = classify(event);
        if (seen != Seen::Nothing) return note_window(seen);
        std::optional<InputEvent> key = key_of(event);
        if (key && key->kind != InputEvent::Kind::Escape) typed_ahead.push_back(std::move(*key));
        return false;
    }

    // Notes `first` (if any) and every event already queued; true if one was a close request.
    bool drain(const SDL_Event* first) {
        follow_map();
        bool close = first && note_idle(*first);
        SDL_Event event;
        while (SDL_PollEvent(&event)) close = note_idle(event) || close;
        repaint_if_asked();
        return close;
    }

    // A window being shown or uncovered sends several events at once: one repaint serves them.
    void repaint_if_asked() {
        if (!repaint_asked) return;
        repaint_asked = false;
        drawing.forget_frame();
        drawing.repaint();
    }

    void start_text_input() {
        if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    }
};

SdlBackend::SdlBackend(SdlOptions options) : impl_(std::make_unique<Impl>(options)) {}

SdlBackend::~SdlBackend() {
    close();
}

bool SdlBackend::open(std::string& error) {
    Impl& s = *impl_;
    if (s.window) return true;

    // Before SDL's X11 driver starts: it keeps the game's X error handler, and puts it back
    // before closing its connections, so that an error about the closing window cannot end the
    // game (see sdl_x11.hpp).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) sdl::watch_x11_errors();
    // The environment's SDL_VIDEODRIVER still wins over this hint.
    if (s.options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (s.options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (init != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    s.video_up = true;
    if (!s.options.offscreen && sdl::draws_offscreen_unasked()) {
        error = "cannot open the window: no display found";
        close();
        return false;
    }
    // Closing the window is a request the game answers (it saves first), not an SDL_QUIT
    // that would come on top of the window's own close event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Pixel art and pixel fonts are scaled to HiDPI screens without blurring.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        close();
        return false;
    }
    s.ttf_up = true;

    s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                s.shape.width_px(), s.shape.height_px(),
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        close();
        return false;
    }
    if (!s.drawing.open(s.window, error)) {
        close();
        return false;
    }
    s.apply_window_settings();
    // Keys typed before the first read are kept for it too.
    s.start_text_input();
    return true;
}

bool SdlBackend::configure_window(const WindowConfig& window, std::string& error) {
    Impl& s = *impl_;
    const auto in_range = [](const std::optional<int>& v, int max) {
        return !v || (*v >= 1 && *v <= max);
    };
    if (!in_range(window.columns, MAX_CELLS) || !in_range(window.rows, MAX_CELLS) ||
        !in_range(window.cell_width, MAX_CELL_PIXELS) ||
        !in_range(window.cell_height, MAX_CELL_PIXELS)) {
        error = "window size out of range";
        return false;
    }
    const int columns = window.columns.value_or(s.shape.columns);
    const int rows = window.rows.value_or(s.shape.rows);
    const int cell_w = window.cell_width.value_or(s.shape.cell_w);
    const int cell_h = window.cell_height.value_or(s.shape.cell_h);
    if (columns * cell_w > MAX_WINDOW_PIXELS || rows * cell_h > MAX_WINDOW_PIXELS) {
        error = "window size out of range";
        return false;
    }
    const bool cell_changed = cell_w != s.shape.cell_w || cell_h != s.shape.cell_h;
    s.shape = sdl::WindowShape{columns, rows, cell_w, cell_h};
    if (window.title) s.title = *window.title;
    if (window.icon) s.icon = *window.icon;
    s.apply_window_settings();
    if (cell_changed) {
        s.pictures.fit_font();
        s.drawing.pictures_changed();
    }
    return true;
}

bool SdlBackend::load_font(const FontConfig& config, std::string& error) {
    Impl& s = *impl_;
    if (!s.ttf_up) {
        error = "cannot load the font " + config.path + ": the window is not open";
        return false;
    }
    if (!s.pictures.load_font(config, error)) return false;
    s.drawing.pictures_changed();
    return true;
}

bool SdlBackend::load_tiles(TileRange& range, std::string& error) {
    Impl& s = *impl_;
    if (!s.window) {
        error = "cannot load the picture " + range.path + ": the window is not open";
        return false;
    }
    return s.pictures.load_sheet(range, error);
}

void SdlBackend::present(const Grid& grid, const std::vector<TileRange>& tiles,
                         const std::optional<Caret>& caret) {
    Impl& s = *impl_;
    if (!s.window) return;
    if (!s.shown) {
        s.show();
        s.shown = true;
    }
    // A window uncovered meanwhile is drawn whole now.
    if (s.repaint_asked) {
        s.repaint_asked = false;
        s.drawing.forget_frame();
    }
    // When nothing changed the window shows this frame already, and nothing is drawn.
    s.drawing.render(grid, tiles, caret);
}

void SdlBackend::forget_frame() {
    impl_->drawing.forget_frame();
}

void SdlBackend::wait(int ms, bool& close_requested) {
    Impl& s = *impl_;
    if (!s.video_up) return;
    // What came before the wait is handled even when there is nothing to wait for.
    if (s.drain(nullptr) || take_stop_signal()) {
        close_requested = true;
        return;
    }
    if (ms <= 0) return;
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(ms);
    SDL_Event event;
    for (Uint64 now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
        s.follow_map();
        const int timeout =
            static_cast<int>(std::min<Uint64>(deadline - now, STOP_SIGNAL_CHECK_MS));
        if ((SDL_WaitEventTimeout(&event, timeout) && s.drain(&event)) || take_stop_signal()) {
            close_requested = true;
            return;
        }
    }
}

InputEvent SdlBackend::next_input() {
    Impl& s = *impl_;
    using Kind = InputEvent::Kind;
    if (take_stop_signal()) return {Kind::CloseRequest, {}};
    if (!s.typed_ahead.empty()) {
        InputEvent kept = std::move(s.typed_ahead.front());
        s.typed_ahead.pop_front();
        return kept;
    }
    if (!s.video_up) return {Kind::CloseRequest, {}};
    s.start_text_input();
    SDL_Event event;
    for (;;) {
        if (!SDL_PollEvent(&event)) {
            // Nothing queued: catch up on drawing before blocking.
            s.follow_map();
            s.repaint_if_asked();
            if (!SDL_WaitEventTimeout(&event, STOP_SIGNAL_CHECK_MS)) {
                // A stop signal, or the event queue gone: nothing more can be typed.
                if (take_stop_signal() || SDL_WasInit(SDL_INIT_EVENTS) == 0)
                    return {Kind::CloseRequest, {}};
                continue;
            }
        }
        const Impl::Seen seen = Impl::classify(event);
        if (seen == Impl::Seen::Close) {
            s.repaint_if_asked();
            return {Kind::CloseRequest, {}};
        }
        s.note_window(seen);
        if (std::optional<InputEvent> key = Impl::key_of(event)) {
            s.repaint_if_asked();
            return std::move(*key);
        }
    }
}

void SdlBackend::collect_typed_ahead(bool& close_requested) {
    Impl& s = *impl_;
    if (!s.video_up) return;
    s.start_text_input();
    if (s.drain(nullptr)) close_requested = true;
    if (take_stop_signal()) close_requested = true;
}

void SdlBackend::drop_typed_ahead(bool& close_requested) {
    Impl& s = *impl_;
    // What is still queued is taken in first, so that it goes too.
    if (s.video_up && s.drain(nullptr)) close_requested = true;
    s.typed_ahead.clear();
    if (take_stop_signal()) close_requested = true;
}

void SdlBackend::close() {
    Impl& s = *impl_;
    // Never begun again while under way: an exit from inside it (Xlib ends the process on an
    // error it is not told to ignore) runs destructors, and one that closed the window again
    // would tear down what is half torn down already.
    if (s.closing) return;
    s.closing = true;
    const sdl::WindowClosing window_closing;
    // The pictures first: their textures belong to the drawing's renderer.
    s.pictures.close();
    s.drawing.close();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.shown = false;
    s.map_asked = false;
    s.repaint_asked = false;
    s.typed_ahead.clear();
    if (s.ttf_up) TTF_Quit();
    s.ttf_up = false;
    if (s.video_up) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Nothing else of SDL in use: shut it down fully so it leaves nothing behind.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    s.video_up = false;
    s.closing = false;
}

const std::vector<std::uint32_t>& SdlBackend::read_pixels() const {
    return impl_->drawing.pixels();
}
int SdlBackend::frame_width() const {
    return impl_->drawing.pixels_w();
}
int SdlBackend::frame_height() const {
    return impl_->drawing.pixels_h();
}
int SdlBackend::font_pixel_size() const {
    return impl_->pictures.font_px();
}
std::size_t SdlBackend::painted_pictures() const {
    return impl_->pictures.kept_pictures();
}
std::size_t SdlBackend::painted_bytes() const {
    return impl_->pictures.stamp_bytes();
}
std::string SdlBackend::renderer_name() const {
    if (!impl_->window) return "";
    return impl_->drawing.renderer_name();
}

std::unique_ptr<Backend> make_sdl_backend() {
    return std::make_unique<SdlBackend>();
}

std::unique_ptr<SdlBackend> make_sdl_backend_for_tests(bool keep_pixels) {
    return std::make_unique<SdlBackend>(
        SdlOptions{.offscreen = true, .software_renderer = true, .keep_pixels = keep_pixels});
}

}  // namespace cellterm
