// The upgrades: parts the player installs on itself, each unlocking one ability
// and adding to its health and combat values. Each generator makes a new upgrade
// with its texts in the language under "lang".
#pragma once

#include <memory>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace upgradeData {

std::shared_ptr<classes::upgrade> gen_propeller(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::upgrade> gen_decoderKey(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::upgrade> gen_antigrav(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::upgrade> gen_airFilter(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::upgrade> gen_radShield(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::upgrade> gen_templeKey(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::upgrade> gen_tankTreads(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::upgrade> gen_spareArm(
    const terminalManager::TerminalSettings& terminalSettings);

}  // namespace upgradeData
