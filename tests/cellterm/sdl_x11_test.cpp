// The game's X error handler, in the X11 library SDL uses: it passes every error on to the
// handler that was in force before it, but for those that come while a window closes.
#include "cellterm/sdl_x11.hpp"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace cellterm::sdl {
namespace {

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

}  // namespace
}  // namespace cellterm::sdl
