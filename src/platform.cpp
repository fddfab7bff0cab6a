#include "platform.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <random>
#include <utility>

namespace platform {
namespace {
ExitHandler& handler() {
    static ExitHandler h;
    return h;
}

// Taken with malloc, never touched: it costs address space, not memory in use, until it is
// handed back.
std::atomic<void*> memoryReserve{nullptr};

// How many MemoryMayRunOut live on this thread: while any does, the work in hand tells a
// failure itself.
thread_local int liveGuards = 0;

// The latest save set aside this run, and its length.
std::array<char, 512> setAside{};
std::atomic<std::size_t> setAsideLength{0};

void say(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Nothing here takes memory: there is none.
[[noreturn]] void end_for_want_of_memory() {
    say("Marevanta: memory ran out, so the game ended at once without saving: what was played "
        "since it was last saved is lost, and any earlier save is kept as it was.");
    if (const std::string_view kept = set_aside_this_run(); !kept.empty()) {
        say(" A saved game it could not use was set aside as ");
        say(kept);
        say(".");
    }
    say("\n");
    ::_exit(EXIT_OUT_OF_MEMORY);
}

[[noreturn]] void memory_ran_out() {
    void* const reserve = memoryReserve.exchange(nullptr);
    std::free(reserve);
    // A throw is only for work that catches it and has room to let go of what it built. With
    // no reserve handed back there is no such room; with an exception already in flight, the
    // allocation is a destructor's, tearing down what that exception left, and a throw out of
    // it would end the program by an abort.
    if (liveGuards > 0 && reserve != nullptr && std::uncaught_exceptions() == 0)
        throw std::bad_alloc();
    end_for_want_of_memory();
}

// Before anything of the game's is built, so that memory running out before main ends the game
// as it does anywhere else outside a save.
[[gnu::constructor(101)]] void handle_memory_running_out_from_the_start() {
    std::set_new_handler(memory_ran_out);
}

class Mt19937Source : public RandomSource {
  public:
    explicit Mt19937Source(std::uint64_t seed) : engine_(seed) {}
    int uniform_int(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace

void exit_process(int status) {
    if (handler()) handler()(status);
    std::fflush(nullptr);
    std::exit(status);
}

ExitHandler set_exit_handler(ExitHandler h) {
    return std::exchange(handler(), std::move(h));
}

bool hold_memory_reserve(std::size_t bytes) {
    std::set_new_handler(memory_ran_out);
    if (memoryReserve.load() != nullptr) return true;
    void* const taken = std::malloc(bytes);
    if (taken == nullptr) return false;
    memoryReserve.store(taken);
    return true;
}

bool holds_memory_reserve() {
    return memoryReserve.load() != nullptr;
}

MemoryMayRunOut::MemoryMayRunOut() {
    ++liveGuards;
}

MemoryMayRunOut::~MemoryMayRunOut() {
    --liveGuards;
}

void remember_set_aside(std::string_view path) {
    const std::size_t length = std::min(path.size(), setAside.size());
    setAsideLength.store(0);
    std::copy_n(path.data(), length, setAside.data());
    setAsideLength.store(length);
}

std::string_view set_aside_this_run() {
    return {setAside.data(), setAsideLength.load()};
}

std::shared_ptr<RandomSource> make_random_source() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device();
    return std::make_shared<Mt19937Source>(seed);
}

std::shared_ptr<RandomSource> make_seeded_random_source(std::uint64_t seed) {
    return std::make_shared<Mt19937Source>(seed);
}

}  // namespace platform
