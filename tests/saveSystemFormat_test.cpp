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

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "combat.hpp"
#include "entityChecks.hpp"
#include "game.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveLimits.hpp"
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
using namespace saveLimits;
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

// A change to the small game's file that makes it a file no game writes, and the path its
// refusal names.
struct RefusedCase {
    const char* what;
    std::function<void(json&, const SmallGame&)> change;
    std::string where;
};

// Each case's file is refused, naming where.
void expect_refused(const std::vector<RefusedCase>& cases) {
    const SmallGame& game = small_game();
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        json file = game.file();
        one.change(file, game);
        EXPECT_EQ(refusal(file).rfind(one.where + ": ", 0), 0u) << refusal(file);
    }
}

// ================================================================ the format kept

// The fixture is a save of format 1 played for a while, with its turn list filled, kept as it
// was written: it stands for every save a player already has. It decodes, and written again it
// gives the same bytes: the same keys in the same order with the same shapes. Only the round's
// turn list comes back empty: loading rebuilds it, so it is never read back.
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

// ================================================================ the whole file

// What a JSON value holds, counted as a save's totals count: every value, the bytes of every
// text and key as the game writes them.
struct Counted {
    std::size_t values = 0;
    std::size_t textBytes = 0;
};
std::size_t as_written(const std::string& text) {
    return json(text).dump().size() - 2;  // without its quotes
}
void count(const json& value, Counted& counted) {
    ++counted.values;
    if (value.is_object()) {
        for (const auto& [key, inner] : value.items()) {
            counted.textBytes += as_written(key);
            count(inner, counted);
        }
    } else if (value.is_array()) {
        for (const auto& inner : value) count(inner, counted);
    } else if (value.is_string()) {
        counted.textBytes += as_written(value.get<std::string>());
    }
}
Counted counted(const json& value) {
    Counted all;
    count(value, all);
    return all;
}

