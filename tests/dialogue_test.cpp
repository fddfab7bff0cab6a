/*
 * Drives the five dialogue routines against characters made by the game's own generators in a
 * headless terminal, and checks both what is drawn and how each talk changes state. The Talking
 * fixture builds a World in a chosen language. Its meet helper puts a character at the front of
 * the player's zone, and its hold helper puts a thing in the player's hands. Each expected screen
 * is rendered by calling the localization line routines directly, and is compared with the
 * dialogue's output, both captured through the same session. Parametrized suites cover plain talk,
 * trading, giving, healing, map marking, and characters whose line lists have been cut short.
 */
#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "mapUtilities/mapManager.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/localization.hpp"

namespace dialogue {
namespace {

using cellterm::testing::HeadlessSession;
using classes::npc;
using testSupport::Shown;
using testSupport::shown_by;
using testSupport::World;
using NpcMaker = std::shared_ptr<npc> (*)(const TerminalSettings&);

// Fixture shared by every dialogue suite; the language defaults to Spanish, and the parametrized
// subclasses pass their own through the constructor.
class Talking : public ::testing::Test {
  protected:
    explicit Talking(const std::string& lang = "spanish") : world(lang) {}

    // Both the dialogue under test and the expected rendering are captured through this one
    // session, so the two Shown values are comparable.
    HeadlessSession session;
    World world;
    const TerminalSettings& ts() const { return world.terminalSettings; }

    // A new character standing in the player's zone, before the player, holding `held`.
    std::shared_ptr<npc> meet(NpcMaker make, std::vector<classes::ItemPtr> held = {}) {
        // The generator builds a fresh character from the fixture's terminal settings; any items
        // it already holds stay ahead of the ones added here.
        auto character = make(ts());
        for (auto& thing : held) character->holding.push_back(thing);
        // Free hands must be recounted after pushing straight into holding; the trade and gift
        // tests compare number_of_free_hands with number_of_hands afterwards.
        character->updateFreeHands();
        auto& beings = *world.currentZone.hasCreatures;
        // Inserted at the front, so the character comes before the player in the zone's creature
        // list.
        beings.insert(beings.begin(), character);
        return character;
    }

    void hold(const classes::ItemPtr& thing) {
        world.player->holding.push_back(thing);
        // Keeps number_of_free_hands in step, since the trade test reads it just before the trade.
        world.player->updateFreeHands();
    }

    // The character says line `k` of its list.
    std::function<void(TextBuffer&)> says(const npc& character, std::size_t k) {
        // Captures the character by reference and looks the line up only when the lambda runs, so
        // the character must outlive the function; at(k) throws std::out_of_range for an index
        // past the list.
        return [this, &character, k](TextBuffer& tb) {
            localization::dial_general(ts(), tb, character, character.dialogueList.at(k));
        };
    }
    // Line `k`, the pause, then a confirmation.
    std::function<void(TextBuffer&)> says_then(const npc& character, std::size_t k,
                                               std::function<void(TextBuffer&)> confirm) {
        auto line = says(character, k);
        return [line, confirm](TextBuffer& tb) {
            line(tb);
            // The expected capture includes the same delay(125) that the dialogue must make
            // between its line and the confirmation, or the two captures would differ.
            cellterm::delay(125);
            confirm(tb);
        };
    }
    Shown expected(const std::function<void(TextBuffer&)>& show) { return shown_by(session, show); }
    // Every trade talk runs dialogue_type_1 against the current zone, the zone where a given-away
    // item lands on the floor.
    Shown talk_to_trader(npc& character) {
        return shown_by(session, [&](TextBuffer& tb) {
            dialogue_type_1(ts(), tb, character, world.currentZone);
        });
    }
};

// ---------------------------------------------------------------- plain talk

TEST_F(Talking, PlainTalkGoesThroughItsLinesAndThenRepeatsTheLast) {
    // The lightkeeper talks with dialogue_type_0 and has four lines, indices 0 to 3.
    auto keeper = meet(npcData::gen_lightkeeper);
    ASSERT_EQ(keeper->dialogueList.size(), 4u);
    // Each talk shows the current line, then advances. Once the last index, 3, is reached, later
    // talks keep showing it instead of wrapping around or reading past the list.
    for (std::size_t expectedLine : {0u, 1u, 2u, 3u, 3u, 3u}) {
        SCOPED_TRACE(expectedLine);
        const Shown shown =
            shown_by(session, [&](TextBuffer& tb) { dialogue_type_0(ts(), tb, *keeper); });
        EXPECT_EQ(shown, expected(says(*keeper, expectedLine)));
    }
    // The counter stops at the last index, 3, not at the list size, 4.
    EXPECT_EQ(keeper->dialogueCounter, 3);
}

// ---------------------------------------------------------------- trading

struct TradeCase {
    const char* lang;
    // When false, a theft before the talk is simulated by emptying the thief's hands, so it has
    // nothing to give back.
    bool thiefStillHasItsGift;
};

class ThiefTrade : public Talking, public ::testing::WithParamInterface<TradeCase> {
  protected:
    // The language comes from the test parameter, which GetParam already provides while the
    // fixture is being constructed.
    ThiefTrade() : Talking(GetParam().lang) {}
};

TEST_P(ThiefTrade, AsksUntilTheLampIsBroughtThenTradesOnceAndSettles) {
    auto shield = upgradeData::gen_radShield(ts());
    auto thief = meet(npcData::gen_thief, {shield});
    // Taken from the Thief beforehand, as a theft would.
    if (!GetParam().thiefStillHasItsGift) {
        thief->holding.clear();
        thief->updateFreeHands();
    }
    ASSERT_EQ(thief->dialogueCounter, 1);
    ASSERT_EQ(thief->talk_times_for_action, 4);

    EXPECT_EQ(talk_to_trader(*thief), expected(says(*thief, 1)));
    EXPECT_EQ(talk_to_trader(*thief), expected(says(*thief, 2)));
    // The request, again and again while the player's hands hold no lamp.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(talk_to_trader(*thief), expected(says(*thief, 3)));
        EXPECT_EQ(thief->dialogueCounter, 3);
    }

