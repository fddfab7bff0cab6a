// Memory running out at a chosen operator new, inside the tests' own program. The program's
// operator new (and new[]) counts its calls on each thread and passes each to the allocator it
// replaces (AddressSanitizer's, or the standard library's), so that every check of the
// sanitizers stays; an armed call fails as the standard library's does when the system gives
// nothing: it calls the new-handler in place (the game's own, which ends the game or throws),
// and when that returns, tries again; with no handler, it throws std::bad_alloc. Under
// AddressSanitizer nothing else reaches the game's handler: its allocator never calls it.
//
// Only the one armed call fails: the calls after it are given memory again, where memory that
// truly ran out stays short (the played memory tests, under the failing allocator, see that).
#pragma once

#include <cstdint>
#include <functional>

namespace testSupport {

// How many operator new calls this thread has made since the program began.
std::uint64_t news_on_this_thread();

// How many operator new calls `work` makes on this thread.
std::uint64_t news_made_by(const std::function<void()>& work);

// While it lives, the `nth` operator new on this thread from now on (1: the very next) fails as
// above, once. Nothing else fails, on this thread or another.
class NewFails {
  public:
    explicit NewFails(std::uint64_t nth);
    ~NewFails();
    NewFails(const NewFails&) = delete;
    NewFails& operator=(const NewFails&) = delete;

    // Whether the armed call came and was failed: a new-handler called, or, with none,
    // std::bad_alloc thrown.
    bool came() const;
    // Whether the new-handler called then returned and the call was tried again: the game's
    // handler never returns.
    bool handler_returned() const;
};

}  // namespace testSupport
