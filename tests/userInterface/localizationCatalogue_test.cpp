// The whole message catalogue, every operation in both languages: each one shows
// something, and what it shows is text the window can draw as meant.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cellterm/colors.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/markup.hpp"
#include "cellterm/utf8.hpp"
#include "entityChecks.hpp"
#include "entityData/bookData.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "entityData/weaponData.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/localization.hpp"

namespace localization {
namespace {

using cellterm::testing::HeadlessSession;
using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;

// What the messages are called with: the game's own things and beings, made in the
// language of the game, and the texts the game would pass.
struct Fixtures {
    // Builds one language's set of arguments. The initialiser list runs in declaration order, not
    // the order written here. Because world is declared first, world.terminalSettings exists
    // before any gen_ call reads it. Moving a field above world would make those calls read an
    // unbuilt world.
    explicit Fixtures(const std::string& lang)
        : world(lang),
          stick(itemData::gen_stick(world.terminalSettings)),
          oilLamp(itemData::gen_oilLamp(world.terminalSettings)),
          sword(weaponData::gen_dagger(world.terminalSettings)),
          book(bookData::gen_voidBottle_3(world.terminalSettings)),
          upgrade(upgradeData::gen_radShield(world.terminalSettings)),
          crocodile(creatureData::gen_crocodile(world.terminalSettings)),
          botanist(npcData::gen_botanist(world.terminalSettings)),
          thief(npcData::gen_thief(world.terminalSettings)) {
        // The stick goes into the botanist's hands before the listings below are made. This gives
        // handsContents, and the take, steal and look rows that pair the stick with the botanist,
        // an item the botanist really holds.
        botanist->holding.push_back(stick);
        // Called right after holding changes, so whatever it works out from holding already counts
        // the stick.
        botanist->updateFreeHands();
        // The zone at (2, 2) supplies the name and description that the look, go and death rows
        // are given as the place being looked at or reached.
        const classes::zone& next = world.zone_at(2, 2);
        zoneName = next.name;
        zoneDescription = next.description;
        // Lists what stands in the world's current zone, as the game would pass it to the
        // look-around, go and death messages.
        zoneContents =
            entityChecks::list_entities_in_zone(world.terminalSettings, world.currentZone);
        // Must come after the push_back above: made earlier, the list would not show the stick.
        handsContents = entityChecks::list_items_in_hands(world.terminalSettings, *botanist);
        // The word is spelled in the game's language. Any lang other than "english" gets the
        // Spanish word.
        direction = lang == "english" ? "north" : "norte";
    }