    auto lamp = itemData::gen_oilLamp(ts());
    hold(lamp);
    // Recorded before the trade, to measure how the player's hands and the zone's floor change.
    const int freeBefore = world.player->number_of_free_hands;
    const std::size_t floorBefore = world.currentZone.hasItems->size();
    const Shown trade = talk_to_trader(*thief);

    // The Thief keeps the lamp; the player's hand is free again.
    EXPECT_TRUE(world.player->holding.empty());
    // The freed hands equal the lamp's neededHands.
    EXPECT_EQ(world.player->number_of_free_hands, freeBefore + lamp->neededHands);
    ASSERT_FALSE(thief->holding.empty());
    EXPECT_EQ(thief->holding.back(), lamp);
    EXPECT_EQ(thief->number_of_free_hands, thief->number_of_hands - lamp->neededHands);
    EXPECT_EQ(thief->dialogueCounter, 5);
    if (GetParam().thiefStillHasItsGift) {
        // The shield lands on the floor, to be picked up.
        ASSERT_EQ(world.currentZone.hasItems->size(), floorBefore + 1);
        EXPECT_EQ(world.currentZone.hasItems->back(), shield);
        EXPECT_EQ(std::count(thief->holding.begin(), thief->holding.end(), shield), 0);
        EXPECT_EQ(trade, expected(says_then(*thief, 4, [&](TextBuffer& tb) {
                      localization::dial_confirm_give_and_take(ts(), tb, *thief, *lamp, *shield);
                  })));
    } else {
        EXPECT_EQ(world.currentZone.hasItems->size(), floorBefore);
        EXPECT_EQ(trade, expected(says_then(*thief, 0, [&](TextBuffer& tb) {
                      localization::dial_confirm_take(ts(), tb, *thief, *lamp);
                  })));
    }

