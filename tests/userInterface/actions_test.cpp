/*
 * Tests the player's actions by calling each one directly on a new game: taking, dropping,
 * installing, reading, looking, checking hands and upgrades, closing, saving and loading. Each
 * game lives in a temporary game folder and draws to a headless terminal session. Most tests build
 * the expected text by calling the same localization messages on an empty TextBuffer, then compare
 * it line for line with what the action appended. Closing tests script the typed answers on the
 * session. They catch the ExitCalled that ExitTrap delivers when the game would end. The save and
 * load tests read the written file back through the test support.
 */
#include "userInterface/actions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "entityData/bookData.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/upgradeData.hpp"
#include "entityData/weaponData.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/localization.hpp"

namespace actions {
namespace {

namespace fs = std::filesystem;
namespace loc = localization;
using cellterm::testing::HeadlessSession;
using testSupport::ExitCalled;
using testSupport::ExitTrap;
using testSupport::TempGameDir;
using testSupport::World;

// A new game in Spanish with the start zone emptied: only the player stands there.
struct Actions : ::testing::Test {
    // Members are built in declaration order, so the temporary game folder exists before the world
    // and outlives it. Save files and the blocking file of the failed-save test land in this
    // folder.
    TempGameDir dir;
    // The window the actions draw to. ClosenowOnlyClosesTheWindow checks that closenow closes this
    // very session.
    HeadlessSession session;
    World world{"spanish"};
    // These references are declared after world, so they bind to a world already built. Moving
    // them above it would bind them to members not yet constructed.
    TerminalSettings& ts = world.terminalSettings;
    TextBuffer& shown = world.textBuffer;
    classes::zone& here = world.currentZone;
    // Dereferences the world's player pointer, so this is the same object that sits in the zone's
    // creature list.
    classes::player& player = *world.player;

    Actions() {
        // Both delays are zeroed so the actions do not pause on their output during the tests.
        ts.delay = 0;
        ts.turnDelay = 0;
        // Emptying the floor and leaving only the player lets whole lists be compared with
        // ItemList equality. That holds both here and in the island zone that shares these lists.
        here.hasItems->clear();
        *here.hasCreatures = {world.player};
    }

    // What a message shows, on a text area of its own.
    TextBuffer expect(const std::function<void(TextBuffer&)>& messages) const {
        // The messages are written on an empty buffer, so the result equals what an action appends
        // to shown. That only holds while shown starts empty, which is why tests clear it between
        // actions.
        TextBuffer expected;
        messages(expected);
        return expected;
    }
    void hold(const classes::ItemPtr& thing) {
        // Appends, as taking does. updateFreeHands recomputes the free count from what is held;
        // without it number_of_free_hands would stay stale. For example, two hands holding the
        // dagger leave one free.
        player.holding.push_back(thing);
        player.updateFreeHands();
    }
};

// ---------------------------------------------------------------- taking and dropping

TEST_F(Actions, TakingMovesTheVeryThingToTheEndOfTheHands) {
    const auto dagger = weaponData::gen_dagger(ts);
    const auto stick = itemData::gen_stick(ts);
    const auto lamp = itemData::gen_oilLamp(ts);
    hold(dagger);
    *here.hasItems = {stick, lamp};

    // The index is the lamp's place in the floor list {stick, lamp}. With the dagger already in
    // one of the two hands, the lamp takes the other, leaving none free.
    take(ts, shown, here, lamp, 1, player);

    // The lamp is appended after the dagger rather than placed by index.
    EXPECT_EQ(player.holding, (classes::ItemList{dagger, lamp}));
    EXPECT_EQ(*here.hasItems, classes::ItemList{stick});
    EXPECT_EQ(player.number_of_free_hands, 0);
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_take_1(ts, tb, *lamp); }));
    // The zone's list is the island's: the thing is gone from the island too.
    EXPECT_EQ(*world.zone_at(1, 2).hasItems, classes::ItemList{stick});
}