    // Declared first on purpose: every other field is made from world.terminalSettings, and
    // members are built in declaration order.
    testSupport::World world;
    // Shared pointers, so the same stick object sits in the botanist's holding and is passed on
    // its own to the messages.
    std::shared_ptr<classes::item> stick, oilLamp;
    std::shared_ptr<classes::weapon> sword;
    std::shared_ptr<classes::book> book;
    std::shared_ptr<classes::upgrade> upgrade;
    std::shared_ptr<classes::creature> crocodile;
    std::shared_ptr<classes::npc> botanist, thief;
    // Plain strings made once in the constructor. Rows pass them as they are, so both languages
    // see text built by the game's own listing functions.
    std::string zoneName, zoneDescription, zoneContents, handsContents, direction;
};

using Call = std::function<void(const TerminalSettings&, TextBuffer&, Fixtures&)>;

// One row of the catalogue: a name that also names the test, and a call that shows the message
// into the given buffer.
struct Operation {
    std::string name;
    Call call;
    std::vector<std::string> answers = {};  // typed lines for the one message that reads
    // Written into the world's statistics after the fixtures are built and before the call. Only
    // the endgame rows set it, e.g. 8 for the row named for being killed by a monster.
    int npcsKilled = 0;
};

// Every operation of the catalogue, the ending once for each of its three endings. A row is
// named by its message, or, where one message has several rows, by the message, "_" and
// what sets the row apart.
// clang-format off
std::vector<Operation> catalogue() {
    using TS = TerminalSettings;
    using TB = TextBuffer;
    using F = Fixtures;
    // A new vector on every call. Both the coverage test and the test instantiation call it, so
    // changing a row changes both.
    return {
        {"ip_nothing_error_1", [](const TS& ts, TB& tb, F&) { ip_nothing_error_1(ts, tb); }},
        {"ip_jump_error_1", [](const TS& ts, TB& tb, F&) { ip_jump_error_1(ts, tb); }},
        {"ip_help_error_1", [](const TS& ts, TB& tb, F&) { ip_help_error_1(ts, tb); }},
        {"ip_close_error_1", [](const TS& ts, TB& tb, F&) { ip_close_error_1(ts, tb); }},
        {"ip_look_error_1", [](const TS& ts, TB& tb, F&) { ip_look_error_1(ts, tb); }},
        {"ip_look_error_2", [](const TS& ts, TB& tb, F&) { ip_look_error_2(ts, tb); }},
        {"ip_look_direction_error_1", [](const TS& ts, TB& tb, F& f) { ip_look_direction_error_1(ts, tb, f.direction); }},
        {"ip_look_moon", [](const TS& ts, TB& tb, F&) { ip_look_moon(ts, tb); }},
        {"ip_take_error_1", [](const TS& ts, TB& tb, F&) { ip_take_error_1(ts, tb); }},
        {"ip_take_error_2", [](const TS& ts, TB& tb, F&) { ip_take_error_2(ts, tb); }},
        {"ip_take_error_3", [](const TS& ts, TB& tb, F& f) { ip_take_error_3(ts, tb, *f.crocodile); }},
        {"ip_take_error_4", [](const TS& ts, TB& tb, F& f) { ip_take_error_4(ts, tb, *f.oilLamp); }},
        {"ip_take_error_5", [](const TS& ts, TB& tb, F& f) { ip_take_error_5(ts, tb, *f.stick, *f.botanist); }},
        {"ip_take_error_6", [](const TS& ts, TB& tb, F& f) { ip_take_error_6(ts, tb, *f.stick); }},
        {"ip_take_error_7", [](const TS& ts, TB& tb, F&) { ip_take_error_7(ts, tb); }},
        {"ip_take_error_8", [](const TS& ts, TB& tb, F& f) { ip_take_error_8(ts, tb, *f.upgrade); }},
        {"ip_drop_error_1", [](const TS& ts, TB& tb, F&) { ip_drop_error_1(ts, tb); }},
        {"ip_drop_error_2", [](const TS& ts, TB& tb, F& f) { ip_drop_error_2(ts, tb, *f.upgrade); }},
        {"ip_drop_error_3", [](const TS& ts, TB& tb, F&) { ip_drop_error_3(ts, tb); }},
        {"ip_check_error_1", [](const TS& ts, TB& tb, F&) { ip_check_error_1(ts, tb); }},
        {"ip_check_error_2", [](const TS& ts, TB& tb, F&) { ip_check_error_2(ts, tb); }},
        {"ip_go_error_1", [](const TS& ts, TB& tb, F&) { ip_go_error_1(ts, tb); }},
        {"ip_go_error_2", [](const TS& ts, TB& tb, F&) { ip_go_error_2(ts, tb); }},
        {"ip_go_error_terrain_1", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_1(ts, tb); }},
        {"ip_go_error_terrain_2", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_2(ts, tb); }},
        {"ip_go_error_terrain_3", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_3(ts, tb); }},
        {"ip_go_error_terrain_4", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_4(ts, tb); }},
        {"ip_go_error_terrain_5", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_5(ts, tb); }},
        {"ip_go_error_terrain_6", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_6(ts, tb); }},
        {"ip_go_error_terrain_7", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_7(ts, tb); }},
        {"ip_go_error_terrain_8", [](const TS& ts, TB& tb, F&) { ip_go_error_terrain_8(ts, tb); }},
        {"ip_read_error_1", [](const TS& ts, TB& tb, F&) { ip_read_error_1(ts, tb); }},
        {"ip_read_error_2", [](const TS& ts, TB& tb, F& f) { ip_read_error_2(ts, tb, *f.stick); }},
        {"ip_read_error_3", [](const TS& ts, TB& tb, F& f) { ip_read_error_3(ts, tb, *f.book, *f.botanist); }},
        {"ip_read_error_4", [](const TS& ts, TB& tb, F&) { ip_read_error_4(ts, tb); }},
        {"ip_read_error_5", [](const TS& ts, TB& tb, F& f) { ip_read_error_5(ts, tb, *f.book); }},
        {"ip_talk_1", [](const TS& ts, TB& tb, F&) { ip_talk_1(ts, tb); }},
        {"ip_talk_2", [](const TS& ts, TB& tb, F& f) { ip_talk_2(ts, tb, *f.crocodile); }},
        {"ip_talk_3", [](const TS& ts, TB& tb, F& f) { ip_talk_3(ts, tb, *f.thief); }},
        {"ip_talk_4", [](const TS& ts, TB& tb, F&) { ip_talk_4(ts, tb); }},
        {"ip_attack_error_1", [](const TS& ts, TB& tb, F&) { ip_attack_error_1(ts, tb); }},
        {"ip_attack_error_2", [](const TS& ts, TB& tb, F&) { ip_attack_error_2(ts, tb); }},
        {"ip_attack_error_3", [](const TS& ts, TB& tb, F& f) { ip_attack_error_3(ts, tb, *f.oilLamp); }},
        {"ip_attack_4", [](const TS& ts, TB& tb, F&) { ip_attack_4(ts, tb); }},
        {"ip_steal_error_1", [](const TS& ts, TB& tb, F&) { ip_steal_error_1(ts, tb); }},
        {"ip_steal_error_2", [](const TS& ts, TB& tb, F& f) { ip_steal_error_2(ts, tb, *f.crocodile); }},
        {"ip_steal_error_3", [](const TS& ts, TB& tb, F&) { ip_steal_error_3(ts, tb); }},
        {"ip_steal_error_4", [](const TS& ts, TB& tb, F& f) { ip_steal_error_4(ts, tb, *f.oilLamp); }},
        {"ip_steal_error_5", [](const TS& ts, TB& tb, F&) { ip_steal_error_5(ts, tb); }},
        {"ip_steal_error_6", [](const TS& ts, TB& tb, F& f) { ip_steal_error_6(ts, tb, *f.stick); }},
        {"ip_steal_error_7", [](const TS& ts, TB& tb, F& f) { ip_steal_error_7(ts, tb, *f.upgrade); }},
        {"ip_steal_error_8", [](const TS& ts, TB& tb, F&) { ip_steal_error_8(ts, tb); }},
        {"ip_use_error_1", [](const TS& ts, TB& tb, F&) { ip_use_error_1(ts, tb); }},
        {"ip_use_error_2", [](const TS& ts, TB& tb, F&) { ip_use_error_2(ts, tb); }},
        {"ip_use_error_3", [](const TS& ts, TB& tb, F&) { ip_use_error_3(ts, tb); }},
        {"ip_give_error_1", [](const TS& ts, TB& tb, F&) { ip_give_error_1(ts, tb); }},
        {"ip_give_error_2", [](const TS& ts, TB& tb, F& f) { ip_give_error_2(ts, tb, *f.oilLamp); }},
        {"ip_give_error_3", [](const TS& ts, TB& tb, F& f) { ip_give_error_3(ts, tb, *f.upgrade); }},
        {"ip_give_error_4", [](const TS& ts, TB& tb, F&) { ip_give_error_4(ts, tb); }},
        {"ip_give_error_5", [](const TS& ts, TB& tb, F& f) { ip_give_error_5(ts, tb, *f.stick, *f.thief); }},
        {"ip_give_error_6", [](const TS& ts, TB& tb, F&) { ip_give_error_6(ts, tb); }},
        {"ip_give_error_7", [](const TS& ts, TB& tb, F&) { ip_give_error_7(ts, tb); }},
        {"ip_give_error_8", [](const TS& ts, TB& tb, F&) { ip_give_error_8(ts, tb); }},
        {"ip_noInput_error_1", [](const TS& ts, TB& tb, F&) { ip_noInput_error_1(ts, tb); }},

        {"act_jump_1", [](const TS& ts, TB& tb, F&) { act_jump_1(ts, tb); }},
        {"act_help_1", [](const TS& ts, TB& tb, F&) { act_help_1(ts, tb); }},
        {"act_close_1", [](const TS& ts, TB& tb, F&) { act_close_1(ts, tb); }},
        {"act_close_2", [](const TS& ts, TB& tb, F&) { act_close_2(ts, tb); }},
        {"act_look_around_1", [](const TS& ts, TB& tb, F& f) { act_look_around_1(ts, tb, f.world.currentZone); }},
        {"act_look_around_2", [](const TS& ts, TB& tb, F& f) { act_look_around_2(ts, tb, f.world.currentZone, f.zoneContents); }},
        {"act_look_direction_1", [](const TS& ts, TB& tb, F& f) { act_look_direction_1(ts, tb, f.direction, f.zoneName); }},
        {"act_look_at_object_1", [](const TS& ts, TB& tb, F& f) { act_look_at_object_1(ts, tb, *f.oilLamp); }},
        {"act_look_at_object_2", [](const TS& ts, TB& tb, F& f) { act_look_at_object_2(ts, tb, *f.crocodile); }},
        {"act_look_at_object_3", [](const TS& ts, TB& tb, F& f) { act_look_at_object_3(ts, tb, *f.botanist, f.handsContents); }},
        {"act_look_at_object_4", [](const TS& ts, TB& tb, F& f) { act_look_at_object_4(ts, tb, *f.sword); }},
        {"act_look_at_object_5", [](const TS& ts, TB& tb, F& f) { act_look_at_object_5(ts, tb, *f.stick, *f.botanist); }},
        {"act_look_at_object_6", [](const TS& ts, TB& tb, F& f) { act_look_at_object_6(ts, tb, *f.upgrade); }},
        {"act_take_1", [](const TS& ts, TB& tb, F& f) { act_take_1(ts, tb, *f.oilLamp); }},
        {"act_take_upgrade_1", [](const TS& ts, TB& tb, F& f) { act_take_upgrade_1(ts, tb, *f.upgrade); }},
        {"act_drop_1", [](const TS& ts, TB& tb, F& f) { act_drop_1(ts, tb, *f.sword); }},
        {"act_check_hands_1", [](const TS& ts, TB& tb, F&) { act_check_hands_1(ts, tb); }},
        {"act_check_hands_2", [](const TS& ts, TB& tb, F& f) { act_check_hands_2(ts, tb, f.handsContents); }},
        {"act_check_hands_3", [](const TS& ts, TB& tb, F& f) { act_check_hands_3(ts, tb, f.handsContents, 1); }},
        {"act_check_hands_4", [](const TS& ts, TB& tb, F& f) { act_check_hands_4(ts, tb, f.handsContents, 2); }},
        {"act_check_upgrades_1", [](const TS& ts, TB& tb, F&) { act_check_upgrades_1(ts, tb); }},
        {"act_check_upgrades_2", [](const TS& ts, TB& tb, F&) { act_check_upgrades_2(ts, tb); }},
        {"act_check_upgrades_3", [](const TS& ts, TB& tb, F& f) { act_check_upgrades_3(ts, tb, *f.upgrade); }},
        {"act_save_1", [](const TS& ts, TB& tb, F&) { act_save_1(ts, tb); }},
        {"act_load_1", [](const TS& ts, TB& tb, F&) { act_load_1(ts, tb); }},
        {"act_go_1", [](const TS& ts, TB& tb, F& f) { act_go_1(ts, tb, f.direction, f.zoneDescription); }},
        {"act_go_2", [](const TS& ts, TB& tb, F& f) { act_go_2(ts, tb, f.direction, f.zoneDescription, f.zoneContents); }},
        // Shows nothing of its own: what it returns is shown inside other messages.
        {"act_go_direction", [](const TS& ts, TB& tb, F&) {
             // The four words are passed in Spanish in both languages. Each returned string goes
             // through display_text_in_terminal, so the buffer is not empty and the returned text
             // gets the same checks as any shown line.
             for (const char* direction : {"norte", "sur", "este", "oeste"})
                 terminalManager::display_text_in_terminal(ts, tb, act_go_direction(ts, direction));
         }},
        {"act_flee_1", [](const TS& ts, TB& tb, F& f) { act_flee_1(ts, tb, *f.crocodile); }},
        {"act_flee_2", [](const TS& ts, TB& tb, F& f) { act_flee_2(ts, tb, *f.crocodile, 1); }},
        {"act_flee_3", [](const TS& ts, TB& tb, F& f) { act_flee_3(ts, tb, *f.crocodile, 4); }},
        {"act_flee_4", [](const TS& ts, TB& tb, F& f) { act_flee_4(ts, tb, *f.crocodile); }},
        {"act_read_1", [](const TS& ts, TB& tb, F& f) { act_read_1(ts, tb, *f.book); }},
        {"act_read_2", [](const TS& ts, TB& tb, F& f) { act_read_2(ts, tb, *f.book); }},
        {"act_attack_1", [](const TS& ts, TB& tb, F& f) { act_attack_1(ts, tb, *f.crocodile, 1); }},
        {"act_attack_2", [](const TS& ts, TB& tb, F& f) { act_attack_2(ts, tb, *f.crocodile, 3); }},
        {"act_attack_3", [](const TS& ts, TB& tb, F& f) { act_attack_3(ts, tb, *f.crocodile); }},
        {"act_attack_4", [](const TS& ts, TB& tb, F& f) { act_attack_4(ts, tb, *f.botanist); }},
        {"act_attack_5", [](const TS& ts, TB& tb, F& f) { act_attack_5(ts, tb, *f.crocodile); }},
        {"act_attack_6", [](const TS& ts, TB& tb, F& f) { act_attack_6(ts, tb, *f.thief); }},
        {"act_steal_1", [](const TS& ts, TB& tb, F& f) { act_steal_1(ts, tb, *f.stick, *f.botanist); }},
        {"act_steal_2", [](const TS& ts, TB& tb, F& f) { act_steal_2(ts, tb, *f.stick, *f.botanist); }},
        {"act_steal_3", [](const TS& ts, TB& tb, F& f) { act_steal_3(ts, tb, *f.stick, *f.botanist); }},
        {"act_steal_4", [](const TS& ts, TB& tb, F& f) { act_steal_4(ts, tb, *f.stick, *f.botanist); }},
        {"act_steal_5", [](const TS& ts, TB& tb, F& f) { act_steal_5(ts, tb, *f.stick, *f.botanist); }},

        {"dial_general", [](const TS& ts, TB& tb, F& f) { dial_general(ts, tb, *f.thief, f.thief->dialogueList.at(2)); }},
        {"dial_confirm_give_and_take", [](const TS& ts, TB& tb, F& f) { dial_confirm_give_and_take(ts, tb, *f.thief, *f.oilLamp, *f.upgrade); }},
        {"dial_confirm_take", [](const TS& ts, TB& tb, F& f) { dial_confirm_take(ts, tb, *f.thief, *f.oilLamp); }},
        {"dial_confirm_give", [](const TS& ts, TB& tb, F& f) { dial_confirm_give(ts, tb, *f.thief, *f.upgrade); }},
        {"dial_confirm_mark_map", [](const TS& ts, TB& tb, F& f) { dial_confirm_mark_map(ts, tb, *f.botanist); }},
        {"creat_act_attack_1", [](const TS& ts, TB& tb, F& f) { creat_act_attack_1(ts, tb, *f.crocodile, 1); }},
        {"creat_act_attack_2", [](const TS& ts, TB& tb, F& f) { creat_act_attack_2(ts, tb, *f.crocodile, 6); }},
        {"creat_act_attack_3", [](const TS& ts, TB& tb, F& f) { creat_act_attack_3(ts, tb, *f.crocodile); }},
        {"spec_scre_ask_if_continue_1", [](const TS& ts, TB& tb, F&) { spec_scre_ask_if_continue_1(ts, tb); }},
        {"spec_scre_player_dead_1", [](const TS& ts, TB& tb, F&) { spec_scre_player_dead_1(ts, tb); }},
        {"spec_scre_player_dead_2", [](const TS& ts, TB& tb, F&) { spec_scre_player_dead_2(ts, tb); }},
        {"spec_scre_player_dead_3", [](const TS& ts, TB& tb, F&) { spec_scre_player_dead_3(ts, tb); }},
        {"spec_scre_player_dead_4", [](const TS& ts, TB& tb, F& f) { spec_scre_player_dead_4(ts, tb, f.zoneDescription); }},
        {"spec_scre_player_dead_5", [](const TS& ts, TB& tb, F& f) { spec_scre_player_dead_5(ts, tb, f.zoneDescription, f.zoneContents); }},
        {"spec_scre_story_intro_full", [](const TS& ts, TB& tb, F&) { spec_scre_story_intro_full(ts, tb); }},
        {"spec_scre_start_help_msg", [](const TS& ts, TB& tb, F&) { spec_scre_start_help_msg(ts, tb); }},
        {"spec_scre_endgame_room_full_refused", [](const TS& ts, TB& tb, F& f) { spec_scre_endgame_room_full(ts, tb, f.world.generalSettings); }, {"n"}, 0},
        {"spec_scre_endgame_room_full_killed_by_a_monster", [](const TS& ts, TB& tb, F& f) { spec_scre_endgame_room_full(ts, tb, f.world.generalSettings); }, {"s"}, 8},
        {"spec_scre_endgame_room_full_killed_by_a_mediator", [](const TS& ts, TB& tb, F& f) { spec_scre_endgame_room_full(ts, tb, f.world.generalSettings); }, {"yes"}, 0},

        {"sys_save_error_1", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::permission_denied)); }},
        {"sys_save_error_1_diskFull", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::no_space_on_device)); }},
        {"sys_save_error_1_readOnly", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::read_only_file_system)); }},
        {"sys_save_error_1_notAFolder", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::not_a_directory)); }},
        {"sys_save_error_1_inUse", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::resource_unavailable_try_again)); }},
        {"sys_save_error_1_noMemory", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::not_enough_memory)); }},
        {"sys_save_error_1_diskFailed", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::io_error)); }},
        {"sys_save_error_1_systemWords", [](const TS& ts, TB& tb, F&) { sys_save_error_1(ts, tb, "gameData/save", std::make_error_code(std::errc::invalid_argument)); }},
        {"sys_save_error_2", [](const TS& ts, TB& tb, F&) { sys_save_error_2(ts, tb); }},
        {"sys_save_error_3", [](const TS& ts, TB& tb, F&) { sys_save_error_3(ts, tb); }},
        {"sys_load_error_1", [](const TS& ts, TB& tb, F&) { sys_load_error_1(ts, tb, "gameData/save/savefile1.dat.damaged"); }},
        {"sys_load_error_2", [](const TS& ts, TB& tb, F&) { sys_load_error_2(ts, tb, "gameData/save/savefile1.dat"); }},
        {"sys_load_error_3", [](const TS& ts, TB& tb, F&) { sys_load_error_3(ts, tb, "gameData/save/savefile1.dat.damaged.2"); }},
        {"sys_load_error_4", [](const TS& ts, TB& tb, F&) { sys_load_error_4(ts, tb, "gameData/save/savefile1.dat"); }},
        {"sys_continue_error_1", [](const TS& ts, TB& tb, F&) { sys_continue_error_1(ts, tb); }},
        {"sys_continue_error_2", [](const TS& ts, TB& tb, F&) { sys_continue_error_2(ts, tb, "gameData/save/savefile1.dat.damaged"); }},
        {"sys_continue_error_3", [](const TS& ts, TB& tb, F&) { sys_continue_error_3(ts, tb, "gameData/save/savefile1.dat"); }},
        {"sys_continue_error_4", [](const TS& ts, TB& tb, F&) { sys_continue_error_4(ts, tb, "gameData/save/savefile1.dat.damaged.2"); }},
        {"sys_continue_error_5", [](const TS& ts, TB& tb, F&) { sys_continue_error_5(ts, tb, "gameData/save/savefile1.dat"); }},
    };
}
// clang-format on

