#include "saveSystem.hpp"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"
#include "saveLimits.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/inputParser.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/specialScreens.hpp"

namespace saveSystem {
namespace {

namespace fs = std::filesystem;
using cellterm::testing::HeadlessSession;
using classes::Coordinates;
using nlohmann::json;
using testSupport::ExitCalled;
using testSupport::ExitTrap;
using testSupport::folder_names;
using testSupport::OrdinaryUser;
using testSupport::PipeHangBreaker;
using testSupport::read_bytes;
using testSupport::TempGameDir;
using testSupport::World;
using testSupport::write_bytes;

constexpr const char* SAVEFILE = "gameData/save/savefile1.dat";

// Read and enter for everyone, write for nobody.
constexpr fs::perms READ_ONLY_FOLDER =
    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;

// ---------------------------------------------------------------- finding things on the island

template <typename Wanted, typename List>
std::shared_ptr<Wanted> first_of(const List& list) {
    for (const auto& entity : list)
        if (auto found = std::dynamic_pointer_cast<Wanted>(entity)) return found;
    return nullptr;
}

// The first cell whose zone holds a `Wanted` among its things (or beings), in [x][y] order.
template <typename Wanted>
std::optional<Coordinates> cell_with(World& world, bool among_beings) {
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 10; ++y) {
            const auto& place = world.zone_at(x, y);
            const bool found = among_beings ? first_of<Wanted>(*place.hasCreatures) != nullptr
                                            : first_of<Wanted>(*place.hasItems) != nullptr;
            if (found) return Coordinates{x, y};
        }
    return std::nullopt;
}

// A game played a while, so that nearly every field differs from a fresh island's: the
// player has walked, picked things up, installed an upgrade and been hurt; beings were hurt
// and angered; a character has talked; a book was read; the map was uncovered.
void play_a_while(World& world) {
    auto& settings = world.generalSettings;
    auto& castaway = *world.player;

    // Hands: a thing from the floor of the zone that holds the first book, and that book.
    const auto bookCell = cell_with<classes::book>(world, false);
    ASSERT_TRUE(bookCell);
    world.place_player_at(bookCell->first, bookCell->second);
    mapManager::discover_zones(settings, world.currentMap);
    mapManager::visit_zone(settings, world.currentMap);
    auto& floor = *world.currentZone.hasItems;
    auto readBook = first_of<classes::book>(floor);
    readBook->has_been_read = true;
    floor.erase(std::find(floor.begin(), floor.end(), classes::ItemPtr(readBook)));
    castaway.holding.push_back(readBook);
    castaway.updateFreeHands();

    // An upgrade, wherever it lies or whoever holds it, installed.
    std::shared_ptr<classes::upgrade> installed;
    for (int x = 0; x < 13 && !installed; ++x)
        for (int y = 0; y < 10 && !installed; ++y) {
            auto& things = *world.zone_at(x, y).hasItems;
            if ((installed = first_of<classes::upgrade>(things)))
                things.erase(std::find(things.begin(), things.end(), classes::ItemPtr(installed)));
        }
    ASSERT_TRUE(installed);
    castaway.upgrades.push_back(installed);
    *castaway.unlocked_abilities.find(installed->ability) = true;
    castaway.health = 4;
    castaway.states = {"wet", "tired"};
    castaway.inventory.push_back(std::make_shared<classes::item>(7, true, 1));
    castaway.inventory.back()->name.noun = "Piedra [rara] {}";

    // A creature hurt and angered, a character partway through its lines.
    const auto creatureCell = cell_with<classes::creature>(world, true);
    const auto npcCell = cell_with<classes::npc>(world, true);
    ASSERT_TRUE(creatureCell && npcCell);
    auto beast = first_of<classes::creature>(
        *world.zone_at(creatureCell->first, creatureCell->second).hasCreatures);
    beast->health -= 1;
    beast->isAgressive = !beast->isAgressive;
    auto character =
        first_of<classes::npc>(*world.zone_at(npcCell->first, npcCell->second).hasCreatures);
    character->dialogueCounter = static_cast<int>(character->dialogueList.size()) - 1;
    character->isAgressive = true;

    // Walk on, uncovering as the map panel does.
    world.place_player_at(3, 1);
    mapManager::discover_zones(settings, world.currentMap);
    mapManager::visit_zone(settings, world.currentMap);
    settings.statistics.creatures_killed = 3;
    settings.statistics.npcs_killed = 1;
    settings.statistics.books_read = 2;
    settings.tilesetDict = {{"grass1", 0x1100}, {"player", 0x110F}};
    settings.should_display_dict.statUI = false;
    settings.turnList = *world.currentZone.hasCreatures;
    settings.current_turn_index = static_cast<int>(settings.turnList.size()) - 1;
    settings.hasInputAction = true;
    settings.player_goes_first = true;
}

// ---------------------------------------------------------------- field by field

// These compare every field of every class by hand, apart from the field lists the save file is
// written and read from: they are the one independent guard against a field left out of those
// lists. A field added to a class belongs here too. A field left out of the file reads back as
// a fresh game has it, so the guard catches it only where the game saved (play_a_while) has
// made that field differ from a fresh game's.

void expect_same_names(const classes::NameForms& a, const classes::NameForms& b) {
    EXPECT_EQ(a.noun, b.noun);
    EXPECT_EQ(a.definite, b.definite);
    EXPECT_EQ(a.indefinite, b.indefinite);
    EXPECT_EQ(a.ending, b.ending);
    EXPECT_EQ(a.ofThe, b.ofThe);
    EXPECT_EQ(a.pronoun, b.pronoun);
    EXPECT_EQ(a.toThe, b.toThe);
}

void expect_same_item(const classes::itemBase& a, const classes::itemBase& b) {
    SCOPED_TRACE("thing " + a.name.noun);
    ASSERT_EQ(a.kind(), b.kind());
    expect_same_names(a.name, b.name);
    EXPECT_EQ(a.keywords, b.keywords);
    EXPECT_EQ(a.displayColor, b.displayColor);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.mass, b.mass);
    EXPECT_EQ(a.isHoldable, b.isHoldable);
    EXPECT_EQ(a.neededHands, b.neededHands);
    if (const auto* wa = dynamic_cast<const classes::weapon*>(&a)) {
        const auto& wb = dynamic_cast<const classes::weapon&>(b);
        EXPECT_EQ(wa->power, wb.power);
        EXPECT_EQ(wa->defense, wb.defense);
        EXPECT_EQ(wa->skill, wb.skill);
        EXPECT_EQ(wa->perception, wb.perception);
    }
    if (const auto* ba = dynamic_cast<const classes::book*>(&a)) {
        const auto& bb = dynamic_cast<const classes::book&>(b);
        EXPECT_EQ(ba->text, bb.text);
        EXPECT_EQ(ba->has_been_read, bb.has_been_read);
    }
    if (const auto* ua = dynamic_cast<const classes::upgrade*>(&a)) {
        const auto& ub = dynamic_cast<const classes::upgrade&>(b);
        EXPECT_EQ(ua->ability, ub.ability);
        EXPECT_EQ(ua->text, ub.text);
        EXPECT_EQ(ua->maxHealth, ub.maxHealth);
        EXPECT_EQ(ua->power, ub.power);
        EXPECT_EQ(ua->defense, ub.defense);
        EXPECT_EQ(ua->skill, ub.skill);
        EXPECT_EQ(ua->perception, ub.perception);
        EXPECT_EQ(ua->number_of_hands, ub.number_of_hands);
    }
}

template <typename List>
void expect_same_items(const List& a, const List& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NE(a[i], b[i]) << "a loaded thing is an object of its own";
        expect_same_item(*a[i], *b[i]);
    }
}