TEST_F(Actions, ATwoHandedThingTakesBothHandsAndDroppingGivesThemBack) {
    const auto sword = weaponData::gen_championsSword(ts);
    const auto stick = itemData::gen_stick(ts);
    *here.hasItems = {sword, stick};

    // The sword is at index 0 of the floor. It needs both hands, so none are left free.
    take(ts, shown, here, sword, 0, player);
    EXPECT_EQ(player.number_of_free_hands, 0);

    // Cleared so the drop message is compared on its own.
    shown.clear();
    // Here the index is the sword's place in the player's hands, not on the floor.
    drop(ts, shown, here, sword, 0, player);
    EXPECT_EQ(player.number_of_free_hands, 2);
    EXPECT_TRUE(player.holding.empty());
    // Dropped things go to the end of the floor, so looking around lists them last.
    EXPECT_EQ(*here.hasItems, (classes::ItemList{stick, sword}));
    // The zone listing wraps each name in colour markup, so the last entity listed ends with its
    // noun and the closing tag.
    EXPECT_TRUE(
        entityChecks::list_entities_in_zone(ts, here).ends_with(sword->name.noun + "[/color]"));
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_drop_1(ts, tb, *sword); }));
}

TEST_F(Actions, DroppingTakesTheThingFromWhereItWasHeld) {
    const auto dagger = weaponData::gen_dagger(ts);
    const auto stick = itemData::gen_stick(ts);
    hold(dagger);
    hold(stick);
    // Index 0 of the hands {dagger, stick}. The stick stays and keeps one hand, so one of two
    // hands is free.
    drop(ts, shown, here, dagger, 0, player);
    EXPECT_EQ(player.holding, classes::ItemList{stick});
    EXPECT_EQ(player.number_of_free_hands, 1);
    EXPECT_EQ(*here.hasItems, classes::ItemList{dagger});
}

// ---------------------------------------------------------------- installing

TEST_F(Actions, InstallingRaisesHealthAndHandsOnceWithoutHealing) {
    using Make = std::function<std::shared_ptr<classes::upgrade>(const TerminalSettings&)>;
    // Worked rows: the propeller on a hurt castaway with one stick goes from 4/10 to 6/12 health,
    // keeps two hands and leaves one free. The spare arm adds one to health and maximum and a
    // third hand, so two sticks leave one free.
    const struct {
        const char* what;
        Make make;
        int health, maxHealth, heldThings;
        int healthAfter, maxHealthAfter, handsAfter, freeAfter;
    } cases[] = {
        {"propeller at full health", upgradeData::gen_propeller, 10, 10, 0, 12, 12, 2, 2},
        {"propeller when hurt", upgradeData::gen_propeller, 4, 10, 1, 6, 12, 2, 1},
        {"spare arm with full hands", upgradeData::gen_spareArm, 10, 10, 2, 11, 11, 3, 1},
        {"spare arm with free hands", upgradeData::gen_spareArm, 3, 10, 0, 4, 11, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own new game, so health, hands and the floor do not carry over between
        // rows.
        World fresh("spanish");
        classes::player& castaway = *fresh.player;
        castaway.health = c.health;
        castaway.maxHealth = c.maxHealth;
        for (int i = 0; i < c.heldThings; ++i)
            castaway.holding.push_back(itemData::gen_stick(fresh.terminalSettings));
        castaway.updateFreeHands();
        const auto upgrade = c.make(fresh.terminalSettings);
        fresh.currentZone.hasItems->push_back(upgrade);
        // The floor of a new game may already hold things, so the upgrade's index is taken as the
        // last place rather than assumed.
        const int index = static_cast<int>(fresh.currentZone.hasItems->size()) - 1;
        // Stats are taken before installing so power and defense can be checked to rise by exactly
        // the upgrade's own values.
        const classes::Stats before = castaway.get_stats(fresh.currentZone);
        classes::UnlockedAbilities abilities = castaway.unlocked_abilities;
        *abilities.find(upgrade->ability) = true;

        TextBuffer text;
        take_upgrade(fresh.terminalSettings, text, fresh.currentZone, upgrade, index, castaway);

        EXPECT_EQ(castaway.health, c.healthAfter);
        EXPECT_EQ(castaway.maxHealth, c.maxHealthAfter);
        EXPECT_EQ(castaway.number_of_hands, c.handsAfter);
        EXPECT_EQ(castaway.number_of_free_hands, c.freeAfter);
        // Installing uses no hand: the sticks stay held and the count of things is unchanged.
        EXPECT_EQ(castaway.holding.size(), static_cast<std::size_t>(c.heldThings));
        EXPECT_EQ(castaway.unlocked_abilities, abilities);
        EXPECT_EQ(castaway.upgrades.back(), upgrade);
        // The upgrade is converted to ItemPtr to match the floor list's element type. The count
        // must be zero: it left the floor.
        EXPECT_EQ(std::count(fresh.currentZone.hasItems->begin(), fresh.currentZone.hasItems->end(),
                             classes::ItemPtr(upgrade)),
                  0);
        const classes::Stats after = castaway.get_stats(fresh.currentZone);
        EXPECT_EQ(after.power, before.power + upgrade->power);
        EXPECT_EQ(after.defense, before.defense + upgrade->defense);
        TextBuffer expected;
        loc::act_take_upgrade_1(fresh.terminalSettings, expected, *upgrade);
        EXPECT_EQ(text, expected);
    }
}

TEST_F(Actions, InstallingByItselfShowsNothingAndKeepsTheOrder) {
    const auto key = upgradeData::gen_decoderKey(ts);
    const auto arm = upgradeData::gen_spareArm(ts);
    // The order of the calls is the order expected in player.upgrades. The key turns on
    // read_books, the arm extra_arm, and walk_on_water stays off since no propeller is installed.
    install_upgrade(player, key);
    install_upgrade(player, arm);
    EXPECT_EQ(player.upgrades, (std::vector<std::shared_ptr<classes::upgrade>>{key, arm}));
    EXPECT_TRUE(player.unlocked_abilities.read_books);
    EXPECT_TRUE(player.unlocked_abilities.extra_arm);
    EXPECT_FALSE(player.unlocked_abilities.walk_on_water);
    EXPECT_TRUE(shown.empty());
}

// ---------------------------------------------------------------- reading

TEST_F(Actions, ABookCountsOnceAtItsFirstReading) {
    const auto oldBook = bookData::gen_oldBook(ts);
    const auto bottle = bookData::gen_voidBottle_3(ts);
    // A reference into the statistics, so each check sees the live count.
    int& booksRead = world.generalSettings.statistics.books_read;

    // The target type "book" is a book not held: the first-reading message. The count rises once
    // has_been_read was false.
    read(ts, shown, world.generalSettings, *oldBook, "book");
    EXPECT_EQ(booksRead, 1);
    EXPECT_TRUE(oldBook->has_been_read);
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_read_1(ts, tb, *oldBook); }));

    // Again, now in hand: the text again, no count.
    shown.clear();
    // Already read, so has_been_read keeps the count at 1. The target type in hands picks
    // act_read_2.
    read(ts, shown, world.generalSettings, *oldBook, "bookInPlayerHands");
    EXPECT_EQ(booksRead, 1);
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_read_2(ts, tb, *oldBook); }));

    // The count is per book: a different, unread book adds one even when read from the hands.
    read(ts, shown, world.generalSettings, *bottle, "bookInPlayerHands");
    EXPECT_EQ(booksRead, 2);
    EXPECT_TRUE(bottle->has_been_read);
}

