#include "cellterm/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace cellterm {
namespace {

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// Only what is safe inside a signal handler is touched there: a lock-free flag and a write
// to a pipe that never blocks.
std::atomic<bool> signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);
int wake_read = -1;
int wake_write = -1;

extern "C" void note_stop_signal(int) {
    const int saved = errno;
    signalled.store(true);
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost if this write fails.
    [[maybe_unused]] const ssize_t written = ::write(wake_write, &byte, 1);
    errno = saved;
}

bool install() {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    wake_read = fds[0];
    wake_write = fds[1];
    struct sigaction action {};
    action.sa_handler = note_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : STOP_SIGNALS) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0) return false;
        if (before.sa_handler == SIG_IGN) continue;
        if (::sigaction(signal, &action, nullptr) != 0) return false;
    }
    return true;
}

}  // namespace

bool catch_stop_signals() {
    static const bool installed = install();
    return installed;
}

bool take_stop_signal() {
    if (wake_read < 0) return false;
    // Emptied before the flag is taken: a signal coming between the two is reported now, and
    // at worst wakes the next wait once for nothing.
    char bytes[64];
    while (::read(wake_read, bytes, sizeof bytes) > 0) {
    }
    return signalled.exchange(false);
}

int stop_signal_fd() {
    return wake_read;
}

}  // namespace cellterm
