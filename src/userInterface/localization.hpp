// The message catalogue: every sentence the game answers with. One function per
// message, named by family, situation and number (ip_ complaints about commands,
// act_ results of actions, dial_ the characters' words, creat_act_ the creatures'
// attacks, spec_scre_ the screens' texts). Each reads "lang" afresh on every call,
// shows its Spanish text for "spanish" and its English text for "english" through
// display_text_in_terminal, and shows nothing for any other value.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace localization {

using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;

// What a message reads of a thing or a being: its name forms, the colour of its
// span and its description. Made from any thing or being; it only refers to the
// entity, which must outlive the call.
class Named {
  public:
    Named(const classes::itemBase& thing)  // NOLINT: any thing may stand in a message
        : name_(&thing.name), color_(&thing.displayColor), description_(&thing.description) {}
    Named(const classes::creatureBase& being)  // NOLINT: so may any being
        : name_(&being.name), color_(&being.displayColor), description_(&being.description) {}
    // A thing or a being known only as an entity; throws std::invalid_argument for neither.
    Named(const classes::Entity& entity);  // NOLINT

    const classes::NameForms& name() const { return *name_; }
    const std::string& displayColor() const { return *color_; }
    const std::string& description() const { return *description_; }

  private:
    const classes::NameForms* name_;
    const std::string* color_;
    const std::string* description_;
};

using TS = TerminalSettings;
using TB = TextBuffer;
using Zone = classes::zone;

// ---------------------------------------------------------------- ip_: general and look
void ip_nothing_error_1(const TS&, TB&);
void ip_jump_error_1(const TS&, TB&);
void ip_help_error_1(const TS&, TB&);
void ip_close_error_1(const TS&, TB&);
void ip_look_error_1(const TS&, TB&);
void ip_look_error_2(const TS&, TB&);
void ip_look_direction_error_1(const TS&, TB&, std::string_view direction);
void ip_look_moon(const TS&, TB&);

// ---------------------------------------------------------------- ip_: take and drop
void ip_take_error_1(const TS&, TB&);
void ip_take_error_2(const TS&, TB&);
void ip_take_error_3(const TS&, TB&, const Named& target);
void ip_take_error_4(const TS&, TB&, const Named& target);
void ip_take_error_5(const TS&, TB&, const Named& target, const Named& targetOwner);
void ip_take_error_6(const TS&, TB&, const Named& target);
void ip_take_error_7(const TS&, TB&);
void ip_take_error_8(const TS&, TB&, const Named& target);
void ip_drop_error_1(const TS&, TB&);
void ip_drop_error_2(const TS&, TB&, const Named& target);
void ip_drop_error_3(const TS&, TB&);

// ---------------------------------------------------------------- ip_: check and movement
void ip_check_error_1(const TS&, TB&);
void ip_check_error_2(const TS&, TB&);
void ip_go_error_1(const TS&, TB&);
void ip_go_error_2(const TS&, TB&);
void ip_go_error_terrain_1(const TS&, TB&);
void ip_go_error_terrain_2(const TS&, TB&);
void ip_go_error_terrain_3(const TS&, TB&);
void ip_go_error_terrain_4(const TS&, TB&);
void ip_go_error_terrain_5(const TS&, TB&);
void ip_go_error_terrain_6(const TS&, TB&);
void ip_go_error_terrain_7(const TS&, TB&);
void ip_go_error_terrain_8(const TS&, TB&);

// ---------------------------------------------------------------- ip_: reading and talking
void ip_read_error_1(const TS&, TB&);
void ip_read_error_2(const TS&, TB&, const Named& target);
void ip_read_error_3(const TS&, TB&, const Named& target, const Named& targetOwner);
void ip_read_error_4(const TS&, TB&);
void ip_read_error_5(const TS&, TB&, const Named& target);
void ip_talk_1(const TS&, TB&);
void ip_talk_2(const TS&, TB&, const Named& target);
void ip_talk_3(const TS&, TB&, const Named& target);
void ip_talk_4(const TS&, TB&);

