// Not written yet: each message shows nothing.
#include "userInterface/localization.hpp"

namespace localization {

void act_jump_1(const TS&, TB&) {}
void act_help_1(const TS&, TB&) {}
void act_close_1(const TS&, TB&) {}
void act_close_2(const TS&, TB&) {}
void act_look_around_1(const TS&, TB&, const Zone& /*zone*/) {}
void act_look_around_2(const TS&, TB&, const Zone& /*zone*/, std::string_view /*zoneContentsStr*/) {
}
void act_look_direction_1(const TS&, TB&, std::string_view /*direction*/,
                          std::string_view /*targetZoneName*/) {}
void act_look_at_object_1(const TS&, TB&, const Named& /*target*/) {}
void act_look_at_object_2(const TS&, TB&, const Named& /*target*/) {}
void act_look_at_object_3(const TS&, TB&, const Named& /*target*/,
                          std::string_view /*handsContentsStr*/) {}
void act_look_at_object_4(const TS&, TB&, const Named& /*target*/) {}
void act_look_at_object_5(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}
void act_look_at_object_6(const TS&, TB&, const Named& /*target*/) {}
void act_take_1(const TS&, TB&, const Named& /*target*/) {}
void act_take_upgrade_1(const TS&, TB&, const classes::upgrade& /*upgrade*/) {}
void act_drop_1(const TS&, TB&, const Named& /*target*/) {}
void act_check_hands_1(const TS&, TB&) {}
void act_check_hands_2(const TS&, TB&, std::string_view /*handsContentsStr*/) {}
void act_check_hands_3(const TS&, TB&, std::string_view /*handsContentsStr*/, int /*freeHands*/) {}
void act_check_hands_4(const TS&, TB&, std::string_view /*handsContentsStr*/, int /*freeHands*/) {}
void act_check_upgrades_1(const TS&, TB&) {}
void act_check_upgrades_2(const TS&, TB&) {}
void act_check_upgrades_3(const TS&, TB&, const classes::upgrade& /*upgrade*/) {}
void act_save_1(const TS&, TB&) {}
void act_load_1(const TS&, TB&) {}
void act_go_1(const TS&, TB&, std::string_view /*direction*/,
              std::string_view /*zoneDescription*/) {}
void act_go_2(const TS&, TB&, std::string_view /*direction*/, std::string_view /*zoneDescription*/,
              std::string_view /*zoneContentsStr*/) {}
std::string act_go_direction(const TS&, std::string_view direction) {
    return std::string(direction);
}
void act_flee_1(const TS&, TB&, const Named& /*attacker*/) {}
void act_flee_2(const TS&, TB&, const Named& /*attacker*/, int /*damage*/) {}
void act_flee_3(const TS&, TB&, const Named& /*attacker*/, int /*damage*/) {}
void act_flee_4(const TS&, TB&, const Named& /*attacker*/) {}
void act_read_1(const TS&, TB&, const classes::book& /*target*/) {}
void act_read_2(const TS&, TB&, const classes::book& /*target*/) {}
void act_attack_1(const TS&, TB&, const Named& /*target*/, int /*damage*/) {}
void act_attack_2(const TS&, TB&, const Named& /*target*/, int /*damage*/) {}
void act_attack_3(const TS&, TB&, const Named& /*target*/) {}
void act_attack_4(const TS&, TB&, const Named& /*target*/) {}
void act_attack_5(const TS&, TB&, const Named& /*target*/) {}
void act_attack_6(const TS&, TB&, const Named& /*target*/) {}
void act_steal_1(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}
void act_steal_2(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}
void act_steal_3(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}
void act_steal_4(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}
void act_steal_5(const TS&, TB&, const Named& /*target*/, const Named& /*targetOwner*/) {}

}  // namespace localization
