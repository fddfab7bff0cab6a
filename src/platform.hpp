// What the game asks of the machine besides the terminal: ending the process, memory held
// back for the moment it runs out, and the chance that decides damage and flight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// Ends the process with `status`. Tests install a handler that throws instead,
// so a whole game can be played to its end inside a test.
[[noreturn]] void exit_process(int status);

// Replaces the exit handler; returns the previous one. The handler must not return.
using ExitHandler = std::function<void(int)>;
ExitHandler set_exit_handler(ExitHandler handler);

// ---------------------------------------------------------------- memory running out

// The exit status of a game that memory ran out for, outside the reading and writing of a save
// (sysexits' EX_OSERR: the system failed the game, not the player).
inline constexpr int EXIT_OUT_OF_MEMORY = 71;

// What memory running out does, from before main (the new-handler is installed as the program
// starts, and again by hold_memory_reserve): the reserve below is handed back, and then
// - while a MemoryMayRunOut lives on this thread (a save being read or written), the failure is
//   thrown at once (std::bad_alloc), for that work to tell as its outcome: but only when a
//   reserve was there to hand back, giving that work room to let go of what it built, and no
//   exception is already in flight (the allocation is then a destructor's, letting go of what
//   that exception left, and a throw out of it would end the program by an abort);
// - anywhere else, and in those two cases, the game cannot go on safely, and it ends at once:
//   one line on standard error, the save set aside this run if any (set_aside_this_run), and
//   EXIT_OUT_OF_MEMORY. It writes nothing and sets nothing aside, so the last good save stays as
//   it was. Nothing it does takes memory.
class MemoryMayRunOut {
  public:
    MemoryMayRunOut();
    ~MemoryMayRunOut();
    MemoryMayRunOut(const MemoryMayRunOut&) = delete;
    MemoryMayRunOut& operator=(const MemoryMayRunOut&) = delete;
};

// Memory held back for the first allocation that fails. Some memory is needed to let go of
// what was being built when memory ran out (the JSON library takes a list of its own to tear
// a tree down, in a destructor that must not throw): at that failure the reserve is handed
// back and the failure thrown at once (std::bad_alloc), so that the work stops there and what
// it built is torn down in the room the reserve leaves. Were the allocation tried again
// instead, the work would eat the reserve and fail again with nothing left.
//
// Installs the handler that does this (std::set_new_handler: it never returns) and, when no
// reserve is held, takes one of `bytes`; a reserve already held stays as it is. The game asks
// for it at start-up and again as each save's reading or writing begins, so that a failure
// caught is told in the room the reserve left before it is taken again. Returns whether a
// reserve is held: false when memory is too short for it.
bool hold_memory_reserve(std::size_t bytes);
// Whether a reserve is held now. Only the tests ask.
bool holds_memory_reserve();

// Where the game set aside, this run, a save it could not use (the latest: "gameData/save/
// savefile1.dat.damaged"), for what it says as it ends without asking. Kept in room of its own
// from the start (a longer path is cut short), so that remembering and saying it take no memory.
// An empty path forgets it.
void remember_set_aside(std::string_view path);
std::string_view set_aside_this_run();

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