void expect_same_being(const classes::creatureBase& a, const classes::creatureBase& b) {
    SCOPED_TRACE("being " + a.name.noun);
    ASSERT_EQ(a.kind(), b.kind());
    expect_same_names(a.name, b.name);
    EXPECT_EQ(a.keywords, b.keywords);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.displayColor, b.displayColor);
    EXPECT_EQ(a.maxHealth, b.maxHealth);
    EXPECT_EQ(a.health, b.health);
    EXPECT_EQ(a.power, b.power);
    EXPECT_EQ(a.defense, b.defense);
    EXPECT_EQ(a.skill, b.skill);
    EXPECT_EQ(a.perception, b.perception);
    EXPECT_EQ(a.number_of_hands, b.number_of_hands);
    EXPECT_EQ(a.number_of_free_hands, b.number_of_free_hands);
    EXPECT_EQ(a.states, b.states);
    expect_same_items(a.holding, b.holding);
    expect_same_items(a.inventory, b.inventory);
    EXPECT_EQ(a.attitude, b.attitude);
    EXPECT_EQ(a.isAgressive, b.isAgressive);
    if (const auto* na = dynamic_cast<const classes::npc*>(&a)) {
        const auto& nb = dynamic_cast<const classes::npc&>(b);
        EXPECT_EQ(na->dialogueType, nb.dialogueType);
        EXPECT_EQ(na->dialogueList, nb.dialogueList);
        EXPECT_EQ(na->talk_times_for_action, nb.talk_times_for_action);
        EXPECT_EQ(na->dialogueCounter, nb.dialogueCounter);
        EXPECT_EQ(na->wanted_item, nb.wanted_item);
        EXPECT_EQ(na->gift_item, nb.gift_item);
        EXPECT_EQ(na->zone_to_discover, nb.zone_to_discover);
    }
    if (const auto* pa = dynamic_cast<const classes::player*>(&a)) {
        const auto& pb = dynamic_cast<const classes::player&>(b);
        expect_same_items(pa->upgrades, pb.upgrades);
        EXPECT_EQ(pa->unlocked_abilities, pb.unlocked_abilities);
    }
}

void expect_same_zone(const classes::zone& a, const classes::zone& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.terrain, b.terrain);
    EXPECT_EQ(a.localizer, b.localizer);
    EXPECT_EQ(a.powerMod, b.powerMod);
    EXPECT_EQ(a.defenseMod, b.defenseMod);
    EXPECT_EQ(a.skillMod, b.skillMod);
    EXPECT_EQ(a.perceptionMod, b.perceptionMod);
    expect_same_items(*a.hasItems, *b.hasItems);
    ASSERT_EQ(a.hasCreatures->size(), b.hasCreatures->size());
    for (std::size_t i = 0; i < a.hasCreatures->size(); ++i)
        expect_same_being(*(*a.hasCreatures)[i], *(*b.hasCreatures)[i]);
    EXPECT_EQ(a.has_special_screen, b.has_special_screen);
    EXPECT_EQ(a.associated_special_screen, b.associated_special_screen);
}

void expect_same_island(const classes::terrainMap& a, const classes::terrainMap& b) {
    ASSERT_EQ(a.zone_map.size(), b.zone_map.size());
    ASSERT_EQ(a.icon_map.size(), b.icon_map.size());
    for (std::size_t x = 0; x < a.zone_map.size(); ++x) {
        ASSERT_EQ(a.zone_map[x].size(), b.zone_map[x].size());
        ASSERT_EQ(a.icon_map[x].size(), b.icon_map[x].size());
        for (std::size_t y = 0; y < a.zone_map[x].size(); ++y) {
            SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            expect_same_zone(*a.zone_map[x][y], *b.zone_map[x][y]);
            EXPECT_EQ(a.icon_map[x][y], b.icon_map[x][y]);
        }
    }
}

// ---------------------------------------------------------------- nothing changed

// What a load must leave alone when it fails: the island's content and its very zone
// objects, the settings, the language and the current zone.
struct Snapshot {
    std::string content;
    std::vector<const classes::zone*> zones;
    std::string lang;
    std::string zoneName;
    std::shared_ptr<classes::ItemList> zoneItems;
    std::shared_ptr<classes::CreatureList> zoneBeings;
    std::string savefile_name;

    explicit Snapshot(const World& world)
        : content(encode_savegame(world.currentMap, world.generalSettings)),
          lang(world.terminalSettings.lang),
          zoneName(world.currentZone.name),
          zoneItems(world.currentZone.hasItems),
          zoneBeings(world.currentZone.hasCreatures),
          savefile_name(world.generalSettings.savefile_name) {
        for (const auto& column : world.currentMap.zone_map)
            for (const auto& place : column) zones.push_back(place.get());
    }
    bool operator==(const Snapshot&) const = default;
};

// A loaded game the player can go on with.
void expect_playable(const World& world) {
    const auto& settings = world.generalSettings;
    ASSERT_EQ(world.currentMap.zone_map.size(), 13u);
    const auto here = mapManager::get_currentZone(settings, world.currentMap);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(world.currentZone.hasCreatures, here->hasCreatures);
    EXPECT_EQ(world.currentZone.hasItems, here->hasItems);
    const auto found = entityChecks::get_player(world.currentZone);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->player->kind(), "player");
    EXPECT_TRUE(world.terminalSettings.lang == "spanish" ||
                world.terminalSettings.lang == "english");
    EXPECT_EQ(world.terminalSettings.lang, settings.selected_language);
}

// ================================================================ saving and loading

// A game saved in Spanish after some play, loaded into an English game whose island is new:
// the same island comes back, with the coordinates, counters and language of the saved game,
// and the running game's own settings untouched.
TEST(SaveAndLoad, AGameSavedInSpanishComesBackWholeInAnEnglishGame) {
    TempGameDir dir;
    fs::create_directories(dir.save_folder());
    write_bytes(dir.save_folder() / "config.ini", "lang = \"english\"");
    World saved("spanish");
    play_a_while(saved);
    ASSERT_TRUE(saved.generalSettings.player_coordinates != (Coordinates{1, 2}));
    ASSERT_TRUE(
        save(saved.currentMap, saved.generalSettings, saved.terminalSettings, saved.textBuffer));
    EXPECT_TRUE(saved.textBuffer.empty()) << "a save that works says nothing";

    World running("english");
    running.textBuffer = {"an earlier line"};
    auto* const runningMap = &running.currentMap;
    const auto runningChance = running.generalSettings.randomSource;
    running.generalSettings.tilesetDict = {{"empty", 0x1147}};
    running.generalSettings.should_display_dict.map = false;
    running.generalSettings.turnList = {running.player};
    running.generalSettings.current_turn_index = 0;

    EXPECT_EQ(load(running.currentZone, running.currentMap, running.generalSettings,
                   running.terminalSettings, running.textBuffer),
              LoadResult::loaded);

    expect_same_island(running.currentMap, saved.currentMap);
    EXPECT_EQ(&running.currentMap, runningMap);
    const auto& now = running.generalSettings;
    EXPECT_EQ(now.savefile_name, "savefile1.dat");
    EXPECT_EQ(now.selected_language, "spanish");
    EXPECT_EQ(running.terminalSettings.lang, "spanish");
    EXPECT_EQ(now.player_coordinates, saved.generalSettings.player_coordinates);
    EXPECT_EQ(now.map_dimensions, (Coordinates{13, 10}));
    EXPECT_EQ(now.respawn_coordinates, saved.generalSettings.respawn_coordinates);
    EXPECT_EQ(now.statistics, saved.generalSettings.statistics);
    // The running game keeps its own tile table, display flags, turns and chance.
    EXPECT_EQ(now.tilesetDict, (std::map<std::string, int>{{"empty", 0x1147}}));
    EXPECT_FALSE(now.should_display_dict.map);
    EXPECT_TRUE(now.should_display_dict.statUI);
    ASSERT_EQ(now.turnList.size(), 1u);
    EXPECT_EQ(now.turnList[0], running.player);
    EXPECT_FALSE(now.hasInputAction);
    EXPECT_FALSE(now.player_goes_first);
    EXPECT_EQ(now.randomSource, runningChance);
    // The text area keeps its lines; the language file still names English.
    ASSERT_FALSE(running.textBuffer.empty());
    EXPECT_EQ(running.textBuffer.front(), "an earlier line");
    EXPECT_EQ(read_bytes(dir.save_folder() / "config.ini"), "lang = \"english\"");

    // The current zone is the saved cell's zone, its lists the loaded island's own.
    const auto [x, y] = now.player_coordinates;
    const classes::zone& there = *running.currentMap.zone_map[x][y];
    EXPECT_EQ(running.currentZone.name, there.name);
    EXPECT_EQ(running.currentZone.description, there.description);
    EXPECT_EQ(running.currentZone.localizer, there.localizer);
    EXPECT_EQ(running.currentZone.terrain, there.terrain);
    EXPECT_EQ(running.currentZone.skillMod, there.skillMod);
    EXPECT_EQ(running.currentZone.hasItems, there.hasItems);
    EXPECT_EQ(running.currentZone.hasCreatures, there.hasCreatures);
    expect_playable(running);
    const auto castaway = entityChecks::get_player_noindex(running.currentZone);
    EXPECT_EQ(castaway->name.noun, "Náufrago");
    EXPECT_EQ(castaway->health, 4);
    EXPECT_NE(castaway, saved.player);
}

