// The save file's content: what a save may hold, and every file that holds anything else
// refused with the path of what was refused.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/headless.hpp"
#include "combat.hpp"
#include "entityChecks.hpp"
#include "game.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/inputParser.hpp"
#include "userInterface/specialScreens.hpp"

namespace saveSystem {
namespace {

namespace fs = std::filesystem;
using cellterm::testing::HeadlessSession;
using cellterm::testing::ScriptExhausted;
using classes::Coordinates;
using testSupport::read_bytes;
using testSupport::TempGameDir;
using testSupport::World;
using testSupport::write_bytes;
// Keys in the order the game writes them, so that a file written again reads the same.
using json = nlohmann::ordered_json;

constexpr const char* SAVEFILE = "gameData/save/savefile1.dat";

// The value at a refusal's path, "currentMap.zone_map[1][2].hasCreatures[0].power".
json& at(json& file, std::string_view path) {
    json* node = &file;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') ++i;
        if (path[i] == '[') {
            const std::size_t end = path.find(']', i);
            node = &(*node)[std::stoul(std::string(path.substr(i + 1, end - i - 1)))];
            i = end + 1;
        } else {
            const std::size_t end = std::min(path.find_first_of(".[", i), path.size());
            node = &(*node)[std::string(path.substr(i, end - i))];
            i = end;
        }
    }
    return *node;
}

// Why a text was refused; empty when it decodes.
std::string refusal(const std::string& text) {
    std::string why;
    if (decode_savegame(text, &why)) return "";
    EXPECT_FALSE(why.empty()) << "a refusal says why";
    return why.empty() ? "(refused without a word)" : why;
}
std::string refusal(const json& file) {
    return refusal(file.dump());
}

std::string cell(int x, int y) {
    return "currentMap.zone_map[" + std::to_string(x) + "][" + std::to_string(y) + "]";
}

// ---------------------------------------------------------------- a small real game

// Where something stands on the island, and its path in the file.
struct Spot {
    int x = -1, y = -1;
    std::string path;
};

// A new Spanish game, played a little: the castaway holds a weapon taken from the floor and has
// an upgrade installed. Every zone is emptied but those holding what the tests edit (the start,
// the weapon's zone, a creature with empty hands, a character that talks and holds a thing, one
// that marks the map, the two doctors, the Goddess's room), so each edited file decodes quickly.
struct SmallGame {
    World world{"spanish"};
    Spot player, weapon, upgrade, floorThing, creature, talker, marker, doctor, otherDoctor;
    std::string text;  // the file as the game writes it

    SmallGame() {
        std::set<std::pair<int, int>> kept{{1, 2}};
        auto& castaway = *world.player;
        for (int x = 0; x < 13; ++x)
            for (int y = 0; y < 10; ++y) {
                classes::zone& place = world.zone_at(x, y);
                if (place.has_special_screen) kept.insert({x, y});
                auto& floor = *place.hasItems;
                for (std::size_t i = 0; i < floor.size(); ++i) {
                    if (floor[i]->kind() == "weapon" && castaway.holding.empty()) {
                        castaway.holding.push_back(floor[i]);
                        floor.erase(floor.begin() + static_cast<long>(i));
                        castaway.updateFreeHands();
                        kept.insert({x, y});
                        break;
                    }
                    if (floor[i]->kind() == "upgrade" && castaway.upgrades.empty()) {
                        const auto installed = std::static_pointer_cast<classes::upgrade>(floor[i]);
                        floor.erase(floor.begin() + static_cast<long>(i));
                        actions::install_upgrade(castaway, installed);
                        break;
                    }
                }
                const auto& beings = *place.hasCreatures;
                for (std::size_t i = 0; i < beings.size(); ++i) {
                    const Spot here{x, y, cell(x, y) + ".hasCreatures[" + std::to_string(i) + "]"};
                    const auto* character = dynamic_cast<const classes::npc*>(beings[i].get());
                    Spot* wanted = nullptr;
                    if (beings[i]->kind() == "creature" && beings[i]->holding.empty())
                        wanted = &creature;
                    else if (character && character->dialogueType == 0 &&
                             !character->holding.empty())
                        wanted = &talker;
                    else if (character && character->dialogueType == 4)
                        wanted = &marker;
                    else if (character && character->dialogueType == 3)
                        wanted = doctor.x < 0 ? &doctor : &otherDoctor;
                    if (wanted && wanted->x < 0) {
                        *wanted = here;
                        kept.insert({x, y});
                    }
                }
            }
        for (int x = 0; x < 13; ++x)
            for (int y = 0; y < 10; ++y)
                if (!kept.count({x, y})) {
                    world.zone_at(x, y).hasItems->clear();
                    world.zone_at(x, y).hasCreatures->clear();
                }
        const std::size_t last = world.currentZone.hasCreatures->size() - 1;
        player = {1, 2, cell(1, 2) + ".hasCreatures[" + std::to_string(last) + "]"};
        weapon = {1, 2, player.path + ".holding[0]"};
        upgrade = {1, 2, player.path + ".upgrades[0]"};
        for (const auto& [x, y] : kept)
            if (floorThing.x < 0 && !world.zone_at(x, y).hasItems->empty())
                floorThing = {x, y, cell(x, y) + ".hasItems[0]"};
        text = encode_savegame(world.currentMap, world.generalSettings);
    }

    json file() const { return json::parse(text); }
};

// One small game for every test of this file: it is only ever read.
const SmallGame& small_game() {
    static const SmallGame game;
    return game;
}

// ================================================================ the format kept

// A save written before the fields of each class were listed once, by the game as it then
// was, still decodes, and written again it gives the same bytes: the same keys in the same
// order with the same shapes. Only the round's turn list comes back empty: loading rebuilds
// it, so it is never read back.
TEST(SaveFormat, ASaveWrittenByAnEarlierBuildDecodesAndIsWrittenAgainByteForByte) {
    const std::string earlier =
        read_bytes(MAREVANTA_SOURCE_DIR "/tests/fixtures/savefile_format1.dat").value();
    ASSERT_GT(earlier.size(), 1000u);
    std::string why;
    const auto decoded = decode_savegame(earlier, &why);
    ASSERT_TRUE(decoded) << why;
    json expected = json::parse(earlier);
    ASSERT_FALSE(expected["generalSettings"]["turnList"].empty());
    expected["generalSettings"]["turnList"] = json::array();
    EXPECT_EQ(encode_savegame(decoded->currentMap, decoded->settings),
              expected.dump(1, '\t') + "\n");
}

// ================================================================ nesting

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// How deep a JSON value nests: a text or number is 0, a container one more than its content.
std::size_t depth(const json& value) {
    std::size_t deepest = 0;
    if (value.is_structured())
        for (const auto& inner : value) deepest = std::max(deepest, depth(inner));
    return value.is_structured() ? deepest + 1 : 0;
}

struct NestedCase {
    const char* what;
    std::string text;
    std::string where;
};

// Texts nested far deeper than any save are refused before a tree is built, naming the path
// where they went too deep; none crashes.
TEST(SaveFormat, TextsNestedDeeperThanASaveAreRefusedWhereTheyGoTooDeep) {
    const std::string tenArrays = "[0][0][0][0][0][0][0][0][0][0]";
    const std::vector<NestedCase> cases = {
        {"a million lists at the top", repeated("[", 1'000'000), tenArrays},
        {"a million lists closed", repeated("[", 1'000'000) + repeated("]", 1'000'000), tenArrays},
        {"100,000 objects inside an object",
         "{\"format\": 1, \"a\": " + repeated("{\"a\": ", 100'000) + "1" + repeated("}", 100'001),
         "a.a.a.a.a.a.a.a.a.a"},
        {"100,000 lists inside an object", "{\"a\": " + repeated("[", 100'000),
         "a[0][0][0][0][0][0][0][0][0]"},
        {"lists after others in a list", "[1, [2, 3, " + repeated("[", 100'000),
         "[1][2][0][0][0][0][0][0][0][0]"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        const std::string why = refusal(one.text);
        EXPECT_EQ(why, one.where + ": nested deeper than a save (10 levels)");
    }
}

// The deepest save the game writes, a being holding a thing, nests exactly as deep as a save
// may and loads; one level more in the same place is refused.
TEST(SaveFormat, TheDeepestSaveLoadsAndOneLevelMoreIsRefused) {
    const SmallGame& game = small_game();
    json file = game.file();
    ASSERT_EQ(depth(file), 10u);
    EXPECT_EQ(refusal(file), "");
    at(file, game.weapon.path + ".keywords")[0] = json::array({"puñal"});
    EXPECT_EQ(refusal(file),
              game.weapon.path + ".keywords[0]: nested deeper than a save (10 levels)");
}

// At the load command, a file nested 100,000 deep inside an object is refused and set aside,
// and the game goes on unchanged.
TEST(SaveFormat, ADeeplyNestedFileAtTheLoadCommandIsSetAside) {
    TempGameDir dir;
    fs::create_directories(dir.save_folder());
    const std::string hostile =
        "{\"a\": " + repeated("{\"a\": ", 100'000) + "1" + repeated("}", 100'001);
    write_bytes(SAVEFILE, hostile);
    World world("english");
    world.place_player_at(3, 1);
    const std::string before = encode_savegame(world.currentMap, world.generalSettings);
    EXPECT_EQ(load(world.currentZone, world.currentMap, world.generalSettings,
                   world.terminalSettings, world.textBuffer),
              LoadResult::damaged);
    EXPECT_EQ(encode_savegame(world.currentMap, world.generalSettings), before);
    EXPECT_EQ(world.generalSettings.player_coordinates, (Coordinates{3, 1}));
    EXPECT_FALSE(fs::exists(SAVEFILE));
    EXPECT_EQ(read_bytes(dir.save_folder() / "savefile1.dat.damaged"), hostile);
}

// ================================================================ numbers

// One end of a saved number's range: the value `bound` loads, `past` is refused.
struct Bound {
    std::string path;
    std::int64_t bound;
    std::int64_t past;
};

// Both ends of a range.
void both_ends(std::vector<Bound>& table, const std::string& path, int low, int high) {
    table.push_back({path, low, std::int64_t{low} - 1});
    table.push_back({path, high, std::int64_t{high} + 1});
}

// Every number the game reads back from a save, with the ends of its range.
std::vector<Bound> bounds_of(const SmallGame& game) {
    std::vector<Bound> table;
    const auto stats = [&](const std::string& path) {
        for (const char* key : {".power", ".defense", ".skill", ".perception"})
            both_ends(table, path + key, -1000, 1000);
    };
    stats(game.player.path);
    stats(game.weapon.path);
    stats(game.upgrade.path);
    stats(game.creature.path);
    both_ends(table, game.upgrade.path + ".maxHealth", 0, 1000);
    both_ends(table, game.upgrade.path + ".number_of_hands", 0, 100);
    both_ends(table, game.upgrade.path + ".mass", 0, 10'000);
    both_ends(table, game.floorThing.path + ".mass", 0, 10'000);
    both_ends(table, game.floorThing.path + ".neededHands", 0, 100);
    both_ends(table, game.creature.path + ".maxHealth", 1, 1'000'000);
    both_ends(table, game.creature.path + ".health", -1'000'000, 1'000'000);
    both_ends(table, game.creature.path + ".number_of_hands", 0, 100);
    both_ends(table, game.creature.path + ".number_of_free_hands", 0, 100);
    both_ends(table, game.marker.path + ".dialogueType", 0, 4);
    // A step and a line count from 0 for a character that only talks; the top needs a
    // dialogue of the most lines a character may have.
    table.push_back({game.talker.path + ".talk_times_for_action", 0, -1});
    table.push_back({game.talker.path + ".dialogueCounter", 0, -1});
    table.push_back({game.marker.path + ".talk_times_for_action", 254, 255});
    table.push_back({game.marker.path + ".dialogueCounter", 255, 256});
    both_ends(table, game.marker.path + ".zone_to_discover[0]", 0, 12);
    both_ends(table, game.marker.path + ".zone_to_discover[1]", 0, 9);
    for (const char* key : {".powerMod", ".defenseMod", ".skillMod", ".perceptionMod"})
        both_ends(table, cell(1, 2) + key, -1000, 1000);
    both_ends(table, "currentMap.icon_map[4][6].level", 0, 2);
    for (const char* key :
         {"creatures killed", "npcs killed", "zones discovered", "zones visited", "books read"})
        both_ends(table, std::string("generalSettings.statistics.") + key, 0, 1'000'000);
    both_ends(table, "format", 1, 1);
    return table;
}

// The character that marks the map given the most lines of dialogue a character may have.
void longest_dialogue(json& file, const SmallGame& game) {
    json& lines = at(file, game.marker.path + ".dialogueList");
    while (lines.size() < 256) lines.push_back("Una línea más.");
}

// Every saved number is read within a range: a file with every one at the low ends, and one
// with every one at the high ends, load; each one past its end, at either end, is refused with
// its path.
TEST(SaveFormatSlow, EverySavedNumberLoadsAtEitherEndOfItsRangeAndNotOnePast) {
    const SmallGame& game = small_game();
    const std::vector<Bound> table = bounds_of(game);
    json lows = game.file(), highs = game.file();
    longest_dialogue(highs, game);
    for (const Bound& one : table) at(one.past < one.bound ? lows : highs, one.path) = one.bound;
    EXPECT_EQ(refusal(lows), "");
    EXPECT_EQ(refusal(highs), "");
    for (const Bound& one : table) {
        SCOPED_TRACE(one.path + " at " + std::to_string(one.past));
        json file = game.file();
        longest_dialogue(file, game);
        at(file, one.path) = one.past;
        EXPECT_EQ(refusal(file).rfind(one.path + ": out of range", 0), 0u) << refusal(file);
    }
}

// Numbers that loading throws away (the tile table, the round's turns) are read for their
// shape only: any whole number an int holds loads, a larger one is refused.
TEST(SaveFormat, NumbersLoadingThrowsAwayTakeAnyWholeNumber) {
    const SmallGame& game = small_game();
    for (const std::string path :
         {"generalSettings.current_turn_index", "generalSettings.tilesetDict.grass1",
          "generalSettings.turnList[0].position", "generalSettings.turnList[0].zone[0]"}) {
        SCOPED_TRACE(path);
        json file = game.file();
        file["generalSettings"]["tilesetDict"]["grass1"] = 0x1100;
        file["generalSettings"]["turnList"] = {{{"zone", {1, 2}}, {"position", 0}}};
        for (const std::int64_t fits : {std::int64_t{INT_MIN}, std::int64_t{INT_MAX}}) {
            at(file, path) = fits;
            EXPECT_EQ(refusal(file), "") << fits;
        }
        for (const std::int64_t past : {std::int64_t{INT_MIN} - 1, std::int64_t{INT_MAX} + 1}) {
            at(file, path) = past;
            EXPECT_EQ(refusal(file).rfind(path + ": out of range", 0), 0u) << past;
        }
    }
}

// ================================================================ texts and lists

// A text up to 4,096 bytes loads wherever texts are kept; one byte more is refused, and so
// is a name of 200,000 characters.
TEST(SaveFormat, TextsLongerThanAnyTheGameMakesAreRefused) {
    const SmallGame& game = small_game();
    for (const std::string& path :
         {game.creature.path + ".name.noun", game.player.path + ".description",
          game.weapon.path + ".description", game.marker.path + ".dialogueList[0]",
          game.creature.path + ".keywords[0]", cell(1, 2) + ".description",
          std::string("currentMap.icon_map[0][0].tile")}) {
        SCOPED_TRACE(path);
        json file = game.file();
        at(file, path) = std::string(4096, 'a');
        EXPECT_EQ(refusal(file), "");
        at(file, path) = std::string(4097, 'a');
        EXPECT_EQ(refusal(file), path + ": a text longer than 4096 bytes");
    }
    json file = game.file();
    at(file, game.player.path + ".name.noun") = std::string(200'000, 'a');
    EXPECT_EQ(refusal(file), game.player.path + ".name.noun: a text longer than 4096 bytes");
}

// Every list is bounded far above the game's: at its bound it loads, one more is refused.
TEST(SaveFormat, ListsLongerThanAnyTheGameMakesAreRefused) {
    const SmallGame& game = small_game();
    json base = game.file();
    const json thing = at(base, game.floorThing.path);
    struct ListCase {
        std::string path;
        std::size_t most;
        json entry;
    };
    const std::vector<ListCase> cases = {
        {game.creature.path + ".keywords", 256, "bicho"},
        {game.creature.path + ".states", 256, "mojado"},
        {game.marker.path + ".dialogueList", 256, "Hola."},
        {cell(1, 2) + ".hasItems", 1000, thing},
        {game.creature.path + ".inventory", 1000, thing},
        {"generalSettings.turnList", 1000, nullptr},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.path);
        json file = game.file();
        json& list = at(file, one.path);
        while (list.size() < one.most) list.push_back(one.entry);
        EXPECT_EQ(refusal(file), "");
        list.push_back(one.entry);
        EXPECT_EQ(refusal(file), one.path + ": a list longer than " + std::to_string(one.most));
    }
    json file = game.file();
    json& tiles = file["generalSettings"]["tilesetDict"];
    for (int i = 0; tiles.size() < 1024; ++i) tiles["tile" + std::to_string(i)] = i;
    EXPECT_EQ(refusal(file), "");
    tiles["one more"] = 0;
    EXPECT_EQ(refusal(file), "generalSettings.tilesetDict: more than 1024 tiles");
}

// The whole island holds at most 10,000 things and beings: up to them it loads; the one past
// them is refused where it stands.
TEST(SaveFormatSlow, AnIslandOfMoreThanTenThousandThingsAndBeingsIsRefused) {
    const SmallGame& game = small_game();
    json file = game.file();
    std::size_t count = 0;
    for (const auto& column : file["currentMap"]["zone_map"])
        for (const auto& place : column) {
            count += place["hasItems"].size();
            for (const auto& being : place["hasCreatures"])
                count += 1 + being["holding"].size() + being["inventory"].size() +
                         (being.contains("upgrades") ? being["upgrades"].size() : 0);
        }
    const json thing = at(file, game.floorThing.path);
    // Laid on the empty floors of the last column, read last, a thousand to a floor.
    int y = 0;
    const auto lay_one = [&] {
        if (at(file, cell(12, y) + ".hasItems").size() == 1000) ++y;
        at(file, cell(12, y) + ".hasItems").push_back(thing);
    };
    ASSERT_TRUE(at(file, cell(12, 0) + ".hasItems").empty());
    for (; count < 10'000; ++count) lay_one();
    EXPECT_EQ(refusal(file), "");
    lay_one();
    const std::size_t last = at(file, cell(12, y) + ".hasItems").size() - 1;
    EXPECT_EQ(refusal(file), cell(12, y) + ".hasItems[" + std::to_string(last) +
                                 "]: more than 10000 things and beings on the island");
}

// ================================================================ worlds no game reaches

struct WorldCase {
    const char* what;
    std::function<void(json&, const SmallGame&)> change;
    std::string where;  // the path the refusal names
};

json copy_of(json& file, const std::string& path) {
    return at(file, path);
}

// Each file below holds a world no game can reach, and is refused naming where.
TEST(SaveFormat, WorldsNoGameReachesAreRefusedWhereTheyShow) {
    const SmallGame& game = small_game();
    const std::string player = game.player.path;
    const std::vector<WorldCase> cases = {
        {"the player dead", [&](json& f, const SmallGame&) { at(f, player + ".health") = 0; },
         player + ".health"},
        {"the player above its maximum",
         [&](json& f, const SmallGame&) {
             at(f, player + ".health") = at(f, player + ".maxHealth").get<int>() + 1;
         },
         player + ".health"},
        {"a being with no health to have",
         [&](json& f, const SmallGame& g) { at(f, g.creature.path + ".maxHealth") = 0; },
         game.creature.path + ".maxHealth"},
        {"a character in two zones",
         [&](json& f, const SmallGame& g) {
             at(f, cell(g.marker.x, g.marker.y) + ".hasCreatures")
                 .push_back(copy_of(f, g.talker.path));
         },
         cell(game.marker.x, game.marker.y) + ".hasCreatures[1].name.noun"},
        {"a third doctor",
         [&](json& f, const SmallGame& g) {
             at(f, cell(12, 9) + ".hasCreatures").push_back(copy_of(f, g.doctor.path));
         },
         cell(12, 9) + ".hasCreatures[0].name.noun"},
        {"a being after the player",
         [&](json& f, const SmallGame& g) {
             at(f, cell(1, 2) + ".hasCreatures").push_back(copy_of(f, g.creature.path));
         },
         cell(1, 2) + ".hasCreatures[2]"},
        {"a respawn cell in the ocean",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["respawn_coordinates"] = {0, 0};
         },
         "generalSettings.respawn_coordinates"},
        {"a respawn cell west of the island",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["respawn_coordinates"] = {-1, 1};
         },
         "generalSettings.respawn_coordinates[0]"},
        {"a respawn cell south of the island",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["respawn_coordinates"] = {3, 10};
         },
         "generalSettings.respawn_coordinates[1]"},
        {"the player holding more than its hands can",
         [&](json& f, const SmallGame&) { at(f, player + ".number_of_hands") = 0; },
         player + ".holding"},
        {"a character holding more than its hands can",
         [&](json& f, const SmallGame& g) { at(f, g.talker.path + ".number_of_hands") = 0; },
         game.talker.path + ".holding"},
        {"the player in two zones",
         [&](json& f, const SmallGame& g) {
             at(f, cell(g.creature.x, g.creature.y) + ".hasCreatures")
                 .push_back(copy_of(f, player));
         },
         "currentMap.zone_map"},
        {"no player",
         [&](json& f, const SmallGame&) { at(f, cell(1, 2) + ".hasCreatures").erase(1); },
         "currentMap.zone_map"},
        {"the player not where it is said to be",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["player_coordinates"] = {3, 1};
         },
         "generalSettings.player_coordinates"},
    };
    EXPECT_EQ(refusal(game.text), "") << "the game as it was loads";
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        json file = game.file();
        one.change(file, game);
        EXPECT_EQ(refusal(file).rfind(one.where + ": ", 0), 0u) << refusal(file);
    }
}

// A new game in either language is a game: its two doctors and everything else load.
TEST(SaveFormat, ANewGameInEitherLanguageLoads) {
    for (const std::string lang : {"spanish", "english"}) {
        World world(lang);
        EXPECT_EQ(refusal(encode_savegame(world.currentMap, world.generalSettings)), "") << lang;
    }
}

// Free hands the file gets wrong are counted again for the player, whose hands the game
// reads; a character's are kept as saved, as the game keeps them (a character given its gift
// when the island was made still counts the hands it had before).
TEST(SaveFormat, ThePlayersFreeHandsAreCountedAgainFromWhatItHolds) {
    const SmallGame& game = small_game();
    json file = game.file();
    at(file, game.player.path + ".number_of_free_hands") = 0;
    at(file, game.talker.path + ".number_of_free_hands") = 2;
    std::string why;
    const auto decoded = decode_savegame(file.dump(), &why);
    ASSERT_TRUE(decoded) << why;
    const auto& beings = *decoded->currentMap.zone_map[1][2]->hasCreatures;
    const auto& castaway = *beings.back();
    ASSERT_EQ(castaway.kind(), "player");
    ASSERT_EQ(castaway.holding.size(), 1u);
    EXPECT_EQ(castaway.number_of_free_hands,
              castaway.number_of_hands - castaway.holding[0]->neededHands);
    const auto& talker =
        *(*decoded->currentMap.zone_map[game.talker.x][game.talker.y]->hasCreatures)[0];
    ASSERT_FALSE(talker.holding.empty());
    EXPECT_EQ(talker.number_of_free_hands, 2);
}

// ================================================================ the save file's name

// A save names the file later saves go to: only the game's own name loads.
TEST(SaveFormat, ASaveNamingAnyFileButTheGamesOwnIsRefused) {
    const SmallGame& game = small_game();
    for (const std::string name :
         {"other.dat", "../x", "/tmp/x", "", "savefile1.dat ", "SAVEFILE1.DAT", "savefile2.dat"}) {
        SCOPED_TRACE(name);
        json file = game.file();
        file["generalSettings"]["savefile_name"] = name;
        EXPECT_EQ(refusal(file).rfind("generalSettings.savefile_name: ", 0), 0u) << refusal(file);
    }
}

// ================================================================ the shape of every value

struct ShapeCase {
    const char* what;
    std::function<void(json&, const SmallGame&)> change;
    std::string where;  // the path the refusal names
};

// Every value is read with its shape: each change below, made by hand or by a fault, is
// refused, and the refusal names where.
TEST(SaveFormat, ValuesOfTheWrongShapeAreRefusedWhereTheyStand) {
    const SmallGame& game = small_game();
    const std::string player = game.player.path;
    // Things added to the start zone's floor come after those lying there.
    const std::string nextOnTheFloor =
        cell(1, 2) + ".hasItems[" +
        std::to_string(at(*std::make_unique<json>(game.file()), cell(1, 2) + ".hasItems").size()) +
        "]";
    const std::vector<ShapeCase> cases = {
        {"not an object", [](json& f, const SmallGame&) { f = json::array(); }, ""},
        {"no format", [](json& f, const SmallGame&) { f.erase("format"); }, "format"},
        {"a smaller island",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["map_dimensions"] = {12, 10};
         },
         "generalSettings.map_dimensions"},
        {"a column missing",
         [](json& f, const SmallGame&) { f["currentMap"]["zone_map"].erase(12); },
         "currentMap.zone_map"},
        {"an icon cell missing",
         [](json& f, const SmallGame&) { f["currentMap"]["icon_map"][4].erase(9); },
         "currentMap.icon_map[4]"},
        {"a zone that is nothing",
         [](json& f, const SmallGame&) { f["currentMap"]["zone_map"][5][5] = nullptr; },
         "currentMap.zone_map[5][5]"},
        {"player outside the island",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["player_coordinates"] = {13, 0};
         },
         "generalSettings.player_coordinates[0]"},
        {"an unknown kind of thing",
         [&](json& f, const SmallGame&) {
             at(f, player + ".holding").push_back({{"kind", "sword"}});
         },
         player + ".holding[1].kind"},
        {"a being among things",
         [&](json& f, const SmallGame&) {
             at(f, cell(1, 2) + ".hasItems").push_back(copy_of(f, player));
         },
         nextOnTheFloor + ".kind"},
        {"a thing among beings",
         [&](json& f, const SmallGame& g) {
             at(f, cell(1, 2) + ".hasCreatures").push_back(copy_of(f, g.floorThing.path));
         },
         cell(1, 2) + ".hasCreatures[2].kind"},
        {"a null thing",
         [](json& f, const SmallGame&) { at(f, cell(1, 2) + ".hasItems").push_back(nullptr); },
         nextOnTheFloor},
        {"a weapon installed",
         [&](json& f, const SmallGame& g) {
             at(f, player + ".upgrades").push_back(copy_of(f, g.weapon.path));
         },
         player + ".upgrades[1].kind"},
        {"an unknown special screen",
         [](json& f, const SmallGame&) {
             at(f, cell(11, 2) + ".associated_special_screen") = "secret_room";
         },
         cell(11, 2) + ".associated_special_screen"},
        {"a special screen that names none",
         [](json& f, const SmallGame&) {
             at(f, cell(11, 2) + ".associated_special_screen") = nullptr;
         },
         cell(11, 2) + ".associated_special_screen"},
        {"health as a text", [&](json& f, const SmallGame&) { at(f, player + ".health") = "10"; },
         player + ".health"},
        {"health with a fraction",
         [&](json& f, const SmallGame&) { at(f, player + ".health") = 1.5; }, player + ".health"},
        {"health past any whole number",
         [&](json& f, const SmallGame&) { at(f, player + ".health") = 1ULL << 63; },
         player + ".health"},
        {"a flag as a number",
         [&](json& f, const SmallGame&) { at(f, player + ".isAgressive") = 1; },
         player + ".isAgressive"},
        {"a name form missing",
         [&](json& f, const SmallGame&) { at(f, player + ".name").erase("noun"); },
         player + ".name.noun"},
        {"keywords that are not a list",
         [&](json& f, const SmallGame&) { at(f, player + ".keywords") = "yo"; },
         player + ".keywords"},
        {"an ability missing",
         [&](json& f, const SmallGame&) {
             at(f, player + ".unlocked_abilities").erase("extra_arm");
         },
         player + ".unlocked_abilities.extra_arm"},
        {"an upgrade of no ability",
         [&](json& f, const SmallGame& g) { at(f, g.upgrade.path + ".ability") = "fly"; },
         game.upgrade.path + ".ability"},
        {"a language the game does not speak",
         [](json& f, const SmallGame&) { f["generalSettings"]["selected_language"] = "french"; },
         "generalSettings.selected_language"},
        {"a counter missing",
         [](json& f, const SmallGame&) { f["generalSettings"]["statistics"].erase("books read"); },
         "generalSettings.statistics.books read"},
        {"a display flag missing",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["should_display_dict"].erase("map");
         },
         "generalSettings.should_display_dict.map"},
        {"a display flag as a number",
         [](json& f, const SmallGame&) { f["generalSettings"]["should_display_dict"]["map"] = 1; },
         "generalSettings.should_display_dict.map"},
        {"a tile as a text",
         [](json& f, const SmallGame&) { f["generalSettings"]["tilesetDict"]["grass1"] = "x"; },
         "generalSettings.tilesetDict.grass1"},
        {"a turn list that is not a list",
         [](json& f, const SmallGame&) { f["generalSettings"]["turnList"] = 3; },
         "generalSettings.turnList"},
        {"a turn that is not a place",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["turnList"] = {{{"zone", {1, 2}}, {"position", "last"}}};
         },
         "generalSettings.turnList[0].position"},
        {"a turn in no cell",
         [](json& f, const SmallGame&) {
             f["generalSettings"]["turnList"] = {{{"zone", 12}, {"position", 0}}};
         },
         "generalSettings.turnList[0].zone"},
        {"a line counter past the lines",
         [](json& f, const SmallGame& g) {
             at(f, g.talker.path + ".dialogueCounter") =
                 at(f, g.talker.path + ".dialogueList").size();
         },
         game.talker.path + ".dialogueCounter"},
        {"too few lines for its way of talking",
         [](json& f, const SmallGame& g) {
             // Marking the map at step T takes the lines up to T + 1.
             json& lines = at(f, g.marker.path + ".dialogueList");
             const auto steps = at(f, g.marker.path + ".talk_times_for_action").get<std::size_t>();
             while (lines.size() > steps + 1) lines.erase(lines.size() - 1);
         },
         game.marker.path + ".dialogueList"},
        {"a map marker with no cell to mark",
         [](json& f, const SmallGame& g) { at(f, g.marker.path + ".zone_to_discover") = nullptr; },
         game.marker.path + ".zone_to_discover"},
        {"a map marker that does not act",
         [](json& f, const SmallGame& g) { at(f, g.marker.path + ".talk_times_for_action") = 0; },
         game.marker.path + ".talk_times_for_action"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        json file = game.file();
        one.change(file, game);
        EXPECT_EQ(refusal(file).rfind(one.where + ": ", 0), 0u) << refusal(file);
    }
}

// ================================================================ what loading uses

// Plays the typed lines at the prompt of a game continued from the save, until they run out.
void continue_and_play(game::GameState& state, HeadlessSession& session,
                       const std::vector<std::string>& lines) {
    specialScreens::continue_game(state);
    for (const auto& line : lines) session.line(line);
    EXPECT_THROW(game::run_rounds(state), ScriptExhausted);
}

game::GameState& prepared(game::GameState& state, const std::string& lang) {
    state.terminalSettings = testSupport::settings_in(lang);
    state.terminalSettings.textBufferSize = 500;
    state.generalSettings.selected_language = lang;
    return state;
}

// The text area's lines as one text, as read: wrapped lines joined again, colours left out.
std::string plain_text(const terminalManager::TextBuffer& lines) {
    std::string text;
    for (const auto& line : lines) text += line;
    for (const std::string tag : {"[/color]", "[color="}) {
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.erase(at, tag == "[/color]" ? tag.size() : text.find(']', at) + 1 - at);
    }
    return text;
}

bool shown(const game::GameState& state, std::string_view text) {
    return plain_text(state.textBuffer).find(text) != std::string::npos;
}

// A save mended by hand to put the player in another land cell (its coordinates and its place
// among that zone's beings, the round's turn list left as it was) is continued there: a look
// shows that zone, and a thing lying there, not the first, can be taken.
TEST(SaveFormat, APlayerMovedByHandPlaysWhereItWasPut) {
    TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    {
        World world("spanish");
        world.generalSettings.turnList = *world.currentZone.hasCreatures;
        ASSERT_TRUE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                         world.textBuffer));
    }
    // The field of flowers where the Artist paints.
    json file = json::parse(read_bytes(SAVEFILE).value());
    json& start = at(file, cell(1, 2) + ".hasCreatures");
    json castaway = start.back();
    start.erase(start.size() - 1);
    at(file, cell(6, 4) + ".hasCreatures").push_back(castaway);
    file["generalSettings"]["player_coordinates"] = {6, 4};
    write_bytes(SAVEFILE, file.dump(1, '\t'));

    game::GameState state;
    continue_and_play(prepared(state, "spanish"), session,
                      {"mirar", "coger la botella de vacío 405"});
    EXPECT_EQ(state.generalSettings.player_coordinates, (Coordinates{6, 4}));
    EXPECT_TRUE(shown(state, "Ves un cuadro, la botella de vacío 405 y al Artista."))
        << plain_text(state.textBuffer);
    EXPECT_TRUE(shown(state, "Coges la botella de vacío 405.")) << plain_text(state.textBuffer);
    const auto player = entityChecks::get_player_noindex(state.currentZone);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->holding.size(), 1u);
    EXPECT_EQ(player->holding[0]->name.noun, "botella de vacío 405");
    const auto& floor = *state.currentMap.zone_map[6][4]->hasItems;
    ASSERT_EQ(floor.size(), 1u) << "taken from the zone it lay in";
    EXPECT_EQ(floor[0]->name.noun, "cuadro");
}