    // Done for good: the last line, and no second trade even with another lamp in hand.
    hold(itemData::gen_oilLamp(ts()));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(talk_to_trader(*thief), expected(says(*thief, 5)));
    EXPECT_EQ(world.player->holding.size(), 1u);
    EXPECT_EQ(thief->dialogueCounter, 5);
}

// Four cases: both languages, with and without the shield. The name joins the language and the
// case, for example spanishGiftStolen.
INSTANTIATE_TEST_SUITE_P(Dialogue, ThiefTrade,
                         ::testing::Values(TradeCase{"spanish", true}, TradeCase{"english", true},
                                           TradeCase{"spanish", false},
                                           TradeCase{"english", false}),
                         [](const auto& info) {
                             return std::string(info.param.lang) +
                                    (info.param.thiefStillHasItsGift ? "WithGift" : "GiftStolen");
                         });

// Only a thing in the player's hands counts, found by its noun or by a keyword.
struct RequestCase {
    const char* name;
    bool inHands;        // the thing is in the player's hands, else on the zone's floor
    bool byKeywordOnly;  // the thing's noun differs; one of its keywords is the wanted noun
    // In the instantiations this is true exactly when inHands is true, whichever way the thing is
    // named.
    bool tradeHappens;
};

class TraderRequest : public Talking, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(TraderRequest, TradesOnlyForAThingInTheHandsThatAnswersToTheWantedName) {
    const RequestCase& c = GetParam();
    auto thief = meet(npcData::gen_thief, {upgradeData::gen_radShield(ts())});
    // For the thief this sets the counter to 3, straight at the request line, skipping the two
    // lead-in talks.
    thief->dialogueCounter = thief->talk_times_for_action - 1;  // at its request

    // Declared as an itemBase pointer so it can hold either the lamp or the renamed stick.
    std::shared_ptr<classes::itemBase> offered = itemData::gen_oilLamp(ts());
    if (c.byKeywordOnly) {
        offered = itemData::gen_stick(ts());
        // The stick keeps its own noun; only this extra keyword equals the wanted noun, so keyword
        // matching is what is tested.
        offered->keywords.push_back(thief->wanted_item);
    }
    if (c.inHands) {
        hold(offered);
    } else {
        // On the floor the thing is present in the zone but not in any hands, which must not start
        // the trade.
        world.currentZone.hasItems->push_back(offered);
    }
    const Shown shown = talk_to_trader(*thief);

