// A game loaded from a save holding the saved numbers at the ends of their ranges, then played
// a few hundred turns of chance: attacks both ways, moves, thefts and deaths. Every sum and
// difference the game makes of those numbers runs under the sanitizers, which stop the test
// at the first that overflows an int.
//
// And a game loaded from a save at the top of what a save holds, played one step past it
// (an upgrade taken, a zone entered, a being killed, a thing dropped), saved and continued: what
// the game writes, it loads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "game.hpp"
#include "saveLimits.hpp"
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
using namespace saveLimits;

constexpr int TURNS = 300;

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
    const int stat = strong ? STAT.high : STAT.low;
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
                being["power"] = STAT.high;
                being["defense"] = STAT.low;
                being["maxHealth"] = being["health"] =
                    strong ? BASE_MAX_HEALTH.low : BASE_MAX_HEALTH.high;
            }
        }
    EXPECT_TRUE(player && !weapon.is_null() && !upgrade.is_null());
    set_stats(*player, stat);
    // The maximum and the hands at their tops: the most a being has, and the most an upgrade
    // adds (the weakest castaway's adds nothing).
    (*player)["maxHealth"] = (*player)["health"] =
        strong ? BASE_MAX_HEALTH.high + UPGRADE_HEALTH.high : BASE_MAX_HEALTH.low;
    (*player)["number_of_hands"] = BASE_HANDS.high + (strong ? HANDS_OF_A_THING.high : 0);
    set_stats(weapon, stat);
    (*player)["holding"].push_back(weapon);
    set_stats(upgrade, stat);
    upgrade["maxHealth"] = strong ? UPGRADE_HEALTH.high : UPGRADE_HEALTH.low;
    upgrade["number_of_hands"] = strong ? HANDS_OF_A_THING.high : HANDS_OF_A_THING.low;
    (*player)["upgrades"].push_back(upgrade);
    for (auto& [ability, unlocked] : (*player)["unlocked_abilities"].items())
        unlocked = ability != "enter_temple";
    for (auto& [name, count] : file["generalSettings"]["statistics"].items()) count = COUNTER.high;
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
    int creaturesKilled = 0;
};

// The creatures on the island.
int creatures_on(const classes::terrainMap& island) {
    int count = 0;
    for (const auto& column : island.zone_map)
        for (const auto& place : column)
            for (const auto& being : *place->hasCreatures) count += being->kind() == "creature";
    return count;
}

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
    const int creaturesBefore = creatures_on(state.currentMap);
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
    played.creaturesKilled = creaturesBefore - creatures_on(state.currentMap);
    // The counters stay at their top.
    EXPECT_EQ(state.generalSettings.statistics.creatures_killed, COUNTER.high);
    ::testing::Test::RecordProperty("deaths", played.deaths);
    ::testing::Test::RecordProperty("moves", played.moves);
    ::testing::Test::RecordProperty("creatures_killed", played.creaturesKilled);
    return played;
}

// The castaway at the top of every range, its weapon, upgrade and every zone's modifiers with
// it: it kills what it strikes, and the counters, saved at their top, stay there.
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

// ---------------------------------------------------------------- one step past the top

// The start zone and the castaway, last of its beings, in a save's JSON.
json& start_zone(json& file) {
    return file["currentMap"]["zone_map"][1][2];
}
json& castaway_in(json& file) {
    return start_zone(file)["hasCreatures"].back();
}

// Takes out of the island the first thing, or being, of `kind` lying outside the start zone.
json take_first(json& file, const std::string& list, std::string_view kind) {
    for (std::size_t x = 0; x < 13; ++x)
        for (std::size_t y = 0; y < 10; ++y) {
            if (x == 1 && y == 2) continue;
            json& entities = file["currentMap"]["zone_map"][x][y][list];
            for (std::size_t i = 0; i < entities.size(); ++i)
                if (entities[i]["kind"] == kind) {
                    json taken = entities[i];
                    entities.erase(i);
                    return taken;
                }
        }
    ADD_FAILURE() << "no " << kind << " on the island";
    return json::object();
}

// A being of `kind` put in the start zone, before the castaway, to be killed with one blow:
// no health to spare and no defence, the castaway at the top of power. Typed as "victima".
json& victim_in(json& file, std::string_view kind) {
    json being = take_first(file, "hasCreatures", kind);
    being["health"] = 1;
    being["defense"] = STAT.low;
    being["keywords"] = json::array({"victima"});
    castaway_in(file)["power"] = STAT.high;
    json& beings = start_zone(file)["hasCreatures"];
    beings.insert(beings.end() - 1, being);
    return beings[beings.size() - 2];
}

