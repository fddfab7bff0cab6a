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

// Where a character stands against its trade. A trader (way of talking 1) says its lines in
// turn up to its asking step. There each talk, or the thing it asks for handed to it, trades
// when the player holds that thing, and asks for it again when not; once it has traded, its
// trade is behind it.
enum class Trade {
    none,   // not a trader, or its trade behind it
    ahead,  // lines to say before its asking step
    now,    // at its asking step: the next talk trades, or asks again
};
Trade trade_of(const classes::npc& npc);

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
