// The weapons: things held in the hands that change the holder's four combat
// values. Each generator makes a new weapon with its texts in the language under
// "lang".
#pragma once

#include <memory>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace weaponData {

std::shared_ptr<classes::weapon> gen_magicSword(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::weapon> gen_dagger(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::weapon> gen_plasmaShield(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::weapon> gen_thermalLance(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::weapon> gen_championsSword(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::weapon> gen_prototypeSword(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::weapon> gen_sceptreOfKnowledge(
    const terminalManager::TerminalSettings& terminalSettings);

}  // namespace weaponData