// An upgrade laid first on the start zone's floor; the castaway takes it as "mejora".
json& upgrade_on_the_floor(json& file) {
    json upgrade = take_first(file, "hasItems", "upgrade");
    upgrade["name"]["noun"] = "mejora";
    json& floor = start_zone(file)["hasItems"];
    floor.insert(floor.begin(), upgrade);
    return floor[0];
}

std::size_t entities_in(const json& list) {
    std::size_t count = 0;
    for (const json& entity : list) {
        ++count;
        for (const char* inner : {"holding", "inventory", "upgrades"})
            if (entity.contains(inner)) count += entities_in(entity[inner]);
    }
    return count;
}

// The things and beings of the island.
std::size_t entities_on(const json& file) {
    std::size_t count = 0;
    for (const auto& column : file["currentMap"]["zone_map"])
        for (const auto& place : column)
            count += entities_in(place["hasItems"]) + entities_in(place["hasCreatures"]);
    return count;
}

// How far a refusal of the file's totals goes past them: "... 8390123 bytes of texts, more
// than a save's 8388608" gives 1515.
std::size_t excess_of(const std::string& refusal) {
    const std::size_t turns = refusal.find("turns), ");
    if (turns == std::string::npos) return 0;
    const std::size_t count = std::stoul(refusal.substr(turns + 8));
    const std::size_t total = std::stoul(refusal.substr(refusal.rfind(' ') + 1));
    return count - total;
}

// Things laid on the empty floor of (12, 0), each with a description of `bytes` letters and
// `keywords` keywords of one letter, as many as take the file past the totals with what play
// adds (and not past them as it stands, which the first reading would refuse without saying by
// how much); then letters of the last descriptions, or keywords of the last things, taken off
// until the file is at them exactly.
void fill_to_the_totals(json& file, std::size_t bytes, std::size_t keywords) {
    json thing = take_first(file, "hasItems", "item");
    thing["description"] = std::string(bytes, 'a');
    thing["keywords"] = json::array();
    for (std::size_t i = 0; i < keywords; ++i) thing["keywords"].push_back("a");
    json& floor = file["currentMap"]["zone_map"][12][0]["hasItems"];
    std::string why;
    for (std::size_t batch = 256; batch > 0;) {
        for (std::size_t i = 0; i < batch; ++i) floor.push_back(thing);
        if (saveSystem::decode_savegame(file.dump(), &why)) continue;
        if (excess_of(why) > 0) break;
        for (std::size_t i = 0; i < batch; ++i) floor.erase(floor.size() - 1);
        batch /= 2;
    }
    for (std::size_t excess = excess_of(why); excess > 0; excess = excess_of(why)) {
        for (std::size_t i = floor.size(); i-- > 0 && excess > 0;) {
            json& list = bytes > 0 ? floor[i]["description"] : floor[i]["keywords"];
            const std::size_t cut = std::min(excess, list.size());
            if (bytes > 0) {
                list = list.get<std::string>().substr(0, list.size() - cut);
            } else {
                for (std::size_t k = 0; k < cut; ++k) list.erase(list.size() - 1);
            }
            excess -= cut;
        }
        if (saveSystem::decode_savegame(file.dump(), &why)) return;
    }
    ADD_FAILURE() << "the file was refused for another reason: " << why;
}

// A save at the top of what it holds, the lines that take the game one step past it, and
// what the game then holds, saved and continued.
struct PastTheTop {
    const char* what;
    std::string lang;
    std::function<void(json&)> toTheTop;
    std::vector<std::string> lines;
    std::function<void(const json& before, const saveSystem::SavedGame&)> check;
};

const classes::player& castaway_of(const saveSystem::SavedGame& game) {
    const auto [x, y] = game.settings.player_coordinates;
    const auto& beings =
        *game.currentMap.zone_map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
             ->hasCreatures;
    return static_cast<const classes::player&>(*beings.back());
}

const classes::ItemList& start_floor(const saveSystem::SavedGame& game) {
    return *game.currentMap.zone_map[1][2]->hasItems;
}

// A corpse on the start zone's floor, or nothing.
const classes::itemBase* corpse_of(const saveSystem::SavedGame& game) {
    for (const auto& thing : start_floor(game))
        if (thing->kind() == "item" && !thing->isHoldable && thing->mass == 1 &&
            (thing->name.noun.starts_with("cadáver") || thing->name.noun.ends_with(" corpse")))
            return thing.get();
    return nullptr;
}

