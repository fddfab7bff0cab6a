// The window's X protocol errors. SDL's X11 driver talks to the X server over two connections;
// a request on the second (the one that wakes a wait for events) may name the window after the
// server has already destroyed it, and the error comes back only as the window closes, when SDL
// shuts that connection down. Xlib's own handler would end the game there, status 1 and before
// it has saved. The game's handler, put in before SDL starts, ignores the errors that come
// while the window closes and passes every other on. Only the SDL backend's files include this
// header.
#pragma once

namespace cellterm::sdl {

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