// The general settings are written whole: every field reads back as it was, and the turn
// list names each being by its cell and its place there. (A load rebuilds the turns, so the
// list is never read back.)
TEST(SaveAndLoad, TheFileHoldsTheWholeGeneralSettings) {
    World world("english");
    play_a_while(world);
    const auto& was = world.generalSettings;
    std::string why;
    auto decoded = decode_savegame(encode_savegame(world.currentMap, was), &why);
    ASSERT_TRUE(decoded) << why;
    const auto& read = decoded->settings;
    EXPECT_EQ(read.savefile_name, was.savefile_name);
    EXPECT_EQ(read.selected_language, "english");
    EXPECT_EQ(read.player_coordinates, was.player_coordinates);
    EXPECT_EQ(read.map_dimensions, was.map_dimensions);
    EXPECT_EQ(read.respawn_coordinates, was.respawn_coordinates);
    EXPECT_EQ(read.tilesetDict, was.tilesetDict);
    EXPECT_EQ(read.should_display_dict, was.should_display_dict);
    EXPECT_EQ(read.current_turn_index, was.current_turn_index);
    EXPECT_EQ(read.hasInputAction, was.hasInputAction);
    EXPECT_EQ(read.should_restart_turn_list, was.should_restart_turn_list);
    EXPECT_EQ(read.player_goes_first, was.player_goes_first);
    EXPECT_EQ(read.statistics, was.statistics);
    const auto [x, y] = was.player_coordinates;
    const auto& beingsThere = *decoded->currentMap.zone_map[x][y]->hasCreatures;
    EXPECT_EQ(beingsThere.back()->kind(), "player") << "the player still takes its turn last";
    const json turns =
        json::parse(encode_savegame(world.currentMap, was)).at("generalSettings").at("turnList");
    ASSERT_EQ(turns.size(), was.turnList.size());
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i].at("zone"), json::array({x, y}));
        EXPECT_EQ(turns[i].at("position"), i);
    }
}

// An empty slot in a list of things or beings stands for nothing: the save leaves it out,
// loads, and the turn list names the beings it held where they are written.
TEST(SaveAndLoad, EmptySlotsInListsAreLeftOut) {
    World world("english");
    auto& beings = *world.currentZone.hasCreatures;
    beings.insert(beings.begin(), nullptr);
    world.currentZone.hasItems->push_back(nullptr);
    world.player->holding.push_back(nullptr);
    world.generalSettings.turnList = beings;
    std::string why;
    const auto decoded =
        decode_savegame(encode_savegame(world.currentMap, world.generalSettings), &why);
    ASSERT_TRUE(decoded) << why;
    const auto& loadedBeings = *decoded->currentMap.zone_map[1][2]->hasCreatures;
    ASSERT_EQ(loadedBeings.size(), beings.size() - 1);
    EXPECT_EQ(loadedBeings.back()->kind(), "player");
    EXPECT_TRUE(loadedBeings.back()->holding.empty());
    EXPECT_EQ(decoded->currentMap.zone_map[1][2]->hasItems->size(),
              world.currentZone.hasItems->size() - 1);
    const json turns = json::parse(encode_savegame(world.currentMap, world.generalSettings))
                           .at("generalSettings")
                           .at("turnList");
    ASSERT_EQ(turns.size(), beings.size());
    EXPECT_TRUE(turns[0].is_null());
    for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i].at("position"), i - 1);
}

// What a person opening the file finds: JSON with the format number, the two entries,
// the grids as 13 columns of 10 cells, kinds, texts as UTF-8 and the screen by its name.
TEST(SaveAndLoad, TheFileIsJsonAPersonCanRead) {
    TempGameDir dir;
    World world("spanish");
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    const std::string text = read_bytes(SAVEFILE).value();
    EXPECT_NE(text.find("\"Náufrago\""), std::string::npos) << "accents are written as they are";
    EXPECT_NE(text.find('\n'), std::string::npos) << "one value per line, not one long line";
    const json file = json::parse(text);
    EXPECT_EQ(file.at("format"), 1);
    const json& zones = file.at("currentMap").at("zone_map");
    const json& icons = file.at("currentMap").at("icon_map");
    ASSERT_EQ(zones.size(), 13u);
    ASSERT_EQ(icons.size(), 13u);
    for (std::size_t x = 0; x < 13; ++x) {
        ASSERT_EQ(zones[x].size(), 10u);
        ASSERT_EQ(icons[x].size(), 10u);
        for (std::size_t y = 0; y < 10; ++y) {
            const classes::zone& place = world.zone_at(static_cast<int>(x), static_cast<int>(y));
            EXPECT_EQ(zones[x][y].at("name"), place.name);
            EXPECT_EQ(icons[x][y].at("tile"), world.currentMap.icon_map[x][y].tile);
            const json& screen = zones[x][y].at("associated_special_screen");
            if (x == 11 && y == 2)
                EXPECT_EQ(screen, "enter_goddess_room");
            else
                EXPECT_TRUE(screen.is_null()) << x << "," << y;
        }
    }
    const json& beings = zones[1][2].at("hasCreatures");
    ASSERT_FALSE(beings.empty());
    EXPECT_EQ(beings.back().at("kind"), "player");
    EXPECT_EQ(beings.back().at("name").at("noun"), "Náufrago");
    EXPECT_TRUE(beings.back().at("unlocked_abilities").contains("walk_on_water"));
    const json& settings = file.at("generalSettings");
    EXPECT_EQ(settings.at("player_coordinates"), json::array({1, 2}));
    EXPECT_EQ(settings.at("statistics").at("zones visited"), 0);
    EXPECT_EQ(settings.at("should_display_dict").at("map border"), true);
    EXPECT_FALSE(settings.contains("randomSource"));
}

// A file mended by hand with care still loads, with the mends.
TEST(SaveAndLoad, AFileMendedByHandLoadsWithTheMends) {
    TempGameDir dir;
    World world("english");
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    json file = json::parse(read_bytes(SAVEFILE).value());
    json& castaway = file["currentMap"]["zone_map"][1][2]["hasCreatures"].back();
    castaway["health"] = 3;
    castaway["description"] = "A castaway, mended by hand.";
    file["generalSettings"]["statistics"]["books read"] = 9;
    file["generalSettings"]["note"] = "extra keys are ignored";
    write_bytes(SAVEFILE, file.dump(4));

    World other("english");
    ASSERT_EQ(load(other.currentZone, other.currentMap, other.generalSettings,
                   other.terminalSettings, other.textBuffer),
              LoadResult::loaded);
    const auto loaded = entityChecks::get_player_noindex(other.currentZone);
    EXPECT_EQ(loaded->health, 3);
    EXPECT_EQ(loaded->description, "A castaway, mended by hand.");
    EXPECT_EQ(other.generalSettings.statistics.books_read, 9);
}

// Each save replaces the file whole: after two, it holds only the second, and no
// temporary file is left beside it.
TEST(SaveAndLoad, TwoSavesInARowLeaveOnlyTheSecond) {
    TempGameDir dir;
    World world("spanish");
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    world.place_player_at(3, 1);
    world.generalSettings.statistics.zones_visited = 5;
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    EXPECT_EQ(folder_names(dir.save_folder()), std::vector<std::string>{"savefile1.dat"});
    EXPECT_EQ(read_bytes(SAVEFILE), encode_savegame(world.currentMap, world.generalSettings));
    const auto decoded = decode_savegame(read_bytes(SAVEFILE).value());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->settings.player_coordinates, (Coordinates{3, 1}));
    EXPECT_EQ(decoded->settings.statistics.zones_visited, 5);
}