// ---------------------------------------------------------------- ip_: attack and steal
void ip_attack_error_1(const TS&, TB&);
void ip_attack_error_2(const TS&, TB&);
void ip_attack_error_3(const TS&, TB&, const Named& target);
void ip_attack_4(const TS&, TB&);
void ip_steal_error_1(const TS&, TB&);
void ip_steal_error_2(const TS&, TB&, const Named& target);
void ip_steal_error_3(const TS&, TB&);
void ip_steal_error_4(const TS&, TB&, const Named& target);
void ip_steal_error_5(const TS&, TB&);
void ip_steal_error_6(const TS&, TB&, const Named& target);
void ip_steal_error_7(const TS&, TB&, const Named& target);
void ip_steal_error_8(const TS&, TB&);

// ---------------------------------------------------------------- ip_: use, give, fall-back
void ip_use_error_1(const TS&, TB&);
void ip_use_error_2(const TS&, TB&);
void ip_use_error_3(const TS&, TB&);
void ip_give_error_1(const TS&, TB&);
void ip_give_error_2(const TS&, TB&, const Named& item);
void ip_give_error_3(const TS&, TB&, const Named& target);
void ip_give_error_4(const TS&, TB&);
void ip_give_error_5(const TS&, TB&, const Named& item, const Named& npc);
void ip_give_error_6(const TS&, TB&);
void ip_give_error_7(const TS&, TB&);
void ip_give_error_8(const TS&, TB&);
void ip_noInput_error_1(const TS&, TB&);

// ---------------------------------------------------------------- act_: help, jump, close
void act_jump_1(const TS&, TB&);
// The help list: each line its own entry of the text area.
void act_help_1(const TS&, TB&);
void act_close_1(const TS&, TB&);
void act_close_2(const TS&, TB&);

// ---------------------------------------------------------------- act_: look
void act_look_around_1(const TS&, TB&, const Zone& zone);
void act_look_around_2(const TS&, TB&, const Zone& zone, std::string_view zoneContentsStr);
void act_look_direction_1(const TS&, TB&, std::string_view direction,
                          std::string_view targetZoneName);
void act_look_at_object_1(const TS&, TB&, const Named& target);
void act_look_at_object_2(const TS&, TB&, const Named& target);
void act_look_at_object_3(const TS&, TB&, const Named& target, std::string_view handsContentsStr);
void act_look_at_object_4(const TS&, TB&, const Named& target);
void act_look_at_object_5(const TS&, TB&, const Named& target, const Named& targetOwner);
void act_look_at_object_6(const TS&, TB&, const Named& target);

// ---------------------------------------------------------------- act_: take and drop
void act_take_1(const TS&, TB&, const Named& target);
void act_take_upgrade_1(const TS&, TB&, const classes::upgrade& upgrade);
void act_drop_1(const TS&, TB&, const Named& target);

// ---------------------------------------------------------------- act_: hands and upgrades
void act_check_hands_1(const TS&, TB&);
void act_check_hands_2(const TS&, TB&, std::string_view handsContentsStr);
void act_check_hands_3(const TS&, TB&, std::string_view handsContentsStr, int freeHands);
void act_check_hands_4(const TS&, TB&, std::string_view handsContentsStr, int freeHands);
void act_check_upgrades_1(const TS&, TB&);
void act_check_upgrades_2(const TS&, TB&);
void act_check_upgrades_3(const TS&, TB&, const classes::upgrade& upgrade);

// ---------------------------------------------------------------- act_: save, load, moving,
// fleeing
void act_save_1(const TS&, TB&);
void act_load_1(const TS&, TB&);
void act_go_1(const TS&, TB&, std::string_view direction, std::string_view zoneDescription);
void act_go_2(const TS&, TB&, std::string_view direction, std::string_view zoneDescription,
              std::string_view zoneContentsStr);
// Shows nothing: the word a direction ("norte", "sur", "este", "oeste") is shown by. English
// games get "north", "south", "east", "west"; every other case gets `direction` back.
std::string act_go_direction(const TS&, std::string_view direction);
void act_flee_1(const TS&, TB&, const Named& attacker);
void act_flee_2(const TS&, TB&, const Named& attacker, int damage);
void act_flee_3(const TS&, TB&, const Named& attacker, int damage);
void act_flee_4(const TS&, TB&, const Named& attacker);

// ---------------------------------------------------------------- act_: reading
void act_read_1(const TS&, TB&, const classes::book& target);
void act_read_2(const TS&, TB&, const classes::book& target);

