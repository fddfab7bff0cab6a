// What the game asks of the machine besides the terminal: ending the process,
// and the chance that decides damage and flight.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Ends the process with `status`. Tests install a handler that throws instead,
// so a whole game can be played to its end inside a test.
[[noreturn]] void exit_process(int status);

// Replaces the exit handler; returns the previous one. The handler must not return.
using ExitHandler = std::function<void(int)>;
ExitHandler set_exit_handler(ExitHandler handler);

// The game's source of chance: uniform whole numbers between two bounds, both
// included. The game draws from one source kept in its general settings; tests
// give it a fixed seed or a source that always answers a bound.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A whole number from `low` to `high`, both included; `low` when high < low.
    virtual int uniform_int(int low, int high) = 0;
    // A position in a list of `size` entries (size > 0), each equally likely.
    int uniform_index(int size) { return uniform_int(0, size - 1); }
};

// A source seeded from std::random_device: what a real game plays with.
std::shared_ptr<RandomSource> make_random_source();
// A source that gives the same numbers for the same seed, run after run.
std::shared_ptr<RandomSource> make_seeded_random_source(std::uint64_t seed);

}  // namespace platform