    // The thing must appear in the thief's hands exactly once for the trade to count.
    const bool thiefHasIt = std::count(thief->holding.begin(), thief->holding.end(), offered) == 1;
    EXPECT_EQ(thiefHasIt, c.tradeHappens);
    if (c.tradeHappens) {
        // After a trade the counter is talk_times_for_action + 1, which is 5 for the thief,
        // matching the full trade test.
        EXPECT_EQ(thief->dialogueCounter, thief->talk_times_for_action + 1);
    } else {
        EXPECT_EQ(thief->dialogueCounter, thief->talk_times_for_action - 1);
        EXPECT_EQ(shown, expected(says(*thief, 3)));
        // Nothing moved.
        EXPECT_EQ(world.player->holding.size(), c.inHands ? 1u : 0u);
        EXPECT_EQ(thief->holding.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, TraderRequest,
    ::testing::Values(RequestCase{"LampInHands", true, false, true},
                      RequestCase{"ThingNamedByKeywordInHands", true, true, true},
                      RequestCase{"LampOnTheFloor", false, false, false},
                      RequestCase{"ThingNamedByKeywordOnTheFloor", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- giving

class HermitGift : public Talking, public ::testing::WithParamInterface<bool> {};

TEST_P(HermitGift, GivesItsEngineAtTheThirdTalkAndOnlyThen) {
    const bool stillHasEngine = GetParam();
    auto engine = upgradeData::gen_antigrav(ts());
    // The hermit's gift is the antigrav upgrade, talked to with dialogue_type_2.
    auto hermit = meet(npcData::gen_hermit, {engine});
    if (!stillHasEngine) {
        hermit->holding.clear();
        hermit->updateFreeHands();
    }
    ASSERT_EQ(hermit->dialogueCounter, 1);
    ASSERT_EQ(hermit->talk_times_for_action, 4);
    const auto talk = [&] {
        return shown_by(session, [&](TextBuffer& tb) {
            dialogue_type_2(ts(), tb, *hermit, world.currentZone);
        });
    };

    EXPECT_EQ(talk(), expected(says(*hermit, 1)));
    EXPECT_EQ(talk(), expected(says(*hermit, 2)));
    const std::size_t floorBefore = world.currentZone.hasItems->size();
    // On the third talk the counter reaches 3, one below talk_times_for_action, and the hermit
    // drops whatever it holds onto the zone's floor.
    const Shown gift = talk();
    if (stillHasEngine) {
        ASSERT_EQ(world.currentZone.hasItems->size(), floorBefore + 1);
        EXPECT_EQ(world.currentZone.hasItems->back(), engine);
        EXPECT_TRUE(hermit->holding.empty());
        EXPECT_EQ(hermit->number_of_free_hands, hermit->number_of_hands);
        EXPECT_EQ(gift, expected(says_then(*hermit, 3, [&](TextBuffer& tb) {
                      localization::dial_confirm_give(ts(), tb, *hermit, *engine);
                  })));
    } else {
        // Line 0 alone: no pause, no offer.
        EXPECT_EQ(world.currentZone.hasItems->size(), floorBefore);
        EXPECT_EQ(gift, expected(says(*hermit, 0)));
    }
    // The gift step has passed either way, even if the engine comes back to its hands.
    hermit->holding.push_back(engine);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(talk(), expected(says(*hermit, 4)));
    EXPECT_EQ(hermit->holding.size(), 1u);
    EXPECT_EQ(hermit->dialogueCounter, 4);
}

// Parametrized on whether the hermit still holds the engine; the names read EngineInHand and
// EngineStolen.
INSTANTIATE_TEST_SUITE_P(Dialogue, HermitGift, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "EngineInHand" : "EngineStolen");
});

// ---------------------------------------------------------------- healing

TEST_F(Talking, DoctorTalksTwiceThenHealsWheneverThePlayerIsHurt) {
    // The doctor talks with dialogue_type_3 and acts from talk 3 onward.
    auto doctor = meet(npcData::gen_doctor_1);
    ASSERT_EQ(doctor->talk_times_for_action, 3);
    const auto talk = [&] {
        return shown_by(session, [&](TextBuffer& tb) {
            dialogue_type_3(ts(), tb, *doctor, world.currentZone);
        });
    };
    EXPECT_EQ(talk(), expected(says(*doctor, 0)));
    EXPECT_EQ(talk(), expected(says(*doctor, 1)));

    struct Visit {
        int health;
        int maxHealth;
        std::size_t line;
        int healthAfter;
    };
    const Visit visits[] = {
        {10, 10, 2, 10},                   // unhurt: reassured
        {4, 10, 3, 10},                    // hurt: healed to full
        {12, 12, 2, 12},                   // unhurt after an upgrade
        {1, 12, 3, 12},  {13, 12, 2, 13},  // above its maximum is no hurt, and is not lowered
        {11, 12, 3, 12},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.health);
        world.player->health = v.health;
        world.player->maxHealth = v.maxHealth;
        EXPECT_EQ(talk(), expected(says(*doctor, v.line)));
        EXPECT_EQ(world.player->health, v.healthAfter);
        EXPECT_EQ(world.player->maxHealth, v.maxHealth);
        // Healing never advances the counter, so any later visit can heal again.
        EXPECT_EQ(doctor->dialogueCounter, 2);
    }
}

// ---------------------------------------------------------------- marking the map

struct MarkCase {
    int levelBefore;
    int levelAfter;
    std::size_t line;
    // Whether the third talk marks the cell and shows the confirmation.
    bool marks;
};

class ArtistMark : public Talking, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ArtistMark, MarksItsZoneOnlyWhenThePlayerHasNotSeenIt) {
    const MarkCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    world.generalSettings.tilesetDict = mapManager::load_tileset();
    ::testing::internal::GetCapturedStderr();
    // The panel as the game had drawn it before this talk.
    mapManager::display_full_icon_map(world.generalSettings, ts(), world.currentMap);
    auto artist = meet(npcData::gen_artist);
    // The artist's zone_to_discover holds the icon_map cell it can mark; icon_map is indexed by x
    // first, then by y.
    ASSERT_TRUE(artist->zone_to_discover.has_value());
    const auto [x, y] = *artist->zone_to_discover;
    classes::iconCell& cell = world.currentMap.icon_map.at(x).at(y);
    // Level 0 is marked up to 1. Levels 1 and 2 are left as they are.
    cell.level = c.levelBefore;
    const auto talk = [&] {
        return shown_by(session, [&](TextBuffer& tb) {
            dialogue_type_4(ts(), tb, *artist, world.generalSettings, world.currentMap);
        });
    };

