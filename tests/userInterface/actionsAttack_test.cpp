// The player's attack on a being of its zone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cellterm/headless.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/localization.hpp"

namespace actions {
namespace {

using cellterm::testing::HeadlessSession;
using Show = std::function<void(const TerminalSettings&, TextBuffer&)>;

// What the catalogue shows for these messages, one after the other, on an empty text area.
TextBuffer shown_by(const TerminalSettings& ts, const std::vector<Show>& messages) {
    // A headless session of its own, alive only while the expected messages are written into the
    // fresh buffer.
    HeadlessSession quiet;
    TextBuffer buffer;
    for (const Show& show : messages) show(ts, buffer);
    return buffer;
}

enum class Outcome { miss, hitOne, hitSeveral };

// Each case sets the target's attitude, anger, health and the player's lead, then checks its
// health, anger, the text shown, the kill count and the zone's list. With the low end of every
// draw, a lead of 1 or 6 takes exactly that many points and a lead of -3 misses.
TEST(Attack, HurtsProvokesOrKillsAsTheBlowAndTheAttitudeSay) {
    struct Case {
        const char* what;
        const char* attitude;
        bool agressiveBefore;
        int health;
        // The target's defence is built as 2 minus this lead, so a lead of 6 gives a defence of
        // -4.
        int lead;  // the player's power over the target's defence
        int healthAfter;
        bool killed;
        bool agressiveAfter;
        // The messages expected, by the target and the damage.
        std::function<std::vector<Show>(const classes::creatureBase&)> messages;
    };
    namespace loc = localization;
    const Case cases[] = {
        {"a miss provokes a neutral being", "neutral", false, 5, -3, 5, false, true,
         [](const classes::creatureBase& t) {
             // A miss shows act_attack_3; act_attack_6 follows only when the blow angers a being
             // that was calm.
             return std::vector<Show>{[&t](auto& ts, auto& tb) { loc::act_attack_3(ts, tb, t); },
                                      [&t](auto& ts, auto& tb) { loc::act_attack_6(ts, tb, t); }};
         }},
        {"a miss on a being already furious says only that", "violent", true, 5, -3, 5, false, true,
         [](const classes::creatureBase& t) {
             return std::vector<Show>{[&t](auto& ts, auto& tb) { loc::act_attack_3(ts, tb, t); }};
         }},
        {"a neutral being angered before stays so, without a word", "neutral", true, 5, 1, 4, false,
         true,
         [](const classes::creatureBase& t) {
             // A being already angry before the blow gets no act_attack_6, even though it is hit.
             return std::vector<Show>{
                 [&t](auto& ts, auto& tb) { loc::act_attack_1(ts, tb, t, 1); }};
         }},
        {"a passive being is hurt and never turns", "passive", false, 5, 1, 4, false, false,
         [](const classes::creatureBase& t) {
             return std::vector<Show>{
                 [&t](auto& ts, auto& tb) { loc::act_attack_1(ts, tb, t, 1); }};
         }},
        {"a passive being that misses nothing either", "passive", false, 5, -3, 5, false, false,
         [](const classes::creatureBase& t) {
             return std::vector<Show>{[&t](auto& ts, auto& tb) { loc::act_attack_3(ts, tb, t); }};
         }},
        {"several points on a neutral being", "neutral", false, 9, 6, 3, false, true,
         [](const classes::creatureBase& t) {
             return std::vector<Show>{[&t](auto& ts, auto& tb) { loc::act_attack_2(ts, tb, t, 6); },
                                      [&t](auto& ts, auto& tb) { loc::act_attack_6(ts, tb, t); }};
         }},
        {"one point on the last point of health kills", "neutral", false, 1, 1, 0, true, false,
         [](const classes::creatureBase& t) {
             // Health 1 minus 1 point reaches 0, and act_attack_5 follows the hit. A being killed
             // while calm is not angered.
             return std::vector<Show>{[&t](auto& ts, auto& tb) { loc::act_attack_1(ts, tb, t, 1); },
                                      [&t](auto& ts, auto& tb) { loc::act_attack_5(ts, tb, t); }};
         }},
        {"an overkill kills", "violent", true, 2, 6, -4, true, true,
         [](const classes::creatureBase& t) {
             // Health isn't held at zero: 2 minus 6 leaves -4. Anger the being already had is
             // kept.
             return std::vector<Show>{[&t](auto& ts, auto& tb) { loc::act_attack_2(ts, tb, t, 6); },
                                      [&t](auto& ts, auto& tb) { loc::act_attack_5(ts, tb, t); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessSession session;
        testSupport::World world("spanish");
        testSupport::BoundRandom low(testSupport::BoundRandom::Bound::low);
        // The source lives on this stack frame, so the shared pointer gets a deleter that does
        // nothing and never frees it.
        world.generalSettings.randomSource =
            std::shared_ptr<platform::RandomSource>(&low, [](platform::RandomSource*) {});
        // The third argument is the defence, as in the other suite's helper, so it is set from the
        // case's lead.
        auto target = std::make_shared<classes::creature>(9, 1, 2 - c.lead, 1, 1, 2, c.attitude);
        target->name = {"bicho", "el", "un", "o", "del", "él", "al"};
        target->isAgressive = c.agressiveBefore;
        target->health = c.health;
        auto& beings = *world.currentZone.hasCreatures;
        // Target first and player last, so index 0 passed to attack names the target.
        beings.assign({target, world.player});
        world.generalSettings.turnList = beings;
        // A copy of the round's list, to check that attack leaves it unchanged.
        const auto turnList = world.generalSettings.turnList;

        attack(world.terminalSettings, world.textBuffer, world.generalSettings, world.currentZone,
               target, 0, *world.player);

        EXPECT_EQ(target->health, c.healthAfter);
        EXPECT_EQ(target->isAgressive, c.agressiveAfter);
        EXPECT_EQ(world.textBuffer, shown_by(world.terminalSettings, c.messages(*target)));
        // The round's list is left as it is: the player's entry, being played, is its last.
        EXPECT_EQ(world.generalSettings.turnList, turnList);
        EXPECT_EQ(world.generalSettings.statistics.creatures_killed, c.killed ? 1 : 0);
        // A killed being is taken out of the zone's list, and the player's entry stays last.
        EXPECT_EQ(beings.size(), c.killed ? 1u : 2u);
        EXPECT_EQ(beings.back(), world.player);
        EXPECT_EQ(world.player->health, world.player->maxHealth);  // the player takes nothing
    }
}

// A kill of a being that held something tells that it dropped it.
TEST(Attack, AKillOfABeingThatHeldSomethingSaysItDroppedIt) {
    HeadlessSession session;
    testSupport::World world("english");
    testSupport::BoundRandom high(testSupport::BoundRandom::Bound::high);
    world.generalSettings.randomSource =
        std::shared_ptr<platform::RandomSource>(&high, [](platform::RandomSource*) {});
    const auto& ts = world.terminalSettings;
    const auto bird = creatureData::gen_foamBird(ts);  // defence 1
    bird->health = 3;
    const auto lamp = itemData::gen_oilLamp(ts);
    bird->holding = {lamp};
    // The zone starts with no items, so the corpse and the lamp are the only ones checked below.
    world.currentZone.hasItems->clear();
    auto& beings = *world.currentZone.hasCreatures;
    beings.assign({bird, world.player});
    // Power 3 against defence 1; at the high end the blow takes 3 points, exactly the bird's
    // health, so it dies at 0.
    world.player->power = 3;  // a lead of 2: 3 points with the high end of the source

    // Named by the zone's own entry, as a search leaves it, which the kill takes out.
    attack(ts, world.textBuffer, world.generalSettings, world.currentZone, beings.front(), 0,
           *world.player);

    EXPECT_EQ(bird->health, 0);
    // The drop message act_attack_4 follows the hit where a plain kill would show act_attack_5.
    EXPECT_EQ(world.textBuffer,
              shown_by(ts, {[&](auto& t, auto& b) { localization::act_attack_2(t, b, *bird, 3); },
                            [&](auto& t, auto& b) { localization::act_attack_4(t, b, *bird); }}));
    // The corpse is put down first, then what the bird held.
    ASSERT_EQ(world.currentZone.hasItems->size(), 2u);
    EXPECT_EQ(world.currentZone.hasItems->at(0)->name.noun, "foam bird's corpse");
    EXPECT_EQ(world.currentZone.hasItems->at(1), lamp);
    EXPECT_EQ(beings, classes::CreatureList{world.player});
    EXPECT_FALSE(bird->isAgressive);  // the dead are not provoked
}

}  // namespace
}  // namespace actions