void top_counters(json& file) {
    for (auto& [name, count] : file["generalSettings"]["statistics"].items()) count = COUNTER.high;
}

// Every counter at its top, then a being of `kind` killed: its counter stays at the top.
PastTheTop counters_at_the_top_then_killed(const char* kind, const char* counter) {
    return {kind,
            "spanish",
            [=](json& file) {
                top_counters(file);
                victim_in(file, kind);
            },
            {"atacar victima"},
            [=](const json&, const saveSystem::SavedGame& game) {
                EXPECT_NE(corpse_of(game), nullptr) << "the victim was killed";
                const int* count = game.settings.statistics.find(counter);
                ASSERT_NE(count, nullptr);
                EXPECT_EQ(*count, COUNTER.high);
            }};
}

std::vector<PastTheTop> past_the_top_cases() {
    return {
        {"the most maximum health a being has, then an upgrade taken",
         "spanish",
         [](json& file) {
             json& castaway = castaway_in(file);
             castaway["maxHealth"] = castaway["health"] = BASE_MAX_HEALTH.high;
             upgrade_on_the_floor(file)["maxHealth"] = UPGRADE_HEALTH.high;
         },
         {"coger mejora"},
         [](const json&, const saveSystem::SavedGame& game) {
             const classes::player& castaway = castaway_of(game);
             ASSERT_EQ(castaway.upgrades.size(), 1u);
             EXPECT_EQ(castaway.maxHealth, BASE_MAX_HEALTH.high + UPGRADE_HEALTH.high);
             EXPECT_EQ(castaway.health, BASE_MAX_HEALTH.high + UPGRADE_HEALTH.high);
         }},
        {"the most hands a being has, then an upgrade taken",
         "spanish",
         [](json& file) {
             castaway_in(file)["number_of_hands"] = BASE_HANDS.high;
             upgrade_on_the_floor(file)["number_of_hands"] = HANDS_OF_A_THING.high;
         },
         {"coger mejora"},
         [](const json&, const saveSystem::SavedGame& game) {
             const classes::player& castaway = castaway_of(game);
             EXPECT_EQ(castaway.number_of_hands, BASE_HANDS.high + HANDS_OF_A_THING.high);
             EXPECT_EQ(castaway.number_of_free_hands, castaway.number_of_hands);
         }},
        {"every counter at its top, then a zone entered and others uncovered",
         "spanish",
         top_counters,
         {"e"},
         [](const json& before, const saveSystem::SavedGame& game) {
             EXPECT_EQ(game.settings.player_coordinates, (classes::Coordinates{2, 2}));
             EXPECT_LT(before["currentMap"]["icon_map"][2][2]["level"], 2);
             EXPECT_EQ(game.currentMap.icon_map[2][2].level, 2) << "visited";
             EXPECT_EQ(before["currentMap"]["icon_map"][3][1]["level"], 0);
             EXPECT_GE(game.currentMap.icon_map[3][1].level, 1) << "discovered";
             EXPECT_EQ(game.settings.statistics.zones_visited, COUNTER.high);
             EXPECT_EQ(game.settings.statistics.zones_discovered, COUNTER.high);
         }},
        counters_at_the_top_then_killed("creature", "creatures killed"),
        counters_at_the_top_then_killed("npc", "npcs killed"),
        {"a being of the most keywords, killed in English",
         "english",
         [](json& file) {
             json& victim = victim_in(file, "creature");
             victim["keywords"] = json::array({"victima"});
             while (victim["keywords"].size() < MAX_BEING_KEYWORDS) {
                 std::string keyword = "k";
                 keyword += std::to_string(victim["keywords"].size());
                 victim["keywords"].push_back(keyword);
             }
         },
         {"attack victima"},
         [](const json&, const saveSystem::SavedGame& game) {
             const classes::itemBase* corpse = corpse_of(game);
             ASSERT_NE(corpse, nullptr);
             EXPECT_EQ(corpse->keywords.size(), MAX_KEYWORDS);
         }},
        {"a being of the longest noun and ofThe, killed in Spanish",
         "spanish",
         [](json& file) {
             json& victim = victim_in(file, "creature");
             victim["name"]["noun"] = std::string(MAX_BEING_NAME_BYTES, 'n');
             victim["name"]["ofThe"] = std::string(MAX_SHORT_FORM_BYTES, 'd');
         },
         {"atacar victima"},
         [](const json&, const saveSystem::SavedGame& game) {
             const classes::itemBase* corpse = corpse_of(game);
             ASSERT_NE(corpse, nullptr);
             EXPECT_EQ(corpse->name.noun.size(), MAX_TEXT_BYTES);
         }},
        {"a zone holding every thing of the island but one, then that one dropped",
         "spanish",
         [](json& file) {
             json thing = take_first(file, "hasItems", "weapon");
             thing["name"]["noun"] = "palo";
             castaway_in(file)["holding"].push_back(thing);
             json& floor = start_zone(file)["hasItems"];
             thing["name"]["noun"] = "piedra";
             for (std::size_t n = entities_on(file); n < MAX_ENTITIES; ++n) floor.push_back(thing);
         },
         {"soltar palo"},
         [](const json& before, const saveSystem::SavedGame& game) {
             EXPECT_EQ(start_floor(game).size(),
                       before["currentMap"]["zone_map"][1][2]["hasItems"].size() + 1);
             EXPECT_EQ(start_floor(game).back()->name.noun, "palo");
         }},
        {"every thing of the island but one installed, then that one taken",
         "spanish",
         [](json& file) {
             json& floorUpgrade = upgrade_on_the_floor(file);
             json installed = floorUpgrade;
             installed["maxHealth"] = installed["number_of_hands"] = 0;
             json& upgrades = castaway_in(file)["upgrades"];
             for (std::size_t n = entities_on(file); n < MAX_ENTITIES; ++n)
                 upgrades.push_back(installed);
         },
         {"coger mejora"},
         [](const json& before, const saveSystem::SavedGame& game) {
             const json& castaway = before["currentMap"]["zone_map"][1][2]["hasCreatures"].back();
             EXPECT_EQ(castaway_of(game).upgrades.size(), castaway["upgrades"].size() + 1);
         }},
        // In English, whose corpse repeats each keyword most often.
        {"the texts of the file at their total with what play adds, then a being killed",
         "english",
         [](json& file) {
             json& victim = victim_in(file, "creature");
             for (std::size_t i = 1; i < MAX_BEING_KEYWORDS; ++i)
                 victim["keywords"].push_back(std::string(MAX_BEING_NAME_BYTES - 4, 'k') +
                                              std::to_string(i));
             fill_to_the_totals(file, MAX_TEXT_BYTES, 0);
         },
         {"attack victima"},
         [](const json&, const saveSystem::SavedGame& game) {
             EXPECT_NE(corpse_of(game), nullptr);
         }},
        {"the values of the file at their total with what play adds, then a being killed",
         "english",
         [](json& file) {
             json& victim = victim_in(file, "creature");
             while (victim["keywords"].size() < MAX_BEING_KEYWORDS)
                 victim["keywords"].push_back("k");
             fill_to_the_totals(file, 0, MAX_KEYWORDS);
         },
         {"attack victima"},
         [](const json&, const saveSystem::SavedGame& game) {
             EXPECT_NE(corpse_of(game), nullptr);
         }},
    };
}

