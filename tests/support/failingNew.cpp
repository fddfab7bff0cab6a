// The tests' program's own operator new and operator new[] (see failingNew.hpp). Each passes
// the call on to the definition it replaces, found with dlsym(RTLD_NEXT): AddressSanitizer's
// in a sanitized build, the standard library's otherwise. New and delete stay paired in that
// allocator, so that its checks of a block let go the wrong way still hold.
#include "support/failingNew.hpp"

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace testSupport {
namespace {

using OperatorNew = void* (*)(std::size_t);

// Set before anything runs (these calls begin before main), and each thread's own.
thread_local constinit std::uint64_t calls = 0;
// The count at which the armed call comes; 0 while nothing is armed.
thread_local constinit std::uint64_t failAt = 0;
thread_local constinit bool failureCame = false;
thread_local constinit bool handlerReturned = false;
// Set while a call is passed on: the standard library's operator new[] calls operator new,
// which then is the same call, not one more.
thread_local constinit bool passingOn = false;

OperatorNew replaced(const char* symbol) {
    void* const next = ::dlsym(RTLD_NEXT, symbol);
    if (next == nullptr) {
        std::fputs("failingNew: no operator new to pass calls on to\n", stderr);
        std::abort();
    }
    return reinterpret_cast<OperatorNew>(next);
}

class PassingOn {
  public:
    PassingOn() { passingOn = true; }
    ~PassingOn() { passingOn = false; }
    PassingOn(const PassingOn&) = delete;
    PassingOn& operator=(const PassingOn&) = delete;
};

void* counted_new(std::size_t bytes, OperatorNew next) {
    if (passingOn) return next(bytes);
    ++calls;
    if (calls == failAt) {
        failAt = 0;
        failureCame = true;
        // What the standard library's operator new does when the system gives nothing.
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
        handlerReturned = true;
    }
    const PassingOn passing;
    return next(bytes);
}

}  // namespace

std::uint64_t news_on_this_thread() {
    return calls;
}

std::uint64_t news_made_by(const std::function<void()>& work) {
    const std::uint64_t before = calls;
    work();
    return calls - before;
}

NewFails::NewFails(std::uint64_t nth) {
    failureCame = false;
    handlerReturned = false;
    failAt = nth == 0 ? 0 : calls + nth;
}

NewFails::~NewFails() {
    failAt = 0;
}

bool NewFails::came() const {
    return failureCame;
}

bool NewFails::handler_returned() const {
    return handlerReturned;
}

}  // namespace testSupport

void* operator new(std::size_t bytes) {
    static const testSupport::OperatorNew next = testSupport::replaced("_Znwm");
    return testSupport::counted_new(bytes, next);
}

void* operator new[](std::size_t bytes) {
    static const testSupport::OperatorNew next = testSupport::replaced("_Znam");
    return testSupport::counted_new(bytes, next);
}
