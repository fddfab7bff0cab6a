// Not written yet: the actions change nothing and show nothing.
#include "userInterface/actions.hpp"

namespace actions {

void jump(const TerminalSettings&, TextBuffer&) {}
void help(const TerminalSettings&, TextBuffer&) {}
void close(classes::terrainMap&, classes::generalSettings&, const TerminalSettings&, TextBuffer&) {}
void closenow() {}
void look_around(const TerminalSettings&, TextBuffer&, const classes::zone&) {}
void look_at_direction(const TerminalSettings&, TextBuffer&, std::string_view, std::string_view) {}
void look_at_object(const TerminalSettings&, TextBuffer&, const entityChecks::Target&,
                    std::string_view, const entityChecks::TargetOwner&) {}
void check_hands(const TerminalSettings&, TextBuffer&, const classes::creatureBase&) {}
void check_upgrades(const TerminalSettings&, TextBuffer&, const classes::creatureBase&) {}
void save(TerminalSettings&, TextBuffer&, classes::zone&, classes::terrainMap&,
          classes::generalSettings&) {}
void load(TerminalSettings&, TextBuffer&, classes::zone&, classes::terrainMap&,
          classes::generalSettings&) {}
void read(const TerminalSettings&, TextBuffer&, classes::generalSettings&, classes::book&,
          std::string_view) {}
void take(const TerminalSettings&, TextBuffer&, classes::zone&, const classes::ItemPtr&, int,
          classes::creatureBase&) {}
void take_upgrade(const TerminalSettings&, TextBuffer&, classes::zone&,
                  const std::shared_ptr<classes::upgrade>&, int, classes::player&) {}
void drop(const TerminalSettings&, TextBuffer&, classes::zone&, const classes::ItemPtr&, int,
          classes::creatureBase&) {}
void install_upgrade(classes::player&, const std::shared_ptr<classes::upgrade>&) {}

}  // namespace actions