// ---------------------------------------------------------------- looking

TEST_F(Actions, LookingAroundSaysWhatElseIsHere) {
    // With only the player in the zone, look_around gives act_look_around_1. Once something lies
    // there it gives act_look_around_2 with the listing.
    look_around(ts, shown, here);
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_look_around_1(ts, tb, here); }));

    const auto stick = itemData::gen_stick(ts);
    here.hasItems->push_back(stick);
    shown.clear();
    look_around(ts, shown, here);
    const std::string listing = entityChecks::list_entities_in_zone(ts, here);
    EXPECT_NE(listing.find(stick->name.noun), std::string::npos);
    EXPECT_EQ(shown,
              expect([&](TextBuffer& tb) { loc::act_look_around_2(ts, tb, here, listing); }));
}

TEST_F(Actions, LookingAtSomethingDependsOnWhereItIs) {
    const auto stick = itemData::gen_stick(ts);
    const auto dagger = weaponData::gen_dagger(ts);
    const auto lamp = itemData::gen_oilLamp(ts);
    const auto key = upgradeData::gen_decoderKey(ts);
    const auto cow = creatureData::gen_dairyCow(ts);
    // The cow holds the lamp, so looking at the cow lists its hands. The lamp's case names the cow
    // as the owner.
    cow->holding = {lamp};
    // A default TargetOwner stands for no owner. It is used for every target not held by another
    // being.
    const entityChecks::TargetOwner noOwner;
    const auto byCow = entityChecks::TargetOwner::held_by(cow);
    const struct {
        const char* what;
        entityChecks::Target target;
        const char* targetType;
        entityChecks::TargetOwner owner;
        std::function<void(TextBuffer&)> shows;
    } cases[] = {
        {"a thing on the floor", classes::ItemPtr(stick), "item", noOwner,
         [&](TextBuffer& tb) { loc::act_look_at_object_1(ts, tb, *stick); }},
        {"a being holding something", classes::CreaturePtr(cow), "creature", noOwner,
         [&](TextBuffer& tb) {
             loc::act_look_at_object_3(ts, tb, *cow, entityChecks::list_items_in_hands(ts, *cow));
         }},
        {"the player, empty-handed", classes::CreaturePtr(world.player), "player", noOwner,
         [&](TextBuffer& tb) { loc::act_look_at_object_2(ts, tb, player); }},
        {"a thing in the player's hands", classes::ItemPtr(dagger), "weaponInPlayerHands", noOwner,
         [&](TextBuffer& tb) { loc::act_look_at_object_4(ts, tb, *dagger); }},
        {"a thing in another's hands", classes::ItemPtr(lamp), "itemInOtherHands", byCow,
         [&](TextBuffer& tb) { loc::act_look_at_object_5(ts, tb, *lamp, *cow); }},
        {"an installed upgrade", classes::ItemPtr(key), "upgradeInPlayerUpgrades", noOwner,
         [&](TextBuffer& tb) { loc::act_look_at_object_6(ts, tb, *key); }},
        {"a kind no search gives", classes::ItemPtr(stick), "none", noOwner, [](TextBuffer&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        // The message is chosen by the targetType string together with the owner, not by the
        // target's own type.
        look_at_object(ts, shown, c.target, c.targetType, c.owner);
        EXPECT_EQ(shown, expect(c.shows));
    }
}

// ---------------------------------------------------------------- hands and upgrades

TEST_F(Actions, CheckingHandsTellsWhatIsHeldAndHowManyHandsAreFree) {
    using Hands = std::function<void(classes::player&)>;
    const auto holdOne = [&](classes::player& p) { p.holding = {weaponData::gen_dagger(ts)}; };
    const struct {
        const char* what;
        int hands;
        Hands holds;
        int freeHands;  // 0: the message with no free hand; -1: the one for empty hands
    } cases[] = {
        {"nothing held, three hands", 3, [](classes::player&) {}, -1},
        {"one thing, two hands", 2, holdOne, 1},
        {"two things, two hands", 2,
         [&](classes::player& p) {
             p.holding = {weaponData::gen_dagger(ts), itemData::gen_stick(ts)};
         },
         0},
        {"one thing, three hands", 3, holdOne, 2},
        {"a thing needing no hand", 2,
         [&](classes::player& p) { p.holding = {upgradeData::gen_radShield(ts)}; }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Hands are set and holding refilled before updateFreeHands, because the free count is
        // derived from both.
        player.number_of_hands = c.hands;
        player.holding.clear();
        c.holds(player);
        player.updateFreeHands();
        shown.clear();

        check_hands(ts, shown, player);

        // Built after the hands are set, so it lists exactly what check_hands sees.
        const std::string list = entityChecks::list_items_in_hands(ts, player);
        EXPECT_EQ(shown, expect([&](TextBuffer& tb) {
                      // The message follows the free count: -1 picks the empty-hands one, 0 the
                      // full-hands one, 1 the singular one. Any larger count is passed on, as with
                      // one thing in three hands giving 2.
                      if (c.freeHands < 0)
                          loc::act_check_hands_1(ts, tb);
                      else if (c.freeHands == 0)
                          loc::act_check_hands_2(ts, tb, list);
                      else if (c.freeHands == 1)
                          loc::act_check_hands_3(ts, tb, list, 1);
                      else
                          loc::act_check_hands_4(ts, tb, list, c.freeHands);
                  }));
        // The -1 row holds nothing, so its free count is not checked.
        if (c.freeHands >= 0) {
            EXPECT_EQ(player.number_of_free_hands, c.freeHands);
        }
    }
}

TEST_F(Actions, CheckingUpgradesListsThemInTheOrderInstalled) {
    check_upgrades(ts, shown, player);
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_check_upgrades_1(ts, tb); }));

    const auto arm = upgradeData::gen_spareArm(ts);
    const auto key = upgradeData::gen_decoderKey(ts);
    const auto propeller = upgradeData::gen_propeller(ts);
    // Installed as arm, key, propeller. The listing must follow that order, after its heading.
    for (const auto& u : {arm, key, propeller}) install_upgrade(player, u);
    shown.clear();
    check_upgrades(ts, shown, player);
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) {
                  loc::act_check_upgrades_2(ts, tb);
                  loc::act_check_upgrades_3(ts, tb, *arm);
                  loc::act_check_upgrades_3(ts, tb, *key);
                  loc::act_check_upgrades_3(ts, tb, *propeller);
              }));

    // A being that is not the player has nothing installed.
    shown.clear();
    // A temporary creature is enough: check_upgrades is called on a being that is not the player.
    check_upgrades(ts, shown, *creatureData::gen_dairyCow(ts));
    EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_check_upgrades_1(ts, tb); }));
}

