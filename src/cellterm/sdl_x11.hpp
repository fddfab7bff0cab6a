// The window on X11: its showing, and its X protocol errors.
//
// SDL's X11 driver, showing a window, waits until the window is mapped, with no time limit: a
// window manager that never maps it (one just starting may lose the request) would keep the
// game inside SDL for good, with no window, deaf to a close and to the stop signals it answers
// only between events. The game asks for the window to be mapped itself and goes on; SDL tells
// it when the window is mapped with the event it sends for a window shown, and the game draws
// it whole then, as for any window shown.
//
// SDL's X11 driver talks to the X server over two connections; a request on the second (the one
// that wakes a wait for events) may name the window after the server has already destroyed it,
// and the error comes back only as the window closes, when SDL shuts that connection down.
// Xlib's own handler would end the game there, status 1 and before it has saved. The game's
// handler, put in before SDL starts, ignores the errors that come while the window closes and
// passes every other on.
//
// Only the SDL backend's files include this header, and only its own file includes X11's.
#pragma once

struct SDL_Window;

namespace cellterm::sdl {

// On X11, asks the X server to map the window, raised, and returns at once: true. Where SDL
// draws otherwise, nothing is done: false.
bool ask_to_map(SDL_Window* window);

// Whether a window asked to be mapped is mapped now (true for a window not on X11); when it
// is, on a screen with no window manager, it is given the keyboard, as SDL's showing gives it
// (a window manager gives it otherwise). Asked until it says so, once.
bool mapped_now(SDL_Window* window);

// Puts the game's X error handler in front of the one in force, unless it is there already.
// Call it while SDL's video is down: SDL's X11 driver, when it starts, keeps the handler it
// finds (this one) and puts it back before closing its connections, and its own handler passes
// errors on to it meanwhile. Loads the X11 library as SDL does, and keeps it loaded; where it
// cannot be loaded, SDL cannot use X11 either, and nothing is done. True if the handler is in.
bool watch_x11_errors();

// While one lives, a window is closing: X protocol errors reported meanwhile are ignored.
class WindowClosing {
  public:
    WindowClosing();
    ~WindowClosing();
    WindowClosing(const WindowClosing&) = delete;
    WindowClosing& operator=(const WindowClosing&) = delete;
};

}  // namespace cellterm::sdl
