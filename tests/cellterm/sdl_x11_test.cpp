// The game's X error handler, in the X11 library SDL uses: it passes every error on to the
// handler that was in force before it, but for those that come while a window closes; and the
// game's real window closing, and showing, on an X server started for the test.
#include "cellterm/sdl_x11.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cellterm/config.hpp"
#include "cellterm/grid.hpp"
#include "cellterm/sdl_backend.hpp"

// After the headers above: Xlib's macros (None, Bool, Status) would break them.
// clang-format off
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// clang-format on

// SDL's X11 driver starts libdbus (its screen saver and input method helpers) and lets go of it
// without asking it to free what it keeps for the whole process: LeakSanitizer would count that
// against the test program, as tests/window/lsan.supp says of the game. Read by the sanitizer,
// for the whole program; no code of the game's is in libdbus.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace cellterm::sdl {
namespace {

namespace fs = std::filesystem;

constexpr unsigned char SEND_EVENT_REQUEST = 25;  // X_SendEvent, what SDL's wake-up sends

int errors_passed_on = 0;

extern "C" int count_error(Display* /*display*/, XErrorEvent* /*error*/) {
    ++errors_passed_on;
    return 0;
}

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

// The X11 library's own XSetErrorHandler, opened as SDL opens the library.
SetErrorHandler x11_set_error_handler() {
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<SetErrorHandler>(::dlsym(library, "XSetErrorHandler"));
}

// What the window's connection would report: the window named by a request was gone.
XErrorEvent window_gone() {
    XErrorEvent error{};
    error.error_code = BadWindow;
    error.request_code = SEND_EVENT_REQUEST;
    return error;
}

TEST(SdlX11Errors, PassedOnToTheHandlerBeforeButWhileAWindowCloses) {
    const SetErrorHandler set = x11_set_error_handler();
    ASSERT_NE(set, nullptr) << "the X11 library SDL uses cannot be opened: " << ::dlerror();
    const XErrorHandler before = set(count_error);
    ASSERT_TRUE(watch_x11_errors());
    const XErrorHandler game = set(before);  // the game's handler, and what was there back
    ASSERT_NE(game, count_error) << "the game's handler was not put in";

    XErrorEvent error = window_gone();
    errors_passed_on = 0;
    game(nullptr, &error);
    EXPECT_EQ(errors_passed_on, 1) << "an error while no window closes is passed on";
    {
        const WindowClosing closing;
        game(nullptr, &error);
        game(nullptr, &error);
        EXPECT_EQ(errors_passed_on, 1) << "an error while the window closes is ignored";
    }
    game(nullptr, &error);
    EXPECT_EQ(errors_passed_on, 2) << "once the window has closed, errors are passed on again";
}

TEST(SdlX11Errors, PutInAgainItStillPassesErrorsToTheOneBefore) {
    const SetErrorHandler set = x11_set_error_handler();
    ASSERT_NE(set, nullptr) << "the X11 library SDL uses cannot be opened: " << ::dlerror();
    const XErrorHandler before = set(count_error);
    // As the window opens a second time, SDL having put the game's handler back at the first
    // close: the handler in force is the game's own.
    ASSERT_TRUE(watch_x11_errors());
    ASSERT_TRUE(watch_x11_errors());
    const XErrorHandler game = set(before);

    XErrorEvent error = window_gone();
    errors_passed_on = 0;
    game(nullptr, &error);
    EXPECT_EQ(errors_passed_on, 1);
}

// --- The real window on an X server of the test's own ---

// Xvfb, started for as long as the object lives, on a display no one else uses: the server
// writes the display's number to the pipe it is given (-displayfd). Empty display() if it did
// not start; what it said is then in failure().
class XServer {
  public:
    XServer() {
        int ends[2];
        if (::pipe(ends) != 0) {
            failure_ = "no pipe for the display's number";
            return;
        }
        const std::string number_fd = std::to_string(ends[1]);
        const char* const argv[] = {"Xvfb",      "-displayfd", number_fd.c_str(),
                                    "-screen",   "0",          "640x480x24",
                                    "-nolisten", "tcp",        nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addclose(&actions, ends[0]);
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr,
                                           const_cast<char* const*>(argv), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (spawned != 0) {
            pid_ = 0;
            failure_ = "Xvfb cannot be started (scripts/install-deps --tests installs it)";
        } else {
            read_display(ends[0]);
        }
        ::close(ends[0]);
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove(log_, ignored);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }
    const std::string& failure() const { return failure_; }

  private:
    // A loaded machine may take long to start a server: a minute is allowed.
    void read_display(int from) {
        std::string display(":");  // the number read after it
        pollfd wait_for{from, POLLIN, 0};
        while (display.find('\n') == std::string::npos && ::poll(&wait_for, 1, 60000) > 0) {
            char got[16];
            const ssize_t n = ::read(from, got, sizeof got);
            if (n <= 0) break;
            display.append(got, static_cast<std::size_t>(n));
        }
        if (display.find('\n') == std::string::npos) {
            std::ifstream said(log_);
            failure_ = "Xvfb did not start: ";
            failure_.append(std::istreambuf_iterator<char>(said), {});
            return;
        }
        display_ = display.substr(0, display.find('\n'));
    }

    fs::path log_ =
        fs::temp_directory_path() / ("marevanta_xvfb_" + std::to_string(::getpid()) + ".log");
    pid_t pid_ = 0;
    std::string display_;
    std::string failure_;
};

// An environment variable set for the object's lifetime, then put back as it was.
class SetEnv {
  public:
    SetEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        ::setenv(name, value.c_str(), 1);
    }
    ~SetEnv() {
        if (was_) {
            ::setenv(name_, was_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    SetEnv(const SetEnv&) = delete;
    SetEnv& operator=(const SetEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> was_;
};

// The calls the test makes on an X connection of its own, from the X11 library SDL uses.
struct Xlib {
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    template <typename Call>
    Call get(const char* name) const {
        return library != nullptr ? reinterpret_cast<Call>(::dlsym(library, name)) : nullptr;
    }
    decltype(&XSetErrorHandler) set_error_handler =
        get<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    decltype(&XOpenDisplay) open_display = get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) close_display = get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XDefaultRootWindow) root_window =
        get<decltype(&XDefaultRootWindow)>("XDefaultRootWindow");
    decltype(&XQueryTree) query_tree = get<decltype(&XQueryTree)>("XQueryTree");
    decltype(&XFetchName) fetch_name = get<decltype(&XFetchName)>("XFetchName");
    decltype(&XFree) release = get<decltype(&XFree)>("XFree");
    decltype(&XDestroyWindow) destroy_window = get<decltype(&XDestroyWindow)>("XDestroyWindow");
    decltype(&XMapWindow) map_window = get<decltype(&XMapWindow)>("XMapWindow");
    decltype(&XSync) sync = get<decltype(&XSync)>("XSync");
    decltype(&XSelectInput) select_input = get<decltype(&XSelectInput)>("XSelectInput");
    decltype(&XCheckTypedEvent) check_typed_event =
        get<decltype(&XCheckTypedEvent)>("XCheckTypedEvent");
    decltype(&XGetImage) get_image = get<decltype(&XGetImage)>("XGetImage");
    decltype(&XGetInputFocus) get_input_focus = get<decltype(&XGetInputFocus)>("XGetInputFocus");

    ~Xlib() {
        if (library != nullptr) ::dlclose(library);
    }
    Xlib() = default;
    Xlib(const Xlib&) = delete;
    Xlib& operator=(const Xlib&) = delete;

    // The window at the top of the screen with this title, or None.
    Window titled(Display* display, const std::string& title) const {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window found = None;
        if (query_tree(display, root_window(display), &root, &parent, &children, &count) == 0)
            return None;
        for (unsigned int i = 0; i < count && found == None; ++i) {
            char* name = nullptr;
            if (fetch_name(display, children[i], &name) != 0 && name != nullptr) {
                if (title == name) found = children[i];
                release(name);
            }
        }
        if (children != nullptr) release(children);
        return found;
    }

    // The requests to map `window` the server has passed on to this connection, as to a window
    // manager, since the last call.
    int map_requests(Display* display, Window window) const {
        sync(display, False);
        int requests = 0;
        XEvent event;
        while (check_typed_event(display, MapRequest, &event) != 0)
            if (event.xmaprequest.window == window) ++requests;
        return requests;
    }

    // Whether the pixel at (x, y) of the mapped `window` is white.
    bool white_at(Display* display, Window window, int x, int y) const {
        XImage* image = get_image(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        const bool white = (image->f.get_pixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
        image->f.destroy_image(image);
        return white;
    }

    // A request naming `window`, answered before this returns: an error if the server has
    // destroyed it, which the handler in force is given.
    void name_window(Display* display, Window window) const {
        map_window(display, window);
        sync(display, False);
    }
};

// While one lives, the counter is the X error handler in force, from none counted yet; then the
// handler before it is put back.
class CountedErrors {
  public:
    explicit CountedErrors(const Xlib& x) : x_(x), before_(x.set_error_handler(count_error)) {
        errors_passed_on = 0;
    }
    ~CountedErrors() { x_.set_error_handler(before_); }
    CountedErrors(const CountedErrors&) = delete;
    CountedErrors& operator=(const CountedErrors&) = delete;

  private:
    const Xlib& x_;
    XErrorHandler before_;
};

// The game's window, on an X server, through SDL's X11 driver. The server destroys it before
// the game closes it, as it may while a request of SDL's names it, so the close's own request
// to destroy it on SDL's connection is an error, read back within the close (at the latest as
// SDL shuts that connection). The handler in force then is the game's, which ignores it;
// without it, or outside a close, an error goes on to the handler that was in force before the
// game's: in the game Xlib's own, which would end the game with status 1 before it saved; here
// a counter.
TEST(SdlX11ClosingWindow, ErrorsAboutTheWindowWhileItClosesEndNothing) {
    const XServer server;
    ASSERT_FALSE(server.display().empty()) << server.failure();
    const SetEnv display("DISPLAY", server.display());
    const SetEnv driver("SDL_VIDEODRIVER", "x11");
    const Xlib x;
    ASSERT_NE(x.sync, nullptr) << "the X11 library SDL uses cannot be opened: " << ::dlerror();

    const CountedErrors counted(x);
    const std::string title = "Marevanta closing " + std::to_string(::getpid());
    WindowConfig titled;
    titled.title = title;
    SdlBackend backend(SdlOptions{.software_renderer = true});
    std::string error;
    ASSERT_TRUE(backend.configure_window(titled, error)) << error;
    ASSERT_TRUE(backend.open(error)) << error;

    const std::unique_ptr<Display, decltype(x.close_display)> own(x.open_display(nullptr),
                                                                  x.close_display);
    ASSERT_NE(own, nullptr) << "no connection to " << server.display();
    const Window window = x.titled(own.get(), title);
    ASSERT_NE(window, None) << "the game's window is not on the X server";
    x.destroy_window(own.get(), window);
    x.sync(own.get(), False);

    // While the window is open, an error about it is real and goes on to the counter.
    x.name_window(own.get(), window);
    ASSERT_EQ(errors_passed_on, 1) << "an error outside the close did not reach the counter";

    backend.close();
    EXPECT_EQ(errors_passed_on, 1)
        << "an error about the closing window was passed on: Xlib's handler would end the game";

    // Closed, the game's handler passes errors on again.
    x.name_window(own.get(), window);
    EXPECT_EQ(errors_passed_on, 2) << "after the close, an error is passed on once";
}

// The game's window, 10 by 5 cells of 8 by 16 pixels, titled for the test, not yet shown.
struct TestWindow {
    std::string title = "Marevanta showing " + std::to_string(::getpid());
    SdlBackend backend{SdlOptions{.software_renderer = true}};

    bool open(std::string& error) {
        WindowConfig shape;
        shape.title = title;
        shape.columns = 10;
        shape.rows = 5;
        shape.cell_width = 8;
        shape.cell_height = 16;
        return backend.configure_window(shape, error) && backend.open(error);
    }

    // The first frame, white all over: showing it shows the window.
    void show() {
        Grid white(10, 5);
        white.clear(0xFFFFFFFF);
        backend.present(white, {}, std::nullopt);
    }

    // Waits, as the game waits between its frames, until `done` or a minute has passed.
    template <typename Done>
    bool wait_until(Done done) {
        for (int slice = 0; slice < 600; ++slice) {
            if (done()) return true;
            bool closed = false;
            backend.wait(100, closed);
        }
        return done();
    }
};

// A window manager that never maps the window: the test's connection takes the map requests,
// as one just starting may take them and lose them. Showing the window must not wait for the
// map (SDL's own showing would wait for good); until the window is mapped the game asks again,
// and once it is, the window shows its frame. Should the showing wait, the test's manager maps
// the window after a minute, for the test to fail rather than hang.
TEST(SdlX11ShowingWindow, ShownWithoutWaitingForAWindowManagerThatDoesNotMapIt) {
    const XServer server;
    ASSERT_FALSE(server.display().empty()) << server.failure();
    const SetEnv display("DISPLAY", server.display());
    const SetEnv driver("SDL_VIDEODRIVER", "x11");
    const Xlib x;
    ASSERT_NE(x.get_image, nullptr) << "the X11 library SDL uses cannot be opened: " << ::dlerror();
    const CountedErrors counted(x);
    const std::unique_ptr<Display, decltype(x.close_display)> manager(x.open_display(nullptr),
                                                                      x.close_display);
    ASSERT_NE(manager, nullptr) << "no connection to " << server.display();
    x.select_input(manager.get(), x.root_window(manager.get()), SubstructureRedirectMask);
    x.sync(manager.get(), False);

    TestWindow game;
    std::string error;
    ASSERT_TRUE(game.open(error)) << error;
    const Window window = x.titled(manager.get(), game.title);
    ASSERT_NE(window, None) << "the game's window is not on the X server";

    std::mutex guard;
    std::condition_variable woken;
    bool shown = false;
    bool mapped_for_the_showing = false;
    std::thread unblock([&] {
        std::unique_lock lock(guard);
        if (!woken.wait_for(lock, std::chrono::minutes(1), [&] { return shown; })) {
            mapped_for_the_showing = true;
            x.map_window(manager.get(), window);
            x.sync(manager.get(), False);
        }
    });
    game.show();
    {
        const std::lock_guard lock(guard);
        shown = true;
    }
    woken.notify_one();
    unblock.join();
    ASSERT_FALSE(mapped_for_the_showing)
        << "the showing waited for the window manager to map the window";

    // The showing's request, then one more.
    int requests = 0;
    EXPECT_TRUE(game.wait_until([&] {
        requests += x.map_requests(manager.get(), window);
        return requests >= 2;
    })) << "the window, never mapped, was not asked for again ("
        << requests << " request)";

    x.map_window(manager.get(), window);
    EXPECT_TRUE(game.wait_until([&] { return x.white_at(manager.get(), window, 40, 40); }))
        << "the window, once mapped, does not show its frame";
    EXPECT_EQ(errors_passed_on, 0) << "the X server reported an error";
}

// With no window manager, nobody gives the window the keyboard: the game does, once its
// window is mapped, as SDL's showing does.
TEST(SdlX11ShowingWindow, WithNoWindowManagerTheWindowTakesTheKeyboard) {
    const XServer server;
    ASSERT_FALSE(server.display().empty()) << server.failure();
    const SetEnv display("DISPLAY", server.display());
    const SetEnv driver("SDL_VIDEODRIVER", "x11");
    const Xlib x;
    ASSERT_NE(x.get_input_focus, nullptr)
        << "the X11 library SDL uses cannot be opened: " << ::dlerror();
    const CountedErrors counted(x);
    const std::unique_ptr<Display, decltype(x.close_display)> own(x.open_display(nullptr),
                                                                  x.close_display);
    ASSERT_NE(own, nullptr) << "no connection to " << server.display();

    TestWindow game;
    std::string error;
    ASSERT_TRUE(game.open(error)) << error;
    const Window window = x.titled(own.get(), game.title);
    ASSERT_NE(window, None) << "the game's window is not on the X server";
    game.show();
    const auto focused = [&] {
        Window focus = None;
        int revert = 0;
        x.get_input_focus(own.get(), &focus, &revert);
        return focus == window;
    };
    EXPECT_TRUE(game.wait_until(focused)) << "the window never had the keyboard";
    EXPECT_TRUE(game.wait_until([&] { return x.white_at(own.get(), window, 40, 40); }))
        << "the window does not show its frame";
    EXPECT_EQ(errors_passed_on, 0) << "the X server reported an error";
}

}  // namespace
}  // namespace cellterm::sdl
