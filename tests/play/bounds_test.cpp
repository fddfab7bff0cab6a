// A game loaded from a save holding the saved numbers at the ends of their ranges, then played
// a few hundred turns of chance: attacks both ways, moves, thefts and deaths. Every sum and
// difference the game makes of those numbers runs under the sanitizers, which stop the test
// at the first that overflows an int.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "game.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "textUtils.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/specialScreens.hpp"

namespace {

using cellterm::testing::HeadlessSession;
using cellterm::testing::ReadCall;
using cellterm::testing::ScriptExhausted;
using json = nlohmann::ordered_json;

constexpr int TURNS = 300;

// The ends of the ranges a save may hold.
constexpr int STAT_LOW = -1000, STAT_HIGH = 1000;
constexpr int MAX_HEALTH_LOW = 1, MAX_HEALTH_HIGH = 1'000'000;
constexpr int UPGRADE_HEALTH_LOW = 0, UPGRADE_HEALTH_HIGH = 1000;
constexpr int HANDS_HIGH = 100;
constexpr int COUNTER_HIGH = 1'000'000;

// Which end the castaway's numbers stand at; its foes' always stand at the ends that hurt it.
enum class Castaway { strongest, weakest };

void set_stats(json& entity, int value) {
    for (const char* key : {"power", "defense", "skill", "perception"}) entity[key] = value;
}

// The save of a new game made into one at the ends of the ranges. The castaway holds a weapon
// and has an upgrade installed, both taken from where they lay, every number of theirs and of
// every zone's modifiers at one end; every counter is at the top; every creature strikes with
// the most power a save holds and has the least defence, and the least health against the
// strongest castaway, the most against the weakest. The castaway may go anywhere but into the
// Temple (whose ending would close the game).
json at_the_ends(json file, Castaway castaway) {
    const bool strong = castaway == Castaway::strongest;
    const int stat = strong ? STAT_HIGH : STAT_LOW;
    json* player = nullptr;
    json weapon, upgrade;
    for (auto& column : file["currentMap"]["zone_map"])
        for (auto& place : column) {
            for (const char* key : {"powerMod", "defenseMod", "skillMod", "perceptionMod"})
                place[key] = stat;
            auto& floor = place["hasItems"];
            for (std::size_t i = 0; i < floor.size(); ++i) {
                json& thing = floor[i];
                if ((thing["kind"] == "weapon" && weapon.is_null()) ||
                    (thing["kind"] == "upgrade" && upgrade.is_null())) {
                    (thing["kind"] == "weapon" ? weapon : upgrade) = thing;
                    floor.erase(i--);
                }
            }
            for (auto& being : place["hasCreatures"]) {
                if (being["kind"] == "player") player = &being;
                if (being["kind"] != "creature") continue;
                being["power"] = STAT_HIGH;
                being["defense"] = STAT_LOW;
                being["maxHealth"] = being["health"] = strong ? MAX_HEALTH_LOW : MAX_HEALTH_HIGH;
            }
        }
    EXPECT_TRUE(player && !weapon.is_null() && !upgrade.is_null());
    set_stats(*player, stat);
    (*player)["maxHealth"] = (*player)["health"] = strong ? MAX_HEALTH_HIGH : MAX_HEALTH_LOW;
    (*player)["number_of_hands"] = HANDS_HIGH;
    set_stats(weapon, stat);
    (*player)["holding"].push_back(weapon);
    set_stats(upgrade, stat);
    upgrade["maxHealth"] = strong ? UPGRADE_HEALTH_HIGH : UPGRADE_HEALTH_LOW;
    upgrade["number_of_hands"] = strong ? HANDS_HIGH : 0;
    (*player)["upgrades"].push_back(upgrade);
    for (auto& [ability, unlocked] : (*player)["unlocked_abilities"].items())
        unlocked = ability != "enter_temple";
    for (auto& [name, count] : file["generalSettings"]["statistics"].items()) count = COUNTER_HIGH;
    return file;
}

// Commands a player would type, drawn by chance: mostly attacks on the beings at hand and
// moves, now and then a thing taken or stolen or a look around.
class ChancePlayer {
  public:
    explicit ChancePlayer(std::uint64_t seed) : random_(seed) {}