// Every message localization.hpp declares has a row above: one left out would be checked
// by none of the tests here, and nothing else would notice.
TEST(CatalogueRows, EveryDeclaredMessageHasARow) {
    // Collects the name of each function in the header whose line starts with "void " or
    // "std::string " and a name followed by "(". For example, "void ip_take_error_3(" yields
    // ip_take_error_3.
    const std::vector<std::string> declared = testSupport::declared_in(
        "userInterface/localization.hpp", R"(^(?:void|std::string) (\w+)\()");
    // One entry per row, so a message with several rows appears several times. The eight
    // sys_save_error_1 rows, for example, give that name eight times.
    std::vector<std::string> tested;
    for (const Operation& operation : catalogue()) {
        // The message a row calls: its own name, or else the longest declared name it begins
        // with, "_" after it.
        std::string message = operation.name;
        // A row whose name is itself declared is counted as that message, with no prefix search.
        if (std::find(declared.begin(), declared.end(), message) == declared.end()) {
            // Taking the longest match keeps a shorter declared name that also prefixes the row
            // from claiming it. For example, "spec_scre_endgame_room_full_refused" goes to
            // "spec_scre_endgame_room_full", not to any shorter declared prefix.
            std::string longest;
            for (const std::string& name : declared)
                if (operation.name.starts_with(name + "_") && name.size() > longest.size())
                    longest = name;
            // With no declared prefix, the row keeps its own name, which then matches nothing
            // declared.
            if (!longest.empty()) message = longest;
        }
        tested.push_back(message);
    }
    // Hands both lists over with a label for where each came from, so a report can say which side
    // a name is missing from.
    testSupport::expect_same_names(
        declared, "src/userInterface/localization.hpp", tested,
        "catalogue() in tests/userInterface/localizationCatalogue_test.cpp");
}

