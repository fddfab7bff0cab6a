// The island's characters: beings who talk, trade, give, heal or mark the map.
// Each generator makes a new character with its fixed numbers and its texts and
// lines in the language under "lang". The scarecrow, the witch, the nurse and
// the mapmaker are made here too, though no zone places them.
#pragma once

#include <memory>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace npcData {

std::shared_ptr<classes::npc> gen_scarecrow(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_witch(const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_nurse(const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_mapmaker(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_lightkeeper(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_thief(const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_zoologist(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_botanist(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_historian(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_blacksmith(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_fighter(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_champion(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_artist(const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_king(const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_servant(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_hermit(const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_oracle(const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_doctor_1(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_doctor_2(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::npc> gen_angel(const terminalManager::TerminalSettings& terminalSettings);

}  // namespace npcData
