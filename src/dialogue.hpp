// The characters' five ways of talking: plain talk, trading, giving, healing and
// marking the player's map. Each talk says one line and, at the character's
// action step, does its deed and confirms it.
#pragma once

#include <cstddef>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace dialogue {

using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;

// The lines a character's way of talking reaches, by its step (talk_times_for_action): its
// talk never asks for a line past them.
std::size_t lines_needed(int dialogueType, int talk_times_for_action);

void dialogue_type_0(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc);
void dialogue_type_1(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::zone& currentZone);
void dialogue_type_2(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::zone& currentZone);
void dialogue_type_3(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::zone& currentZone);
void dialogue_type_4(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::generalSettings& generalSettings,
                     classes::terrainMap& currentMap);

}  // namespace dialogue