// Each save writes through a temporary file made new for it, under a name of its own: another
// save, even another game's, never writes into it. Three saves make three, each named after the
// save file and six letters or digits, no two alike, and none left once the save is made.
TEST(SaveAndLoad, EachSaveWritesThroughATemporaryFileOfItsOwn) {
    TempGameDir dir;
    World world("english");
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.save_folder().c_str(), IN_CREATE), 0);
    for (int n = 1; n <= 3; ++n) {
        world.generalSettings.statistics.books_read = n;
        ASSERT_TRUE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                         world.textBuffer));
    }
    std::vector<std::string> made;
    alignas(inotify_event) char events[16384];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (const char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) made.emplace_back(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()).size(), 3u)
        << made[0] << " " << made[1] << " " << made[2];
    const std::string start = "savefile1.dat.tmp-";
    for (const std::string& name : made) {
        EXPECT_TRUE(name.starts_with(start)) << name;
        EXPECT_EQ(name.size(), start.size() + 6) << name;
    }
    EXPECT_EQ(folder_names(dir.save_folder()), std::vector<std::string>{"savefile1.dat"});
}

// A save cut short by a crash or a kill leaves its temporary file behind; the next save and
// load are not troubled by it, and the old save was never touched. A save leaves alone any
// temporary file but its own: only start-up, with the folder locked, clears leftovers.
TEST(SaveAndLoad, ALeftoverOfASaveCutShortIsNoHindrance) {
    TempGameDir dir;
    World world("english");
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    const std::string before = read_bytes(SAVEFILE).value();
    write_bytes(std::string(SAVEFILE) + ".tmp-Ab3dE9", "{\"format\": 1, \"currentMap\": {\"zo");
    World other("spanish");
    ASSERT_EQ(load(other.currentZone, other.currentMap, other.generalSettings,
                   other.terminalSettings, other.textBuffer),
              LoadResult::loaded);
    EXPECT_EQ(other.terminalSettings.lang, "english");
    world.generalSettings.statistics.books_read = 1;
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    EXPECT_NE(read_bytes(SAVEFILE), before);
    EXPECT_EQ(folder_names(dir.save_folder()),
              (std::vector<std::string>{"savefile1.dat", "savefile1.dat.tmp-Ab3dE9"}));
}

// Without a save file the load says so, the same words in both languages, creates the
// save folder, and changes nothing.
TEST(SaveAndLoad, LoadWithoutASaveFileSaysSoAndChangesNothing) {
    for (const std::string lang : {"spanish", "english"}) {
        SCOPED_TRACE(lang);
        TempGameDir dir;
        World world(lang);
        const Snapshot before(world);
        EXPECT_EQ(load(world.currentZone, world.currentMap, world.generalSettings,
                       world.terminalSettings, world.textBuffer),
                  LoadResult::noSavefile);
        terminalManager::TextBuffer expected;
        terminalManager::display_text_in_terminal(world.terminalSettings, expected,
                                                  "Error: no savegame found.");
        EXPECT_EQ(world.textBuffer, expected);
        EXPECT_EQ(Snapshot(world), before);
        EXPECT_TRUE(fs::is_directory(dir.save_folder()));
    }
}

// ================================================================ saves that fail

// A disk with no room for a save while this lives: a few kilobytes, and a save is bigger.
class FullDisk {
  public:
    FullDisk() : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit small{4096, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit before_{};
    void (*previous_)(int);
};

// How a failed save shows: false, one line in the language in force, and the old file
// kept byte for byte with nothing left beside it.
class FailedSave : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                         world.textBuffer));
        old = read_bytes(SAVEFILE).value();
        world.generalSettings.statistics.creatures_killed = 12;
    }
    bool save_now() {
        return save(world.currentMap, world.generalSettings, world.terminalSettings,
                    world.textBuffer);
    }
    void expect_old_save_kept_and_said(bool saved) {
        EXPECT_FALSE(saved);
        EXPECT_NE(testSupport::joined(world.textBuffer).find("Error"), std::string::npos)
            << "the player is told";
        EXPECT_EQ(read_bytes(SAVEFILE), old);
        EXPECT_EQ(folder_names(dir.save_folder()), std::vector<std::string>{"savefile1.dat"});
    }
    TempGameDir dir;
    World world{"spanish"};
    std::string old;
};

// A folder the game may not write into.
TEST_F(FailedSave, AFolderWithoutWritePermissionKeepsTheOldFile) {
    fs::permissions(dir.save_folder(), READ_ONLY_FOLDER);
    bool saved = true;
    {
        OrdinaryUser user(dir);
        ASSERT_TRUE(user.ok()) << "cannot act as an ordinary user here";
        saved = save_now();
    }
    fs::permissions(dir.save_folder(), fs::perms::owner_all);
    expect_old_save_kept_and_said(saved);
}

// The disk fills up halfway through writing.
TEST_F(FailedSave, ADiskThatFillsUpMidwayKeepsTheOldFile) {
    ASSERT_GT(old.size(), 4096u);
    bool saved = true;
    {
        FullDisk disk;
        saved = save_now();
    }
    expect_old_save_kept_and_said(saved);
}

// The save folder cannot be made: a file stands where it should be.
TEST(SaveFailure, AFolderThatCannotBeMadeIsSaidInTheLanguageInForce) {
    std::vector<std::string> lines;
    for (const std::string lang : {"spanish", "english"}) {
        TempGameDir dir;
        write_bytes(dir.save_folder(), "not a folder");
        World world(lang);
        EXPECT_FALSE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                          world.textBuffer));
        ASSERT_FALSE(world.textBuffer.empty()) << lang;
        lines.push_back(testSupport::joined(world.textBuffer));
        EXPECT_EQ(read_bytes(dir.save_folder()), "not a folder");
    }
    EXPECT_NE(lines[0], lines[1]) << "each language has its own line";
}

// The line of a failed save, as the catalogue words it, for what the system said.
terminalManager::TextBuffer told_of_failed_save(const World& world, std::errc said) {
    terminalManager::TextBuffer told;
    localization::sys_save_error_1(world.terminalSettings, told, SAVE_FOLDER,
                                   std::make_error_code(said));
    return told;
}

// A failed save names the folder and what the system said, in words, each cause its own: no
// permission to write in the folder, a full disk, a file where the folder should be, another
// game holding the folder.
TEST(SaveFailure, TheLineNamesTheFolderAndWhatTheSystemSaid) {
    struct Cause {
        const char* what;
        std::errc said;
        std::function<bool(World&, const TempGameDir&)> save_under_it;
    };
    const auto save_now = [](World& world) {
        return save(world.currentMap, world.generalSettings, world.terminalSettings,
                    world.textBuffer);
    };
    const Cause causes[] = {
        {"no permission", std::errc::permission_denied,
         [&](World& world, const TempGameDir& dir) {
             fs::create_directories(dir.save_folder());
             fs::permissions(dir.save_folder(), READ_ONLY_FOLDER);
             OrdinaryUser user(dir);
             EXPECT_TRUE(user.ok()) << "cannot act as an ordinary user here";
             return save_now(world);
         }},
        {"a full disk", std::errc::file_too_large,
         [&](World& world, const TempGameDir&) {
             FullDisk disk;
             return save_now(world);
         }},
        {"a file where the folder should be", std::errc::not_a_directory,
         [&](World& world, const TempGameDir& dir) {
             write_bytes(dir.save_folder(), "not a folder");
             return save_now(world);
         }},
        {"another game holding the folder", std::errc::resource_unavailable_try_again,
         [&](World& world, const TempGameDir& dir) {
             fs::create_directories(dir.save_folder());
             const testSupport::OtherGame other(dir.save_folder());
             EXPECT_TRUE(other.holds());
             return save_now(world);
         }},
    };
    std::set<std::string> lines;
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.what);
        TempGameDir dir;
        World world("english");
        EXPECT_FALSE(cause.save_under_it(world, dir));
        EXPECT_EQ(world.textBuffer, told_of_failed_save(world, cause.said));
        const std::string line = testSupport::joined(world.textBuffer);
        EXPECT_NE(line.find("could not be saved in gameData/save ("), std::string::npos) << line;
        lines.insert(line);
    }
    EXPECT_EQ(lines.size(), std::size(causes)) << "each cause has words of its own";
}

