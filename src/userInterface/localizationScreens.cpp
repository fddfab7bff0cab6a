// Not written yet: each message shows nothing.
#include "userInterface/localization.hpp"

namespace localization {

void dial_general(const TS&, TB&, const Named& /*npc*/, std::string_view /*dialogueLine*/) {}
void dial_confirm_give_and_take(const TS&, TB&, const Named& /*npc*/, const Named& /*target*/,
                                const Named& /*gift*/) {}
void dial_confirm_take(const TS&, TB&, const Named& /*npc*/, const Named& /*target*/) {}
void dial_confirm_give(const TS&, TB&, const Named& /*npc*/, const Named& /*gift*/) {}
void dial_confirm_mark_map(const TS&, TB&, const Named& /*npc*/) {}
void creat_act_attack_1(const TS&, TB&, const Named& /*creature*/, int /*damage*/) {}
void creat_act_attack_2(const TS&, TB&, const Named& /*creature*/, int /*damage*/) {}
void creat_act_attack_3(const TS&, TB&, const Named& /*creature*/) {}
void spec_scre_ask_if_continue_1(const TS&, TB&) {}
void spec_scre_player_dead_1(const TS&, TB&) {}
void spec_scre_player_dead_2(const TS&, TB&) {}
void spec_scre_player_dead_3(const TS&, TB&) {}
void spec_scre_player_dead_4(const TS&, TB&, std::string_view /*zoneDescription*/) {}
void spec_scre_player_dead_5(const TS&, TB&, std::string_view /*zoneDescription*/,
                             std::string_view /*zoneContentsStr*/) {}
void spec_scre_story_intro_full(const TS&, TB&) {}
void spec_scre_start_help_msg(const TS&, TB&) {}
void spec_scre_endgame_room_full(const TS&, TB&,
                                 const classes::generalSettings& /*generalSettings*/) {}

}  // namespace localization