// ---------------------------------------------------------------- closing, saving

TEST_F(Actions, OnlyAYesExactlyAsListedClosesTheGame) {
    // While the trap lives, the game's exit arrives as a thrown ExitCalled carrying the status, so
    // the loop can go on.
    ExitTrap trap;
    for (const char* yes : {"s", "sí", "si", "y", "yes"}) {
        SCOPED_TRACE(yes);
        // A new session per answer keeps each scripted line apart from the others.
        HeadlessSession window;
        window.line(yes);
        shown.clear();
        try {
            close(world.currentMap, world.generalSettings, ts, shown);
            // Reached only if close returned instead of ending the game.
            ADD_FAILURE() << "the game went on";
        } catch (const ExitCalled& exit) {
            EXPECT_EQ(exit.status, 0);
        }
        // The answer is not echoed.
        EXPECT_EQ(shown, expect([&](TextBuffer& tb) { loc::act_close_1(ts, tb); }));
    }
    const auto cancelled = expect([&](TextBuffer& tb) {
        loc::act_close_1(ts, tb);
        loc::act_close_2(ts, tb);
    });
    // Matching is exact: a capital letter, a blank before or after, an empty line or a doubled
    // word all cancel.
    for (const char* other : {"Sí", "S", " si", "si ", "YES", "no", "n", "", "sí sí"}) {
        SCOPED_TRACE(std::string("\"") + other + "\"");
        HeadlessSession window;
        window.line(other);
        shown.clear();
        close(world.currentMap, world.generalSettings, ts, shown);
        EXPECT_EQ(shown, cancelled);
        EXPECT_TRUE(window.is_open());
    }
    {
        SCOPED_TRACE("escape");
        HeadlessSession window;
        // Escape at the question cancels, just as a "no" does.
        window.escape();
        shown.clear();
        close(world.currentMap, world.generalSettings, ts, shown);
        EXPECT_EQ(shown, cancelled);
        EXPECT_TRUE(window.is_open());
    }
    {
        // A yes typed before the question showed was meant for something else.
        SCOPED_TRACE("a yes typed ahead, then no");
        HeadlessSession window;
        // Input typed before the question is dropped, and the "no" that follows answers it. No
        // input is left pending afterwards.
        window.typed_ahead().line("sí");
        window.line("no");
        shown.clear();
        close(world.currentMap, world.generalSettings, ts, shown);
        EXPECT_EQ(shown, cancelled);
        EXPECT_EQ(window.pending_input(), 0u);
    }
}