// The save folder removed while the game runs: the next save makes it again and locks it again
// before writing, so that a second game started there is kept out. When another game has made
// it and holds it first, the save fails and says so, and that game's save stays as it is; a
// damaged file loaded meanwhile is not set aside in that game's folder either.
TEST(SaveFolder, RemovedWhileTheGameRunsItIsLockedAgainBeforeTheNextSave) {
    TempGameDir dir;
    const fs::path folder = dir.save_folder();
    World world("english");
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    EXPECT_FALSE(testSupport::free_to_lock(folder)) << "the game holds its folder";

    fs::remove_all(folder);
    world.generalSettings.statistics.books_read = 4;
    ASSERT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    EXPECT_FALSE(testSupport::free_to_lock(folder)) << "the folder made again is held again";
    EXPECT_EQ(read_bytes(SAVEFILE), encode_savegame(world.currentMap, world.generalSettings));

    fs::remove_all(folder);
    write_bytes(SAVEFILE, "the other game's save");
    {
        const testSupport::OtherGame other(folder);
        ASSERT_TRUE(other.holds());
        EXPECT_FALSE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                          world.textBuffer));
        EXPECT_EQ(world.textBuffer,
                  told_of_failed_save(world, std::errc::resource_unavailable_try_again));
        world.textBuffer.clear();
        EXPECT_EQ(load(world.currentZone, world.currentMap, world.generalSettings,
                       world.terminalSettings, world.textBuffer),
                  LoadResult::damaged);
        terminalManager::TextBuffer stays;
        localization::sys_load_error_2(world.terminalSettings, stays, SAVEFILE);
        EXPECT_EQ(world.textBuffer, stays);
        EXPECT_EQ(read_bytes(SAVEFILE), "the other game's save");
        EXPECT_EQ(folder_names(folder), std::vector<std::string>{"savefile1.dat"});
    }
    // That game gone, the folder is this one's again.
    EXPECT_TRUE(
        save(world.currentMap, world.generalSettings, world.terminalSettings, world.textBuffer));
    EXPECT_FALSE(testSupport::free_to_lock(folder));
}

// ================================================================ files that cannot be loaded

struct DamagedCase {
    const char* what;
    std::function<std::string(const std::string& good)> make;
};

// Damaged files at the load command: the player is told, nothing in the running game
// changes, and the file is set aside under a name the line gives, its bytes kept.
TEST(LoadFailure, ADamagedFileIsSetAsideAndNothingChanges) {
    const auto edit = [](std::function<void(json&)> change) {
        return [change](const std::string& good) {
            json file = json::parse(good);
            change(file);
            return file.dump(1);
        };
    };
    const std::vector<DamagedCase> cases = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut in half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"not text at all",
         [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); }},
        {"a later layout", edit([](json& f) { f["format"] = 2; })},
        {"no island", edit([](json& f) { f.erase("currentMap"); })},
        {"the player gone",
         edit([](json& f) { f["currentMap"]["zone_map"][1][2]["hasCreatures"] = json::array(); })},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        TempGameDir dir;
        World saved("english");
        ASSERT_TRUE(save(saved.currentMap, saved.generalSettings, saved.terminalSettings,
                         saved.textBuffer));
        const std::string bad = one.make(read_bytes(SAVEFILE).value());
        write_bytes(SAVEFILE, bad);

        World world("spanish");
        world.place_player_at(3, 1);
        const Snapshot before(world);
        EXPECT_EQ(load(world.currentZone, world.currentMap, world.generalSettings,
                       world.terminalSettings, world.textBuffer),
                  LoadResult::damaged);
        EXPECT_EQ(Snapshot(world), before);
        EXPECT_NE(testSupport::joined(world.textBuffer).find("savefile1.dat.damaged"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(SAVEFILE));
        EXPECT_EQ(read_bytes(dir.save_folder() / "savefile1.dat.damaged"), bad);
    }
}

// A second damaged file does not push the first one out.
TEST(LoadFailure, ASecondDamagedFileKeepsTheFirst) {
    TempGameDir dir;
    World world("english");
    fs::create_directories(dir.save_folder());
    for (const std::string bad : {"first", "second"}) {
        write_bytes(SAVEFILE, bad);
        EXPECT_EQ(load(world.currentZone, world.currentMap, world.generalSettings,
                       world.terminalSettings, world.textBuffer),
                  LoadResult::damaged);
    }
    EXPECT_EQ(read_bytes(dir.save_folder() / "savefile1.dat.damaged"), "first");
    EXPECT_EQ(read_bytes(dir.save_folder() / "savefile1.dat.damaged.2"), "second");
    EXPECT_NE(testSupport::joined(world.textBuffer).find("savefile1.dat.damaged.2"),
              std::string::npos);
}

// What the player reads when a load fails: the catalogue's line for it, naming the file as
// the player finds it in the game's folder.
using FailureLine = void (*)(const terminalManager::TerminalSettings&, terminalManager::TextBuffer&,
                             std::string_view);
terminalManager::TextBuffer told_by(const World& world, FailureLine line, std::string_view where) {
    terminalManager::TextBuffer told;
    line(world.terminalSettings, told, where);
    return told;
}

constexpr const char* KEPT_AS = "gameData/save/savefile1.dat.damaged";

// What stands at the save file's name.
enum class Thing { file, pipe, folder, link };

Thing thing_at(const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return Thing::link;
    if (fs::is_fifo(status)) return Thing::pipe;
    if (fs::is_directory(status)) return Thing::folder;
    return Thing::file;
}

struct ReadFailureCase {
    const char* what;
    std::function<void()> make;  // puts the thing at SAVEFILE
    Thing thing;
    LoadResult result;
    FailureLine line;
};

// Two causes told apart: a file read whole that is not a game is damaged; something that
// cannot be opened or read at all, whatever its bytes, is unreadable. Either way nothing
// changes, nothing waits, and the thing itself (never a copy) is set aside for the player to
// find. Played as an ordinary user, for whom a file without read permission is unreadable.
TEST(LoadFailure, DamagedAndUnreadableAreToldApartAndEachIsSetAside) {
    World good("english");
    const std::string whole = encode_savegame(good.currentMap, good.generalSettings);
    const std::vector<ReadFailureCase> cases = {
        {"not JSON", [] { write_bytes(SAVEFILE, "{\"format\": 1, \"curr"); }, Thing::file,
         LoadResult::damaged, localization::sys_load_error_1},
        {"longer than any save",
         [] {
             write_bytes(SAVEFILE, "{");
             fs::resize_file(SAVEFILE, saveLimits::MAX_SAVE_BYTES + 1);
         },
         Thing::file, LoadResult::damaged, localization::sys_load_error_1},
        {"a whole save without read permission",
         [&] {
             write_bytes(SAVEFILE, whole);
             fs::permissions(SAVEFILE, fs::perms::none);
         },
         Thing::file, LoadResult::unreadable, localization::sys_load_error_3},
        {"a named pipe",
         [] {
             ASSERT_EQ(::mkfifo(SAVEFILE, 0644), 0);
             // Open to everyone, so that the hang breaker, the ordinary user too, may write.
             fs::permissions(SAVEFILE, fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::group_write |
                                           fs::perms::others_read | fs::perms::others_write);
         },
         Thing::pipe, LoadResult::unreadable, localization::sys_load_error_3},
        {"a folder", [] { fs::create_directories(fs::path(SAVEFILE) / "inside"); }, Thing::folder,
         LoadResult::unreadable, localization::sys_load_error_3},
        {"a link to nothing", [] { fs::create_symlink("gone.dat", SAVEFILE); }, Thing::link,
         LoadResult::unreadable, localization::sys_load_error_3},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        TempGameDir dir;
        fs::create_directories(dir.save_folder());
        fs::permissions(dir.save_folder(), fs::perms::all);  // the ordinary user may move it
        one.make();
        // Its bytes, or for the long one its length.
        const bool small = one.thing == Thing::file && fs::file_size(SAVEFILE) < (1u << 20);
        const std::optional<std::string> bytes = small ? read_bytes(SAVEFILE) : std::nullopt;
        const std::uintmax_t length = one.thing == Thing::file ? fs::file_size(SAVEFILE) : 0;
        World world("spanish");
        world.place_player_at(3, 1);
        const Snapshot before(world);
        std::optional<LoadResult> result;
        {
            PipeHangBreaker breaker(SAVEFILE);
            OrdinaryUser user(dir);
            ASSERT_TRUE(user.ok()) << "cannot act as an ordinary user here";
            result = load(world.currentZone, world.currentMap, world.generalSettings,
                          world.terminalSettings, world.textBuffer);
            EXPECT_FALSE(breaker.stop()) << "the load waited for the pipe's writer";
        }
        EXPECT_EQ(result, one.result);
        EXPECT_EQ(Snapshot(world), before);
        EXPECT_EQ(world.textBuffer, told_by(world, one.line, KEPT_AS));
        EXPECT_NE(testSupport::joined(world.textBuffer).find(KEPT_AS), std::string::npos);
        EXPECT_EQ(platform::set_aside_this_run(), KEPT_AS) << "what the game says should it end";
        EXPECT_FALSE(fs::exists(fs::symlink_status(SAVEFILE))) << "nothing left at the name";
        const fs::path kept = dir.save_folder() / "savefile1.dat.damaged";
        ASSERT_TRUE(fs::exists(fs::symlink_status(kept)));
        EXPECT_EQ(thing_at(kept), one.thing);
        if (one.thing == Thing::file) {
            EXPECT_EQ(fs::file_size(kept), length);
        }
        if (bytes) {
            EXPECT_EQ(read_bytes(kept), *bytes) << "its bytes kept";
        }
        if (one.thing == Thing::folder) {
            EXPECT_TRUE(fs::is_directory(kept / "inside"));
        }
        if (one.thing == Thing::link) {
            EXPECT_EQ(fs::read_symlink(kept), "gone.dat");
        }
    }
}

