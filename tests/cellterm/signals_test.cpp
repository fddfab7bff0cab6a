// SIGTERM, SIGINT and SIGHUP, once caught, reach the game as the window's close button, on
// both backends: during a pause, and while a read waits for keys. Each case runs in a child
// process of its own, since the handlers stay for the life of the process.
#include "cellterm/signals.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "cellterm/headless.hpp"
#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"

namespace cellterm {
namespace {

using namespace std::chrono_literals;

// Ends the child: status 0 when nothing went wrong, else 1 with what went wrong on standard
// error, for the parent to show.
[[noreturn]] void end_child(const std::string& wrong) {
    std::fputs(wrong.c_str(), stderr);
    std::fflush(nullptr);
    std::_Exit(wrong.empty() ? 0 : 1);
}

std::string describe(const ReadResult& r) {
    if (r.code != TK_INPUT_CANCELLED) return "the line \"" + r.text + "\"";
    return r.closed ? "a closed window" : "Escape";
}

// A terminal the way the game has one, with a read's keys, if any, still to come.
struct Case {
    const char* what;
    std::function<std::unique_ptr<Terminal>()> make;
    // Makes the waiting read end with a typed line instead, should the signal go unseen.
    std::function<void()> type_late;
};

// A window drawn by SDL, offscreen.
Case window_case() {
    return {"window", [] { return std::make_unique<Terminal>(make_sdl_backend_for_tests(false)); },
            [] {
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                SDL_strlcpy(text.text.text, "late", sizeof text.text.text);
                SDL_PushEvent(&text);
                SDL_Event enter{};
                enter.type = SDL_KEYDOWN;
                enter.key.state = SDL_PRESSED;
                enter.key.keysym.sym = SDLK_RETURN;
                SDL_PushEvent(&enter);
            }};
}

// The headless terminal of a game played from standard input, here a pipe that stays open
// with nothing in it, as a script that waits.
Case stdin_case() {
    static int pipe_fds[2] = {-1, -1};
    if (::pipe(pipe_fds) != 0 || ::dup2(pipe_fds[0], STDIN_FILENO) != STDIN_FILENO)
        end_child("cannot put a pipe on standard input\n");
    return {"standard input", [] { return testing::make_process_terminal(); },
            [] { [[maybe_unused]] const auto written = ::write(pipe_fds[1], "late\n", 5); }};
}

// With the signals caught: a signal during a pause ends it and cancels the next read as a
// closed window would; a signal while a read waits for keys ends the read so; the process
// lives on through each.
std::string stop_signals_reach(const Case& c, int signal) {
    const std::string where = std::string(c.what) + ", signal " + std::to_string(signal) + ": ";
    std::unique_ptr<Terminal> t = c.make();
    if (!t->open()) return where + "cannot open: " + t->last_error() + "\n";
    t->set("window: size=20x4");
    std::string wrong;

    std::raise(signal);
    t->delay(1);
    if (!t->close_pending()) wrong += where + "a signal during a pause is not remembered\n";
    ReadResult r = t->read_str(0, 0, "", 10);
    if (!r.closed) wrong += where + "the read after the pause gave " + describe(r) + "\n";

    // Sent from another thread and handled there, as when SDL's threads take it: nothing but
    // the signal's own wake-up can end the read's wait.
    std::thread sender([signal, late = c.type_late] {
        std::this_thread::sleep_for(200ms);
        std::raise(signal);
        // A read still waiting long after never saw it: the signal is taken away and a line
        // typed instead, so that the read ends with it rather than hang.
        std::this_thread::sleep_for(10s);
        take_stop_signal();
        late();
    });
    r = t->read_str(0, 1, "", 10);
    if (!r.closed) wrong += where + "a read waiting for keys gave " + describe(r) + "\n";
    sender.detach();
    return wrong;
}

TEST(StopSignalsDeathTest, ReachBothBackendsAsAClosedWindow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                // Before SDL starts, as the game does: SDL then leaves the handlers alone.
                if (!catch_stop_signals()) end_child("cannot catch the signals\n");
                end_child(stop_signals_reach(window_case(), signal));
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EXIT(
            {
                if (!catch_stop_signals()) end_child("cannot catch the signals\n");
                end_child(stop_signals_reach(stdin_case(), signal));
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A game started with a signal ignored (under nohup, say) keeps it ignored: it goes on as if
// nothing came. The others are still caught.
TEST(StopSignalsDeathTest, ASignalIgnoredAtStartStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            if (!catch_stop_signals()) end_child("cannot catch the signals\n");
            std::string wrong;
            std::raise(SIGHUP);
            if (take_stop_signal()) wrong += "an ignored SIGHUP was taken\n";
            std::raise(SIGTERM);
            if (!take_stop_signal()) wrong += "SIGTERM was not caught\n";
            if (take_stop_signal()) wrong += "one SIGTERM was taken twice\n";
            end_child(wrong);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace cellterm