// Closing the window at the question closes the game as a yes does: the game is saved and the
// process ends with status 0.
TEST_F(Actions, ClosingTheWindowAtTheQuestionSavesAndCloses) {
    ExitTrap trap;
    HeadlessSession window;
    // The window is closed before close runs, so the question's read finds it closed.
    window.close_window();
    try {
        close(world.currentMap, world.generalSettings, ts, shown);
        ADD_FAILURE() << "the game went on";
    } catch (const ExitCalled& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_FALSE(window.is_open());
    // A closed window counts as a yes, so the save file must have been written.
    EXPECT_TRUE(fs::is_regular_file(saveSystem::savefile_path(world.generalSettings)));
}

TEST_F(Actions, ClosenowOnlyClosesTheWindow) {
    ExitTrap trap;
    // Uses the fixture's session: it must close, show nothing and write no save.
    closenow();
    EXPECT_FALSE(session.is_open());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(fs::exists(saveSystem::savefile_path(world.generalSettings)));
}

// The text area as one text, as a player reads it: each line without the blank the wrap
// leaves after its last word, the lines joined by blanks.
std::string read_out(const TextBuffer& textBuffer) {
    std::string all;
    for (const std::string& line : textBuffer) {
        // Joins lines with one blank. A line of only blanks gives npos from find_last_not_of, and
        // npos + 1 wraps to 0, so it adds nothing.
        if (!all.empty()) all += ' ';
        all += line.substr(0, line.find_last_not_of(' ') + 1);
    }
    return all;
}

TEST_F(Actions, SavingWritesTheGameAsItStandsThenAnnouncesIt) {
    // A game unlike a new one: the player a zone east of the start with a stick in hand,
    // three creatures killed.
    world.place_player_at(2, 2);
    // The stick is held after the move, so the saved player must carry it.
    hold(itemData::gen_stick(ts));
    world.generalSettings.statistics.creatures_killed = 3;

    save(ts, shown, here, world.currentMap, world.generalSettings);

    EXPECT_EQ(read_out(shown), "Se ha guardado la partida.");
    // Reads the written save back, so the check covers what was written, not the live world.
    const auto saved = testSupport::saved_game(world.generalSettings);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->settings.player_coordinates, (classes::Coordinates{2, 2}));
    EXPECT_EQ(saved->settings.statistics.creatures_killed, 3);
    // The saved player is looked for in the zone at its saved coordinates.
    const auto savedPlayer = entityChecks::get_player_noindex(*saved->currentMap.zone_map[2][2]);
    ASSERT_NE(savedPlayer, nullptr);
    ASSERT_EQ(savedPlayer->holding.size(), 1u);
    EXPECT_EQ(savedPlayer->holding[0]->name.noun, "palo");
}

