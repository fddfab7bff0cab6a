// Not written yet: the actions change nothing and show nothing.
#include "userInterface/actions.hpp"

namespace actions {

void attack(const TerminalSettings&, TextBuffer&, classes::generalSettings&, classes::zone&,
            const classes::CreaturePtr&, int, classes::creatureBase&) {}

}  // namespace actions
