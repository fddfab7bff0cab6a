// Not written yet: the actions change nothing and show nothing.
#include "userInterface/actions.hpp"

namespace actions {

void steal(const TerminalSettings&, TextBuffer&, classes::zone&, const classes::ItemPtr&, int,
           classes::creatureBase&, classes::creatureBase&, std::string_view) {}
void go(const TerminalSettings&, TextBuffer&, classes::zone&, classes::terrainMap&,
        classes::generalSettings&, classes::Coordinates, const classes::CreaturePtr&, int,
        std::string_view) {}
void flee(const TerminalSettings&, TextBuffer&, classes::zone&, classes::terrainMap&,
          classes::generalSettings&, classes::Coordinates, const classes::CreaturePtr&, int,
          std::string_view, const classes::CreatureList&) {}
void talk(const TerminalSettings&, TextBuffer&, const std::shared_ptr<classes::npc>&,
          classes::zone&, classes::generalSettings&, classes::terrainMap&) {}

}  // namespace actions