// The save at the top loads; continued, played one step past the top through the game's own
// commands and saved, it is continued again with what play made of it.
void play_past_the_top(const PastTheTop& one) {
    {
        testSupport::TempGameDir dir;
        testSupport::ExitTrap trap;
        HeadlessSession session;
        json file;
        {
            testSupport::World world(one.lang);
            file =
                json::parse(saveSystem::encode_savegame(world.currentMap, world.generalSettings));
        }
        one.toTheTop(file);
        std::string why;
        ASSERT_TRUE(saveSystem::decode_savegame(file.dump(), &why)) << why;
        std::filesystem::create_directories(dir.save_folder());
        testSupport::write_bytes(dir.save_folder() / "savefile1.dat", file.dump(1, '\t'));

        game::GameState state;
        state.terminalSettings = testSupport::settings_in(one.lang);
        state.terminalSettings.textBufferSize = 200;
        state.generalSettings.selected_language = one.lang;
        specialScreens::continue_game(state);
        for (const std::string& line : one.lines) session.line(line);
        session.line(one.lang == "english" ? "save" : "guardar");
        EXPECT_THROW(game::run_rounds(state), ScriptExhausted);

        const std::string written =
            testSupport::read_bytes(dir.save_folder() / "savefile1.dat").value_or("");
        const saveSystem::SaveRead read = saveSystem::read_save(state.generalSettings);
        ASSERT_EQ(read.result, saveSystem::LoadResult::loaded)
            << (saveSystem::decode_savegame(written, &why), why);
        one.check(file, *read.game);
    }
}

TEST(AtTheTopSlow, EachStepPastTheTopIsSavedAndContinued) {
    for (const PastTheTop& one : past_the_top_cases()) {
        SCOPED_TRACE(one.what);
        play_past_the_top(one);
    }
}

}  // namespace
