// The signals that ask a program to stop: SIGTERM, SIGINT, and SIGHUP (the terminal that
// started it has closed). Caught here, they stop nothing by themselves: the handler only
// notes the signal and wakes whoever waits, and both backends report it as the window's
// close button, which the game answers by saving and ending.
#pragma once

namespace cellterm {

// Installs the handlers, once (later calls only say whether it worked). Call it before the
// window opens: SDL then leaves the handlers in place instead of putting in its own. A
// signal the program was started with ignored (as under nohup) stays ignored. False when
// the handlers could not be installed.
bool catch_stop_signals();

// True when a stop signal has come since the last call, which takes it.
bool take_stop_signal();

// A descriptor that becomes readable when a stop signal comes, for a wait on other input
// that must end then too; -1 until catch_stop_signals() has worked. Reading it is left to
// take_stop_signal().
int stop_signal_fd();

}  // namespace cellterm