    std::string line(const classes::zone& here) {
        std::vector<std::string> beings, things, held;
        for (const auto& thing : *here.hasItems) things.push_back(lower(thing->name.noun));
        for (const auto& being : *here.hasCreatures) {
            if (being->kind() == "player") continue;
            beings.push_back(lower(being->name.noun));
            for (const auto& thing : being->holding) held.push_back(lower(thing->name.noun));
        }
        const int roll = pick(10);
        if (roll < 4 && !beings.empty()) return "atacar " + from(beings);
        if (roll == 4 && !things.empty()) return "coger " + from(things);
        if (roll == 5 && !held.empty()) return "robar " + from(held);
        if (roll == 6) return "mirar";
        return from({"n", "s", "e", "o"});
    }

  private:
    static std::string lower(const std::string& noun) { return textUtils::lower(noun); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string from(const std::vector<std::string>& list) {
        return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
    }

    std::mt19937_64 random_;
};

struct Played {
    int typed = 0;
    int deaths = 0;
    int moves = 0;
    int creaturesKilled = 0;  // above the saved counter
};

Played play_at_the_ends(Castaway castaway, std::uint64_t seed) {
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    game::GameState state;
    state.terminalSettings = testSupport::settings_in("spanish");
    testSupport::small_text_window(state.terminalSettings);
    state.generalSettings.randomSource = platform::make_seeded_random_source(seed);
    cellterm::set("window: size=" + state.terminalSettings.windowWidth + "x" +
                  state.terminalSettings.windowHeight);
    specialScreens::new_game(state);

    // The game saved, set at the ends, and loaded back: the save must take every one of them.
    const json file = at_the_ends(
        json::parse(saveSystem::encode_savegame(state.currentMap, state.generalSettings)),
        castaway);
    std::string why;
    auto saved = saveSystem::decode_savegame(file.dump(), &why);
    EXPECT_TRUE(saved) << why;
    if (!saved) return {};
    saveSystem::put_saved_game(std::move(*saved), state.currentZone, state.currentMap,
                               state.generalSettings, state.terminalSettings, state.textBuffer);
    // The game saves before every move; a name the game refuses makes those saves fail at
    // once, which keeps the run quick.
    state.generalSettings.savefile_name = "no/save";

    terminalManager::TextBuffer goOn;
    localization::spec_scre_ask_if_continue_1(state.terminalSettings, goOn);
    Played played;
    ChancePlayer player(seed);
    classes::Coordinates last = state.generalSettings.player_coordinates;
    session.on_read([&](const ReadCall&, HeadlessSession& s) {
        if (state.generalSettings.player_coordinates != last) ++played.moves;
        last = state.generalSettings.player_coordinates;
        if (!state.textBuffer.empty() && state.textBuffer.back() == goOn.back()) {
            ++played.deaths;
            s.line("sí");
        } else if (played.typed < TURNS) {
            ++played.typed;
            s.line(player.line(state.currentZone));
        }
        // Past the last command nothing is typed, and the next read ends the run.
    });
    EXPECT_THROW(game::run_rounds(state), ScriptExhausted);
    played.creaturesKilled = state.generalSettings.statistics.creatures_killed - COUNTER_HIGH;
    ::testing::Test::RecordProperty("deaths", played.deaths);
    ::testing::Test::RecordProperty("moves", played.moves);
    ::testing::Test::RecordProperty("creatures_killed", played.creaturesKilled);
    return played;
}

// The castaway at the top of every range, its weapon, upgrade and every zone's modifiers with
// it: it kills what it strikes and the counters rise past their saved top.
TEST(AtTheEnds, TheStrongestCastawayFightsAndWalksWithoutOverflowing) {
    const Played played = play_at_the_ends(Castaway::strongest, 20261215);
    EXPECT_EQ(played.typed, TURNS);
    EXPECT_GT(played.moves, 10);
    EXPECT_GT(played.creaturesKilled, 0);
}

// The castaway at the bottom of every range, its foes at the top: it falls again and again.
TEST(AtTheEnds, TheWeakestCastawayFallsAndGoesOnWithoutOverflowing) {
    const Played played = play_at_the_ends(Castaway::weakest, 20261216);
    EXPECT_EQ(played.typed, TURNS);
    EXPECT_GT(played.moves, 10);
    EXPECT_GT(played.deaths, 0);
}

}  // namespace