// ================================================================ round trips

// The first cell of terrain "normal", in [x][y] order, that is none of `others`.
Coordinates normal_cell_but(const World& world, const std::set<Coordinates>& others) {
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 10; ++y)
            if (world.currentMap.zone_map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                        ->terrain == "normal" &&
                !others.count({x, y}))
                return {x, y};
    return {-1, -1};
}

// A respawn cell other than a new game's goes through a save and a load.
TEST(SaveFormat, ARespawnCellOtherThanTheStartsComesBack) {
    TempGameDir dir;
    World saved("spanish");
    const Coordinates elsewhere = normal_cell_but(saved, {{3, 1}, {1, 2}});
    ASSERT_NE(elsewhere, (Coordinates{-1, -1}));
    saved.generalSettings.respawn_coordinates = elsewhere;
    ASSERT_TRUE(
        save(saved.currentMap, saved.generalSettings, saved.terminalSettings, saved.textBuffer));
    World running("english");
    ASSERT_EQ(load(running.currentZone, running.currentMap, running.generalSettings,
                   running.terminalSettings, running.textBuffer),
              LoadResult::loaded);
    EXPECT_EQ(running.generalSettings.respawn_coordinates, elsewhere);
}

// An English game saved in a zone whose English preposition is "in", continued in a game that
// started in Spanish: the first look around says "in", as it would after walking there.
TEST(SaveFormat, AnEnglishZoneSaidToBeInComesBackIn) {
    TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    std::string description;
    {
        World world("english");
        Coordinates inside{-1, -1};
        for (int x = 0; x < 13 && inside.first < 0; ++x)
            for (int y = 0; y < 10 && inside.first < 0; ++y)
                if (world.zone_at(x, y).localizer == "in") inside = {x, y};
        ASSERT_GE(inside.first, 0) << "an English island has a zone one is in";
        world.place_player_at(inside.first, inside.second);
        description = world.currentZone.description;
        ASSERT_TRUE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                         world.textBuffer));
    }
    game::GameState state;
    continue_and_play(prepared(state, "spanish"), session, {"look"});
    EXPECT_EQ(state.currentZone.localizer, "in");
    EXPECT_TRUE(shown(state, "You take a look around. You are in " + description))
        << plain_text(state.textBuffer);
}

