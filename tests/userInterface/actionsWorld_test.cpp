// Stealing, moving, fleeing and talking, played on a freshly built island.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/localization.hpp"

namespace actions {
namespace {

namespace fs = std::filesystem;
using cellterm::testing::HeadlessSession;
using classes::Coordinates;
using testSupport::BoundRandom;
using testSupport::ExitCalled;
using testSupport::Shown;
using testSupport::shown_by;
using testSupport::World;
using Show = std::function<void(TextBuffer&)>;

// The save test expects the player of a fresh World to stand here; EAST_OF_START is one step
// further along the first coordinate.
constexpr Coordinates START{1, 2};
constexpr Coordinates EAST_OF_START{2, 2};

// Joins several expected messages into one Show that writes them, in order, into the same buffer.
Show in_order(std::vector<Show> steps) {
    return [steps = std::move(steps)](TextBuffer& tb) {
        for (const auto& step : steps) step(tb);
    };
}

// A plain being of the given values, at full health with two free hands.
std::shared_ptr<classes::creature> being(int power, int defense, int skill, int perception,
                                         const std::string& attitude) {
    // Health 10 and 2 hands; the arguments after the first follow the parameters in order.
    auto b =
        std::make_shared<classes::creature>(10, power, defense, skill, perception, 2, attitude);
    b->name = {"Bicho", "el", "un", "o", "del", "él", "al"};
    b->keywords = {"bicho"};
    return b;
}

// Answers `pick` to its first draw and the low bound after; remembers the first bounds.
class FirstPick : public platform::RandomSource {
  public:
    explicit FirstPick(int pick) : pick_(pick) {}
    // The first call records its bounds and answers the pick, clamped into them (a pick of 5 with
    // bounds 0 to 1 gives 1). Every later call answers its low bound.
    int uniform_int(int low, int high) override {
        if (firstBounds) return low;
        firstBounds = {low, high};
        return std::clamp(pick_, low, high);
    }
    // Stays empty until the first draw.
    std::optional<std::pair<int, int>> firstBounds;

  private:
    int pick_;
};

class WorldActions : public ::testing::Test {
  protected:
    explicit WorldActions(const std::string& lang = "spanish") : world(lang) {
        // The save folder must exist because go and flee save the game as part of the move.
        fs::create_directories(dir.save_folder());
    }

    // Members are built in this order, so the temporary game folder and the session exist before
    // the world is built.
    testSupport::TempGameDir dir;
    HeadlessSession session;
    World world;

    const TerminalSettings& ts() const { return world.terminalSettings; }
    classes::zone& zone(Coordinates c) { return world.zone_at(c.first, c.second); }
    classes::CreatureList& beings_here() { return *world.currentZone.hasCreatures; }

    // Puts a being in the player's zone, before the player.
    template <typename T>
    std::shared_ptr<T> add_here(std::shared_ptr<T> b) {
        // Inserted at the front, so the player stays the last entry and this being takes index 0.
        beings_here().insert(beings_here().begin(), b);
        return b;
    }
    void give(classes::creatureBase& holder, const classes::ItemPtr& thing) {
        holder.holding.push_back(thing);
        // Recounts the free hands after the push, so the hand counts the tests compare stay right.
        holder.updateFreeHands();
    }
    // Looked up on every call, because add_here shifts the player's place in the list.
    int player_index() { return entityChecks::get_player(world.currentZone)->index; }

    void go_to(Coordinates to, std::string_view direction) {
        go(ts(), world.textBuffer, world.currentZone, world.currentMap, world.generalSettings, to,
           world.player, player_index(), direction);
    }
    void flee_to(Coordinates to, std::string_view direction) {
        // The hostile beings are searched at the moment of the flight, so anger set just before
        // counts.
        const auto hostile = entityChecks::search_agressive_creatures(world.currentZone);
        flee(ts(), world.textBuffer, world.currentZone, world.currentMap, world.generalSettings, to,
             world.player, player_index(), direction, hostile.agressive_creatures);
    }
    // Records the text and the pauses that show produces, for comparison with an expected Shown.
    Shown shown(const Show& show) { return shown_by(session, show); }

