// A game loaded from a save holding the saved numbers at the ends of their ranges, then played
// a few hundred turns of chance: attacks both ways, moves, thefts and deaths. Every sum and
// difference the game makes of those numbers runs under the sanitizers, which stop the test
// at the first that overflows an int.
//
// And a game loaded from a save at the top of what a save holds, played one step past it
// (an upgrade taken or stolen, a zone entered, a being killed, a thing dropped, a book read, a
// trade, a talk through every way of talking, a flight, a death), saved and continued: what
// the game writes, it loads again. Where the step past the top is a world no game reaches,
// reading refuses it before it is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "dialogue.hpp"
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
constexpr const char* start_zone_path = "currentMap.zone_map[1][2]";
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
    std::string what;
    std::string lang;
    std::function<void(json&)> toTheTop;
    std::vector<std::string> lines;
    std::function<void(const json& before, const saveSystem::SavedGame&)> check;
    // For a world one step past what a game reaches: where reading refuses it. Should reading
    // take it after all, it is played as any other, and what the game saves must load.
    std::string refusedAt = "";
};

void PrintTo(const PastTheTop& one, std::ostream* out) {
    *out << one.what;
}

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

// Takes out of the island the first being outside the start zone that `wanted` picks.
json take_first_being(json& file, const std::function<bool(const json&)>& wanted) {
    for (std::size_t x = 0; x < 13; ++x)
        for (std::size_t y = 0; y < 10; ++y) {
            if (x == 1 && y == 2) continue;
            json& beings = file["currentMap"]["zone_map"][x][y]["hasCreatures"];
            for (std::size_t i = 0; i < beings.size(); ++i)
                if (wanted(beings[i])) {
                    json taken = beings[i];
                    beings.erase(i);
                    return taken;
                }
        }
    ADD_FAILURE() << "no such being on the island";
    return json::object();
}

// Picks a character of the way of talking `type`.
std::function<bool(const json&)> talking(int type) {
    return [type](const json& b) { return b.value("dialogueType", -1) == type; };
}

// Puts `being` in the start zone, after the beings there and before the castaway, known by
// `keyword`.
json& put_before_the_castaway(json& file, json being, const std::string& keyword) {
    being["keywords"] = json::array({keyword});
    json& beings = start_zone(file)["hasCreatures"];
    beings.insert(beings.end() - 1, being);
    return beings[beings.size() - 2];
}

// A thing of the island's, renamed `noun` and needing `hands`.
json a_thing(json& file, const std::string& noun, int hands) {
    json thing = take_first(file, "hasItems", "item");
    thing["name"]["noun"] = noun;
    thing["keywords"] = json::array();
    thing["isHoldable"] = true;
    thing["neededHands"] = hands;
    return thing;
}

// A trader in the start zone, one talk from its trade, whose hands are full: its gift ("regalo",
// one hand) and one thing more. It asks for "ofrenda", which the castaway holds, needing
// `offered` hands.
void trader_with_full_hands(json& file, int offered) {
    json trader = take_first_being(file, talking(1));
    const int t = trader["talk_times_for_action"];
    trader["dialogueCounter"] = t - 1;
    trader["wanted_item"] = "ofrenda";
    trader["gift_item"] = "regalo";
    trader["holding"] = json::array({a_thing(file, "regalo", 1), a_thing(file, "fardo", 1)});
    trader["number_of_hands"] = trader["number_of_free_hands"] = 2;
    put_before_the_castaway(file, trader, "comerciante");
    json& castaway = castaway_in(file);
    castaway["holding"] = json::array({a_thing(file, "ofrenda", offered)});
    castaway["number_of_hands"] = 4;
}

// The castaway one blow from death, an angry creature beside it that strikes with the most
// power a save holds.
void one_blow_from_death(json& file) {
    json killer = take_first(file, "hasCreatures", "creature");
    killer["power"] = STAT.high;
    killer["isAgressive"] = true;
    put_before_the_castaway(file, killer, "verdugo");
    json& castaway = castaway_in(file);
    castaway["health"] = 1;
    castaway["defense"] = STAT.low;
}

