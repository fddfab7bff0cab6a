// The readable things: an old book and the twenty void bottles into which the
// island's keeper wrote her diary. Each generator makes a new book with its
// texts in the language under "lang".
#pragma once

#include <memory>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace bookData {

// Returns shared ownership of the new book, so several holders can keep the same object at once.
// Each call builds a separate book, and the settings are read only through a const reference.
std::shared_ptr<classes::book> gen_oldBook(
    const terminalManager::TerminalSettings& terminalSettings);

// A bottle is named by its number, the page of the diary it holds.
std::shared_ptr<classes::book> gen_voidBottle_3(
    const terminalManager::TerminalSettings& terminalSettings);
// Bottle numbers rise but skip, because each one names the diary page inside. No number can be
// worked out from its neighbours, so every page has its own generator.
std::shared_ptr<classes::book> gen_voidBottle_6(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_9(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_15(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_18(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_20(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_43(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_47(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_62(
    const terminalManager::TerminalSettings& terminalSettings);
// Pages 62 and 64, like 414, 416 and 417, lie close together, yet each is still a separate book
// with its own texts.
std::shared_ptr<classes::book> gen_voidBottle_64(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_79(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_124(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_136(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_212(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_258(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_392(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_405(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_414(
    const terminalManager::TerminalSettings& terminalSettings);
std::shared_ptr<classes::book> gen_voidBottle_416(
    const terminalManager::TerminalSettings& terminalSettings);
// 417 is the highest page in this set. A new page needs its own declaration, and placing it by
// number keeps the list in rising order.
std::shared_ptr<classes::book> gen_voidBottle_417(
    const terminalManager::TerminalSettings& terminalSettings);

}  // namespace bookData
