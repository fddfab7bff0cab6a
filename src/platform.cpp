#include "platform.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {
ExitHandler& handler() {
    static ExitHandler h;
    return h;
}
}  // namespace

void exit_process(int status) {
    if (handler()) handler()(status);
    std::fflush(nullptr);
    std::exit(status);
}

ExitHandler set_exit_handler(ExitHandler h) {
    return std::exchange(handler(), std::move(h));
}

}  // namespace platform
