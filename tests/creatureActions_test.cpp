// A being's attack on the player, and the player's death and respawn that a blow can start,
// played headless from the blow to the answer of the going-on question.
#include "creatureActions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cellterm/headless.hpp"
#include "combat.hpp"
#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/upgradeData.hpp"
#include "entityData/weaponData.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/statUI.hpp"

namespace creatureActions {
namespace {

namespace fs = std::filesystem;
namespace loc = localization;
using cellterm::testing::HeadlessSession;
using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;
using Step = std::function<void(const TerminalSettings&, TextBuffer&)>;
using testSupport::BoundRandom;

// The text area after these steps (messages of the catalogue and timed dots), replayed on a
// terminal of their own from `start`.
TextBuffer replayed(const TerminalSettings& ts, TextBuffer start, const std::vector<Step>& steps) {
    HeadlessSession quiet;
    for (const Step& step : steps) step(ts, start);
    return start;
}

const Step DOTS = terminalManager::display_loading_dots;
const Step SLOW_DOTS = terminalManager::display_loading_dots_slow;

// The pauses of a run without the short wait of each redraw of the text area.
std::vector<int> pauses(const HeadlessSession& session, int redrawDelay = 125) {
    std::vector<int> kept;
    for (int d : session.delays())
        if (d != redrawDelay) kept.push_back(d);
    return kept;
}

std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> all;
    for (const auto& [pause, times] : runs) all.insert(all.end(), times, pause);
    return all;
}

void use_source(classes::generalSettings& gs, platform::RandomSource& source) {
    gs.randomSource = std::shared_ptr<platform::RandomSource>(&source, [](auto*) {});
}

// ---------------------------------------------------------------- attacks that leave the
// player standing

TEST(AttackPlayer, TheDotsComeFirstThenTheBlowAsItFalls) {
    struct Case {
        const char* what;
        int lead;  // the attacker's power over the player's defence
        int healthBefore, healthAfter;
        std::function<Step(const classes::creatureBase&)> message;
    };
    const Case cases[] = {
        {"a blow out of reach leaves even the last point of health", -3, 1, 1,
         [](const classes::creatureBase& c) {
             return Step([&c](auto& ts, auto& tb) { loc::creat_act_attack_3(ts, tb, c); });
         }},
        {"one point", 1, 10, 9,
         [](const classes::creatureBase& c) {
             return Step([&c](auto& ts, auto& tb) { loc::creat_act_attack_1(ts, tb, c, 1); });
         }},
        {"several points", 6, 10, 4,
         [](const classes::creatureBase& c) {
             return Step([&c](auto& ts, auto& tb) { loc::creat_act_attack_2(ts, tb, c, 6); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessSession session;
        testSupport::World world("english");
        BoundRandom low(BoundRandom::Bound::low);
        use_source(world.generalSettings, low);
        auto attacker = std::make_shared<classes::creature>(6, 2 + c.lead, 1, 1, 1, 2, "violent");
        attacker->name = {"crab", "the", "a", "", "'s", "it", "at the"};
        attacker->health = 4;
        auto& beings = *world.currentZone.hasCreatures;
        beings.assign({attacker, world.player});
        world.player->health = c.healthBefore;
        world.textBuffer = {"before"};

        attack_player(world.terminalSettings, world.textBuffer, world.generalSettings,
                      world.currentZone, world.currentMap, world.player, 1, attacker);

        EXPECT_EQ(world.player->health, c.healthAfter);
        EXPECT_EQ(world.textBuffer,
                  replayed(world.terminalSettings, {"before"}, {DOTS, c.message(*attacker)}));
        EXPECT_EQ(pauses(session), repeated({{1000, 3}}));
        // The attacker is unchanged, and nobody died.
        EXPECT_EQ(attacker->health, 4);
        EXPECT_TRUE(attacker->isAgressive);
        EXPECT_EQ(beings, (classes::CreatureList{attacker, world.player}));
        EXPECT_EQ(world.generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
        EXPECT_FALSE(world.generalSettings.should_restart_turn_list);
        EXPECT_EQ(world.generalSettings.should_display_dict, classes::DisplayFlags{});
    }
}

// ---------------------------------------------------------------- death and respawn

// The player in a marsh with the crocodile (violent, hurt) and a foam bird (neutral, angered
// and hurt), holding a dagger with an upgrade installed and one point of health left; the
// crocodile's next blow kills it. The panels are drawn as in a running game.
struct DeathInTheMarsh {
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    HeadlessSession session;
    testSupport::World world;
    BoundRandom low{BoundRandom::Bound::low};
    std::shared_ptr<classes::creatureBase> crocodile;
    std::shared_ptr<classes::creature> bird;
    std::shared_ptr<classes::weapon> dagger;
    std::shared_ptr<classes::upgrade> upgrade;
    classes::Statistics statisticsBefore;
    int damage = 0;
    // What was on screen and in the settings when the going-on question was first read.
    std::optional<cellterm::Grid> sceneAtQuestion;
    std::optional<classes::DisplayFlags> flagsAtQuestion;
    std::optional<int> healthAtQuestion;

    explicit DeathInTheMarsh(const std::string& lang, classes::Coordinates where = {1, 5})
        : world(lang) {
        auto& ts = world.terminalSettings;
        auto& gs = world.generalSettings;
        world.open_panels(session);
        use_source(gs, low);

        world.place_player_at(where.first, where.second);
        auto& beings = *world.currentZone.hasCreatures;
        if (where == classes::Coordinates{1, 5}) {
            crocodile = beings.front();
        } else {
            crocodile = creatureData::gen_crocodile(ts);
            beings.insert(beings.begin(), crocodile);
        }
        EXPECT_EQ(crocodile->name.noun, lang == "spanish" ? "cocodrilo" : "crocodile");
        crocodile->health = 2;
        bird = creatureData::gen_foamBird(ts);
        bird->health = 1;
        bird->isAgressive = true;
        beings.insert(beings.begin() + 1, bird);

        auto& player = *world.player;
        dagger = weaponData::gen_dagger(ts);
        player.holding.push_back(dagger);
        player.number_of_free_hands = 0;  // to be recounted
        upgrade = upgradeData::gen_spareArm(ts);
        player.upgrades.push_back(upgrade);
        player.unlocked_abilities.extra_arm = true;
        player.maxHealth = 14;  // as an installed upgrade may raise it
        player.health = 1;
        gs.statistics.creatures_killed = 3;
        gs.statistics.npcs_killed = 1;
        gs.statistics.books_read = 2;

        mapManager::display_full_icon_map(gs, ts, world.currentMap);
        statUI::display_full_stat_UI(ts, gs, world.currentZone);
        statisticsBefore = gs.statistics;
        BoundRandom probe(BoundRandom::Bound::low);
        damage = combat::get_damage(*crocodile, player, world.currentZone, probe);

        session.on_read([this](const cellterm::testing::ReadCall&, HeadlessSession& s) {
            if (sceneAtQuestion) return;
            sceneAtQuestion = s.scene();
            flagsAtQuestion = world.generalSettings.should_display_dict;
            healthAtQuestion = world.player->health;
        });
    }

    int player_index() const { return entityChecks::get_player(world.currentZone)->index; }

    // The crocodile strikes.
    void strike() {
        attack_player(world.terminalSettings, world.textBuffer, world.generalSettings,
                      world.currentZone, world.currentMap, world.player, player_index(), crocodile);
    }

    // The text area from the blow to the going-on question, asked `questions` times.
    std::vector<Step> up_to_the_question(int questions) const {
        const auto& croc = *crocodile;
        const int dealt = damage;
        std::vector<Step> steps{
            DOTS,
            [&croc, dealt](auto& ts, auto& tb) {
                if (dealt == 1)
                    loc::creat_act_attack_1(ts, tb, croc, dealt);
                else
                    loc::creat_act_attack_2(ts, tb, croc, dealt);
            },
            loc::spec_scre_player_dead_1,
            DOTS,
            loc::spec_scre_player_dead_2,
            SLOW_DOTS,
            loc::spec_scre_player_dead_3,
            DOTS,
        };
        for (int q = 0; q < questions; ++q) steps.push_back(loc::spec_scre_ask_if_continue_1);
        return steps;
    }
};

// Nothing is drawn left of the text area.
void expect_panels_hidden(const cellterm::Grid& scene) {
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < 35; ++x)
            ASSERT_TRUE(scene.at(x, y).layers.empty()) << "cell (" << x << ", " << y << ")";
}

TEST(PlayerDeath, GoingOnRespawnsThePlayerWholeAndTheZoneItLeftAtPeace) {
    struct Case {
        const char* what;
        std::function<void(HeadlessSession&)> answers;
        int questions;
        bool respawnZoneEmpty;
    };
    const Case cases[] = {
        {"\"s\" at once", [](HeadlessSession& s) { s.line("s"); }, 1, false},
        {"\"sí\" after lines that are not answers",
         [](HeadlessSession& s) { s.line("Sí").line(" s").line("SI").line("").line("sí"); }, 5,
         false},
        {"\"yes\" after Escape", [](HeadlessSession& s) { s.escape().line("yes"); }, 2, false},
        {"\"si\" at an empty respawn zone", [](HeadlessSession& s) { s.line("si"); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeathInTheMarsh d("spanish");
        auto& world = d.world;
        auto& gs = world.generalSettings;
        classes::zone& marsh = world.zone_at(1, 5);
        classes::zone& respawn = world.zone_at(3, 1);
        if (c.respawnZoneEmpty) respawn.hasItems->clear();
        ASSERT_EQ(gs.respawn_coordinates, (classes::Coordinates{3, 1}));
        c.answers(d.session);

        d.strike();

        // At the question the panels were gone and the player already stood up again.
        ASSERT_TRUE(d.sceneAtQuestion.has_value());
        expect_panels_hidden(*d.sceneAtQuestion);
        classes::DisplayFlags hidden{false, false, false, false, false, true};
        EXPECT_EQ(d.flagsAtQuestion, hidden);
        EXPECT_EQ(d.healthAtQuestion, 14);
        EXPECT_EQ(d.session.reads().size(), static_cast<std::size_t>(c.questions));

        // Going on brings every panel back.
        EXPECT_EQ(gs.should_display_dict, classes::DisplayFlags{});
        // The player is at the respawn zone, once, last, with all it held and full health.
        EXPECT_EQ(gs.player_coordinates, (classes::Coordinates{3, 1}));
        EXPECT_EQ(world.currentZone.hasCreatures, respawn.hasCreatures);
        EXPECT_EQ(world.currentZone.hasItems, respawn.hasItems);
        EXPECT_EQ(world.currentZone.description, respawn.description);
        EXPECT_EQ(respawn.hasCreatures->back(), world.player);
        EXPECT_EQ(std::count(respawn.hasCreatures->begin(), respawn.hasCreatures->end(),
                             classes::CreaturePtr(world.player)),
                  1);
        EXPECT_EQ(std::count(marsh.hasCreatures->begin(), marsh.hasCreatures->end(),
                             classes::CreaturePtr(world.player)),
                  0);
        EXPECT_EQ(world.player->health, 14);
        EXPECT_EQ(world.player->holding, classes::ItemList{d.dagger});
        EXPECT_EQ(world.player->number_of_free_hands, 1);
        ASSERT_EQ(world.player->upgrades.size(), 1u);
        EXPECT_EQ(world.player->upgrades[0], d.upgrade);
        EXPECT_TRUE(world.player->unlocked_abilities.extra_arm);
        // The marsh is at peace: its beings whole, the violent crocodile still hostile, the
        // bird calm again.
        EXPECT_EQ(*marsh.hasCreatures, (classes::CreatureList{d.crocodile, d.bird}));
        EXPECT_EQ(d.crocodile->health, d.crocodile->maxHealth);
        EXPECT_TRUE(d.crocodile->isAgressive);
        EXPECT_EQ(d.bird->health, d.bird->maxHealth);
        EXPECT_FALSE(d.bird->isAgressive);
        // The rest of the round is cut short; the kills and readings stand.
        EXPECT_TRUE(gs.should_restart_turn_list);
        EXPECT_EQ(gs.statistics.creatures_killed, d.statisticsBefore.creatures_killed);
        EXPECT_EQ(gs.statistics.npcs_killed, d.statisticsBefore.npcs_killed);
        EXPECT_EQ(gs.statistics.books_read, d.statisticsBefore.books_read);

        // What the player read, and how long it took.
        std::vector<Step> steps = d.up_to_the_question(c.questions);
        const std::string description = respawn.description;
        const std::string listing =
            entityChecks::list_entities_in_zone(world.terminalSettings, world.currentZone);
        EXPECT_EQ(listing.empty(), c.respawnZoneEmpty);
        steps.push_back(DOTS);
        steps.push_back([&](auto& ts, auto& tb) {
            if (listing.empty())
                loc::spec_scre_player_dead_4(ts, tb, description);
            else
                loc::spec_scre_player_dead_5(ts, tb, description, listing);
        });
        EXPECT_EQ(world.textBuffer, replayed(world.terminalSettings, {}, steps));
        EXPECT_EQ(pauses(d.session), repeated({{1000, 6}, {1333, 3}, {1000, 6}}));

        // The main loop's next drawing shows the panels again, at the respawn zone.
        mapManager::display_full_icon_map(gs, world.terminalSettings, world.currentMap);
        statUI::display_full_stat_UI(world.terminalSettings, gs, world.currentZone);
        cellterm::refresh();
        EXPECT_EQ(d.session.top_code((2 + 3) * 2, 3 + 1), static_cast<char32_t>(0x110F));
        EXPECT_EQ(d.session.text(5, 17, 10), "SAL: 14/14");
    }
}

TEST(PlayerDeath, InTheRespawnZoneItselfThePlayerStaysThereOnce) {
    DeathInTheMarsh d("english", {3, 1});
    d.session.line("y");
    classes::zone& respawn = d.world.zone_at(3, 1);
    const std::size_t beings = respawn.hasCreatures->size();

    d.strike();

    EXPECT_EQ(d.world.generalSettings.player_coordinates, (classes::Coordinates{3, 1}));
    EXPECT_EQ(respawn.hasCreatures->size(), beings);
    EXPECT_EQ(respawn.hasCreatures->back(), d.world.player);
    EXPECT_EQ(std::count(respawn.hasCreatures->begin(), respawn.hasCreatures->end(),
                         classes::CreaturePtr(d.world.player)),
              1);
    EXPECT_EQ(d.world.player->health, 14);
    EXPECT_EQ(d.crocodile->health, d.crocodile->maxHealth);
    EXPECT_EQ(d.bird->health, d.bird->maxHealth);
}

// A respawn point off the island (a damaged game) cannot take the player anywhere: it rises
// where it fell, once, whole.
TEST(PlayerDeath, ARespawnPointOffTheIslandLeavesThePlayerWhereItFell) {
    DeathInTheMarsh d("spanish");
    d.world.generalSettings.respawn_coordinates = {13, 4};
    d.session.line("s");
    d.strike();
    classes::zone& marsh = d.world.zone_at(1, 5);
    EXPECT_EQ(d.world.generalSettings.player_coordinates, (classes::Coordinates{1, 5}));
    EXPECT_EQ(*marsh.hasCreatures, (classes::CreatureList{d.crocodile, d.bird, d.world.player}));
    EXPECT_EQ(d.world.currentZone.hasCreatures, marsh.hasCreatures);
    EXPECT_EQ(d.world.player->health, 14);
    EXPECT_EQ(d.world.generalSettings.should_display_dict, classes::DisplayFlags{});
}

// Declining, and a window closed at the question, end the game through closing it: the
// process ends with status 0 and the window is closed.
TEST(PlayerDeath, DecliningOrClosingTheWindowEndsTheGame) {
    struct Case {
        const char* what;
        std::function<void(HeadlessSession&)> answers;
        std::size_t reads;
    };
    const Case cases[] = {
        {"\"no\"", [](HeadlessSession& s) { s.line("no"); }, 1},
        {"\"n\" after \"No\"", [](HeadlessSession& s) { s.line("No").line("n"); }, 2},
        {"a closed window", [](HeadlessSession& s) { s.close_window(); }, 1},
        {"a closed window after Escape", [](HeadlessSession& s) { s.escape().close_window(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeathInTheMarsh d("spanish");
        c.answers(d.session);
        std::optional<int> status;
        try {
            d.strike();
        } catch (const testSupport::ExitCalled& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(d.session.is_open());
        EXPECT_EQ(d.session.reads().size(), c.reads);
        // Declining does not bring the panels back nor tell where the player is.
        EXPECT_FALSE(d.world.generalSettings.should_display_dict.map);
        EXPECT_EQ(d.world.textBuffer, replayed(d.world.terminalSettings, {},
                                               d.up_to_the_question(static_cast<int>(c.reads))));
    }
}

// The save file holds the game after the respawn, whether the player goes on or not.
TEST(PlayerDeath, TheSaveHoldsTheRespawnedPlayer) {
    for (const char* answer : {"s", "no"}) {
        SCOPED_TRACE(answer);
        DeathInTheMarsh d("spanish");
        d.session.line(answer);
        try {
            d.strike();
        } catch (const testSupport::ExitCalled&) {
        }
        ASSERT_TRUE(fs::exists(saveSystem::savefile_path(d.world.generalSettings)));

        testSupport::World loaded("english");
        HeadlessSession quiet;
        ASSERT_EQ(loaded.load_saved_game(), saveSystem::LoadResult::loaded);
        EXPECT_EQ(loaded.generalSettings.player_coordinates, (classes::Coordinates{3, 1}));
        const auto player = entityChecks::get_player_noindex(loaded.currentZone);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->health, 14);
        EXPECT_EQ(player->maxHealth, 14);
        ASSERT_EQ(player->holding.size(), 1u);
        EXPECT_EQ(player->holding[0]->name.noun, d.dagger->name.noun);
        const auto& marsh = *loaded.zone_at(1, 5).hasCreatures;
        ASSERT_EQ(marsh.size(), 2u);
        EXPECT_EQ(marsh[0]->health, marsh[0]->maxHealth);
        EXPECT_EQ(marsh[1]->health, marsh[1]->maxHealth);
        EXPECT_FALSE(marsh[1]->isAgressive);
        EXPECT_EQ(loaded.generalSettings.statistics.creatures_killed, 3);
    }
}

}  // namespace
}  // namespace creatureActions
