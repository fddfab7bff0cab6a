// Reading what the player types at the prompt and understanding it: the typed line
// is echoed, split into lower-cased words and dispatched on its first word to one
// action (which uses the player's turn) or one complaint (which does not).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace inputParser {

using Words = std::vector<std::string>;

// Reads one line at the prompt. A cancelled read closes the game through close_game;
// any other line is echoed in grey exactly as typed and understood.
void listen_to_player(terminalManager::TerminalSettings& terminalSettings,
                      terminalManager::TextBuffer& textBuffer, classes::zone& currentZone,
                      classes::terrainMap& currentMap, classes::generalSettings& generalSettings);

// The words of a typed line, split at runs of white space and lower-cased.
Words split_input(std::string_view input_text);

// A new list: the words before `initIndex` as they are, then every word from
// `initIndex` on joined with single blanks into one.
Words mend_input(const Words& split_text, int initIndex);

// Whether carrying a command out uses the player's turn. Every command does but saving and
// loading, which the game's rules alone let leave it; a complaint never does, whatever the
// command.
enum class Turn {
    used,
    neverUsed,  // saving and loading only: the player's turn goes on after them
};

// The words a command starts with, in both languages (every game understands both).
struct CommandWords {
    std::string_view command;  // what the command does: "take", "go", "closenow", ...
    std::span<const std::string_view> words;
    Turn turn = Turn::used;  // what carrying it out does to the turn
};

// Every command word the parser knows, by command: the one list of them, which the tests of
// the vocabulary read too.
std::span<const CommandWords> command_words();

// The words of the four directions ("norte", "north", "n", ...), which alone walk that way.
std::vector<std::string_view> direction_words();

// Marks the player's turn as used.
void confirm_valid_action(classes::generalSettings& generalSettings);

// Carries out one command or answers it with a complaint.
void understand_input(const Words& split_text, terminalManager::TerminalSettings& terminalSettings,
                      terminalManager::TextBuffer& textBuffer, classes::zone& currentZone,
                      classes::terrainMap& currentMap, classes::generalSettings& generalSettings);

}  // namespace inputParser