// ================================================================ the respawn cell

// A save's respawn cell must be land one walks from: a new game's is, and after a death
// there the castaway, with no ability yet, walks away from it.
TEST(SaveFormat, ANewGamesRespawnCellIsLandTheCastawayWalksAwayFrom) {
    TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    World world("spanish");
    world.open_panels(session);
    const Coordinates respawn = world.generalSettings.respawn_coordinates;
    EXPECT_EQ(world.zone_at(respawn.first, respawn.second).terrain, "normal");

    world.place_player_at(4, 2);
    const auto found = entityChecks::get_player(world.currentZone);
    ASSERT_TRUE(found);
    session.line("sí");
    combat::kill_player(world.terminalSettings, world.textBuffer, world.generalSettings,
                        world.currentZone, world.currentMap, found->player, found->index);
    ASSERT_EQ(world.generalSettings.player_coordinates, respawn);
    for (const std::string way : {"norte", "sur", "este", "oeste"}) {
        inputParser::understand_input(inputParser::split_input("ir " + way), world.terminalSettings,
                                      world.textBuffer, world.currentZone, world.currentMap,
                                      world.generalSettings);
        if (world.generalSettings.player_coordinates != respawn) break;
    }
    EXPECT_NE(world.generalSettings.player_coordinates, respawn)
        << testSupport::joined(world.textBuffer);
}

}  // namespace
}  // namespace saveSystem
