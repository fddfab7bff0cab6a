// Not written yet.
#include "dialogue.hpp"

namespace dialogue {

void dialogue_type_0(const TerminalSettings&, TextBuffer&, classes::npc&) {}
void dialogue_type_1(const TerminalSettings&, TextBuffer&, classes::npc&, classes::zone&) {}
void dialogue_type_2(const TerminalSettings&, TextBuffer&, classes::npc&, classes::zone&) {}
void dialogue_type_3(const TerminalSettings&, TextBuffer&, classes::npc&, classes::zone&) {}
void dialogue_type_4(const TerminalSettings&, TextBuffer&, classes::npc&, classes::generalSettings&,
                     classes::terrainMap&) {}

}  // namespace dialogue