void unlock_all_but_the_temple(json& file) {
    for (auto& [ability, unlocked] : castaway_in(file)["unlocked_abilities"].items())
        unlocked = ability != "enter_temple";
}

// The first cell whose zone is of `terrain`, with no screen.
json first_cell_of(const json& file, std::string_view terrain) {
    const json& zones = file["currentMap"]["zone_map"];
    for (std::size_t x = 0; x < zones.size(); ++x)
        for (std::size_t y = 0; y < zones[x].size(); ++y)
            if (zones[x][y]["terrain"] == terrain && !zones[x][y]["has_special_screen"])
                return json::array({x, y});
    ADD_FAILURE() << "no cell of " << terrain;
    return json::array({0, 0});
}

const classes::npc& character_known_as(const saveSystem::SavedGame& game,
                                       const std::string& keyword) {
    for (const auto& being : *game.currentMap.zone_map[1][2]->hasCreatures)
        if (!being->keywords.empty() && being->keywords[0] == keyword)
            return dynamic_cast<const classes::npc&>(*being);
    ADD_FAILURE() << "no " << keyword << " in the start zone";
    static const classes::npc none(1, 0, 0, 0, 0, 0, "", 0, 0);
    return none;
}

void top_counters(json& file) {
    for (auto& [name, count] : file["generalSettings"]["statistics"].items()) count = COUNTER.high;
}