// In a folder the game may not change, a damaged or unreadable file stays where it is, byte
// for byte, and the line says so, naming where it stays.
TEST(LoadFailure, AFileThatCannotBeSetAsideStaysAndTheLineSaysWhere) {
    struct Case {
        const char* what;
        fs::perms mode;
        LoadResult result;
        FailureLine line;
    };
    for (const Case& one : {Case{"damaged", fs::perms::owner_all | fs::perms::others_read,
                                 LoadResult::damaged, localization::sys_load_error_2},
                            Case{"unreadable", fs::perms::none, LoadResult::unreadable,
                                 localization::sys_load_error_4}}) {
        SCOPED_TRACE(one.what);
        TempGameDir dir;
        fs::create_directories(dir.save_folder());
        write_bytes(SAVEFILE, "{\"format\": 1, \"curr");
        fs::permissions(SAVEFILE, one.mode);
        fs::permissions(dir.save_folder(), READ_ONLY_FOLDER);
        World world("spanish");
        const Snapshot before(world);
        std::optional<LoadResult> result;
        {
            OrdinaryUser user(dir);
            ASSERT_TRUE(user.ok()) << "cannot act as an ordinary user here";
            result = load(world.currentZone, world.currentMap, world.generalSettings,
                          world.terminalSettings, world.textBuffer);
        }
        fs::permissions(dir.save_folder(), fs::perms::owner_all);
        fs::permissions(SAVEFILE, fs::perms::owner_all);
        EXPECT_EQ(result, one.result);
        EXPECT_EQ(Snapshot(world), before);
        EXPECT_EQ(world.textBuffer, told_by(world, one.line, SAVEFILE));
        EXPECT_EQ(testSupport::joined(world.textBuffer).find(".damaged"), std::string::npos);
        // The rename failed: a game ending now must not name a file set aside that is not.
        EXPECT_EQ(platform::set_aside_this_run(), std::string_view());
        EXPECT_EQ(read_bytes(SAVEFILE), "{\"format\": 1, \"curr");
        EXPECT_EQ(folder_names(dir.save_folder()), std::vector<std::string>{"savefile1.dat"});
    }
}

// However many files were set aside before, the next one finds a name of its own, and none
// of them is replaced: not a file, not a folder, not a link that leads nowhere.
TEST(LoadFailure, HowEverManyFilesAreSetAsideNoneIsReplaced) {
    TempGameDir dir;
    fs::create_directories(dir.save_folder());
    const fs::path folder = dir.save_folder();
    const auto kept_name = [](int n) {
        std::string name = "savefile1.dat.damaged";
        if (n > 1) name.append(".").append(std::to_string(n));
        return name;
    };
    for (int n = 1; n <= 150; ++n) {
        if (n == 40) {
            fs::create_directory(folder / kept_name(n));
        } else if (n == 150) {
            fs::create_symlink("nowhere", folder / kept_name(n));
        } else {
            write_bytes(folder / kept_name(n), "set aside " + std::to_string(n));
        }
    }
    write_bytes(SAVEFILE, "the 151st");
    World world("english");
    EXPECT_EQ(load(world.currentZone, world.currentMap, world.generalSettings,
                   world.terminalSettings, world.textBuffer),
              LoadResult::damaged);
    EXPECT_EQ(read_bytes(folder / "savefile1.dat.damaged.151"), "the 151st");
    EXPECT_EQ(world.textBuffer, told_by(world, localization::sys_load_error_1,
                                        "gameData/save/savefile1.dat.damaged.151"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(SAVEFILE)));
    for (int n = 1; n <= 150; ++n) {
        SCOPED_TRACE(n);
        if (n == 40) {
            EXPECT_TRUE(fs::is_directory(folder / kept_name(n)));
            EXPECT_TRUE(fs::is_empty(folder / kept_name(n)));
        } else if (n == 150) {
            EXPECT_EQ(fs::read_symlink(folder / kept_name(n)), "nowhere");
        } else {
            EXPECT_EQ(read_bytes(folder / kept_name(n)), "set aside " + std::to_string(n));
        }
    }
    EXPECT_EQ(folder_names(folder).size(), 151u) << "nothing else left in the folder";
}

// ================================================================ damaged files, in bulk

// Whatever a damaged file holds, the game never crashes: the text is refused (and a load of
// it changes nothing), or it is a game the player can go on with.
class DamagedFilesSlow : public ::testing::Test {
  protected:
    void SetUp() override {
        play_a_while(source);
        good = encode_savegame(source.currentMap, source.generalSettings);
        ASSERT_GT(good.size(), 4096u);
    }

    // Decodes in memory; a text that decodes is loaded into a game and played on a little.
    // Returns whether it loaded.
    bool try_text(const std::string& text) {
        auto decoded = decode_savegame(text);
        if (!decoded) return false;
        put_saved_game(std::move(*decoded), target.currentZone, target.currentMap,
                       target.generalSettings, target.terminalSettings, target.textBuffer);
        expect_playable(target);
        mapManager::display_full_icon_map(target.generalSettings, target.terminalSettings,
                                          target.currentMap);
        // It saves and loads again like any game.
        EXPECT_TRUE(decode_savegame(encode_savegame(target.currentMap, target.generalSettings)));
        return true;
    }

    // Now and then a refused text goes the whole way through the load command, from the disk.
    void load_from_disk_changes_nothing(const std::string& text) {
        TempGameDir dir;
        fs::create_directories(dir.save_folder());
        write_bytes(SAVEFILE, text);
        World world("english");
        const Snapshot before(world);
        EXPECT_EQ(load(world.currentZone, world.currentMap, world.generalSettings,
                       world.terminalSettings, world.textBuffer),
                  LoadResult::damaged);
        EXPECT_EQ(Snapshot(world), before);
        EXPECT_FALSE(world.textBuffer.empty()) << "the player is told";
    }

    HeadlessSession session;
    World source{"spanish"};
    World target{"english"};
    std::string good;
};

// Every length within the first and the last kilobyte, and a thousand more spread evenly
// between. Only a cut that leaves out no more than the closing line break still loads.
TEST_F(DamagedFilesSlow, ASaveCutShortAtAThousandLengths) {
    std::set<std::size_t> lengths;
    for (std::size_t n = 0; n < 1024; ++n) {
        lengths.insert(n);
        lengths.insert(good.size() - n);
    }
    for (std::size_t i = 0; i < 1000; ++i) lengths.insert(1024 + (good.size() - 2048) * i / 1000);
    int refused = 0;
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::string cut = good.substr(0, length);
        const bool loaded = try_text(cut);
        EXPECT_EQ(loaded, length >= good.size() - 1);
        if (!loaded && refused++ % 97 == 0) load_from_disk_changes_nothing(cut);
    }
}