// ---------------------------------------------------------------- act_: attack
void act_attack_1(const TS&, TB&, const Named& target, int damage);
void act_attack_2(const TS&, TB&, const Named& target, int damage);
void act_attack_3(const TS&, TB&, const Named& target);
void act_attack_4(const TS&, TB&, const Named& target);
void act_attack_5(const TS&, TB&, const Named& target);
void act_attack_6(const TS&, TB&, const Named& target);

// ---------------------------------------------------------------- act_: steal
void act_steal_1(const TS&, TB&, const Named& target, const Named& targetOwner);
void act_steal_2(const TS&, TB&, const Named& target, const Named& targetOwner);
void act_steal_3(const TS&, TB&, const Named& target, const Named& targetOwner);
void act_steal_4(const TS&, TB&, const Named& target, const Named& targetOwner);
void act_steal_5(const TS&, TB&, const Named& target, const Named& targetOwner);

// ---------------------------------------------------------------- dial_: the characters
void dial_general(const TS&, TB&, const Named& npc, std::string_view dialogueLine);
void dial_confirm_give_and_take(const TS&, TB&, const Named& npc, const Named& target,
                                const Named& gift);
void dial_confirm_take(const TS&, TB&, const Named& npc, const Named& target);
void dial_confirm_give(const TS&, TB&, const Named& npc, const Named& gift);
void dial_confirm_mark_map(const TS&, TB&, const Named& npc);

// ---------------------------------------------------------------- creat_act_: attacks on the
// player
void creat_act_attack_1(const TS&, TB&, const Named& creature, int damage);
void creat_act_attack_2(const TS&, TB&, const Named& creature, int damage);
void creat_act_attack_3(const TS&, TB&, const Named& creature);

// ---------------------------------------------------------------- spec_scre_: screens
void spec_scre_ask_if_continue_1(const TS&, TB&);
void spec_scre_player_dead_1(const TS&, TB&);
void spec_scre_player_dead_2(const TS&, TB&);
void spec_scre_player_dead_3(const TS&, TB&);
void spec_scre_player_dead_4(const TS&, TB&, std::string_view zoneDescription);
void spec_scre_player_dead_5(const TS&, TB&, std::string_view zoneDescription,
                             std::string_view zoneContentsStr);
// The paced story of a new game, with the timed dots between its lines.
void spec_scre_story_intro_full(const TS&, TB&);
void spec_scre_start_help_msg(const TS&, TB&);
// The paced ending: the scene, the Goddess's speech with the player's title earned by
// "npcs killed", her question (read until a listed answer comes; a window closed at the
// question ends the process with status 0), one of three endings and the closing lines.
void spec_scre_endgame_room_full(const TS&, TB&, const classes::generalSettings& generalSettings);

// ---------------------------------------------------------------- sys_: when the machine fails
// Lines the game adds when the disk lets it down; they follow the catalogue's frame.
// A save could not be written in `folder`, and the old one is kept; `why` is what the system
// said at the step that failed, told in words (no permission, a full disk, a disk that is
// read-only, another game using the folder, ...).
void sys_save_error_1(const TS&, TB&, std::string_view folder, std::error_code why);
// Leaving when the game could not be saved: whether to close without saving, and the line
// that says the game goes on when the player will not.
void sys_save_error_2(const TS&, TB&);
void sys_save_error_3(const TS&, TB&);
// A saved game that cannot be loaded, told at the load command (the game goes on as it was)
// and at continuing (a new game has begun: shown before its story and again just before its
// first prompt).
// `keptAs` is where the file was set aside, `path` where it stays when it could not be moved,
// both as the player finds them ("gameData/save/savefile1.dat.damaged").
void sys_load_error_1(const TS&, TB&, std::string_view keptAs);  // damaged, set aside
void sys_load_error_2(const TS&, TB&, std::string_view path);    // damaged, stays
void sys_load_error_3(const TS&, TB&, std::string_view keptAs);  // unreadable, set aside
void sys_load_error_4(const TS&, TB&, std::string_view path);    // unreadable, stays
void sys_continue_error_1(const TS&, TB&);  // no saved game to continue: a new one starts
void sys_continue_error_2(const TS&, TB&, std::string_view keptAs);  // damaged, set aside
void sys_continue_error_3(const TS&, TB&, std::string_view path);    // damaged, stays
void sys_continue_error_4(const TS&, TB&, std::string_view keptAs);  // unreadable, set aside
void sys_continue_error_5(const TS&, TB&, std::string_view path);    // unreadable, stays

}  // namespace localization
