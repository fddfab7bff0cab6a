// The window's showing on X11, and the game's X error handler. The X11 library is opened at
// run time, as SDL opens it, rather than linked: SDL picks its video driver as the game starts
// and loads the library only for X11, and linked, it would be a need of the game even where SDL
// draws otherwise (offscreen in the tests, on Wayland). Opened by SDL's own name, it is the very
// library SDL then uses: the one whose handler counts, and the one the window's connection to
// the X server belongs to.
#include "cellterm/sdl_x11.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <optional>

namespace cellterm::sdl {
namespace {

// The name SDL opens the X11 library by.
constexpr const char* X11_LIBRARY = "libX11.so.6";

// Xlib calls the handler on whichever thread reads the error: the game's own, in practice, but
// nothing here needs it to be.
std::atomic<int> windows_closing{0};
std::atomic<XErrorHandler> passed_on{nullptr};  // the handler in force before the game's

extern "C" int on_x11_error(Display* display, XErrorEvent* error) {
    // The window is going: a request that named it, or anything of its own, no longer matters.
    if (windows_closing.load() > 0) return 0;
    const XErrorHandler next = passed_on.load();
    return next != nullptr ? next(display, error) : 0;
}

// A function of the X11 library, or null where it cannot be loaded.
template <typename Function>
Function x11(const char* name) {
    // Kept open for good: the handler lives in this library's state, and SDL's closing it after
    // every window must not unload it and take the handler with it.
    static void* const library = ::dlopen(X11_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Function>(::dlsym(library, name));
}

// The window's connection to the X server and its X window, when SDL draws it on X11.
struct X11Window {
    Display* display;
    Window window;
};

std::optional<X11Window> x11_window_of(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Asked of another driver, SDL would leave an error behind for nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0)
        return std::nullopt;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
#else
    static_cast<void>(window);
    return std::nullopt;
#endif
}

}  // namespace

bool ask_to_map(SDL_Window* window) {
    const std::optional<X11Window> x = x11_window_of(window);
    const auto map_raised = x11<decltype(&XMapRaised)>("XMapRaised");
    const auto flush = x11<decltype(&XFlush)>("XFlush");
    if (!x || map_raised == nullptr || flush == nullptr) return false;
    // As SDL's showing asks it, without the wait for the window manager's answer.
    map_raised(x->display, x->window);
    flush(x->display);
    return true;
}

bool mapped_now(SDL_Window* window) {
    const std::optional<X11Window> x = x11_window_of(window);
    const auto attributes_of = x11<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
    const auto set_input_focus = x11<decltype(&XSetInputFocus)>("XSetInputFocus");
    const auto flush = x11<decltype(&XFlush)>("XFlush");
    if (!x || attributes_of == nullptr || set_input_focus == nullptr || flush == nullptr)
        return true;
    XWindowAttributes own{};
    if (attributes_of(x->display, x->window, &own) == 0) return true;
    if (own.map_state == IsUnmapped) return false;
    // No window manager: nobody redirects the root window's children. The window is given
    // the keyboard only once it is viewable, as the X server demands.
    XWindowAttributes root{};
    if (own.map_state == IsViewable && attributes_of(x->display, own.root, &root) != 0 &&
        (root.all_event_masks & SubstructureRedirectMask) == 0) {
        set_input_focus(x->display, x->window, RevertToNone, CurrentTime);
        flush(x->display);
    }
    return true;
}

bool watch_x11_errors() {
    const auto set = x11<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    if (set == nullptr) return false;
    const XErrorHandler in_force = set(on_x11_error);
    // Xlib answers its own default handler when none was set; never this one, which would call
    // itself.
    if (in_force != on_x11_error) passed_on = in_force;
    return true;
}

WindowClosing::WindowClosing() {
    ++windows_closing;
}

WindowClosing::~WindowClosing() {
    --windows_closing;
}

}  // namespace cellterm::sdl