// A thousand single bytes changed, each at a place and to a value drawn from a fixed seed.
TEST_F(DamagedFilesSlow, ASaveWithAThousandSingleBytesChanged) {
    std::mt19937 draw(777);
    std::uniform_int_distribution<std::size_t> place(0, good.size() - 1);
    std::uniform_int_distribution<int> byte(1, 255);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 1000; ++i) {
        std::string changed = good;
        const std::size_t at = place(draw);
        changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) ^ byte(draw));
        SCOPED_TRACE("byte " + std::to_string(at));
        if (try_text(changed))
            ++loaded;
        else if (refused++ % 53 == 0)
            load_from_disk_changes_nothing(changed);
    }
    // Both roads were taken: a change inside a text still loads, one in the structure not.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

// ================================================================ closing

// Closing saves first, then closes the window and ends the process with status 0.
TEST(CloseGame, SavesThenClosesTheWindowAndEndsWithStatusZero) {
    TempGameDir dir;
    HeadlessSession session;
    ExitTrap trap;
    World world("english");
    world.generalSettings.statistics.npcs_killed = 2;
    try {
        close_game(world.currentMap, world.generalSettings, world.terminalSettings,
                   world.textBuffer);
        FAIL() << "close_game came back after a save that worked";
    } catch (const ExitCalled& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_FALSE(session.is_open());
    EXPECT_EQ(read_bytes(SAVEFILE), encode_savegame(world.currentMap, world.generalSettings));
}

using testSupport::PlayedWindow;
constexpr PlayedWindow::Kind BOTH_WINDOWS[] = {PlayedWindow::Kind::headless,
                                               PlayedWindow::Kind::window};

const char* name_of(PlayedWindow::Kind kind) {
    return kind == PlayedWindow::Kind::headless ? "headless" : "window";
}

// A game in Spanish with no pauses, whose last good save is on disk, played further since.
struct SavedThenPlayed {
    TempGameDir dir;
    ExitTrap trap;
    World world{"spanish"};
    std::string lastGoodSave;

    SavedThenPlayed() {
        world.terminalSettings.delay = 0;
        world.terminalSettings.turnDelay = 0;
        HeadlessSession quiet;
        EXPECT_TRUE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                         world.textBuffer));
        world.textBuffer.clear();
        lastGoodSave = read_bytes(SAVEFILE).value();
        world.generalSettings.statistics.creatures_killed = 12;
    }
    // What a message of the catalogue shows on its own, its lines joined.
    std::string shown(void (*message)(const terminalManager::TerminalSettings&,
                                      terminalManager::TextBuffer&)) const {
        HeadlessSession quiet;
        terminalManager::TextBuffer lines;
        message(world.terminalSettings, lines);
        return testSupport::joined(lines);
    }
    // The player at the prompt, or at the going-on question after a death; the status the
    // process ended with, if it did. Standard error is kept in `errors`.
    std::optional<int> leave(bool afterDeath, std::string& errors) {
        auto& w = world;
        std::optional<int> status;
        ::testing::internal::CaptureStderr();
        try {
            if (afterDeath)
                specialScreens::player_dead(w.terminalSettings, w.textBuffer, w.currentMap,
                                            w.currentZone, w.generalSettings);
            else
                inputParser::listen_to_player(w.terminalSettings, w.textBuffer, w.currentZone,
                                              w.currentMap, w.generalSettings);
        } catch (const ExitCalled& exit) {
            status = exit.status;
        }
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }
};

// With the window open, every way of leaving tells the player that the game could not be
// saved and asks whether to close without saving: a yes ends with status 0, the last good
// save as it was; the window closed then ends with the failure's status, said on standard
// error; anything else goes back to the game: the prompt with a line saying it goes on, or
// the going-on question after a death. Keys typed before the question showed answer nothing.
TEST(CloseGameSlow, WhenNothingCanBeSavedThePlayerIsAskedWhetherToCloseWithoutSaving) {
    struct WayOut {
        const char* what;
        std::function<void(PlayedWindow&)> keys;  // up to the question
        bool afterDeath;
    };
    const WayOut waysOut[] = {
        {"Escape at the prompt", [](PlayedWindow& w) { w.escape(); }, false},
        {"cerrar and sí", [](PlayedWindow& w) { w.line("cerrar").line("sí"); }, false},
        {"no after a death", [](PlayedWindow& w) { w.line("no"); }, true},
    };
    struct Answer {
        const char* what;
        std::function<void(PlayedWindow&)> keys;  // at the question, and after
        std::optional<int> status;
        bool inTheWindowToo;  // the other answers are read alike: headless is enough for them
    };
    const Answer answers[] = {
        {"sí", [](PlayedWindow& w) { w.line("sí"); }, 0, true},
        {"no", [](PlayedWindow& w) { w.line("no"); }, std::nullopt, true},
        {"Escape", [](PlayedWindow& w) { w.escape(); }, std::nullopt, true},
        {"the window closed", [](PlayedWindow& w) { w.close_window(); }, EXIT_NOT_SAVED, true},
        {"s", [](PlayedWindow& w) { w.line("s"); }, 0, false},
        {"si", [](PlayedWindow& w) { w.line("si"); }, 0, false},
        {"y", [](PlayedWindow& w) { w.line("y"); }, 0, false},
        {"yes", [](PlayedWindow& w) { w.line("yes"); }, 0, false},
        {"Sí, not exactly a yes", [](PlayedWindow& w) { w.line("Sí"); }, std::nullopt, false},
        {"an empty line", [](PlayedWindow& w) { w.line(""); }, std::nullopt, false},
    };
    for (const PlayedWindow::Kind kind : BOTH_WINDOWS) {
        for (const WayOut& way : waysOut) {
            for (const Answer& answer : answers) {
                if (kind == PlayedWindow::Kind::window && !answer.inTheWindowToo) continue;
                SCOPED_TRACE(std::string(name_of(kind)) + ", " + way.what + ", then " +
                             answer.what);
                SavedThenPlayed game;
                // The write runs past the file size limit.
                const std::string saveError =
                    testSupport::joined(told_of_failed_save(game.world, std::errc::file_too_large));
                const std::string question = game.shown(localization::sys_save_error_2);
                const std::string goesOn = game.shown(localization::sys_save_error_3);
                const std::string goingOn = game.shown(localization::spec_scre_ask_if_continue_1);
                std::string errors;
                std::optional<int> status;
                {
                    PlayedWindow window(kind, game.world.terminalSettings);
                    way.keys(window);
                    // A yes typed while the game said it could not save: too soon to count.
                    window.then_ahead("sí");
                    answer.keys(window);
                    if (!answer.status && way.afterDeath) window.line("s");  // and go on
                    FullDisk disk;
                    status = game.leave(way.afterDeath, errors);
                    EXPECT_EQ(window.lined_up(), 0u) << "every answer was asked for";
                    EXPECT_EQ(window.is_open(), !status.has_value());
                }
                EXPECT_EQ(status, answer.status);
                EXPECT_EQ(read_bytes(SAVEFILE), game.lastGoodSave);
                const std::string text = testSupport::joined(game.world.textBuffer);
                const std::size_t asked = text.find(saveError + "\n" + question);
                EXPECT_NE(asked, std::string::npos) << text;
                if (status == EXIT_NOT_SAVED) {
                    EXPECT_NE(errors.find(SAVEFILE), std::string::npos) << errors;
                    EXPECT_NE(errors.find("kept as it was"), std::string::npos) << errors;
                } else {
                    EXPECT_EQ(errors, "");
                }
                if (status) continue;
                if (way.afterDeath) {
                    EXPECT_NE(text.find(goingOn, asked), std::string::npos)
                        << "the going-on question again: " << text;
                } else {
                    EXPECT_TRUE(text.ends_with(question + "\n" + goesOn)) << text;
                }
            }
        }
    }
}

// Where a closed window ends a game, for any window given lines and the close button: the
// keys up to it, and whether the player is at the going-on question after a death.
template <typename Window>
struct ClosedAt {
    const char* what;
    std::function<void(Window&)> keys;
    bool afterDeath;
};

// At the prompt, at the close command's question, and at the going-on question.
template <typename Window>
std::vector<ClosedAt<Window>> where_a_window_closes() {
    return {
        {"at the prompt", [](Window& w) { w.close_window(); }, false},
        {"at the close question", [](Window& w) { w.line("cerrar").close_window(); }, false},
        {"at the going-on question", [](Window& w) { w.close_window(); }, true},
    };
}

// A closed window ends the game whatever the save does. When the save fails, standard error
// says so and names the last good save, or says there is none, and the status tells it.
TEST(CloseGame, AWindowClosedWhenNothingCanBeSavedEndsWithTheFailuresStatus) {
    for (const PlayedWindow::Kind kind : BOTH_WINDOWS) {
        for (const ClosedAt<PlayedWindow>& where : where_a_window_closes<PlayedWindow>()) {
            for (const bool earlierSave : {true, false}) {
                SCOPED_TRACE(std::string(name_of(kind)) + ", " + where.what +
                             (earlierSave ? ", a full disk" : ", a file in the folder's place"));
                SavedThenPlayed game;
                const std::string question = game.shown(localization::sys_save_error_2);
                if (!earlierSave) {
                    fs::remove_all(game.dir.save_folder());
                    write_bytes(game.dir.save_folder(), "not a folder");
                }
                std::string errors;
                std::optional<int> status;
                {
                    PlayedWindow window(kind, game.world.terminalSettings);
                    where.keys(window);
                    FullDisk disk;
                    status = game.leave(where.afterDeath, errors);
                    EXPECT_FALSE(window.is_open());
                    EXPECT_EQ(window.lined_up(), 0u);
                }
                EXPECT_EQ(status, EXIT_NOT_SAVED);
                EXPECT_EQ(testSupport::joined(game.world.textBuffer).find(question),
                          std::string::npos)
                    << "nobody is left to ask";
                EXPECT_NE(errors.find(SAVEFILE), std::string::npos) << errors;
                EXPECT_EQ(errors.find("kept as it was") != std::string::npos, earlierSave)
                    << errors;
                if (earlierSave) {
                    EXPECT_EQ(read_bytes(SAVEFILE), game.lastGoodSave);
                } else {
                    EXPECT_EQ(read_bytes(game.dir.save_folder()), "not a folder");
                }
            }
        }
    }
}

// A save that could not be used and was set aside this run is a saved game all the same: when
// the window closes and nothing can be saved, standard error says where it is rather than that
// there is none.
TEST(CloseGame, AWindowClosedNamesTheSaveSetAsideWhenNothingIsKeptAtItsName) {
    SavedThenPlayed game;
    write_bytes(SAVEFILE, "{\"format\": 1, cut short");
    game.world.place_player_at(3, 1);
    {
        HeadlessSession quiet;
        ASSERT_EQ(load(game.world.currentZone, game.world.currentMap, game.world.generalSettings,
                       game.world.terminalSettings, game.world.textBuffer),
                  LoadResult::damaged);
    }
    ASSERT_FALSE(fs::exists(SAVEFILE));
    std::string errors;
    std::optional<int> status;
    {
        HeadlessSession session;
        session.close_window();
        FullDisk disk;
        status = game.leave(false, errors);
    }
    EXPECT_EQ(status, EXIT_NOT_SAVED);
    EXPECT_NE(errors.find("No save is kept at " + std::string(SAVEFILE) +
                          "; a saved game it could not use was set aside as " +
                          std::string(SAVEFILE) + ".damaged."),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("There is no earlier save"), std::string::npos) << errors;
    EXPECT_EQ(read_bytes(std::string(SAVEFILE) + ".damaged"), "{\"format\": 1, cut short");
}

// When the save folder cannot be looked into, the closing words do not deny a save that is
// there: they say that whether one is kept could not be checked, and why; the save is there,
// whole. Played as an ordinary user, whom a folder without permissions keeps out.
TEST(CloseGame, AFolderThatCannotBeLookedIntoIsNotSaidToHoldNoSave) {
    SavedThenPlayed game;
    fs::permissions(game.dir.save_folder(), fs::perms::none);
    std::string errors;
    std::optional<int> status;
    {
        OrdinaryUser user(game.dir);
        ASSERT_TRUE(user.ok()) << "cannot act as an ordinary user here";
        HeadlessSession session;
        session.close_window();
        status = game.leave(false, errors);
    }
    fs::permissions(game.dir.save_folder(), fs::perms::owner_all);
    EXPECT_EQ(status, EXIT_NOT_SAVED);
    EXPECT_EQ(errors.find("There is no earlier save"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Whether an earlier save is kept at " + std::string(SAVEFILE) +
                          " could not be checked (Permission denied)"),
              std::string::npos)
        << errors;
    EXPECT_EQ(read_bytes(SAVEFILE), game.lastGoodSave);
}

// A window whose closing fails as an X error would: the close throws, and nothing after it runs.
struct WindowCrashed {};

class CrashingClose : public cellterm::testing::HeadlessBackend {
  public:
    void close() override {
        HeadlessBackend::close();
        if (armed) throw WindowCrashed{};
    }
    bool armed = true;
};

// That window, opened with `settings` and installed for the object's lifetime, its keys pushed
// for the reads to come.
class CrashingWindow {
  public:
    explicit CrashingWindow(const terminalManager::TerminalSettings& settings) {
        auto backend = std::make_unique<CrashingClose>();
        backend_ = backend.get();
        previous_ = cellterm::install(std::make_unique<cellterm::Terminal>(std::move(backend)));
        terminalManager::open_and_configure_terminal(settings);
    }
    ~CrashingWindow() {
        backend_->armed = false;
        cellterm::install(std::move(previous_));
    }
    CrashingWindow(const CrashingWindow&) = delete;
    CrashingWindow& operator=(const CrashingWindow&) = delete;

    CrashingWindow& line(const std::string& text) {
        backend_->push({cellterm::InputEvent::Kind::Text, text});
        backend_->push({cellterm::InputEvent::Kind::Enter, {}});
        return *this;
    }
    CrashingWindow& escape() {
        backend_->push({cellterm::InputEvent::Kind::Escape, {}});
        return *this;
    }
    CrashingWindow& close_window() {
        backend_->push({cellterm::InputEvent::Kind::CloseRequest, {}});
        return *this;
    }

  private:
    CrashingClose* backend_;
    std::unique_ptr<cellterm::Terminal> previous_;
};

// Whenever a closed window ends a game that could not be saved, what was lost and which save is
// kept is said on standard error before the window is closed: should the closing crash, it has
// been said all the same.
TEST(CloseGame, TheLossIsSaidBeforeTheWindowIsClosed) {
    auto wheres = where_a_window_closes<CrashingWindow>();
    wheres.push_back({"when asked whether to close without saving",
                      [](CrashingWindow& w) { w.escape().close_window(); }, false});
    for (const ClosedAt<CrashingWindow>& where : wheres) {
        SCOPED_TRACE(where.what);
        SavedThenPlayed game;
        auto& w = game.world;
        bool crashed = false;
        ::testing::internal::CaptureStderr();
        {
            CrashingWindow window(w.terminalSettings);
            where.keys(window);
            FullDisk disk;
            try {
                if (where.afterDeath)
                    specialScreens::player_dead(w.terminalSettings, w.textBuffer, w.currentMap,
                                                w.currentZone, w.generalSettings);
                else
                    inputParser::listen_to_player(w.terminalSettings, w.textBuffer, w.currentZone,
                                                  w.currentMap, w.generalSettings);
            } catch (const WindowCrashed&) {
                crashed = true;
            } catch (const ExitCalled&) {
            }
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(crashed) << "the window was closed";
        EXPECT_NE(errors.find("could not be saved"), std::string::npos) << errors;
        EXPECT_NE(errors.find(std::string(SAVEFILE) + ", is kept as it was"), std::string::npos)
            << errors;
        EXPECT_EQ(read_bytes(SAVEFILE), game.lastGoodSave);
    }
}

}  // namespace
}  // namespace saveSystem
