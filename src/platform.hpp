// What the game asks of the machine besides the terminal: ending the process.
#pragma once

#include <functional>

namespace platform {

// Ends the process with `status`. Tests install a handler that throws instead,
// so a whole game can be played to its end inside a test.
[[noreturn]] void exit_process(int status);

// Replaces the exit handler; returns the previous one. The handler must not return.
using ExitHandler = std::function<void(int)>;
ExitHandler set_exit_handler(ExitHandler handler);

}  // namespace platform
