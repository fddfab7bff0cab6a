// The game's X error handler. The X11 library is opened at run time, as SDL opens it, rather
// than linked: SDL picks its video driver as the game starts and loads the library only for
// X11, and linked, it would be a need of the game even where SDL draws otherwise (offscreen in
// the tests, on Wayland). Opened by SDL's own name, it is the very library SDL then uses, the
// one whose handler counts.
#include "cellterm/sdl_x11.hpp"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>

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

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

SetErrorHandler set_error_handler() {
    // Kept open for good: the handler lives in this library's state, and SDL's closing it after
    // every window must not unload it and take the handler with it.
    static void* const library = ::dlopen(X11_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<SetErrorHandler>(::dlsym(library, "XSetErrorHandler"));
}

}  // namespace

bool watch_x11_errors() {
    const SetErrorHandler set = set_error_handler();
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