// Every counter at its top, then a being of `kind` killed: its counter stays at the top.
PastTheTop counters_at_the_top_then_killed(const char* kind, const char* counter) {
    return {std::string("every counter at its top, then a ") + kind + " killed",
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
        {"a book read with the books read at the top",
         "spanish",
         [](json& file) {
             top_counters(file);
             unlock_all_but_the_temple(file);
             json book = take_first(file, "hasItems", "book");
             book["name"]["noun"] = "libro";
             book["has_been_read"] = false;
             start_zone(file)["hasItems"].push_back(book);
         },
         {"leer libro"},
         [](const json&, const saveSystem::SavedGame& game) {
             const auto& floor = start_floor(game);
             const auto book = std::find_if(floor.begin(), floor.end(),
                                            [](const auto& t) { return t->name.noun == "libro"; });
             ASSERT_NE(book, floor.end());
             EXPECT_TRUE(static_cast<const classes::book&>(**book).has_been_read);
             EXPECT_EQ(game.settings.statistics.books_read, COUNTER.high);
         }},
        {"the castaway's hands full, then a thing taken and one stolen",
         "spanish",
         [](json& file) {
             json& castaway = castaway_in(file);
             castaway["holding"] = json::array({a_thing(file, "palo", 1)});
             castaway["number_of_hands"] = 1;
             castaway["skill"] = STAT.high;
             start_zone(file)["hasItems"].push_back(a_thing(file, "piedra", 1));
             json owner = take_first(file, "hasCreatures", "creature");
             owner["skill"] = STAT.low;
             owner["isAgressive"] = false;
             owner["holding"] = json::array({a_thing(file, "joya", 1)});
             owner["number_of_hands"] = 1;
             put_before_the_castaway(file, owner, "dueño");
         },
         {"coger piedra", "robar joya"},
         [](const json&, const saveSystem::SavedGame& game) {
             const classes::player& castaway = castaway_of(game);
             ASSERT_EQ(castaway.holding.size(), 1u);
             EXPECT_EQ(castaway.holding[0]->name.noun, "palo");
             EXPECT_EQ(castaway.number_of_free_hands, 0);
         }},
        {"the most maximum health and hands a being has, then an upgrade stolen",
         "spanish",
         [](json& file) {
             json& castaway = castaway_in(file);
             castaway["maxHealth"] = castaway["health"] = BASE_MAX_HEALTH.high;
             castaway["number_of_hands"] = BASE_HANDS.high;
             castaway["skill"] = STAT.high;
             json upgrade = take_first(file, "hasItems", "upgrade");
             upgrade["name"]["noun"] = "mejora";
             upgrade["maxHealth"] = UPGRADE_HEALTH.high;
             upgrade["number_of_hands"] = HANDS_OF_A_THING.high;
             json owner = take_first(file, "hasCreatures", "creature");
             owner["skill"] = STAT.low;
             owner["isAgressive"] = false;
             owner["number_of_hands"] = BASE_HANDS.high;
             owner["holding"] = json::array({upgrade});
             put_before_the_castaway(file, owner, "dueño");
         },
         {"robar mejora"},
         [](const json&, const saveSystem::SavedGame& game) {
             const classes::player& castaway = castaway_of(game);
             ASSERT_EQ(castaway.upgrades.size(), 1u);
             EXPECT_EQ(castaway.maxHealth, BASE_MAX_HEALTH.high + UPGRADE_HEALTH.high);
             EXPECT_EQ(castaway.number_of_hands, BASE_HANDS.high + HANDS_OF_A_THING.high);
         }},
        {"a character of each way of talking with the fewest lines it needs, talked through",
         "spanish",
         [](json& file) {
             json& icons = file["currentMap"]["icon_map"];
             json unseen;
             for (std::size_t x = 0; x < icons.size() && unseen.is_null(); ++x)
                 for (std::size_t y = 0; y < icons[x].size() && unseen.is_null(); ++y)
                     if (icons[x][y]["level"] == 0) unseen = json::array({x, y});
             for (int type = 0; type <= 4; ++type) {
                 json one = take_first_being(file, talking(type));
                 const int t = 2;
                 one["talk_times_for_action"] = t;
                 one["dialogueList"] = json::array();
                 for (std::size_t i = 0; i < dialogue::lines_needed(type, t); ++i)
                     one["dialogueList"].push_back("línea " + std::to_string(i));
                 one["dialogueCounter"] = 0;
                 one["isAgressive"] = false;
                 if (type == 4) one["zone_to_discover"] = unseen;
                 put_before_the_castaway(file, one, "charla" + std::to_string(type));
             }
             json& castaway = castaway_in(file);
             castaway["health"] = castaway["maxHealth"].get<int>() - 1;  // for the healer
         },
         [] {
             // Each talked to two times more than its step: through its lines, its deed and
             // its last lines.
             std::vector<std::string> lines;
             for (int type = 0; type <= 4; ++type)
                 for (int talk = 0; talk < 2 + 2; ++talk)
                     lines.push_back("hablar con charla" + std::to_string(type));
             return lines;
         }(),
         [](const json&, const saveSystem::SavedGame& game) {
             for (int type : {0, 2, 4}) {
                 const classes::npc& one =
                     character_known_as(game, "charla" + std::to_string(type));
                 EXPECT_EQ(one.dialogueCounter, static_cast<int>(one.dialogueList.size()) - 1)
                     << "way of talking " << type << " at its last line";
             }
             const auto [x, y] = *character_known_as(game, "charla4").zone_to_discover;
             EXPECT_EQ(
                 game.currentMap.icon_map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                     .level,
                 1)
                 << "marked on the map";
             EXPECT_EQ(castaway_of(game).health, castaway_of(game).maxHealth) << "healed";
         }},
        {"an angry being at the top of power, then a flight",
         "spanish",
         [](json& file) {
             one_blow_from_death(file);
             // Enough health for one of its blows, not for two.
             json& castaway = castaway_in(file);
             castaway["maxHealth"] = castaway["health"] = 3 * STAT.high;
             castaway["perception"] = STAT.low;
         },
         {"huir este"},
         [](const json&, const saveSystem::SavedGame& game) {
             EXPECT_EQ(game.settings.player_coordinates, (classes::Coordinates{2, 2}));
             EXPECT_GE(castaway_of(game).health, 1) << "a flight never takes the last point";
         }},
        {"a death, waking on the respawn cell of walkable ground the most abilities allow",
         "spanish",
         [](json& file) {
             unlock_all_but_the_temple(file);
             file["generalSettings"]["respawn_coordinates"] = first_cell_of(file, "desert");
             one_blow_from_death(file);
         },
         {"mirar", "sí"},
         [](const json& before, const saveSystem::SavedGame& game) {
             const json& respawn = before["generalSettings"]["respawn_coordinates"];
             EXPECT_EQ(game.settings.player_coordinates,
                       (classes::Coordinates{respawn[0], respawn[1]}));
             EXPECT_EQ(castaway_of(game).health, castaway_of(game).maxHealth);
         }},
        {"a death, the respawn cell's zone running its screen on entering",
         "spanish",
         [](json& file) {
             const json& respawn = file["generalSettings"]["respawn_coordinates"];
             json& zone = file["currentMap"]["zone_map"][respawn[0].get<std::size_t>()]
                              [respawn[1].get<std::size_t>()];
             zone["has_special_screen"] = true;
             zone["associated_special_screen"] = "enter_goddess_room";
             one_blow_from_death(file);
         },
         {"mirar", "sí"},
         [](const json&, const saveSystem::SavedGame&) {},
         "generalSettings.respawn_coordinates"},
        {"a trade into hands full but for the gift, the offering needing as many",
         "spanish",
         [](json& file) { trader_with_full_hands(file, 1); },
         {"hablar con comerciante"},
         [](const json&, const saveSystem::SavedGame& game) {
             const classes::npc& trader = character_known_as(game, "comerciante");
             ASSERT_EQ(trader.holding.size(), 2u);
             EXPECT_EQ(trader.holding.back()->name.noun, "ofrenda");
             EXPECT_EQ(trader.number_of_free_hands, 0);
             EXPECT_TRUE(castaway_of(game).holding.empty());
         }},
        {"a trade into hands full but for the gift, the offering needing one more",
         "spanish",
         [](json& file) { trader_with_full_hands(file, 2); },
         {"hablar con comerciante"},
         [](const json&, const saveSystem::SavedGame&) {},
         std::string(start_zone_path) + ".hasCreatures"},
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
        const bool taken = saveSystem::decode_savegame(file.dump(), &why).has_value();
        if (one.refusedAt.empty()) {
            ASSERT_TRUE(taken) << why;
        } else {
            EXPECT_FALSE(taken) << "no game reaches this world";
            if (!taken) {
                EXPECT_TRUE(why.starts_with(one.refusedAt)) << why;
                return;
            }
        }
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
        const saveSystem::SaveRead read =
            saveSystem::read_save(state.generalSettings, saveSystem::AfterAFailure::aNewGameBegins);
        ASSERT_EQ(read.result, saveSystem::LoadResult::loaded)
            << (saveSystem::decode_savegame(written, &why), why);
        one.check(file, *read.game);
    }
}

// Each step is a case of its own, so that the slow ones run side by side.
class StepPastTheTopSlow : public ::testing::TestWithParam<PastTheTop> {};

TEST_P(StepPastTheTopSlow, IsSavedAndContinued) {
    SCOPED_TRACE(GetParam().what);
    play_past_the_top(GetParam());
}

// "a book read with ..." is named "ABookReadWith...".
std::string case_name(const ::testing::TestParamInfo<PastTheTop>& info) {
    std::string name;
    bool start = true;
    for (const char c : info.param.what) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            start = true;
            continue;
        }
        name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        start = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(AtTheTop, StepPastTheTopSlow, ::testing::ValuesIn(past_the_top_cases()),
                         case_name);

}  // namespace
