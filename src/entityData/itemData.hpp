// The island's plain things: what the castaway can pick up (a stick, an oil lamp,
// a golden leaf...) and the fixed scenery they can only look at (the broken Moon,
// trees, ruins, a skeleton...). Each generator makes a new item with its texts in
// the language in force.
#pragma once

#include <memory>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace itemData {

using terminalManager::TerminalSettings;

// Each generator takes the settings by const reference and returns a shared_ptr, so one item can
// have several owners at once. In npcData, the witch row's gift_item is "stick", or "palo" in
// Spanish.
std::shared_ptr<classes::item> gen_stick(const TerminalSettings& terminalSettings);
// No zone holds it: it is only ever asked for.
std::shared_ptr<classes::item> gen_frogEye(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_brokenMoon(const TerminalSettings& terminalSettings);
// In npcData, the thief row's wanted_item is "oil lamp", or "candil" in Spanish, and the thief
// gives the radiation shield in exchange.
std::shared_ptr<classes::item> gen_oilLamp(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_respawnMachine(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_lighthouse(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_thiefTent(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_bottleCollection(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_pileOfJunk(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_glowingMushroom(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_turquoiseTree(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_deadTree(const TerminalSettings& terminalSettings);
// In npcData, the oracle row's wanted_item is "amber drop", or "gota de ámbar" in Spanish, and the
// oracle gives the air filter for it.
std::shared_ptr<classes::item> gen_amberDrop(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_goldenTree(const TerminalSettings& terminalSettings);
// In npcData, the botanist row's wanted_item is "golden leaf", or "hoja dorada" in Spanish, and
// the botanist gives the tank treads in exchange.
std::shared_ptr<classes::item> gen_goldenLeaf(const TerminalSettings& terminalSettings);
// In npcData, the artist row marks zone {1, 8} in every language, and the artist's lines speak of
// the Colosseum.
std::shared_ptr<classes::item> gen_colosseum(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_picture1(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_picture2(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_templeDistance(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_cushion(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_sand(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_largeDune(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_cacti(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_palmTree(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_metalSkeleton(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_bigSkull(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_sprinklers(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_nest(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_eggs(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_violetFlower(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_hole(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_bigSea(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_skeleton(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_screens(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_jewels(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_channel(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_picnicBasket(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_stoneBlocks(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_angelRemains(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_statue(const TerminalSettings& terminalSettings);
std::shared_ptr<classes::item> gen_sheetMetal(const TerminalSettings& terminalSettings);

}  // namespace itemData