TEST_F(Actions, AFailedSaveSaysSoAndIsNeverAnnounced) {
    // Where the save folder should be stands a file: nothing can be saved.
    testSupport::write_bytes(dir.save_folder(), "in the way");

    save(ts, shown, here, world.currentMap, world.generalSettings);

    EXPECT_EQ(read_out(shown),
              "Error: no se ha podido guardar la partida en gameData/save (no es una carpeta). La "
              "partida guardada anterior, si la hay, sigue intacta.");
    EXPECT_FALSE(testSupport::saved_game(world.generalSettings).has_value());
}

TEST_F(Actions, LoadingWithoutASavedGameSaysSoAndChangesNothing) {
    // Nothing has been saved in this game's temporary folder.
    load(ts, shown, here, world.currentMap, world.generalSettings);

    EXPECT_EQ(read_out(shown), "Error: no savegame found.");
    EXPECT_EQ(world.generalSettings.player_coordinates, (classes::Coordinates{1, 2}));
    // The current zone still shares its creature list with the start zone of the same island, and
    // the player is last in it.
    EXPECT_EQ(here.hasCreatures, world.zone_at(1, 2).hasCreatures);
    EXPECT_EQ(here.hasCreatures->back(), world.player);
    EXPECT_EQ(ts.lang, "spanish");
}

TEST_F(Actions, LoadingPutsTheSavedGameBackAndSaysSoInItsLanguage) {
    {
        // A game in English, saved two zones east of the start with a stick in hand.
        World english("english");
        english.place_player_at(3, 2);
        english.player->holding = {itemData::gen_stick(english.terminalSettings)};
        english.player->updateFreeHands();
        // Collects the English announcement so it stays out of the Spanish game's shown text.
        TextBuffer unseen;
        // Written in this inner scope, so the English world is gone before loading. Both games use
        // the same temporary folder, so load finds this save.
        ASSERT_TRUE(saveSystem::save(english.currentMap, english.generalSettings,
                                     english.terminalSettings, unseen));
    }

    load(ts, shown, here, world.currentMap, world.generalSettings);

    EXPECT_EQ(read_out(shown), "The game has been loaded.");
    // The language comes from the save, which is why the load message is in English.
    EXPECT_EQ(ts.lang, "english");
    EXPECT_EQ(world.generalSettings.player_coordinates, (classes::Coordinates{3, 2}));
    // The current zone is the loaded island's zone under the player, its lists the same.
    EXPECT_EQ(here.hasCreatures, world.zone_at(3, 2).hasCreatures);
    const auto loaded = entityChecks::get_player_noindex(here);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->holding.size(), 1u);
    EXPECT_EQ(loaded->holding[0]->name.noun, "stick");
}

}  // namespace
}  // namespace actions