// Names the operation when a test fails.
void PrintTo(const Operation& operation, std::ostream* os) {
    *os << operation.name;
}

// Why the markup of `line` is not sound, or "": spans that open with a colour the
// terminal knows and close in order, and no bracket that is neither a tag nor escaped.
std::string markup_fault(std::string_view line) {
    // The opening tag is matched without its colour name and closing bracket. The closing tag is
    // matched whole.
    constexpr std::string_view open = "[color=", close = "[/color]";
    // Counts spans open at this point. It must never go below zero and must be zero at the end.
    int depth = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        // Only an opening bracket starts a tag or an escape. Every other character is passed over.
        if (line[at] != '[') continue;
        const std::string_view rest = line.substr(at);
        // "[[" is an escaped bracket. Moving one extra step means the loop's own step skips the
        // second bracket, so it is not read as a new tag.
        if (rest.starts_with("[[")) {
            ++at;
        } else if (rest.starts_with(close)) {
            // Closing with nothing open fails at once, so a stray "[/color]" early on is caught
            // even if a later span would balance the count.
            if (--depth < 0) return "a span closes that never opened";
            // Lands on the tag's last character, so the loop's step moves just past it.
            at += close.size() - 1;
        } else if (rest.starts_with(open)) {
            // Searched in rest, so end counts from the tag's opening bracket. For
            // "[color=red]hi[/color]", end is 10.
            const std::size_t end = rest.find(']');
            if (end == std::string_view::npos) return "a colour tag never ends";
            // Takes what lies between "[color=" and "]". In the example that is 3 characters from
            // offset 7, "red".
            const std::string_view name = rest.substr(open.size(), end - open.size());
            // A name that the terminal's colour parser does not accept fails the line and is
            // quoted in the result.
            if (!cellterm::colors::parse(name))
                return "unknown colour \"" + std::string(name) + "\"";
            ++depth;
            // Leaves at on the "]" of the tag. In the example, at becomes 10, the loop moves to
            // "h", and the closing tag at 13 moves at to 20, ending the scan with depth 0.
            at += end;
        } else {
            // Any other "[" is neither a known tag nor escaped, so the line fails here.
            return "a bracket that is neither a tag nor escaped";
        }
    }
    // An empty result means sound markup. Any open span left at the end fails the line.
    return depth == 0 ? "" : "a span never closes";
}