    EXPECT_EQ(talk(), expected(says(*artist, 0)));
    EXPECT_EQ(talk(), expected(says(*artist, 1)));
    // Statistics are compared whole, so no counter may move when the map is marked.
    const classes::Statistics countsBefore = world.generalSettings.statistics;
    const Shown marking = talk();
    EXPECT_EQ(cell.level, c.levelAfter);
    // Seen from afar is not found by walking: no counter moves.
    EXPECT_EQ(world.generalSettings.statistics, countsBefore);
    if (c.marks) {
        EXPECT_EQ(marking, expected([&](TextBuffer& tb) {
                      says(*artist, 3)(tb);
                      localization::dial_confirm_mark_map(ts(), tb, *artist);
                  }));
        // The panel was drawn again with the cell's tile in light grey; the refresh after
        // the line brings it on screen.
        const int px = (ts().mapIndentLeft + x) * ts().map_width_multiplier;
        const int py = (ts().mapStartingLine + y) * ts().map_height_multiplier;
        const auto& layers = session.scene().at(px, py).layers;
        ASSERT_FALSE(layers.empty());
        // The topmost layer must carry the tileset's code for the cell's tile.
        EXPECT_EQ(static_cast<int>(layers.back().code),
                  world.generalSettings.tilesetDict.at(cell.tile));
        EXPECT_EQ(layers.back().fg, cellterm::color_from_name("light grey"));
    } else {
        EXPECT_EQ(marking, expected(says(*artist, 2)));
    }
    EXPECT_EQ(talk(), expected(says(*artist, 4)));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(talk(), expected(says(*artist, 5)));
    EXPECT_EQ(cell.level, c.levelAfter);
}

// Names read LevelBefore0, LevelBefore1 and LevelBefore2.
INSTANTIATE_TEST_SUITE_P(Dialogue, ArtistMark,
                         ::testing::Values(MarkCase{0, 1, 3, true}, MarkCase{1, 1, 2, false},
                                           MarkCase{2, 2, 2, false}),
                         [](const auto& info) {
                             return "LevelBefore" + std::to_string(info.param.levelBefore);
                         });

// ---------------------------------------------------------------- short lists

// No character of the island has too few lines for its way of talking; one that had
// (from a damaged save) keeps to its lines, and one without lines keeps silent.
struct ShortListCase {
    const char* name;
    NpcMaker make;
    // The size the generated list is cut down to, either 0 or 1.
    std::size_t lines;
};

class ShortList : public Talking, public ::testing::WithParamInterface<ShortListCase> {};

TEST_P(ShortList, NeverReadsPastTheCharactersLines) {
    auto character = meet(GetParam().make, {});
    // resize only cuts the list. The counter and action settings stay as generated, so talks that
    // would reach later lines must stop at what is left.
    character->dialogueList.resize(GetParam().lines);
    world.player->health = 1;  // a doctor would heal
    if (character->zone_to_discover) {
        // Already seen: the artist only talks.
        const auto [x, y] = *character->zone_to_discover;
        // Level 2 takes the no-mark path, as in the ArtistMark case for that level.
        world.currentMap.icon_map.at(x).at(y).level = 2;
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Shown shown = shown_by(session, [&](TextBuffer& tb) {
            // Dispatches on dialogueType; any type above 3 goes to the map-marking routine.
            switch (character->dialogueType) {
                case 0:
                    dialogue_type_0(ts(), tb, *character);
                    break;
                case 1:
                    dialogue_type_1(ts(), tb, *character, world.currentZone);
                    break;
                case 2:
                    dialogue_type_2(ts(), tb, *character, world.currentZone);
                    break;
                case 3:
                    dialogue_type_3(ts(), tb, *character, world.currentZone);
                    break;
                default:
                    dialogue_type_4(ts(), tb, *character, world.generalSettings, world.currentMap);
            }
        });
        if (GetParam().lines == 0) {
            EXPECT_EQ(shown, Shown{});
        } else {
            EXPECT_EQ(shown, expected(says(*character, 0)));
        }
    }
}

// One case with a single line and one with no lines for each of the five characters.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, ShortList,
    ::testing::Values(ShortListCase{"TalkerOneLine", npcData::gen_lightkeeper, 1},
                      ShortListCase{"TalkerNoLines", npcData::gen_lightkeeper, 0},
                      ShortListCase{"TraderOneLine", npcData::gen_thief, 1},
                      ShortListCase{"TraderNoLines", npcData::gen_thief, 0},
                      ShortListCase{"GiverOneLine", npcData::gen_hermit, 1},
                      ShortListCase{"GiverNoLines", npcData::gen_hermit, 0},
                      ShortListCase{"HealerOneLine", npcData::gen_doctor_1, 1},
                      ShortListCase{"HealerNoLines", npcData::gen_doctor_1, 0},
                      ShortListCase{"MarkerOneLine", npcData::gen_artist, 1},
                      ShortListCase{"MarkerNoLines", npcData::gen_artist, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogue
