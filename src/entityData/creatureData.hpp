// The player and the island's animals. Each generator makes a new being with its
// fixed numbers and its texts in the language under "lang".
#pragma once

#include <memory>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace creatureData {

std::shared_ptr<classes::player> gen_player(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_dairyCow(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_magicFrog(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_ionoinsect(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_ionomantis(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_marshLizard(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_crocodile(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_foamBird(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_bee(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::creature> gen_sandSnake(
    const terminalManager::TerminalSettings& terminalSettings);

// The corpse a being leaves when it is killed, named in the language under "lang": the
// thing combat lays on the floor, and the one a save's reading counts for every being, so
// that a save of the game after any kill loads again.
std::shared_ptr<classes::item> corpse_of(const terminalManager::TerminalSettings& terminalSettings,
                                         const classes::creatureBase& creature);

}  // namespace creatureData