// An object as large as a save's largest, under a key no save has, loads; one member more is
// refused before anything is built, and so is an object of 250,000 members. The same for a list
// as long as a save's longest and one longer, and for 30 million numbers, longer than any save.
TEST(SaveFormat, ObjectsAndListsLargerThanASavesAreRefusedBeforeTheyAreBuilt) {
    const SmallGame& game = small_game();
    // Written out as text: a tree of ordered keys takes as long to build as the reading did.
    const auto with_members = [&](std::size_t members) {
        std::string text = game.text.substr(0, game.text.rfind('}')) + ", \"extra\": {";
        for (std::size_t i = 0; i < members; ++i)
            text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 0";
        return text + "}}";
    };
    EXPECT_EQ(refusal(with_members(MAX_OBJECT_MEMBERS)), "");
    const std::string tooMany =
        "extra: an object of more than " + std::to_string(MAX_OBJECT_MEMBERS) + " members";
    EXPECT_EQ(refusal(with_members(MAX_OBJECT_MEMBERS + 1)), tooMany);
    EXPECT_EQ(refusal(with_members(250'000)), tooMany);

    json file = game.file();
    file["extra"] = json::array();
    while (file["extra"].size() < MAX_LIST_LENGTH) file["extra"].push_back(0);
    EXPECT_EQ(refusal(file), "");
    file["extra"].push_back(0);
    EXPECT_EQ(refusal(file), "extra[" + std::to_string(MAX_LIST_LENGTH) + "]: a list longer than " +
                                 std::to_string(MAX_LIST_LENGTH));

    std::string numbers = "{\"format\": 1, \"extra\": [0";
    for (int i = 1; i < 30'000'000; ++i) numbers += ",0";
    EXPECT_EQ(refusal(numbers + "]}"),
              "longer than any save (" + std::to_string(MAX_SAVE_BYTES) + " bytes)");
}

// A file holds at most MAX_VALUES values and MAX_TEXT_TOTAL bytes of texts and keys as
// written (a quote, a tab, a control character take two or six), and MAX_SAVE_BYTES bytes in
// all: a file at each total loads, one value, byte or space more is refused.
TEST(SaveFormatSlow, AFileHoldingMoreThanASaveHoldsIsRefused) {
    const SmallGame& game = small_game();
    {
        json file = game.file();
        file["extra"] = json::array();
        // The key and its list are values of the file too.
        std::size_t left = MAX_VALUES - counted(file).values;
        while (left > 0) {
            json numbers = json::array();
            for (--left; left > 0 && numbers.size() < MAX_LIST_LENGTH; --left) numbers.push_back(0);
            file["extra"].push_back(std::move(numbers));
        }
        ASSERT_EQ(counted(file).values, MAX_VALUES);
        EXPECT_EQ(refusal(file), "");
        file["extra"].push_back(0);
        const std::string why = refusal(file);
        EXPECT_TRUE(
            why.ends_with(": more than " + std::to_string(MAX_VALUES) + " values in the file"))
            << why;
    }
    {
        json file = game.file();
        file["extra"] = json::array();
        const std::string piece = "a\"\t\x01é";  // 1 + 2 + 2 + 6 + 2 bytes as written
        ASSERT_EQ(as_written(piece), 13u);
        std::size_t left = MAX_TEXT_TOTAL - counted(file).textBytes;
        while (left > 0) {
            std::string text;
            while (text.size() < 3000 && left >= 13) {
                text += piece;
                left -= 13;
            }
            if (text.empty()) {
                text.assign(left, 'a');
                left = 0;
            }
            file["extra"].push_back(std::move(text));
        }
        ASSERT_EQ(counted(file).textBytes, MAX_TEXT_TOTAL);
        EXPECT_EQ(refusal(file), "");
        file["extra"].push_back("a");
        const std::string why = refusal(file);
        EXPECT_TRUE(why.ends_with(": more than " + std::to_string(MAX_TEXT_TOTAL) +
                                  " bytes of texts and keys in the file"))
            << why;
    }
    std::string text = game.text;
    text.resize(MAX_SAVE_BYTES, ' ');
    EXPECT_EQ(refusal(text), "");
    text += ' ';
    EXPECT_EQ(refusal(text), "longer than any save (" + std::to_string(MAX_SAVE_BYTES) + " bytes)");
}

// A kill leaves a corpse: a file of beings whose corpses would take it past the totals is
// refused, though it is within them as it stands, so that no game played on from a loaded file
// writes one it cannot load. With one of those beings less it loads.
TEST(SaveFormatSlow, TheCorpsesABeingsWouldLeaveCountInTheTotals) {
    const SmallGame& game = small_game();
    json file = game.file();
    json being = at(file, game.creature.path);
    being["keywords"] = json::array();
    while (being["keywords"].size() < MAX_BEING_KEYWORDS)
        being["keywords"].push_back(std::string(MAX_BEING_NAME_BYTES, 'k'));
    // Each corpse repeats every keyword four times: a being takes about a thirtieth of the
    // texts a save holds, its corpse four times as much.
    const std::size_t beingBytes = counted(being).textBytes;
    const std::size_t fits = MAX_TEXT_TOTAL / (5 * beingBytes);
    for (std::size_t i = 0; i < fits; ++i)
        at(file, cell(12, static_cast<int>(i)) + ".hasCreatures").push_back(being);
    EXPECT_EQ(refusal(file), "");
    at(file, cell(12, static_cast<int>(fits)) + ".hasCreatures").push_back(being);
    ASSERT_LT(counted(file).textBytes, MAX_TEXT_TOTAL / 2) << "within the totals as it stands";
    EXPECT_EQ(refusal(file).rfind("currentMap: with what play adds", 0), 0u) << refusal(file);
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
    const auto ends = [&](const std::string& path, Range range) {
        both_ends(table, path, range.low, range.high);
    };
    const auto stats = [&](const std::string& path) {
        for (const char* key : {".power", ".defense", ".skill", ".perception"})
            ends(path + key, STAT);
    };
    stats(game.player.path);
    stats(game.weapon.path);
    stats(game.upgrade.path);
    stats(game.creature.path);
    ends(game.upgrade.path + ".maxHealth", UPGRADE_HEALTH);
    ends(game.upgrade.path + ".number_of_hands", HANDS_OF_A_THING);
    ends(game.upgrade.path + ".mass", MASS);
    ends(game.floorThing.path + ".mass", MASS);
    ends(game.floorThing.path + ".neededHands", HANDS_OF_A_THING);
    // A being's maximum and hands, with no upgrade installed, at the ends of the base range;
    // their own ranges' tops are for a player with every upgrade of the island.
    ends(game.creature.path + ".maxHealth", BASE_MAX_HEALTH);
    ends(game.creature.path + ".health", HEALTH);
    ends(game.creature.path + ".number_of_hands", BASE_HANDS);
    ends(game.creature.path + ".number_of_free_hands", HANDS);
    ends(game.marker.path + ".dialogueType", DIALOGUE_TYPE);
    // A step and a line count from 0 for a character that only talks; the top needs a
    // dialogue of the most lines a character may have.
    table.push_back({game.talker.path + ".talk_times_for_action", 0, -1});
    table.push_back({game.talker.path + ".dialogueCounter", 0, -1});
    table.push_back({game.marker.path + ".talk_times_for_action", TALK_STEPS.high,
                     std::int64_t{TALK_STEPS.high} + 1});
    table.push_back({game.marker.path + ".dialogueCounter", DIALOGUE_LINE.high,
                     std::int64_t{DIALOGUE_LINE.high} + 1});
    both_ends(table, game.marker.path + ".zone_to_discover[0]", 0, 12);
    both_ends(table, game.marker.path + ".zone_to_discover[1]", 0, 9);
    for (const char* key : {".powerMod", ".defenseMod", ".skillMod", ".perceptionMod"})
        ends(cell(1, 2) + key, STAT);
    ends("currentMap.icon_map[4][6].level", LEVEL);
    for (const char* key :
         {"creatures killed", "npcs killed", "zones discovered", "zones visited", "books read"})
        ends(std::string("generalSettings.statistics.") + key, COUNTER);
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
    // The castaway's maximum and hands hold what its upgrade adds at the top.
    at(highs, game.player.path + ".maxHealth") = BASE_MAX_HEALTH.low + UPGRADE_HEALTH.high;
    at(highs, game.player.path + ".health") = BASE_MAX_HEALTH.low + UPGRADE_HEALTH.high;
    at(highs, game.player.path + ".number_of_hands") = BASE_HANDS.low + HANDS_OF_A_THING.high;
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

// A text up to its bound loads wherever texts are kept; one byte more is refused, and so is a
// name of 200,000 characters. A being's noun and keywords leave room for the words its corpse
// puts around them, and a name's short forms are short words.
TEST(SaveFormat, TextsLongerThanAnyTheGameMakesAreRefused) {
    const SmallGame& game = small_game();
    struct TextCase {
        std::string path;
        std::size_t most;
    };
    const std::vector<TextCase> cases = {
        {game.creature.path + ".name.noun", MAX_BEING_NAME_BYTES},
        {game.creature.path + ".keywords[0]", MAX_BEING_NAME_BYTES},
        {game.talker.path + ".keywords[0]", MAX_BEING_NAME_BYTES},
        {game.creature.path + ".name.ofThe", MAX_SHORT_FORM_BYTES},
        {game.weapon.path + ".name.definite", MAX_SHORT_FORM_BYTES},
        {game.floorThing.path + ".name.toThe", MAX_SHORT_FORM_BYTES},
        {game.floorThing.path + ".name.noun", MAX_TEXT_BYTES},
        {game.floorThing.path + ".keywords[0]", MAX_TEXT_BYTES},
        {game.player.path + ".description", MAX_TEXT_BYTES},
        {game.weapon.path + ".description", MAX_TEXT_BYTES},
        {game.marker.path + ".dialogueList[0]", MAX_TEXT_BYTES},
        {cell(1, 2) + ".description", MAX_TEXT_BYTES},
        {"currentMap.icon_map[0][0].tile", MAX_TEXT_BYTES},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.path);
        json file = game.file();
        at(file, one.path) = std::string(one.most, 'a');
        EXPECT_EQ(refusal(file), "");
        at(file, one.path) = std::string(one.most + 1, 'a');
        EXPECT_EQ(refusal(file),
                  one.path + ": a text longer than " + std::to_string(one.most) + " bytes");
    }
    json file = game.file();
    at(file, game.player.path + ".name.noun") = std::string(200'000, 'a');
    EXPECT_EQ(refusal(file), game.player.path + ".name.noun: a text longer than " +
                                 std::to_string(MAX_TEXT_BYTES) + " bytes");
}

// Every list is bounded far above the game's: at its bound it loads, one more is refused. A
// being's keywords leave room for its corpse's, four for each.
TEST(SaveFormat, ListsLongerThanAnyTheGameMakesAreRefused) {
    const SmallGame& game = small_game();
    struct ListCase {
        std::string path;
        std::size_t most;
        json entry;
    };
    const std::vector<ListCase> cases = {
        {game.creature.path + ".keywords", MAX_BEING_KEYWORDS, "bicho"},
        {game.talker.path + ".keywords", MAX_BEING_KEYWORDS, "señor"},
        {game.floorThing.path + ".keywords", MAX_KEYWORDS, "cosa"},
        {game.creature.path + ".states", MAX_STATES, "mojado"},
        {game.marker.path + ".dialogueList", MAX_DIALOGUE_LINES, "Hola."},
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
    for (int i = 0; tiles.size() < MAX_TILES; ++i) tiles["tile" + std::to_string(i)] = i;
    EXPECT_EQ(refusal(file), "");
    tiles["one more"] = 0;
    EXPECT_EQ(refusal(file), "generalSettings.tilesetDict: an object of more than " +
                                 std::to_string(MAX_TILES) + " members");
}

// A list of things holds at most every thing of the island, since play moves things from one
// list to another: a floor or the installed upgrades one longer than that is refused before
// anything is made of it. So is a round of more turns than the island has beings; one of as
// many loads.
TEST(SaveFormat, AListLongerThanTheIslandHoldsIsRefused) {
    const SmallGame& game = small_game();
    json turns = game.file();
    json& turnList = turns["generalSettings"]["turnList"];
    while (turnList.size() < MAX_ENTITIES) turnList.push_back(nullptr);
    EXPECT_EQ(refusal(turns), "");
    turnList.push_back(nullptr);
    EXPECT_EQ(refusal(turns), "generalSettings.turnList[" + std::to_string(MAX_ENTITIES) +
                                  "]: a list longer than " + std::to_string(MAX_ENTITIES));
    for (const std::string& path : {cell(1, 2) + ".hasItems", game.player.path + ".upgrades"}) {
        SCOPED_TRACE(path);
        json file = game.file();
        const json thing =
            at(file, path.ends_with("upgrades") ? game.upgrade.path : game.floorThing.path);
        json& list = at(file, path);
        while (list.size() <= MAX_ENTITIES) list.push_back(thing);
        EXPECT_EQ(refusal(file), path + "[" + std::to_string(MAX_ENTITIES) +
                                     "]: a list longer than " + std::to_string(MAX_ENTITIES));
    }
}

// The whole island holds at most MAX_ENTITIES things and beings: up to them it loads; the one
// past them is refused where it stands.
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
    for (; count < MAX_ENTITIES; ++count) lay_one();
    EXPECT_EQ(refusal(file), "");
    lay_one();
    const std::size_t last = at(file, cell(12, y) + ".hasItems").size() - 1;
    EXPECT_EQ(refusal(file), cell(12, y) + ".hasItems[" + std::to_string(last) + "]: more than " +
                                 std::to_string(MAX_ENTITIES) + " things and beings on the island");
}

// ================================================================ worlds no game reaches

json copy_of(json& file, const std::string& path) {
    return at(file, path);
}

// The first cell, in [x][y] order, of `terrain`.
Coordinates first_cell_of(const json& file, std::string_view terrain) {
    const json& zones = file["currentMap"]["zone_map"];
    for (std::size_t x = 0; x < zones.size(); ++x)
        for (std::size_t y = 0; y < zones[x].size(); ++y)
            if (zones[x][y]["terrain"] == terrain)
                return {static_cast<int>(x), static_cast<int>(y)};
    ADD_FAILURE() << "no cell of " << terrain;
    return {0, 0};
}

// A respawn cell on ground of `terrain`, which the castaway, with none of its abilities, cannot
// walk onto.
RefusedCase respawn_on(const char* terrain) {
    return {terrain,
            [=](json& f, const SmallGame&) {
                const Coordinates at = first_cell_of(f, terrain);
                f["generalSettings"]["respawn_coordinates"] = {at.first, at.second};
            },
            "generalSettings.respawn_coordinates"};
}

// The castaway taken from its zone and put last among the beings of `to`, its coordinates
// following it, as a hand mending the file would.
void move_player(json& file, const SmallGame& game, Coordinates to) {
    const json castaway = at(file, game.player.path);
    at(file, cell(game.player.x, game.player.y) + ".hasCreatures").erase(1);
    at(file, cell(to.first, to.second) + ".hasCreatures").push_back(castaway);
    file["generalSettings"]["player_coordinates"] = {to.first, to.second};
}

// Every ability of the castaway unlocked, or none.
void set_abilities(json& file, const std::string& player, bool unlocked) {
    for (auto& [ability, flag] : at(file, player + ".unlocked_abilities").items()) flag = unlocked;
}

// The castaway's upgrade adding no hand, and the castaway with `hands` hands of its own.
void set_own_hands(json& file, const SmallGame& game, int hands) {
    at(file, game.upgrade.path + ".number_of_hands") = 0;
    at(file, game.player.path + ".number_of_hands") = hands;
}

// The talking character made a trader at its asking step, asking for "ofrenda": it holds its
// own thing as its gift, needing one hand, and its hands have `hands` in all.
json& trader_at_its_asking_step(json& file, const SmallGame& game, int hands) {
    json& trader = at(file, game.talker.path);
    trader["dialogueType"] = 1;
    trader["talk_times_for_action"] = 1;
    trader["dialogueList"] = json::array({"dame", "gracias", "adiós"});
    trader["dialogueCounter"] = 0;
    trader["wanted_item"] = "ofrenda";
    json gift = trader["holding"][0];
    gift["neededHands"] = 1;
    trader["gift_item"] = gift["name"]["noun"];
    trader["holding"] = json::array({gift});
    trader["number_of_hands"] = hands;
    return trader;
}

// A thing of the island's, renamed "ofrenda" and needing two hands.
json offering(json& file, const SmallGame& game) {
    json thing = copy_of(file, game.floorThing.path);
    thing["name"]["noun"] = "ofrenda";
    thing["isHoldable"] = true;
    thing["neededHands"] = 2;
    return thing;
}

// Each file below holds a world no game can reach, and is refused naming where.
TEST(SaveFormat, WorldsNoGameReachesAreRefusedWhereTheyShow) {
    const SmallGame& game = small_game();
    const std::string player = game.player.path;
    const std::vector<RefusedCase> cases = {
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
        {"a respawn cell in the ocean, without the ability to walk on water",
         [&](json& f, const SmallGame&) {
             set_abilities(f, player, false);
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
        {"a respawn cell in the Goddess's room, every ability unlocked",
         [&](json& f, const SmallGame&) {
             set_abilities(f, player, true);
             f["generalSettings"]["respawn_coordinates"] = {11, 2};
         },
         "generalSettings.respawn_coordinates"},
        respawn_on("mountain"),
        respawn_on("templeWall"),
        respawn_on("desert"),
        {"one thing held that needs more hands than the player has",
         [&](json& f, const SmallGame& g) {
             set_own_hands(f, g, 1);
             at(f, g.weapon.path + ".neededHands") = 2;
         },
         player + ".holding"},
        {"the player in the Goddess's room, every ability unlocked",
         [&](json& f, const SmallGame& g) {
             set_abilities(f, player, true);
             move_player(f, g, {11, 2});
         },
         "generalSettings.player_coordinates"},
        {"the player inside a temple wall, every ability unlocked",
         [&](json& f, const SmallGame& g) {
             set_abilities(f, player, true);
             move_player(f, g, first_cell_of(f, "templeWall"));
         },
         "generalSettings.player_coordinates"},
        {"the player on the mountain without the ability to walk it",
         [&](json& f, const SmallGame& g) {
             set_abilities(f, player, false);
             move_player(f, g, first_cell_of(f, "mountain"));
         },
         "generalSettings.player_coordinates"},
        {"a player's maximum above what a being has and its upgrade adds",
         [&](json& f, const SmallGame& g) {
             const int adds = at(f, g.upgrade.path + ".maxHealth").get<int>();
             at(f, player + ".maxHealth") = BASE_MAX_HEALTH.high + adds + 1;
         },
         player + ".maxHealth"},
        {"a player's maximum below what its upgrade adds",
         [&](json& f, const SmallGame& g) {
             at(f, g.upgrade.path + ".maxHealth") = 10;
             at(f, player + ".maxHealth") = 10;
             at(f, player + ".health") = 10;
         },
         player + ".maxHealth"},
        {"a player's hands above what a being has and its upgrade adds",
         [&](json& f, const SmallGame& g) {
             const int adds = at(f, g.upgrade.path + ".number_of_hands").get<int>();
             at(f, player + ".number_of_hands") = BASE_HANDS.high + adds + 1;
         },
         player + ".number_of_hands"},
        {"a thing's colour holding markup",
         [](json& f, const SmallGame& g) {
             at(f, g.floorThing.path + ".displayColor") = "red]x[/color][color=blue";
         },
         game.floorThing.path + ".displayColor"},
        {"a being's colour as a colour tag",
         [](json& f, const SmallGame& g) {
             at(f, g.creature.path + ".displayColor") = "[color=red]";
         },
         game.creature.path + ".displayColor"},
        {"a colour the terminal does not know",
         [](json& f, const SmallGame& g) { at(f, g.weapon.path + ".displayColor") = "rojo"; },
         game.weapon.path + ".displayColor"},
        // Killed, the creature drops it, and the castaway may take it and trade it.
        {"what a trader asks for carried by a creature, needing more hands than the trader "
         "has once its gift is given",
         [](json& f, const SmallGame& g) {
             trader_at_its_asking_step(f, g, 1);
             at(f, g.creature.path + ".inventory").push_back(offering(f, g));
         },
         game.talker.path + ".number_of_hands"},
    };
    EXPECT_EQ(refusal(game.text), "") << "the game as it was loads";
    expect_refused(cases);
}

// What the game can reach loads: the player on ground its abilities open, any colour the
// terminal knows, held things that need no hand however many, maximum health and hands raised
// by what the installed upgrade adds up to the top of the field's own range.
TEST(SaveFormat, WorldsAGameReachesLoad) {
    const SmallGame& game = small_game();
    const std::string player = game.player.path;
    struct AcceptedCase {
        const char* what;
        std::function<void(json&, const SmallGame&)> change;
    };
    const std::vector<AcceptedCase> cases = {
        {"the player on the mountain, able to walk it",
         [&](json& f, const SmallGame& g) {
             at(f, player + ".unlocked_abilities.walk_on_mountain") = true;
             move_player(f, g, first_cell_of(f, "mountain"));
         }},
        {"the player inside the temple, able to enter it",
         [&](json& f, const SmallGame& g) {
             at(f, player + ".unlocked_abilities.enter_temple") = true;
             move_player(f, g, first_cell_of(f, "templeInside"));
         }},
        {"the player on the desert, every ability unlocked",
         [&](json& f, const SmallGame& g) {
             set_abilities(f, player, true);
             move_player(f, g, first_cell_of(f, "desert"));
         }},
        {"three held things that need no hand, with one hand",
         [&](json& f, const SmallGame& g) {
             set_own_hands(f, g, 1);
             json& held = at(f, player + ".holding");
             at(held, "[0].neededHands") = 0;
             held.push_back(held[0]);
             held.push_back(held[0]);
         }},
        {"colours as the terminal names them",
         [](json& f, const SmallGame& g) {
             at(f, g.floorThing.path + ".displayColor") = "light red";
             at(f, g.creature.path + ".displayColor") = "#FF8800";
             at(f, g.weapon.path + ".displayColor") = "darkest gray";
         }},
        // Stolen from it and given back, the thing takes its own room again.
        {"a trader holding what it asks for, needing more hands than it has once its gift is "
         "given",
         [](json& f, const SmallGame& g) {
             trader_at_its_asking_step(f, g, 3)["holding"].push_back(offering(f, g));
         }},
        {"the top of the maximum and hands, most of them added by the upgrade",
         [&](json& f, const SmallGame& g) {
             at(f, g.upgrade.path + ".maxHealth") = UPGRADE_HEALTH.high;
             at(f, g.upgrade.path + ".number_of_hands") = HANDS_OF_A_THING.high;
             at(f, player + ".maxHealth") = BASE_MAX_HEALTH.high + UPGRADE_HEALTH.high;
             at(f, player + ".number_of_hands") = BASE_HANDS.high + HANDS_OF_A_THING.high;
         }},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        json file = game.file();
        one.change(file, game);
        EXPECT_EQ(refusal(file), "");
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
    const std::vector<RefusedCase> cases = {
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
    expect_refused(cases);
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

// A name read from a save is shown as written, brackets and all, never read as markup: in the
// zone's listing, looked at, taken, and a being's (not the first of its zone) attacked. Each
// line is played in a game continued afresh, and the screen must show the name whole.
TEST(SaveFormat, NamesReadFromASaveAreShownAsWritten) {
    // Short enough that no message wraps them.
    const std::string thingName = "[color=red]R[";
    const std::string beingName = "[/color]Bicho]";
    const std::string zoneName = "[color=blue]una z[";
    struct ShownCase {
        std::string line;
        std::string name;
    };
    const std::vector<ShownCase> cases = {
        {"mirar", thingName},         {"mirar", beingName},       {"mirar rojo", thingName},
        {"coger rojo", thingName},    {"mirar bicho", beingName}, {"atacar bicho", beingName},
        {"mirar al norte", zoneName},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.line + " shows " + one.name);
        TempGameDir dir;
        testSupport::ExitTrap trap;
        HeadlessSession session;
        {
            World world("spanish");
            ASSERT_TRUE(save(world.currentMap, world.generalSettings, world.terminalSettings,
                             world.textBuffer));
        }
        json file = json::parse(read_bytes(SAVEFILE).value());
        json& start = at(file, cell(1, 2));
        json thing = at(file, small_game().floorThing.path);
        thing["name"]["noun"] = thingName;
        thing["keywords"] = {"rojo"};
        thing["isHoldable"] = true;
        thing["neededHands"] = 0;
        start["hasItems"].push_back(thing);
        json being = at(file, small_game().creature.path);
        being["name"]["noun"] = beingName;
        being["keywords"] = {"bicho"};
        being["attitude"] = "passive";
        json& beings = start["hasCreatures"];
        beings.insert(beings.begin(), being);
        beings.insert(beings.begin(), being);
        beings[0]["name"]["noun"] = "Otro";
        beings[0]["keywords"] = {"otro"};
        at(file, cell(1, 1))["name"] = zoneName;
        write_bytes(SAVEFILE, file.dump(1, '\t'));

        game::GameState state;
        prepared(state, "spanish");
        // The whole text area on screen, as in the game's window.
        cellterm::set("window: size=" + state.terminalSettings.windowWidth + "x" +
                      state.terminalSettings.windowHeight);
        continue_and_play(state, session, {one.line});
        // What the line showed: the rows below the last that echoes it.
        std::string after;
        const int width = std::stoi(state.terminalSettings.windowWidth);
        const int height = std::stoi(state.terminalSettings.windowHeight);
        for (int y = 0; y < height; ++y) {
            const std::string row = session.text(0, y, width);
            if (row.find(one.line + " ") != std::string::npos &&
                row.find_last_not_of(' ') == row.find(one.line) + one.line.size() - 1)
                after.clear();
            else
                after += row + "\n";
        }
        EXPECT_NE(after.find(one.name), std::string::npos) << session.dump();
    }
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
        // Able to walk there, as a castaway who stands there is.
        for (const auto ability : classes::UnlockedAbilities::keys)
            *world.player->unlocked_abilities.find(ability) = true;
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