    // What arriving at `to` shows: its description, and what is there besides the player.
    Show arrival(Coordinates to, std::string direction) {
        // The zone is read only when the Show runs, after the move, so its contents are those the
        // player finds there.
        return [this, to, direction](TextBuffer& tb) {
            const classes::zone& z = zone(to);
            const std::string contents = entityChecks::list_entities_in_zone(ts(), z);
            // With nothing else there, act_go_1 gives only the description; otherwise act_go_2
            // appends the list.
            if (contents.empty()) {
                localization::act_go_1(ts(), tb, direction, z.description);
            } else {
                localization::act_go_2(ts(), tb, direction, z.description, contents);
            }
        };
    }
};

// ---------------------------------------------------------------- stealing

enum class StealMsg { unnoticed, noticed, caught, shrugged };

struct TheftCase {
    const char* name;
    // Positive means the player is ahead. The table below shows the rules: more than 5 ahead goes
    // unnoticed, 1 to 5 ahead succeeds but angers, and 0 or behind fails and angers. A passive
    // owner never angers.
    int margin;  // the player's skill minus the owner's
    const char* attitude;
    bool ownerAgressiveBefore;
    bool succeeds;
    StealMsg message;
    bool ownerAgressiveAfter;
};

class Theft : public WorldActions, public ::testing::WithParamInterface<TheftCase> {};

TEST_P(Theft, SkillAgainstSkillDecidesTheOutcomeAndTheOwnersTemper) {
    const TheftCase& c = GetParam();
    // The owner's skill is set from the player's so that the player is exactly margin ahead.
    const int S = world.player->get_stats(world.currentZone).skill;
    auto owner = add_here(being(3, 3, S - c.margin, 1, c.attitude));
    owner->isAgressive = c.ownerAgressiveBefore;
    auto stick = itemData::gen_stick(ts());
    give(*owner, stick);

    const Shown result = shown([&](TextBuffer& tb) {
        // Index 0 is the owner's place after add_here put it first.
        steal(ts(), tb, world.currentZone, stick, 0, *owner, *world.player, "itemInOtherHands");
    });

    EXPECT_EQ(owner->isAgressive, c.ownerAgressiveAfter);
    const auto& mine = world.player->holding;
    EXPECT_EQ(std::count(mine.begin(), mine.end(), stick), c.succeeds ? 1 : 0);
    EXPECT_EQ(owner->holding.empty(), c.succeeds);
    // Hand counts move with the stick: the thief loses its needed hands and the owner gets them
    // back only on success.
    EXPECT_EQ(world.player->number_of_free_hands,
              world.player->number_of_hands - (c.succeeds ? stick->neededHands : 0));
    EXPECT_EQ(owner->number_of_free_hands,
              owner->number_of_hands - (c.succeeds ? 0 : stick->neededHands));

    // The attempt's line, about four seconds of dots on it, then the outcome.
    const auto outcome = [&](TextBuffer& tb) {
        // Each message kind maps to one act_steal entry.
        switch (c.message) {
            case StealMsg::unnoticed:
                return localization::act_steal_2(ts(), tb, *stick, *owner);
            case StealMsg::noticed:
                return localization::act_steal_3(ts(), tb, *stick, *owner);
            case StealMsg::caught:
                return localization::act_steal_4(ts(), tb, *stick, *owner);
            case StealMsg::shrugged:
                return localization::act_steal_5(ts(), tb, *stick, *owner);
        }
    };
    EXPECT_EQ(result,
              shown(in_order(
                  {[&](TextBuffer& tb) { localization::act_steal_1(ts(), tb, *stick, *owner); },
                   [&](TextBuffer& tb) { terminalManager::display_loading_dots_inline(ts(), tb); },
                   outcome})));
    // The dots pause at least four times for one turn delay each.
    EXPECT_GE(std::count(result.delays.begin(), result.delays.end(), ts().turnDelay), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Stealing, Theft,
    ::testing::Values(
        TheftCase{"MoreThanFiveAheadGoesUnnoticed", 6, "neutral", false, true, StealMsg::unnoticed,
                  false},
        TheftCase{"UnnoticedLeavesAnAngryOwnerAngry", 6, "violent", true, true, StealMsg::unnoticed,
                  true},
        TheftCase{"FiveAheadIsNoticed", 5, "neutral", false, true, StealMsg::noticed, true},
        TheftCase{"OneAheadIsNoticed", 1, "neutral", false, true, StealMsg::noticed, true},
        TheftCase{"APassiveOwnerNoticesWithoutAnger", 5, "passive", false, true,
                  StealMsg::unnoticed, false},
        TheftCase{"EqualSkillsFail", 0, "neutral", false, false, StealMsg::caught, true},
        TheftCase{"EqualSkillsFailWithAPassiveOwner", 0, "passive", false, false,
                  StealMsg::shrugged, false},
        TheftCase{"AViolentOwnerCatchesThePlayer", -3, "violent", true, false, StealMsg::caught,
                  true},
        TheftCase{"FarBehindWithAPassiveOwner", -4, "passive", false, false, StealMsg::shrugged,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A skilled weapon in hand or a zone that sharpens the hands turns an even match into a
// (noticed) theft.
struct BoostCase {
    const char* name;
    bool weaponInHand;
    int zoneSkillMod;
};

// With equal bare skills the theft would fail. One point more, from the weapon or the zone, makes
// it succeed but be noticed.
class TheftBoost : public WorldActions, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(TheftBoost, TheThiefsWeaponsAndTheZoneCountForItsSkill) {
    const int bareSkill = world.player->get_stats(world.currentZone).skill;
    auto owner = add_here(being(3, 3, bareSkill, 1, "neutral"));
    auto stick = itemData::gen_stick(ts());
    give(*owner, stick);
    if (GetParam().weaponInHand) {
        auto blade = std::make_shared<classes::weapon>(1, 1, 0, 0, 1, 0);
        blade->name = {"Navaja", "la", "una", "a", "de la", "ella", "a la"};
        give(*world.player, blade);
    }
    // The zone's skill modifier counts in the thief's stats for this zone.
    world.currentZone.skillMod += GetParam().zoneSkillMod;

    steal(ts(), world.textBuffer, world.currentZone, stick, 0, *owner, *world.player,
          "itemInOtherHands");

    EXPECT_TRUE(owner->holding.empty());
    EXPECT_EQ(world.player->holding.back(), stick);
    EXPECT_TRUE(owner->isAgressive);  // one point ahead is noticed
}

INSTANTIATE_TEST_SUITE_P(Stealing, TheftBoost,
                         ::testing::Values(BoostCase{"SkilledWeaponInHand", true, 0},
                                           BoostCase{"ZoneSkillModifier", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldActions, AStolenWeaponCountsForTheThiefAndNoLongerForTheOwner) {
    // Skill -10 puts the player far ahead, so the theft succeeds unnoticed.
    auto owner = add_here(being(3, 3, -10, 1, "neutral"));
    auto sword = std::make_shared<classes::weapon>(2, 1, 4, 1, 0, 2);
    sword->name = {"Espada", "la", "una", "a", "de la", "ella", "a la"};
    give(*owner, itemData::gen_stick(ts()));
    give(*owner, sword);
    const classes::Stats ownerBefore = owner->get_stats(world.currentZone);
    const classes::Stats mineBefore = world.player->get_stats(world.currentZone);

    // Index 1 is the sword's place in the owner's hands, after the stick.
    steal(ts(), world.textBuffer, world.currentZone, sword, 1, *owner, *world.player,
          "weaponInOtherHands");

    const classes::Stats ownerAfter = owner->get_stats(world.currentZone);
    const classes::Stats mineAfter = world.player->get_stats(world.currentZone);
    // A held weapon's stats count for its holder: the sword adds 4 power and 2 perception to
    // whoever holds it.
    EXPECT_EQ(ownerAfter.power, ownerBefore.power - 4);
    EXPECT_EQ(ownerAfter.perception, ownerBefore.perception - 2);
    EXPECT_EQ(mineAfter.power, mineBefore.power + 4);
    EXPECT_EQ(mineAfter.perception, mineBefore.perception + 2);
    // The stick it also held stays where it was.
    ASSERT_EQ(owner->holding.size(), 1u);
    // A new stick has the same noun, so the name identifies the one left behind.
    EXPECT_EQ(owner->holding[0]->name.noun, itemData::gen_stick(ts())->name.noun);
}

TEST_F(WorldActions, AStolenUpgradeIsInstalledAtOnceEvenWithFullHands) {
    const int S = world.player->get_stats(world.currentZone).skill;
    // Six ahead: unnoticed, so the owner stays calm, as checked below.
    auto owner = add_here(being(3, 3, S - 6, 1, "neutral"));
    auto shield = upgradeData::gen_radShield(ts());
    give(*owner, itemData::gen_stick(ts()));
    give(*owner, shield);
    give(*world.player, itemData::gen_stick(ts()));
    give(*world.player, itemData::gen_stick(ts()));
    // The player's hands are full, yet the upgrade still goes in.
    ASSERT_EQ(world.player->number_of_free_hands, 0);
    const int maxHealthBefore = world.player->maxHealth;
    const int healthBefore = world.player->health;

    const Shown result = shown([&](TextBuffer& tb) {
        steal(ts(), tb, world.currentZone, shield, 1, *owner, *world.player, "upgradeInOtherHands");
    });

    ASSERT_EQ(world.player->upgrades.size(), 1u);
    EXPECT_EQ(world.player->upgrades[0], shield);
    EXPECT_EQ(world.player->holding.size(), 2u);  // never held
    EXPECT_TRUE(*world.player->unlocked_abilities.find(shield->ability));
    // Both the maximum and the current health rise by the shield's maxHealth.
    EXPECT_EQ(world.player->maxHealth, maxHealthBefore + shield->maxHealth);
    EXPECT_EQ(world.player->health, healthBefore + shield->maxHealth);
    ASSERT_EQ(owner->holding.size(), 1u);
    EXPECT_NE(owner->holding[0], shield);
    EXPECT_EQ(owner->number_of_free_hands, owner->number_of_hands - owner->holding[0]->neededHands);
    EXPECT_FALSE(owner->isAgressive);
    // The take-upgrade message follows the unnoticed one, with no message about hands.
    EXPECT_EQ(result,
              shown(in_order(
                  {[&](TextBuffer& tb) { localization::act_steal_1(ts(), tb, *shield, *owner); },
                   [&](TextBuffer& tb) { terminalManager::display_loading_dots_inline(ts(), tb); },
                   [&](TextBuffer& tb) { localization::act_steal_2(ts(), tb, *shield, *owner); },
                   [&](TextBuffer& tb) { localization::act_take_upgrade_1(ts(), tb, *shield); }})));
}

// ---------------------------------------------------------------- moving

TEST_F(WorldActions, LeavingHealsAndCalmsTheBeingsLeftAndPutsThePlayerLastInTheNewZone) {
    auto angered = add_here(being(3, 3, 3, 1, "neutral"));
    auto wild = add_here(being(3, 3, 3, 1, "violent"));
    auto meek = add_here(being(3, 3, 3, 1, "passive"));
    // All three are hurt to 2 health so the heal on leaving shows. The neutral and the passive
    // ones are also angered, while the violent one keeps its own anger.
    for (auto& b : {angered, wild, meek}) b->health = 2;
    angered->isAgressive = true;
    meek->isAgressive = true;
    world.player->health = 4;
    classes::zone& left = zone(START);
    classes::zone& reached = zone(EAST_OF_START);
    // A being already in the zone reached, to check that the player is put after it.
    reached.hasCreatures->push_back(being(1, 1, 1, 1, "passive"));
    const std::size_t beingsThere = reached.hasCreatures->size();

    const Shown result = shown([&](TextBuffer& tb) {
        go(ts(), tb, world.currentZone, world.currentMap, world.generalSettings, EAST_OF_START,
           world.player, player_index(), "este");
    });

    // Every being left behind is healed to full. Calm comes back to the neutral and the passive
    // ones, but not to the violent one.
    for (auto& b : {angered, wild, meek}) EXPECT_EQ(b->health, b->maxHealth);
    EXPECT_FALSE(angered->isAgressive);
    EXPECT_TRUE(wild->isAgressive);
    EXPECT_FALSE(meek->isAgressive);
    EXPECT_EQ(world.player->health, 4);  // moving heals no one but those left behind

    EXPECT_EQ(world.generalSettings.player_coordinates, EAST_OF_START);
    EXPECT_EQ(std::count(left.hasCreatures->begin(), left.hasCreatures->end(), world.player), 0);
    ASSERT_EQ(reached.hasCreatures->size(), beingsThere + 1);
    EXPECT_EQ(reached.hasCreatures->back(), world.player);
    // The current zone is the island's zone under the player, its lists the very same.
    EXPECT_EQ(world.currentZone.hasCreatures, reached.hasCreatures);
    EXPECT_EQ(world.currentZone.hasItems, reached.hasItems);
    EXPECT_EQ(world.currentZone.description, reached.description);
    // Entering another zone asks for the turn list to be rebuilt.
    EXPECT_TRUE(world.generalSettings.should_restart_turn_list);
    EXPECT_EQ(result, shown(arrival(EAST_OF_START, "este")));
}

struct ArrivalCase {
    const char* lang;
    const char* direction;
    bool somethingThere;
};

class Arrival : public WorldActions, public ::testing::WithParamInterface<ArrivalCase> {
  protected:
    // The fixture's language comes from the parameter, so the fixture world is built in it.
    Arrival() : WorldActions(GetParam().lang) {}
};

TEST_P(Arrival, TellsTheZoneAndWhatElseIsThere) {
    const ArrivalCase& c = GetParam();
    classes::zone& reached = zone(EAST_OF_START);
    // The zone reached is emptied so it holds nothing, or just one stick.
    reached.hasItems->clear();
    reached.hasCreatures->clear();
    if (c.somethingThere) reached.hasItems->push_back(itemData::gen_stick(ts()));

    const Shown result = shown([&](TextBuffer& tb) {
        go(ts(), tb, world.currentZone, world.currentMap, world.generalSettings, EAST_OF_START,
           world.player, player_index(), c.direction);
    });

    // The player itself is not listed among what is there.
    EXPECT_EQ(result, shown([&](TextBuffer& tb) {
                  if (c.somethingThere) {
                      localization::act_go_2(ts(), tb, c.direction, reached.description,
                                             entityChecks::list_entities_in_zone(ts(), reached));
                  } else {
                      localization::act_go_1(ts(), tb, c.direction, reached.description);
                  }
              }));
}

INSTANTIATE_TEST_SUITE_P(
    Moving, Arrival,
    ::testing::Values(ArrivalCase{"spanish", "este", false}, ArrivalCase{"spanish", "este", true},
                      ArrivalCase{"english", "east", false}, ArrivalCase{"english", "east", true}),
    [](const auto& info) {
        // Names a case by its language and by whether something is there.
        return std::string(info.param.lang) + (info.param.somethingThere ? "Company" : "Alone");
    });

// The save comes first: the file holds the game as the move began.
class SaveOnMove : public WorldActions, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveOnMove, TheFileHoldsTheZoneLeftAsItWas) {
    const bool fleeing = GetParam();
    // The first being in the starting zone is expected to be a character, used as a witness of the
    // save.
    auto keeper = std::dynamic_pointer_cast<classes::npc>(beings_here().front());
    ASSERT_TRUE(keeper);
    keeper->health = 2;
    if (fleeing) {
        // An even match on perception and a feeble blow: the flight costs one point.
        const classes::Stats mine = world.player->get_stats(world.currentZone);
        // Attacker power is the player's defence minus 6, with equal perception.
        add_here(being(mine.defense - 6, 0, 0, mine.perception, "violent"));
        world.generalSettings.randomSource = std::make_shared<BoundRandom>(BoundRandom::Bound::low);
        flee_to(EAST_OF_START, "este");
    } else {
        go_to(EAST_OF_START, "este");
    }
    EXPECT_EQ(keeper->health, keeper->maxHealth);
    // Taken after the move, so a flight's blow is included.
    const int healthAfterFlight = world.player->health;

    // A second World reading the save written during the move.
    World later("spanish");
    ASSERT_EQ(later.load_saved_game(), saveSystem::LoadResult::loaded);
    EXPECT_EQ(later.generalSettings.player_coordinates, START);
    const auto savedPlayer = entityChecks::get_player_noindex(later.currentZone);
    ASSERT_TRUE(savedPlayer);
    // When fleeing, the saved player already carries the blow's loss, so the blow comes before the
    // save.
    EXPECT_EQ(savedPlayer->health, healthAfterFlight);
    const auto& savedBeings = *later.zone_at(START.first, START.second).hasCreatures;
    // Matched by noun, since the loaded beings are new objects.
    const auto savedKeeper =
        std::find_if(savedBeings.begin(), savedBeings.end(),
                     [&](const auto& b) { return b->name.noun == keeper->name.noun; });
    ASSERT_NE(savedKeeper, savedBeings.end());
    EXPECT_EQ((*savedKeeper)->health, 2);  // saved before it was healed
}

INSTANTIATE_TEST_SUITE_P(Moving, SaveOnMove, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fleeing" : "Walking"; });

TEST_F(WorldActions, AFailedSaveIsReportedAndTheMoveGoesOn) {
    // Where the save folder should be stands a file: nothing can be saved.
    fs::remove_all(dir.save_folder());
    // A plain file now stands at the folder's path.
    testSupport::write_bytes(dir.save_folder(), "not a folder");

    const Shown result = shown([&](TextBuffer& tb) {
        go(ts(), tb, world.currentZone, world.currentMap, world.generalSettings, EAST_OF_START,
           world.player, player_index(), "este");
    });

    EXPECT_EQ(world.generalSettings.player_coordinates, EAST_OF_START);
    EXPECT_EQ(zone(EAST_OF_START).hasCreatures->back(), world.player);
    // The error message comes first, then the ordinary arrival: the move is completed as if the
    // save had worked.
    EXPECT_EQ(result, shown(in_order({[&](TextBuffer& tb) {
                                          terminalManager::display_text_in_terminal(
                                              ts(), tb,
                                              "Error: no se ha podido guardar la partida en "
                                              "gameData/save (no es una carpeta). La partida "
                                              "guardada anterior, si la hay, sigue intacta.");
                                      },
                                      arrival(EAST_OF_START, "este")})));
}

TEST_F(WorldActions, EnteringTheGoddessRoomPlaysTheEndingAndNeverComesBack) {
    constexpr Coordinates BEFORE_ROOM{10, 2};
    constexpr Coordinates ROOM{11, 2};
    ASSERT_TRUE(zone(ROOM).has_special_screen);
    // The castaway stands at the door with every ability, as one who walked there does.
    for (const auto ability : classes::UnlockedAbilities::keys)
        *world.player->unlocked_abilities.find(ability) = true;
    world.place_player_at(BEFORE_ROOM.first, BEFORE_ROOM.second);
    // The ending's question, then the closing word.
    session.line("n").line("quit");
    // While the trap lives, the game's exit arrives as an ExitCalled exception carrying the
    // status, caught below.
    testSupport::ExitTrap trap;

    try {
        go_to(ROOM, "este");
        // Reached only if go returned normally instead of exiting.
        FAIL() << "the game went on after the ending";
    } catch (const ExitCalled& exit) {
        EXPECT_EQ(exit.status, 0);
    }

    EXPECT_EQ(world.generalSettings.player_coordinates, ROOM);
    EXPECT_EQ(zone(ROOM).hasCreatures->back(), world.player);
    EXPECT_EQ(world.currentZone.hasCreatures, zone(ROOM).hasCreatures);
    EXPECT_TRUE(world.generalSettings.should_restart_turn_list);
    // Nothing is saved after the move: a continued game starts before the room.
    World later("spanish");
    ASSERT_EQ(later.load_saved_game(), saveSystem::LoadResult::loaded);
    EXPECT_EQ(later.generalSettings.player_coordinates, BEFORE_ROOM);
}

// ---------------------------------------------------------------- fleeing

enum class FleeMsg { badly, onePoint, points, unscathed };

struct FleeCase {
    const char* name;
    int health;
    // Negative means the player's senses are keener, which gives a free escape.
    int perceptionGap;  // the attacker's perception minus the player's
    int powerGap;       // the attacker's power minus the player's defence
    int healthAfter;
    FleeMsg message;
    int damageShown;
};

class Flight : public WorldActions, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(Flight, OneBlowAtMostThenTheMoveAndNeverBelowOneHealth) {
    const FleeCase& c = GetParam();
    auto source = std::make_shared<BoundRandom>(BoundRandom::Bound::low);
    world.generalSettings.randomSource = source;
    const classes::Stats mine = world.player->get_stats(world.currentZone);
    // The attacker's power and perception are set by the case's gaps from the player's stats, with
    // defence and skill at 0.
    auto attacker = add_here(
        being(mine.defense + c.powerGap, 0, 0, mine.perception + c.perceptionGap, "neutral"));
    attacker->isAgressive = true;
    // Hurt so that the heal on leaving is visible.
    attacker->health = 3;
    world.player->health = c.health;

    const Shown result = shown([&](TextBuffer& tb) {
        const auto hostile = entityChecks::search_agressive_creatures(world.currentZone);
        flee(ts(), tb, world.currentZone, world.currentMap, world.generalSettings, EAST_OF_START,
             world.player, player_index(), "este", hostile.agressive_creatures);
    });

    EXPECT_EQ(world.player->health, c.healthAfter);
    // Whatever happened, the player got away, and the attacker stayed behind healed and calm.
    EXPECT_EQ(world.generalSettings.player_coordinates, EAST_OF_START);
    EXPECT_EQ(zone(EAST_OF_START).hasCreatures->back(), world.player);
    EXPECT_EQ(attacker->health, attacker->maxHealth);
    EXPECT_FALSE(attacker->isAgressive);
    if (c.message == FleeMsg::unscathed) {
        EXPECT_EQ(source->draws(), 1);  // the choice of attacker alone: no blow was rolled
    }

    // Each message kind maps to one act_flee entry, followed by the arrival.
    const Show blow = [&](TextBuffer& tb) {
        switch (c.message) {
            case FleeMsg::badly:
                return localization::act_flee_1(ts(), tb, *attacker);
            case FleeMsg::onePoint:
                return localization::act_flee_2(ts(), tb, *attacker, c.damageShown);
            case FleeMsg::points:
                return localization::act_flee_3(ts(), tb, *attacker, c.damageShown);
            case FleeMsg::unscathed:
                return localization::act_flee_4(ts(), tb, *attacker);
        }
    };
    EXPECT_EQ(result, shown(in_order({blow, arrival(EAST_OF_START, "este")})));
}

INSTANTIATE_TEST_SUITE_P(
    Fleeing, Flight,
    ::testing::Values(FleeCase{"KeenerSensesEscapeFree", 10, -1, 8, 10, FleeMsg::unscathed, 0},
                      FleeCase{"AtOneHealthAlwaysFree", 1, 3, 8, 1, FleeMsg::unscathed, 0},
                      FleeCase{"EqualSensesAndAHarmlessBlowStillCostOne", 10, 0, -3, 9,
                               FleeMsg::onePoint, 1},
                      FleeCase{"AFeebleAttackerCostsOne", 10, 2, -8, 9, FleeMsg::onePoint, 1},
                      FleeCase{"AHitOfOne", 10, 0, 1, 9, FleeMsg::onePoint, 1},
                      FleeCase{"AHitOfOneAtTwoHealth", 2, 0, 1, 1, FleeMsg::onePoint, 1},
                      FleeCase{"AHitOfTwo", 10, 0, 2, 8, FleeMsg::points, 2},
                      FleeCase{"AHitOfThreeAtFourHealth", 4, 0, 3, 1, FleeMsg::points, 3},
                      FleeCase{"AHitOfThreeAtThreeHealthLeavesOne", 3, 0, 3, 1, FleeMsg::badly, 0},
                      FleeCase{"AHitOfFiveAtThreeHealthLeavesOne", 3, 0, 5, 1, FleeMsg::badly, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Of several hostile beings, chance picks the one that acts.
class FlightAttacker : public WorldActions, public ::testing::WithParamInterface<int> {};

TEST_P(FlightAttacker, ChanceChoosesOneOfTheHostileBeings) {
    const classes::Stats mine = world.player->get_stats(world.currentZone);
    // The second in the zone's order is slow (a free escape); the first is as quick as the
    // player and feeble (a point lost).
    auto slow = add_here(being(0, 0, 0, mine.perception - 1, "violent"));
    auto quick = add_here(being(mine.defense - 6, 0, 0, mine.perception, "violent"));
    auto source = std::make_shared<FirstPick>(GetParam());
    world.generalSettings.randomSource = source;

    flee_to(EAST_OF_START, "este");

    ASSERT_TRUE(source->firstBounds.has_value());
    // The first draw picks among the two hostile beings, from index 0 to 1.
    EXPECT_EQ(*source->firstBounds, (std::pair<int, int>{0, 1}));
    // A pick of 0 gives the quick one, which costs 1 point; a pick of 1 gives the slow one, which
    // lets the player go.
    EXPECT_EQ(world.player->health, world.player->maxHealth - (GetParam() == 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Fleeing, FlightAttacker, ::testing::Values(0, 1), [](const auto& info) {
    return info.param == 0 ? "QuickOneStrikes" : "SlowOneLetsGo";
});

// ---------------------------------------------------------------- talking

TEST_F(WorldActions, TalkingRunsEachCharactersOwnWayOfTalking) {
    // Each character's talk is run on the same world, so changes pile up across the calls below.
    const auto talk_to = [&](const std::shared_ptr<classes::npc>& who) {
        talk(ts(), world.textBuffer, who, world.currentZone, world.generalSettings,
             world.currentMap);
    };
    const auto at_action_step = [&](std::shared_ptr<classes::npc> who) {
        // One talk short of the step where the character acts, so the next talk triggers its
        // action.
        who->dialogueCounter = who->talk_times_for_action - 1;
        return add_here(who);
    };

    auto keeper = add_here(npcData::gen_lightkeeper(ts()));
    talk_to(keeper);
    // A first talk moves the counter from 0 to 1.
    EXPECT_EQ(keeper->dialogueCounter, 1);

    auto thief = at_action_step(npcData::gen_thief(ts()));
    auto lamp = itemData::gen_oilLamp(ts());
    give(*world.player, lamp);
    talk_to(thief);
    // The thief's action takes the lamp from the player into its own hands.
    EXPECT_EQ(thief->holding.back(), lamp);

    auto hermit = at_action_step(npcData::gen_hermit(ts()));
    auto engine = upgradeData::gen_antigrav(ts());
    give(*hermit, engine);
    talk_to(hermit);
    // The hermit's action puts the engine it held down in the zone.
    EXPECT_EQ(world.currentZone.hasItems->back(), engine);

    auto doctor = at_action_step(npcData::gen_doctor_1(ts()));
    world.player->health = 3;
    talk_to(doctor);
    EXPECT_EQ(world.player->health, world.player->maxHealth);

    auto artist = at_action_step(npcData::gen_artist(ts()));
    // The zone the artist reveals; after the talk, its icon on the map is at level 1.
    const auto [x, y] = artist->zone_to_discover.value();
    talk_to(artist);
    EXPECT_EQ(world.currentMap.icon_map.at(x).at(y).level, 1);

    // A way of talking the game doesn't know: silence, and nothing changes.
    auto odd = add_here(npcData::gen_lightkeeper(ts()));
    // A type the talk doesn't handle: it writes no text, adds no pauses and leaves the counter
    // alone.
    odd->dialogueType = 7;
    const std::size_t linesBefore = world.textBuffer.size();
    const auto delaysBefore = session.delays().size();
    talk_to(odd);
    EXPECT_EQ(odd->dialogueCounter, 0);
    EXPECT_EQ(world.textBuffer.size(), linesBefore);
    EXPECT_EQ(session.delays().size(), delaysBefore);
}

// A character's place in its talk belongs to it for the whole game.
TEST_F(WorldActions, TheDialogueCounterSurvivesAngerLeavingAndComingBack) {
    auto shield = upgradeData::gen_radShield(ts());
    auto thief = add_here(npcData::gen_thief(ts()));
    give(*thief, shield);
    const auto talk_to_thief = [&](TextBuffer& tb) {
        talk(ts(), tb, thief, world.currentZone, world.generalSettings, world.currentMap);
    };
    talk_to_thief(world.textBuffer);
    talk_to_thief(world.textBuffer);
    // Two talks bring the counter to 3.
    ASSERT_EQ(thief->dialogueCounter, 3);

    // Caught stealing its shield: it turns hostile.
    ASSERT_LE(world.player->get_stats(world.currentZone).skill,
              thief->get_stats(world.currentZone).skill);
    steal(ts(), world.textBuffer, world.currentZone, shield, 0, *thief, *world.player,
          "upgradeInOtherHands");
    ASSERT_TRUE(thief->isAgressive);
    // A low source for the flight's draws.
    world.generalSettings.randomSource = std::make_shared<BoundRandom>(BoundRandom::Bound::low);
    flee_to(EAST_OF_START, "este");
    // Fleeing leaves the thief behind, healed and calmed; walking back west brings the player to
    // it again.
    go_to(START, "oeste");

    EXPECT_FALSE(thief->isAgressive);
    EXPECT_EQ(thief->dialogueCounter, 3);
    // The next talk goes on at entry 3 of its dialogue list, as if nothing had happened in
    // between.
    EXPECT_EQ(shown(talk_to_thief), shown([&](TextBuffer& tb) {
                  localization::dial_general(ts(), tb, *thief, thief->dialogueList.at(3));
              }));
}

}  // namespace
}  // namespace actions
