// Not written yet: each message shows nothing.
#include "userInterface/localization.hpp"

namespace localization {

void ip_nothing_error_1(const TS&, TB&) {}
void ip_jump_error_1(const TS&, TB&) {}
void ip_help_error_1(const TS&, TB&) {}
void ip_close_error_1(const TS&, TB&) {}
void ip_look_error_1(const TS&, TB&) {}
void ip_look_error_2(const TS&, TB&) {}
void ip_look_direction_error_1(const TS&, TB&, std::string_view /*direction*/) {}
void ip_look_moon(const TS&, TB&) {}
void ip_take_error_1(const TS&, TB&) {}
void ip_take_error_2(const TS&, TB&) {}
void ip_take_error_3(const TS&, TB&, const Named& /*target*/) {}
void ip_take_error_4(const TS&, TB&, const Named& /*target*/) {}
void ip_take_error_5(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}
void ip_take_error_6(const TS&, TB&, const Named& /*target*/) {}
void ip_take_error_7(const TS&, TB&) {}
void ip_take_error_8(const TS&, TB&, const Named& /*target*/) {}
void ip_drop_error_1(const TS&, TB&) {}
void ip_drop_error_2(const TS&, TB&, const Named& /*target*/) {}
void ip_drop_error_3(const TS&, TB&) {}
void ip_check_error_1(const TS&, TB&) {}
void ip_check_error_2(const TS&, TB&) {}
void ip_go_error_1(const TS&, TB&) {}
void ip_go_error_2(const TS&, TB&) {}
void ip_go_error_terrain_1(const TS&, TB&) {}
void ip_go_error_terrain_2(const TS&, TB&) {}
void ip_go_error_terrain_3(const TS&, TB&) {}
void ip_go_error_terrain_4(const TS&, TB&) {}
void ip_go_error_terrain_5(const TS&, TB&) {}
void ip_go_error_terrain_6(const TS&, TB&) {}
void ip_go_error_terrain_7(const TS&, TB&) {}
void ip_go_error_terrain_8(const TS&, TB&) {}
void ip_read_error_1(const TS&, TB&) {}
void ip_read_error_2(const TS&, TB&, const Named& /*target*/) {}
void ip_read_error_3(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}
void ip_read_error_4(const TS&, TB&) {}
void ip_read_error_5(const TS&, TB&, const Named& /*target*/) {}
void ip_talk_1(const TS&, TB&) {}
void ip_talk_2(const TS&, TB&, const Named& /*target*/) {}
void ip_talk_3(const TS&, TB&, const Named& /*target*/) {}
void ip_talk_4(const TS&, TB&) {}
void ip_attack_error_1(const TS&, TB&) {}
void ip_attack_error_2(const TS&, TB&) {}
void ip_attack_error_3(const TS&, TB&, const Named& /*target*/) {}
void ip_attack_4(const TS&, TB&) {}
void ip_steal_error_1(const TS&, TB&) {}
void ip_steal_error_2(const TS&, TB&, const Named& /*target*/) {}
void ip_steal_error_3(const TS&, TB&) {}
void ip_steal_error_4(const TS&, TB&, const Named& /*target*/) {}
void ip_steal_error_5(const TS&, TB&) {}
void ip_steal_error_6(const TS&, TB&, const Named& /*target*/) {}
void ip_steal_error_7(const TS&, TB&, const Named& /*target*/) {}
void ip_steal_error_8(const TS&, TB&) {}
void ip_use_error_1(const TS&, TB&) {}
void ip_use_error_2(const TS&, TB&) {}
void ip_use_error_3(const TS&, TB&) {}
void ip_give_error_1(const TS&, TB&) {}
void ip_give_error_2(const TS&, TB&, const Named& /*item*/) {}
void ip_give_error_3(const TS&, TB&, const Named& /*target*/) {}
void ip_give_error_4(const TS&, TB&) {}
void ip_give_error_5(const TS&, TB&, const Named& /*item*/, const Named& /*npc*/) {}
void ip_give_error_6(const TS&, TB&) {}
void ip_give_error_7(const TS&, TB&) {}
void ip_give_error_8(const TS&, TB&) {}
void ip_noInput_error_1(const TS&, TB&) {}

}  // namespace localization