// Each test gets one catalogue row and one language name. The font is opened once for all of them.
class CatalogueTest : public ::testing::TestWithParam<std::tuple<Operation, std::string>> {
  protected:
    // Runs once before the first test of the suite. The font opened here is shared by every row in
    // both languages.
    static void SetUpTestSuite() {
        // ASSERT only returns from this function, so a failure here does not stop the tests. That
        // is why each test checks the font again.
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // The path is built by joining string literals with MAREVANTA_SOURCE_DIR, so that macro
        // must expand to a quoted path when this compiles. The font is opened at size 16.
        font_ = TTF_OpenFont(MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf", 16);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    // Runs once after the last test. It closes the font before TTF_Quit, so the library is never
    // shut down while a font it opened is still in use.
    static void TearDownTestSuite() {
        if (font_ != nullptr) TTF_CloseFont(font_);
        // Reset so the pointer never refers to a closed font.
        font_ = nullptr;
        TTF_Quit();
    }

    // Shared by all tests of the suite through the static functions above.
    static TTF_Font* font_;
};

// The out-of-class definition of the static member, starting as null until SetUpTestSuite opens
// the font.
TTF_Font* CatalogueTest::font_ = nullptr;

TEST_P(CatalogueTest, ShowsTextTheWindowCanDraw) {
    // Stops this test when the font could not be opened, instead of passing a null font to
    // TTF_GlyphIsProvided32 below.
    ASSERT_NE(font_, nullptr);
    const auto& [operation, lang] = GetParam();
    // A separate session per test, so answers typed for one row never reach another.
    HeadlessSession session;
    // The answers are given before the call, so they are already there when the endgame message
    // reads its input. Rows with no answers give none.
    for (const std::string& answer : operation.answers) session.line(answer);
    // New fixtures per test, so nothing a message does to the world or its beings carries over
    // into the next row or language.
    Fixtures fixtures(lang);
    // Set after construction, replacing whatever the world began with. It applies to every row,
    // though only the endgame rows set a nonzero value.
    fixtures.world.generalSettings.statistics.npcs_killed = operation.npcsKilled;
    // Starts empty, so every line checked below comes from this one call.
    TextBuffer textBuffer;
    // Each entry of the roomy text area is one whole message, so its spans must close on it.
    operation.call(testSupport::roomy_settings_in(lang), textBuffer, fixtures);

    // A row that shows nothing fails here. Row names still tell which one.
    EXPECT_FALSE(textBuffer.empty()) << "nothing shown";
    // Each entry of the buffer is checked on its own, so every entry must be sound by itself.
    for (const std::string& line : textBuffer) {
        // A line passes only if decoding it and encoding the result gives back the same bytes.
        EXPECT_EQ(cellterm::utf8::encode(cellterm::utf8::decode(line)), line)
            << "not valid UTF-8: " << line;
        // An empty string means the markup is sound. Otherwise the reason is printed with the
        // line.
        EXPECT_EQ(markup_fault(line), "") << line;
        // Two braces left in the text mean a value was never put into its place.
        EXPECT_EQ(line.find("{}"), std::string::npos) << "a placeholder left: " << line;
        // Only drawn characters are checked: parse turns the markup into glyphs, so tag text and
        // escape brackets are not looked up in the font.
        for (const cellterm::markup::Glyph& glyph : cellterm::markup::parse(line, 0, 0)) {
            // The code is printed in hex after "U+". std::dec then restores decimal, so the rest
            // of the failure text is not printed in hex.
            EXPECT_TRUE(TTF_GlyphIsProvided32(font_, static_cast<Uint32>(glyph.code)))
                << "U+" << std::hex << static_cast<unsigned>(glyph.code) << std::dec
                << " is not in the font: " << line;
        }
    }
}

// Pairs every row with both languages, so each message is checked once in Spanish and once in
// English.
INSTANTIATE_TEST_SUITE_P(EveryMessage, CatalogueTest,
                         ::testing::Combine(::testing::ValuesIn(catalogue()),
                                            ::testing::Values("spanish", "english")),
                         [](const ::testing::TestParamInfo<CatalogueTest::ParamType>& info) {
                             // Names each test with the row name, "_" and the language, e.g.
                             // "ip_take_error_3_spanish". Two rows with the same name would give
                             // clashing test names.
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace localization
